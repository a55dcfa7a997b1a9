// Readers of the OTTE traveltime exchange file and of the semicolon table.

#include "traveltime_readers.h"
#include "traveltime_text.h"

#include <limits>

using namespace ttio;

namespace {

// Values of one ';'-separated list word (a trailing ';' adds nothing);
// milliseconds are read as seconds.
bool parseList(std::string_view word, std::vector<double>& values, bool milliseconds = false)
{
    values.clear();
    for (std::string_view entry : splitFields(word, ";")) {
        double v = 0.0;
        if (!(milliseconds ? millisecondsPrefix(entry, v) : numberPrefix(entry, v)))
            return false;
        values.push_back(v);
    }
    return true;
}

// Reads an x list word and a z list word and pairs them; z entries beyond the
// x entries are ignored. Empty reason on success.
std::string readPointLists(TextCursor& in, std::vector<Point2D>& points, const char* what)
{
    std::string_view xw, zw;
    if (!in.word(xw) || !in.word(zw))
        return std::string("file ends before the ") + what;
    std::vector<double> xs;
    if (!parseList(xw, xs))
        return std::string("a value of the ") + what + " x list is not a number";
    // Only as many z entries as x entries are converted.
    std::vector<std::string> zFields = splitFields(zw, ";");
    if (zFields.size() < xs.size())
        return std::string("the ") + what + " z list is shorter than its x list";
    points.clear();
    points.reserve(xs.size());
    for (std::size_t j = 0; j < xs.size(); ++j) {
        double z = 0.0;
        if (!numberPrefix(zFields[j], z))
            return std::string("a value of the ") + what + " z list is not a number";
        points.push_back({xs[j], z});
    }
    return {};
}

bool toIndex(long long v, int32_t& out)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

} // namespace

static int readOtteTravelTimesBody(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                        std::vector<OttePosition>& positions, std::string* why)
{
    shots.clear();
    spreads.clear();
    positions.clear();
    std::string text;
    int result = 1;
    if (!loadTravelTimeFile(path, text, why, "File " + path + " cannot be open.", result))
        return result;

    const auto fail = [&](const std::string& reason) {
        shots.clear();
        spreads.clear();
        positions.clear();
        return failRead(why, "OTTE file " + path + ": " + reason);
    };

    TextCursor in(text);
    std::string_view magic;
    if (!in.word(magic) || magic != "otte")
        return failRead(why, "not an OTTE file (no \"otte\" at its start)", false);
    double version = 0.0;
    long long unused = 0;
    long long setCount = 0;
    if (!in.real(version) || !in.integer(unused) || !in.integer(setCount))
        return fail("the header is incomplete or not numeric");
    if (setCount < 0)
        return fail("negative number of geophone spreads");
    in.skipRestOfLine();

    // A spread takes at least two words; a count beyond what the file can hold
    // fails below when the words run out, without any allocation from it.
    for (long long g = 0; g < setCount; ++g) {
        GeophoneSet spread;
        const std::string reason = readPointLists(in, spread, "geophone spread");
        if (!reason.empty())
            return fail(reason + " (spread " + std::to_string(g) + ")");
        spreads.push_back(std::move(spread));
    }
    std::vector<Point2D> sources;
    if (std::string reason = readPointLists(in, sources, "source position"); !reason.empty())
        return fail(reason);
    positions.reserve(sources.size());
    for (const Point2D& p : sources)
        positions.push_back({p.x, p.z, std::string()});

    // Shot records until the end of the file: set index, position index (rest
    // of its line skipped), times list.
    while (in.skipSpace()) {
        const std::string shotName = "shot " + std::to_string(shots.size());
        long long setIndex = 0, positionIndex = 0;
        OtteShotRecord shot;
        if (!in.integer(setIndex) || !toIndex(setIndex, shot.setIndex))
            return fail("the set index of " + shotName + " is not a number");
        if (!in.integer(positionIndex) || !toIndex(positionIndex, shot.positionIndex))
            return fail("the position index of " + shotName + " is missing or not a number");
        in.skipRestOfLine();
        std::string_view timesWord;
        if (!in.word(timesWord))
            return fail("the file ends before the times of " + shotName);
        if (positionIndex < 0 || positionIndex >= static_cast<long long>(positions.size()))
            return fail("the position index of " + shotName + " designates no source position");
        if (!parseList(timesWord, shot.times, true))
            return fail("a time of " + shotName + " is not a number");
        shot.sourceX = positions[static_cast<std::size_t>(positionIndex)].x;
        shot.sourceZ = positions[static_cast<std::size_t>(positionIndex)].z;
        shots.push_back(std::move(shot));
    }
    return 0;
}

