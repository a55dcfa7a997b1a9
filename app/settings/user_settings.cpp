/*
 * Turns the preferences record into an XML document with one text element per setting, and back.
 * Loading reads the whole file into memory, hands it to a KeyReader and fills a copy of the record
 * group by group; the copy replaces the record only at the end. Saving builds the whole document
 * in memory before it opens the output file. The key names are spelled out separately in load and
 * save, so a new or renamed setting needs the same change in both.
 */
#include "user_settings.h"

#include "number_text.h"
#include "xml_archive.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Looks keys up by name among the children of the root element, whatever
// their order; where a key stands more than once the first one counts. A
// file that is not well-formed or has no root element throws.
class KeyReader {
public:
    explicit KeyReader(std::string text) : doc(std::move(text)) {}

    // An empty optional keeps a missing key apart from one that is present with empty text. The
    // result is a view and not a copy, so use it up while the reader exists.
    std::optional<std::string_view> text(const char* key) const
    {
        const xmlio::Document::Index node = doc.child(doc.root(), key);
        if (node == xmlio::Document::none)
            return std::nullopt;
        return doc.value(node);
    }

    bool read(const char* key, std::string& out)
    {
        auto t = text(key);
        if (!t)
            return false;
        out = *t;
        return true;
    }
    // The type of the field picks the parser, since a non-const reference does not bind to another
    // arithmetic type. A missing key goes to the parser as empty text and so takes the same path
    // as text that cannot be parsed.
    bool read(const char* key, int& out) { return assign(numtext::toInt(text(key).value_or("")), out); }
    bool read(const char* key, double& out) { return assign(numtext::toDouble(text(key).value_or("")), out); }
    bool read(const char* key, bool& out) { return assign(numtext::toBool(text(key).value_or("")), out); }

private:
    // Leaves out as it was when there is no value, so a caller that wants a default must set it
    // before the call or after a false result. load does both.
    template <typename T>
    static bool assign(const std::optional<T>& v, T& out)
    {
        if (!v)
            return false;
        out = *v;
        return true;
    }

    xmlio::Document doc;
};

void printTwo(std::ostream& out, const char* first, const char* second)
{
    out << first << std::endl << second << std::endl;
}

} // namespace

bool UserSettings::fileExists() const
{
    if (filePath.empty())
        return false;
    std::ifstream in(filePath);
    return in.is_open();
}

