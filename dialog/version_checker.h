#pragma once
// Version numbers of the form major.minor[.patch][bBETA] and their comparison.

#include <QObject>
#include <QString>

// The version of this build, shown in the About box and the window title.
inline constexpr const char* quoveraVersionText = "2027.0.1";

struct ParsedVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
    int beta = 0;
    bool valid = false;
};

class VersionChecker : public QObject {
    Q_OBJECT
public:
    explicit VersionChecker(QObject* parent = nullptr);

    // Trims the text and reads it; a release (no beta) gets beta 1000000 so
    // that it is newer than every beta of the same numbers.
    static ParsedVersion parseVersion(const QString& text);

    // True when `latest` names a newer version than `current`; emits
    // updateAvailable or noUpdateAvailable accordingly.
    bool isNewerVersion(const QString& latest, const QString& current);

    QString latestVersion;

signals:
    void updateAvailable(QString latestVersion);
    void noUpdateAvailable();
};
