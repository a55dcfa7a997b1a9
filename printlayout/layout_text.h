#pragma once
// Small text helpers shared by the layout renderer's and exporter's sources.

#include "print_layout.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>

#include <string>

namespace printlayout::detail {

// Texts of the layout are translated in the QObject context.
inline QString tr(const char* text) { return QCoreApplication::translate("QObject", text); }

// Layout strings hold UTF-8 bytes.
inline QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

inline QColor toColor(const RgbaColor& c) { return QColor(c.r, c.g, c.b, c.a); }

} // namespace printlayout::detail
