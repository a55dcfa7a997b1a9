#pragma once

#include <QString>

// One available translation of the user interface.
struct LanguageEntry {
    QString code; // e.g. "en", "it"
    QString file; // e.g. "lang_it.qm"
};