bool UserSettings::load()
{
    if (!fileExists())
        return false;
    std::string text;
    // The file can disappear after the check above, so the read has its own way out.
    if (!xmlio::readFile(QString::fromStdString(filePath), text))
        return false;
    // The copy also carries filePath, which is not stored in the file and would otherwise be lost
    // when the copy is assigned back.
    UserSettings r = *this; // work on a copy: a failed load changes nothing
    try {
        KeyReader keys(std::move(text));
        // The one key that load insists on: without it even a well-formed document is refused,
        // while the other keys may be missing.
        if (!keys.read("language", r.language))
            return false;
        if (!keys.read("measurementUnitSystem", r.measurementUnitSystem))
            r.measurementUnitSystem = 0;

        const bool displayComplete = keys.read("zoomIn", r.zoomIn) && keys.read("cutHorizontal", r.cutHorizontal) &&
                                     keys.read("fillWiggle", r.fillWiggle) &&
                                     keys.read("showFiltered", r.showFiltered) &&
                                     keys.read("showAllTraces", r.showAllTraces);
        if (!displayComplete)
            printTwo(std::cerr, "First time running version 2019.1. Some setting where not in.",
                     "Unknown settings set to default.");

        // Read again on its own, because the chain above stops at the first key it cannot read and
        // may never get this far. Setting false first decides the result when the key is missing;
        // otherwise the value held before the load would stay. The next two flags work the same
        // way.
        r.showAllTraces = false;
        if (!keys.read("showAllTraces", r.showAllTraces))
            printTwo(std::cout, "First time running version 2020.0. Some setting where not in. ",
                     "Unknown settings set to default.");
        r.savePngHColorbar = false;
        if (!keys.read("savePngHColorbar", r.savePngHColorbar))
            printTwo(std::cout, "First time running version 2020.0. Some setting where not in. ",
                     "Unknown settings set to default.");
        r.twoColors = false;
        if (!keys.read("twoColors", r.twoColors))
            printTwo(std::cout, "First time running version 2020.2. Some setting where not in. ",
                     "Unknown settings set to default.");
        if (!keys.read("app_style", r.app_style)) {
            printTwo(std::cout, "First time running version 2024.0. Some setting where not in. ",
                     "Unknown settings set to default.");
            r.app_style = 0;
        }

        // A default-constructed record supplies the initial values from the class definition, so
        // they need not be repeated for the groups below.
        const UserSettings defaults;
        const bool lineComplete = keys.read("refractionLineRed", r.refractionLineRed) &&
                                  keys.read("refractionLineGreen", r.refractionLineGreen) &&
                                  keys.read("refractionLineBlue", r.refractionLineBlue) &&
                                  keys.read("refractionLineWidth", r.refractionLineWidth);
        // The group is all or nothing. If red is stored as 200 and green is missing, r already
        // holds 200 for red when the chain stops; putting back all four fields gives 128, 128, 128
        // and width 2 instead of a mixed colour.
        if (!lineComplete) {
            printTwo(std::cout, "First time running version 2025.0. Refraction line settings not found. ",
                     "Using default refraction line settings (gray).");
            r.refractionLineRed = defaults.refractionLineRed;
            r.refractionLineGreen = defaults.refractionLineGreen;
            r.refractionLineBlue = defaults.refractionLineBlue;
            r.refractionLineWidth = defaults.refractionLineWidth;
        }

        const bool agcComplete = keys.read("agcWindowLength_ms", r.agcWindowLength_ms) &&
                                 keys.read("agcType", r.agcType) && keys.read("agcTargetLevel", r.agcTargetLevel) &&
                                 keys.read("agcMinGain", r.agcMinGain) && keys.read("agcMaxGain", r.agcMaxGain) &&
                                 keys.read("agcApplyToAll", r.agcApplyToAll) &&
                                 keys.read("agcPreserveRelative", r.agcPreserveRelative);
        // One unreadable key discards the whole group: a stored agcMaxGain of 20 goes back to 50
        // when only agcPreserveRelative is missing.
        if (!agcComplete) {
            std::cout << "First time running version 2026.0. AGC settings not found. Using defaults." << std::endl;
            r.agcWindowLength_ms = defaults.agcWindowLength_ms;
            r.agcType = defaults.agcType;
            r.agcTargetLevel = defaults.agcTargetLevel;
            r.agcMinGain = defaults.agcMinGain;
            r.agcMaxGain = defaults.agcMaxGain;
            r.agcApplyToAll = defaults.agcApplyToAll;
            r.agcPreserveRelative = defaults.agcPreserveRelative;
        }

        // The notch keys belong to this group, so a missing notchQ also resets the high-pass and
        // low-pass settings. A key added to this chain would make files saved before it lose their
        // stored filter values; read such a key on its own, as aiFilterEnabled is below.
        const bool filterComplete =
            keys.read("filterHighPassEnabled", r.filterHighPassEnabled) &&
            keys.read("filterHighPassFreq", r.filterHighPassFreq) &&
            keys.read("filterHighPassOrder", r.filterHighPassOrder) &&
            keys.read("filterLowPassEnabled", r.filterLowPassEnabled) &&
            keys.read("filterLowPassFreq", r.filterLowPassFreq) &&
            keys.read("filterLowPassOrder", r.filterLowPassOrder) &&
            keys.read("filterApplyToOriginal", r.filterApplyToOriginal) &&
            keys.read("notchEnabled", r.notchEnabled) && keys.read("notchFreq", r.notchFreq) &&
            keys.read("notchQ", r.notchQ);
        if (!filterComplete) {
            std::cout << "First time running version 2026.0. Filtering settings not found. Using defaults."
                      << std::endl;
            r.filterHighPassEnabled = defaults.filterHighPassEnabled;
            r.filterHighPassFreq = defaults.filterHighPassFreq;
            r.filterHighPassOrder = defaults.filterHighPassOrder;
            r.filterLowPassEnabled = defaults.filterLowPassEnabled;
            r.filterLowPassFreq = defaults.filterLowPassFreq;
            r.filterLowPassOrder = defaults.filterLowPassOrder;
            r.filterApplyToOriginal = defaults.filterApplyToOriginal;
            r.notchEnabled = defaults.notchEnabled;
            r.notchFreq = defaults.notchFreq;
            r.notchQ = defaults.notchQ;
        }

        const bool aiComplete = keys.read("aiPickingEnabled", r.aiPickingEnabled) &&
                                keys.read("aiAutoPickOnNewProject", r.aiAutoPickOnNewProject);
        // These defaults are literals and do not come from the defaults record, so a change to the
        // initial values in the class must be repeated here.
        if (!aiComplete) {
            std::cout << "First time running version 2026.0. AI picking settings not found. Using defaults."
                      << std::endl;
            r.aiPickingEnabled = true;
            r.aiAutoPickOnNewProject = true;
        }
        // Kept out of the pair above, so a file without this key still keeps its two stored
        // picking settings.
        if (!keys.read("aiFilterEnabled", r.aiFilterEnabled))
            r.aiFilterEnabled = true;
    } catch (...) {
        // Not well-formed XML (or no root element): a first run for the caller.
        return false;
    }
    *this = r;
    return true;
}

