// Reader of the Geogiga text traveltime export: a header of keyword lines, then
// one block per shot (data file name, location, receiver count, receiver table).

#include "traveltime_readers.h"
#include "traveltime_text.h"

#include <limits>

using namespace ttio;

// Reads the text in one forward pass and returns 0 on success. Once the file is loaded, a wrong
// keyword leaves through notMine and a bad or missing value through fail. Both first cut the lists
// back to their old sizes, so the caller's earlier entries stay and nothing half read is kept.
static int readTxtTravelTimesBody(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                       std::vector<OttePosition>& positions, std::string* why)
{
    std::string text;
    // Starts at 1, a failure, so a load that fails without setting it cannot be returned as the 0
    // of success.
    int result = 1;
    if (!loadTravelTimeFile(path, text, why, std::string(), result))
        return result;

    // The lists are appended to; a failed read takes back what it appended.
    const std::size_t shots0 = shots.size(), spreads0 = spreads.size(), positions0 = positions.size();
    const auto rollBack = [&] {
        shots.resize(shots0);
        spreads.resize(spreads0);
        positions.resize(positions0);
    };
    // A line that is not the expected keyword: the file is of another kind.
    const auto notMine = [&](const std::string& reason) {
        rollBack();
        return failRead(why, "Geogiga file " + path + ": " + reason, false);
    };
    const auto fail = [&](const std::string& reason) {
        rollBack();
        return failRead(why, "Geogiga file " + path + ": " + reason);
    };

    TextCursor in(text);
    std::string_view line;
    std::vector<std::string> fields;
    // Splits the next line into fields, which the callers go on using afterwards. At the end of
    // the file the line is emptied first, so the previous line is not split a second time.
    const auto nextFields = [&](const std::string& separators) {
        if (!in.nextLine(line))
            line = std::string_view();
        fields = splitFields(line, separators);
        return !fields.empty();
    };
    // Next keyword line "KEY:value": the keyword must match and a value follow.
    const auto keywordValue = [&](const char* keyword, std::string_view& value) -> std::string {
        if (!nextFields(":") || fields[0] != keyword)
            return std::string("expected the keyword ") + keyword;
        if (fields.size() < 2)
            return std::string("the keyword ") + keyword + " has no value";
        // A view into fields, not a copy: it holds only until the next nextFields call replaces
        // the strings.
        value = fields[1];
        return {};
    };

    if (!nextFields(" ") || fields[0] != "TX_CURVE")
        return notMine("line 1 is not TX_CURVE");
    if (!nextFields(" ") || fields[0] != "VERSION:")
        return notMine("line 2 is not VERSION:");
    // Reads at least one line and passes over INFO lines, however many; the first other line stays
    // in fields for the ELEVATION check.
    do {
        if (!nextFields(":"))
            return notMine("a header line is empty");
    } while (fields[0] == "INFO");
    if (fields[0] != "ELEVATION")
        return notMine("expected the keyword ELEVATION");
    if (fields.size() < 2)
        return fail("the keyword ELEVATION has no value");
    double elevation = 0.0;
    if (!numberPrefix(fields[1], elevation))
        return fail("the elevation is not a number");

    std::string_view value;
    // keywordValue leaves its line in fields, so the second look at fields[0] tells a wrong
    // keyword, which means another kind of file, from the right keyword without a value.
    if (std::string reason = keywordValue("TOTAL_NUMBER_OF_SHOTS", value); !reason.empty())
        return fields.empty() || fields[0] != "TOTAL_NUMBER_OF_SHOTS" ? notMine(reason) : fail(reason);
    double shotCountValue = 0.0;
    // The upper bound keeps the block numbers within the int32_t of positionIndex.
    if (!numberPrefix(value, shotCountValue) || shotCountValue < 0.0 ||
        shotCountValue > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return fail("the number of shots is not a valid count");
    // The cast drops a fraction: 2.7 shots count as 2.
    const long long shotCount = static_cast<long long>(shotCountValue);

    GeophoneSet spread;
    for (long long b = 0; b < shotCount; ++b) {
        const std::string block = "shot block " + std::to_string(b) + ": ";
        // Blank lines before a block are passed over; the end of the file here
        // means the block is missing.
        bool found = false;
        while (in.nextLine(line)) {
            // A line holding only a carriage return, as files with Windows line ends have, counts
            // as blank too.
            if (!line.empty() && line != "\r") {
                found = true;
                break;
            }
        }
        if (!found)
            return fail(block + "missing (the file ends before it)");
        fields = splitFields(line, ":");
        if (fields.empty() || fields[0] != "SEISMIC_DATA_FILE_NAME")
            return notMine(block + "expected the keyword SEISMIC_DATA_FILE_NAME");
        if (fields.size() < 2)
            return fail(block + "the keyword SEISMIC_DATA_FILE_NAME has no value");
        // Copied into a string because the next keywordValue call overwrites fields.
        const std::string name(fields[1]);

        if (std::string reason = keywordValue("SHOT_LOCATION", value); !reason.empty())
            return fields.empty() || fields[0] != "SHOT_LOCATION" ? notMine(block + reason) : fail(block + reason);
        double shotX = 0.0;
        if (!numberPrefix(value, shotX))
            return fail(block + "the shot location is not a number");
        positions.push_back({shotX, elevation, name});

        if (std::string reason = keywordValue("NUMBER_OF_RECEIVERS", value); !reason.empty())
            return fields.empty() || fields[0] != "NUMBER_OF_RECEIVERS" ? notMine(block + reason)
                                                                          : fail(block + reason);
        long long receiverCount = 0;
        if (!integerPrefix(value, receiverCount) || receiverCount < 0)
            return fail(block + "the number of receivers is not a valid count");
        // Every receiver entry takes at least eight characters of the file.
        if (static_cast<unsigned long long>(receiverCount) > (in.remaining() + 1) / 8)
            return fail(block + "more receivers announced than the file holds");
        // Allocation comes after the size check above: with 79 characters left, (79 + 1) / 8
        // allows at most 10 receivers. The first shot that has receivers fixes the length of the
        // spread; later shots may have fewer entries but not more.
        if (spread.empty() && receiverCount != 0)
            spread.assign(static_cast<std::size_t>(receiverCount), Point2D{});

        in.nextLine(line); // the heading of the receiver table

        OtteShotRecord shot;
        shot.setIndex = 0;
        shot.positionIndex = static_cast<int32_t>(b);
        shot.sourceX = shotX;
        shot.sourceZ = elevation;
        shot.times.reserve(static_cast<std::size_t>(receiverCount));
        // An entry is four words: the first and last must be integers but are not kept, the second
        // is x and the third the time, stored as read without a change of unit.
        for (long long k = 0; k < receiverCount; ++k) {
            std::string_view w[4];
            long long number = 0;
            double x = 0.0, t = 0.0;
            if (!in.word(w[0]) || !in.word(w[1]) || !in.word(w[2]) || !in.word(w[3]))
                return fail(block + "the receiver table ends early");
            if (!integerWhole(w[0], number) || !numberWhole(w[1], x) || !numberWhole(w[2], t) ||
                !integerWhole(w[3], number))
                return fail(block + "receiver entry " + std::to_string(k) + " is not numeric");
            if (k >= static_cast<long long>(spread.size()))
                return fail(block + "more receivers than the first shot's spread");
            // One spread serves all shots, so a later shot overwrites entry k with its own x; z is
            // the header's elevation.
            spread[static_cast<std::size_t>(k)] = {x, elevation};
            shot.times.push_back(t);
        }
        shots.push_back(std::move(shot));
    }
    // Appended once for the whole file, and empty when no shot has receivers.
    spreads.push_back(std::move(spread));
    return 0;
}

int readTxtTravelTimes(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                       std::vector<OttePosition>& positions, std::string* why)
{
    return ttio::readWithinMemory(path, why, [&] { return readTxtTravelTimesBody(path, shots, spreads, positions, why); });
}
