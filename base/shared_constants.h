#pragma once
// Constants shared by the whole program and by Convert2Quovera.

#include <QString>
#include <string>

// Members of a project archive and its extension.
extern const std::string tomodocFileName;
extern const std::string gridFileName;
extern const std::string tracesFileName;
extern const std::string palettesFileName;
extern const std::string refractionFileName;
extern const std::string boreholesFileName;
extern const std::string layoutFileName;
extern const std::string projectFileExtension;

// Icons of the palette editor.
extern const std::string addIconPath;
extern const std::string deleteIconPath;
extern const std::string colorIconPath;

// Embedded neural networks.
extern const QString onsetPickerModelPath;
extern const QString onsetPickerMetaPath;
extern const QString tomoFilterModelPath;

// Placeholders offered in the text fields of the print layout.
extern const QString layoutPlaceholdersText;