bool UserSettings::save() const
{
    std::ostringstream out;
    {
        cereal::XMLOutputArchive ar(out, xmlio::archiveOptions());
        xmlio::Out xml(ar);
        // Every setting passes through put as text, so numtext decides how numbers and flags look,
        // matching the numtext parsers that KeyReader uses.
        auto put = [&xml](const char* key, const std::string& value) { xml.text(key, value); };
        // 17 significant digits are enough to tell any two doubles apart, so a value such as 0.02
        // need not change between save and load.
        auto putD = [&put](const char* key, double v) { put(key, numtext::toString(v, 17)); };
        auto putI = [&put](const char* key, int v) { put(key, numtext::toString(v)); };
        auto putB = [&put](const char* key, bool v) { put(key, numtext::toString(v)); };
        // The order of these calls does not matter to load, which finds keys by name. filePath is
        // left out because it only says where the file is.
        put("language", language);
        putI("measurementUnitSystem", measurementUnitSystem);
        putB("zoomIn", zoomIn);
        putB("cutHorizontal", cutHorizontal);
        putB("fillWiggle", fillWiggle);
        putB("showFiltered", showFiltered);
        putB("showAllTraces", showAllTraces);
        putD("agcWindowLength_ms", agcWindowLength_ms);
        putI("agcType", agcType);
        putD("agcTargetLevel", agcTargetLevel);
        putD("agcMinGain", agcMinGain);
        putD("agcMaxGain", agcMaxGain);
        putB("agcApplyToAll", agcApplyToAll);
        putB("agcPreserveRelative", agcPreserveRelative);
        putB("savePngHColorbar", savePngHColorbar);
        putB("twoColors", twoColors);
        putI("app_style", app_style);
        putI("refractionLineRed", refractionLineRed);
        putI("refractionLineGreen", refractionLineGreen);
        putI("refractionLineBlue", refractionLineBlue);
        putI("refractionLineWidth", refractionLineWidth);
        putB("filterHighPassEnabled", filterHighPassEnabled);
        putD("filterHighPassFreq", filterHighPassFreq);
        putI("filterHighPassOrder", filterHighPassOrder);
        putB("filterLowPassEnabled", filterLowPassEnabled);
        putD("filterLowPassFreq", filterLowPassFreq);
        putI("filterLowPassOrder", filterLowPassOrder);
        putB("filterApplyToOriginal", filterApplyToOriginal);
        putB("notchEnabled", notchEnabled);
        putD("notchFreq", notchFreq);
        putD("notchQ", notchQ);
        putB("aiPickingEnabled", aiPickingEnabled);
        putB("aiAutoPickOnNewProject", aiAutoPickOnNewProject);
        putB("aiFilterEnabled", aiFilterEnabled);
    } // the archive writes the document when it goes out of scope
    if (filePath.empty())
        return false;
    QSaveFile file(QString::fromStdString(filePath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = out.str();
    // write gives -1 on an error and may report fewer bytes than asked for; comparing with the
    // full size catches both.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    // The new content takes the place of the old file only here, so the result of commit decides
    // whether the save succeeded.
    return file.commit();
}
