#pragma once
// Whole-file output: the content goes to a temporary file beside the target,
// which is renamed over the target only when everything was written, so a
// failure never leaves a half-written file behind.

#include <QByteArray>
#include <QString>

#include <string>

// Writes bytes to path (UTF-8). False, with a reason in *why (when given),
// when the file cannot be created, written or closed (a full disk too, with
// the system's text: "File too large", "No space left on device"); the target
// is then left as it was.
bool saveWholeFile(const std::string& path, const QByteArray& bytes, std::string* why = nullptr);

// The same for a path in Qt's form; *error (when given) gets the system's
// text alone, for a caller that names the file itself.
bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* error);
