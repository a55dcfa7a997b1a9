// Import of first-arrival traveltimes picked in other programs: the reader
// chosen by the file's extension reads the whole file into plain records, and
// only a complete, consistent read is copied into the document.

#include "tomodocument.h"

#include "logger.h"
#include "prompt_service.h"
#include "traveltime_readers.h"

namespace {

using ReaderFn = int (*)(const std::string&, TravelTimeFileContent&, std::string*);

ReaderFn readerFor(const std::string& extension)
{
    if (extension == ".otte")
        return [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
            return readOtteTravelTimes(p, c.shots, c.spreads, c.positions, why);
        };
    if (extension == ".txt")
        return [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
            return readTxtTravelTimes(p, c.shots, c.spreads, c.positions, why);
        };
    if (extension == ".xyz" || extension == ".XYZ")
        return [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
            return readXyzTravelTimes(p, c.shots, c.spreads, c.positions, why);
        };
    if (extension == ".csv" || extension == ".CSV")
        return [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
            return readCsvTravelTimes(p, ";", c.shots, c.spreads, c.positions, why, &c.notices);
        };
    return nullptr;
}

} // namespace

int TomoDocument::loadTravelTimes(const QString& path)
{
    const std::string file = path.toStdString();
    const auto log = [this](const std::string& message, int level) {
        if (logger)
            logger->log(message, level);
    };

    // The extension runs from the last '.' of the whole path, letter case kept.
    const std::size_t dot = file.rfind('.');
    const ReaderFn read = dot == std::string::npos ? nullptr : readerFor(file.substr(dot));
    if (!read) {
        log("Invalid input TT file : " + file, 1);
        return 1;
    }

    TravelTimeFileContent content;
    std::string why;
    if (read(file, content, &why) != 0) {
        log("Traveltime file not imported: " + why, 1);
        return 1;
    }

    // Set indices count from the first spread of the file; check them all
    // before anything is copied, so a bad file leaves the document as it was.
    for (std::size_t i = 0; i < content.shots.size(); ++i) {
        const int32_t set = content.shots[i].setIndex;
        if (set < 0 || static_cast<std::size_t>(set) >= content.spreads.size()) {
            log("Traveltime file not imported: shot " + std::to_string(i) + " designates geophone spread " +
                    std::to_string(set) + ", which the file does not have",
                1);
            return 1;
        }
    }

    const std::size_t firstSpread = goephonesStringSet.size();
    goephonesStringSet.insert(goephonesStringSet.end(), content.spreads.begin(), content.spreads.end());
    std::vector<std::string> notices;
    ttArray.reserve(ttArray.size() + content.shots.size());
    for (std::size_t i = 0; i < content.shots.size(); ++i) {
        OtteShotRecord& shot = content.shots[i];
        TravelTime tt;
        tt.indexStesa = static_cast<int>(firstSpread + static_cast<std::size_t>(shot.setIndex));
        tt.traceSetID = -1;
        tt.shotPos2d = Point2D{shot.sourceX, shot.sourceZ};
        tt.ttCalcolati.assign(shot.times.size(), -1.0);
        tt.ttMisurati = std::move(shot.times);
        if (tt.ttMisurati.size() != content.spreads[static_cast<std::size_t>(shot.setIndex)].size())
            notices.push_back("Tt size not match geophones size at #" + std::to_string(i) + " shot");
        ttArray.push_back(std::move(tt));
    }
    for (const std::string& notice : notices) {
        log(notice, 1);
        prompts().critical(nullptr, QString(), QString::fromStdString(notice));
    }
    // Values the reader skipped: the import goes on, the user is told where,
    // every one in the log and in one message box (a column of notes beside
    // every row would otherwise cost a box per row).
    if (!content.notices.empty()) {
        constexpr std::size_t shown = 10;
        std::string text;
        for (std::size_t k = 0; k < content.notices.size(); ++k) {
            log(content.notices[k], 1);
            if (k < shown)
                text += (k ? "\n" : "") + content.notices[k];
        }
        if (content.notices.size() > shown)
            text += "\n... and " + std::to_string(content.notices.size() - shown) + " more (see the log)";
        prompts().warning(nullptr, QString(), QString::fromStdString(text));
    }
    return 0;
}
