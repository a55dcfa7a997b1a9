#pragma once
// Fetches the published version file and compares it with the running version.
// The GUI shows the outcome; this class does the network work.

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    // NoServer: this installation names no server, nothing was asked.
    enum class Outcome { Failed, NoUpdate, UpdateAvailable, NoServer };

    // Path of the version file on the server.
    static constexpr const char* versionFilePath = "/versione2027.txt";
    // Largest version file accepted; anything longer is not a version file.
    static constexpr qint64 maxBodyBytes = 4096;

    explicit UpdateCheck(QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Base address of the server (scheme, host, port); the deployment sets it
    // (see deploymentServer()).
    void setServer(const QUrl& server) { serverUrl = server; }
    QUrl server() const { return serverUrl; }
    void setTimeoutMs(int ms) { timeoutMs = ms; }

    // Starts the request; finished() follows once, on this object's thread.
    void start(const QString& currentVersion);
    bool isRunning() const { return reply != nullptr; }

    // The server address configured for this installation: the value
    // "update/server" of "deployment.ini" beside the executable, empty when
    // the deployment names none.
    static QUrl deploymentServer();
    // The product's web page, "update/productPage" of the same file.
    static QUrl deploymentProductPage();
    // The help the "On line help" action opens, "help/page" of the same file:
    // an address, or a file name relative to the executable's folder; empty
    // when the deployment names none.
    static QUrl deploymentHelpPage();

signals:
    // errorText is set for Failed; latestVersion is the trimmed body otherwise.
    void finished(UpdateCheck::Outcome outcome, QString latestVersion, QString errorText);

private:
    void onReadyRead();
    void onFinished();
    void finish(Outcome outcome, const QString& latest, const QString& error);

    QUrl serverUrl;
    int timeoutMs = 15000;
    QString current;
    QByteArray body;
    bool oversized = false;
    bool timedOut = false;
    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    QTimer* timer = nullptr;
};
