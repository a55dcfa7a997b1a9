#pragma once
// The library of layout templates: whole print layouts saved as ".vexalayout"
// files in one folder of the user's configuration area. Stateless functions; the
// error texts are translated and written only on failure (a null pointer means
// the caller wants no text). Files are written to a temporary file first and then
// renamed over the target, so a failed write never damages an existing file.

#include "print_layout.h"

#include <QString>
#include <QStringList>

namespace printlayout::LayoutTemplateLibrary {

// Extension of template files.
inline constexpr const char* templateExtension = ".vexalayout";

// The library folder (created when missing): the application configuration
// location, or the home folder + "/.Quovera" when there is none, + "/print_layouts".
QString libraryFolder();
// Uses `folder` as the library folder instead (tests); an empty text restores the default.
void setLibraryFolderOverride(const QString& folder);

// Names of the templates in the library, sorted by file name.
QStringList templateNames();
// File name stem of a template name: trimmed, with characters that cannot be part
// of a file name replaced by "_" (so a name never leaves the library folder), and
// "layout" when nothing is left.
QString sanitizeName(const QString& name);
// Path of a template's file in the library.
QString templatePath(const QString& name);

// Reads a layout file into `target`, replacing all of it; on failure the target
// is untouched. Values refused while reading are listed in `warnings`.
bool loadFromFile(PrintLayout& target, const QString& path, QString* error = nullptr,
                  QStringList* warnings = nullptr);
// Writes the layout as a template file; an existing file is replaced only once
// the whole new file has been written.
bool saveToFile(const PrintLayout& layout, const QString& path, QString* error = nullptr);

bool loadTemplate(PrintLayout& target, const QString& name, QString* error = nullptr,
                  QStringList* warnings = nullptr);
// Saves under `name`, replacing a template of the same file name.
bool saveTemplate(const PrintLayout& layout, const QString& name, QString* error = nullptr);
// Deletes the template's file; false when there was none or it could not be removed.
bool removeTemplate(const QString& name);
// Copies the template's file to `destination` byte for byte, replacing a file
// there; exporting a template onto its own file leaves it as it is.
bool exportTemplate(const QString& name, const QString& destination, QString* error = nullptr);

} // namespace printlayout::LayoutTemplateLibrary
