/*
 * Defines the names and texts the header declares extern, so that the whole program links against
 * one copy of each.
 */
#include "shared_constants.h"

const std::string tomodocFileName = "tomodoc.xml";
const std::string gridFileName = "grid.xml";
const std::string tracesFileName = "traces.xml";
const std::string palettesFileName = "palettes.xml";
const std::string refractionFileName = "refraction.xml";
const std::string boreholesFileName = "boreholes.xml";
const std::string layoutFileName = "layout.xml";
// The dot is part of the value, so it can be appended directly to a base name.
const std::string projectFileExtension = ".vexa";

// Paths that begin with ":/" name Qt resources built into the program, not files on disk.
const std::string addIconPath = ":/icons/add_icon.ico";
const std::string deleteIconPath = ":/icons/delete_icon.ico";
const std::string colorIconPath = ":/icons/color-icon2.jpg";

const QString onsetPickerModelPath = QStringLiteral(":/models/onset_picker_v2");
const QString onsetPickerMetaPath = QStringLiteral(":/models/onset_picker_v2_meta");
const QString tomoFilterModelPath = QStringLiteral(":/models/tomo_filter_unet_m35");

const QString layoutPlaceholdersText = QStringLiteral(
    "${project.title}  ${project.file}  ${date}  ${time}\n"
    "${author}  ${layout.name}  ${profile.rmse}  ${units}");
