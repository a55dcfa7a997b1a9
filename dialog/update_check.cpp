/*
 * Downloads a small version file over HTTP and reports by one signal whether it names a newer
 * version than the running one. start() sends the request, the body is gathered piece by piece
 * under a size limit, and onFinished() turns the result into an outcome. The timeout and the size
 * limit both set a flag and abort the reply, which leads to onFinished() as well. The server and
 * page addresses come from an ini file beside the executable.
 */
#include "update_check.h"

#include "version_checker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

namespace {

// QSettings cannot be copied, so this must stay a single return of a temporary, which C++17 builds
// in place.
QSettings deploymentSettings()
{
    return QSettings(QCoreApplication::applicationDirPath() + QStringLiteral("/deployment.ini"),
                     QSettings::IniFormat);
}

} // namespace

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent), serverUrl(deploymentServer())
{
    manager = new QNetworkAccessManager(this);
    timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this] {
        if (reply) {
            // Set before abort(), which can run onFinished() during the call and clear `reply`.
            timedOut = true;
            reply->abort();
        }
    });
}

UpdateCheck::~UpdateCheck()
{
    if (reply) {
        // Disconnected first, or abort() would call onFinished() and emit from an object being
        // destroyed.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QUrl UpdateCheck::deploymentServer()
{
    const QString configured = deploymentSettings().value(QStringLiteral("update/server")).toString();
    return configured.trimmed().isEmpty() ? QUrl() : QUrl(configured.trimmed());
}

QUrl UpdateCheck::deploymentHelpPage()
{
    const QString page = deploymentSettings().value(QStringLiteral("help/page")).toString().trimmed();
    if (page.isEmpty())
        return QUrl();
    const QUrl url(page);
    // A scheme of more than one letter: an address (one letter is a drive).
    if (url.scheme().size() > 1)
        return url;
    // "C:/help/index.html" has the scheme "c" and lands here; absoluteFilePath() leaves absolute
    // paths as they are and resolves others against the executable's folder.
    return QUrl::fromLocalFile(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(page));
}

QUrl UpdateCheck::deploymentProductPage()
{
    return QUrl(deploymentSettings().value(QStringLiteral("update/productPage")).toString());
}

void UpdateCheck::start(const QString& currentVersion)
{
    if (reply)
        return; // one request per object; create another object for a parallel check
    current = currentVersion;
    if (serverUrl.isEmpty() || serverUrl.host().isEmpty()) {
        // Nothing to ask: the answer follows on the event loop like a reply.
        QTimer::singleShot(0, this, [this] { finish(Outcome::NoServer, QString(), QString()); });
        return;
    }
    body.clear();
    oversized = false;
    timedOut = false;
    QUrl url = serverUrl;
    // Replaces any path in the configured address.
    url.setPath(QString::fromLatin1(versionFilePath));
    QNetworkRequest request(url);
    // Refuses a redirect from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    reply = manager->get(request);
    connect(reply, &QNetworkReply::readyRead, this, &UpdateCheck::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &UpdateCheck::onFinished);
    // Covers the whole transfer; arriving data does not restart it.
    timer->start(timeoutMs);
}

void UpdateCheck::onReadyRead()
{
    if (!reply || oversized)
        return;
    // Reads one byte past the limit at most, to tell a full file from a longer one: with 4000
    // bytes held, up to 97 more are read.
    body += reply->read(maxBodyBytes + 1 - body.size());
    if (body.size() > maxBodyBytes) {
        oversized = true;
        reply->abort();
    }
}

void UpdateCheck::onFinished()
{
    timer->stop();
    QNetworkReply* r = reply;
    // Cleared before finish(), so that a slot on finished() can call start() again.
    reply = nullptr;
    if (!r)
        return;
    r->deleteLater();
    // Fetches data not yet announced by readyRead; an aborted reply is already closed.
    if (!oversized && r->isOpen())
        body += r->read(maxBodyBytes + 1 - body.size());
    // The flags are tested before error(), because an aborted reply reports just a cancelled
    // operation and the real reason would be lost.
    if (oversized || body.size() > maxBodyBytes) {
        finish(Outcome::Failed, QString(), QStringLiteral("the version file is too large"));
        return;
    }
    if (timedOut) {
        finish(Outcome::Failed, QString(), QStringLiteral("no answer from the server in time"));
        return;
    }
    if (r->error() != QNetworkReply::NoError) {
        qDebug().noquote() << "Failed to download the file: " + r->errorString();
        finish(Outcome::Failed, QString(), r->errorString());
        return;
    }
    const QString latest = QString::fromUtf8(body);
    qDebug().noquote() << latest;
    VersionChecker checker;
    const bool newer = checker.isNewerVersion(latest, current);
    finish(newer ? Outcome::UpdateAvailable : Outcome::NoUpdate, latest.trimmed(), QString());
}

void UpdateCheck::finish(Outcome outcome, const QString& latest, const QString& error)
{
    emit finished(outcome, latest, error);
}
