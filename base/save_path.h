#pragma once
// A save dialog asks before replacing the file it returns, and only that one.
// When the program adds the format's suffix to the returned name afterwards,
// it writes a file the dialog never asked about; these ask about it instead.

#include <QString>

class QWidget;

// Whether `path` may be written: no file of that name exists, or the user
// agreed to replace it when asked through the prompt service (default No).
// For the files an export writes beside the one chosen in its dialog.
bool mayReplaceFile(QWidget* parent, const QString& path);

// Whether `path` (the dialog's answer `chosen` with a suffix added) may be
// written: it is `chosen` itself, no file of that name exists, or the user
// agreed to replace it when asked through the prompt service.
bool mayReplaceSuffixedFile(QWidget* parent, const QString& chosen, const QString& path);

// `chosen` with `suffix` added when it does not already end in it (compared as
// `cs` says), or an empty name when the suffixed file exists and the user
// declines to replace it. An empty `chosen` (a cancelled dialog) stays empty.
QString withSuffixAsked(QWidget* parent, const QString& chosen, const QString& suffix,
                        Qt::CaseSensitivity cs = Qt::CaseInsensitive);
