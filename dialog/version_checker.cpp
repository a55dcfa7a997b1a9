/*
 * Compares two version texts and reports whether the first is newer. Both texts are parsed into
 * four integers, which are compared from the major number down until one pair differs. The outcome
 * is given twice, as the return value and as a signal emitted just before returning, so directly
 * connected slots run before the caller has the result. Text that does not parse counts as no
 * update.
 */
#include "version_checker.h"

#include <QDebug>
#include <QRegularExpression>

#include <iostream>

VersionChecker::VersionChecker(QObject* parent) : QObject(parent) {}

ParsedVersion VersionChecker::parseVersion(const QString& text)
{
    static const QRegularExpression grammar(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?(?:b(\\d+))?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = grammar.match(text.trimmed());
    ParsedVersion v;
    if (!m.hasMatch())
        return v;
    bool okMajor = false, okMinor = false, okPatch = true, okBeta = true;
    v.major = m.captured(1).toInt(&okMajor, 10);
    v.minor = m.captured(2).toInt(&okMinor, 10);
    v.patch = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt(&okPatch, 10);
    // Without a suffix 2.1 becomes (2, 1, 0, 1000000) and so ranks above 2.1b3, which becomes (2,
    // 1, 0, 3).
    v.beta = m.captured(4).isEmpty() ? 1000000 : m.captured(4).toInt(&okBeta, 10);
    v.valid = okMajor && okMinor && okPatch && okBeta; // a number too long for an int is no version
    if (!v.valid)
        v = ParsedVersion{};
    return v;
}

bool VersionChecker::isNewerVersion(const QString& latest, const QString& current)
{
    // Stored before the checks, so the member also keeps a text that turns out to be empty or
    // unreadable.
    latestVersion = latest;
    if (latest.isEmpty()) {
        emit noUpdateAvailable();
        std::cout << "no update found" << std::endl;
        return false;
    }
    const ParsedVersion l = parseVersion(latest);
    const ParsedVersion c = parseVersion(current);
    if (!l.valid || !c.valid) {
        qDebug().noquote() << "Version parse failed. latest=" + latest + " current=" + current;
        emit noUpdateAvailable();
        return false;
    }
    const int lv[] = {l.major, l.minor, l.patch, l.beta};
    const int cv[] = {c.major, c.minor, c.patch, c.beta};
    for (int i = 0; i < 4; ++i) {
        std::cout << lv[i] << " " << cv[i] << std::endl;
        if (lv[i] > cv[i]) {
            emit updateAvailable(latest);
            return true;
        }
        if (lv[i] < cv[i]) {
            emit noUpdateAvailable();
            return false;
        }
    }
    emit noUpdateAvailable();
    return false;
}