static int readCsvTravelTimesBody(std::string path, std::string separators, std::vector<OtteShotRecord>& shots,
                       std::vector<GeophoneSet>& spreads, std::vector<OttePosition>& positions, std::string* why,
                       std::vector<std::string>* notices)
{
    shots.clear();
    spreads.clear();
    positions.clear();
    std::string text;
    int result = 1;
    if (!loadTravelTimeFile(path, text, why, std::string(), result))
        return result;

    const auto fail = [&](const std::string& reason) {
        shots.clear();
        spreads.clear();
        positions.clear();
        return failRead(why, "CSV file " + path + ": " + reason);
    };
    // Cells of a line; empty cells at the end of the line (a final separator)
    // are dropped, so lines with or without a final separator read alike.
    const auto cellsOf = [&](std::string_view line) {
        std::vector<std::string_view> cells = splitCells(line, separators);
        while (!cells.empty() && cells.back().find_first_not_of(" \t") == std::string_view::npos)
            cells.pop_back();
        return cells;
    };
    const auto isBlank = [](std::string_view cell) {
        return cell.find_first_not_of(" \t") == std::string_view::npos;
    };
    // A cell's number ends at a decimal comma ("12,5" is read as 12: the
    // table's decimal point is "."). The read goes on as before, and the user
    // is told which cells were read short, so that a table saved by a
    // spreadsheet set to a decimal comma is not taken for what it says.
    const auto noteDecimalComma = [&](std::string_view cell, const std::string& what) {
        double unused = 0.0;
        std::size_t end = 0;
        if (notices && numberPrefix(cell, unused, &end) && end + 1 < cell.size() && cell[end] == ',' &&
            cell[end + 1] >= '0' && cell[end + 1] <= '9')
            notices->push_back("CSV file " + path + ", " + what + " \"" + std::string(cell) +
                               "\" is read up to its comma; the table's decimal point is \".\"");
    };

    TextCursor in(text);
    std::string_view line;
    GeophoneSet spread;
    // Line 1: two labels, then the x of every shot; line 2: two labels, then their z.
    std::vector<double> shotX, shotZ;
    if (in.nextLine(line)) {
        const std::vector<std::string_view> cells = cellsOf(line);
        for (std::size_t k = 2; k < cells.size(); ++k) {
            double x = 0.0;
            if (isBlank(cells[k]) || !numberPrefix(cells[k], x))
                return fail("line 1: the x of shot " + std::to_string(k - 2) + " is empty or not a number");
            noteDecimalComma(cells[k], "line 1: the x of shot " + std::to_string(k - 2));
            shotX.push_back(x);
        }
        if (in.nextLine(line)) {
            const std::vector<std::string_view> zCells = cellsOf(line);
            for (std::size_t k = 2; k < zCells.size(); ++k) {
                double z = 0.0;
                if (isBlank(zCells[k]) || !numberPrefix(zCells[k], z))
                    return fail("line 2: the z of shot " + std::to_string(k - 2) + " is empty or not a number");
                noteDecimalComma(zCells[k], "line 2: the z of shot " + std::to_string(k - 2));
                shotZ.push_back(z);
            }
        }
        if (shotZ.size() > shotX.size())
            return fail("line 2 holds more values than line 1");
        if (shotZ.size() < shotX.size())
            return fail("line 2 gives no elevation for shot " + std::to_string(shotZ.size()));
    }

    // Rows until the end of the file or a line without any value.
    std::vector<std::vector<double>> rowTimes;
    std::size_t lineNumber = 2;
    while (in.nextLine(line)) {
        ++lineNumber;
        const std::vector<std::string_view> cells = splitCells(line, separators);
        bool any = false;
        for (std::string_view c : cells)
            any = any || !isBlank(c);
        if (!any)
            break;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (cells.size() < 2)
            return fail(where + "a geophone row needs x and z");
        Point2D geophone;
        if (isBlank(cells[0]) || !numberPrefix(cells[0], geophone.x) || isBlank(cells[1]) ||
            !numberPrefix(cells[1], geophone.z))
            return fail(where + "the geophone's x or z is empty or not a number");
        noteDecimalComma(cells[0], where + "the geophone's x");
        noteDecimalComma(cells[1], where + "the geophone's z");
        if (cells.size() < shotX.size() + 2)
            return fail(where + "the row holds fewer times than there are shots");
        std::vector<double> times(shotX.size(), 0.0);
        bool beyond = false;
        for (std::size_t k = 2; k < cells.size(); ++k) {
            if (isBlank(cells[k]))
                continue; // a slot not picked
            double t = 0.0;
            if (!millisecondsPrefix(cells[k], t))
                return fail(where + "a time is not a number");
            noteDecimalComma(cells[k], where + "the time in column " + std::to_string(k + 1));
            if (k - 2 < times.size())
                times[k - 2] = t;
            else if (!beyond) {
                beyond = true;
                if (notices)
                    notices->push_back("CSV file " + path + ", " + where + "the value in column " +
                                       std::to_string(k + 1) + " lies beyond the last shot (" +
                                       std::to_string(shotX.size()) + " shots in line 1) and is ignored");
            }
        }
        spread.push_back(geophone);
        rowTimes.push_back(std::move(times));
    }

    for (std::size_t k = 0; k < shotX.size(); ++k) {
        positions.push_back({shotX[k], shotZ[k], std::string()});
        OtteShotRecord shot;
        shot.setIndex = 0;
        shot.positionIndex = static_cast<int32_t>(k);
        shot.sourceX = shotX[k];
        shot.sourceZ = shotZ[k];
        shot.times.reserve(rowTimes.size());
        for (const std::vector<double>& row : rowTimes)
            shot.times.push_back(row[k]);
        shots.push_back(std::move(shot));
    }
    spreads.push_back(std::move(spread));
    return 0;
}

int readOtteTravelTimes(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                        std::vector<OttePosition>& positions, std::string* why)
{
    return ttio::readWithinMemory(path, why, [&] { return readOtteTravelTimesBody(path, shots, spreads, positions, why); });
}

int readCsvTravelTimes(std::string path, std::string separators, std::vector<OtteShotRecord>& shots,
                       std::vector<GeophoneSet>& spreads, std::vector<OttePosition>& positions, std::string* why,
                       std::vector<std::string>* notices)
{
    return ttio::readWithinMemory(
        path, why, [&] { return readCsvTravelTimesBody(path, separators, shots, spreads, positions, why, notices); });
}
