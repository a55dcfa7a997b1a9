// Reader of the Geo2X Winsism XYZ traveltime export: five sections, each a
// fixed heading line and its data lines.

#include "traveltime_readers.h"
#include "text_line_helpers.h"
#include "traveltime_text.h"

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <sstream>

using namespace ttio;

namespace {

// Each heading must equal the whole line, capitals included, and is also quoted in the messages to
// say which section failed.
const char* const shotElevationHeading = "Shot number, Shot elevation";
const char* const shotDistanceHeading = "Shot number, Shot distance";
const char* const receiverDistanceHeading = "Receiver number, receiver distance";
const char* const receiverElevationHeading = "Receiver number, receiver elevation";
const char* const timesHeading = "FBP times";

struct Location {
    double distance = 0.0;
    double elevation = 0.0;
};

// Reads lines with getlineTrimCR (line end and leading blanks removed); the
// end of the file reads as an empty line.
class XyzLines {
public:
    explicit XyzLines(const std::string& text) : in(text) {}
    std::string next()
    {
        std::string line;
        getlineTrimCR(in, line);
        return line;
    }

private:
    std::istringstream in;
};

// A shot or receiver number: an integer as a whole field. A negative number is
// kept as its unsigned 32-bit value, so it sorts after all others.
bool parseId(std::string_view field, uint32_t& id)
{
    long long v = 0;
    if (!integerWhole(field, v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<uint32_t>::max())
        return false;
    id = static_cast<uint32_t>(v);
    return true;
}

} // namespace

// Reads the sections strictly in file order, since lines only moves forward. The two maps join
// distance and elevation by number and sort them, so shots and receivers come out in ascending
// number, whatever order the file lists them in.
static int readXyzTravelTimesBody(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                       std::vector<OttePosition>& positions, std::string* why)
{
    shots.clear();
    spreads.clear();
    positions.clear();
    std::string text;
    int result = 1;
    if (!loadTravelTimeFile(path, text, why, "Cannot open file " + path, result))
        return result;

    // positions is filled before the receivers and times are read, so a late failure has to empty
    // the lists again.
    const auto fail = [&](const std::string& message, std::string_view detail) {
        shots.clear();
        spreads.clear();
        positions.clear();
        return failRead(why, message + std::string(detail));
    };

    XyzLines lines(text);
    // One section: its heading, then two lines of fields with equal counts,
    // the first holding numbers, the second values.
    struct Pairs {
        std::vector<uint32_t> ids;
        std::vector<double> values;
    };
    std::string error;
    // Takes three lines per successful call; on failure it leaves the reason in error, which
    // failed() reports. pairs is refilled by each call, so its content must be used before the
    // next one.
    const auto section = [&](const char* heading, Pairs& pairs) {
        const std::string h = lines.next();
        if (h != heading) {
            error = "Invalid header : " + std::string(h);
            return false;
        }
        const std::vector<std::string> ids = splitFields(lines.next(), " ");
        const std::vector<std::string> values = splitFields(lines.next(), " ");
        if (ids.size() != values.size()) {
            error = std::string("Invalid match : ") + heading;
            return false;
        }
        pairs.ids.resize(ids.size());
        pairs.values.resize(values.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!parseId(ids[i], pairs.ids[i]) || !numberWhole(values[i], pairs.values[i])) {
                error = std::string("Invalid number : ") + heading;
                return false;
            }
        }
        return true;
    };
    const auto failed = [&] { return fail(error, std::string_view()); };

    std::map<uint32_t, Location> shotMap;
    Pairs pairs;
    if (!section(shotElevationHeading, pairs))
        return failed();
    // This section decides which shots exist; a number listed twice keeps its last elevation.
    for (std::size_t i = 0; i < pairs.ids.size(); ++i)
        shotMap[pairs.ids[i]].elevation = pairs.values[i];

    if (!section(shotDistanceHeading, pairs))
        return failed();
    if (pairs.ids.size() != shotMap.size())
        return fail("Invalid shot ids : ", shotDistanceHeading);
    // Collects the distinct numbers, because the count alone cannot tell: with shots 1 2 3,
    // distances for 1 2 2 pass both the count and the lookup, yet listed holds 2 of 3.
    std::set<uint32_t> listed;
    for (std::size_t i = 0; i < pairs.ids.size(); ++i) {
        // find, not [], so that an unknown number is refused instead of adding a shot without an
        // elevation.
        const auto it = shotMap.find(pairs.ids[i]);
        if (it == shotMap.end())
            return fail("Invalid shot ids : ", shotDistanceHeading);
        it->second.distance = pairs.values[i];
        listed.insert(pairs.ids[i]);
    }
    // A shot listed twice leaves another one without a distance.
    if (listed.size() != shotMap.size())
        return fail("Invalid shot ids : ", shotDistanceHeading);
    for (const auto& [id, loc] : shotMap)
        positions.push_back({loc.distance, loc.elevation, std::string()});

    std::map<uint32_t, Location> receiverMap;
    if (!section(receiverDistanceHeading, pairs))
        return failed();
    for (std::size_t i = 0; i < pairs.ids.size(); ++i)
        receiverMap[pairs.ids[i]].distance = pairs.values[i];

    if (!section(receiverElevationHeading, pairs))
        return failed();
    if (pairs.ids.size() != receiverMap.size())
        return fail("Invalid phone list : ", receiverElevationHeading);
    // Shot numbers left in the set would spoil the count of receivers below.
    listed.clear();
    for (std::size_t i = 0; i < pairs.ids.size(); ++i) {
        const auto it = receiverMap.find(pairs.ids[i]);
        if (it == receiverMap.end())
            return fail("Invalid phone ids : ", receiverElevationHeading);
        it->second.elevation = pairs.values[i];
        listed.insert(pairs.ids[i]);
    }
    if (listed.size() != receiverMap.size())
        return fail("Invalid phone ids : ", receiverElevationHeading);
    GeophoneSet spread;
    spread.reserve(receiverMap.size());
    for (const auto& [id, loc] : receiverMap)
        spread.push_back({loc.distance, loc.elevation});

    const std::string h = lines.next();
    if (h != timesHeading)
        return fail("Invalid header : ", h);
    // The time lines carry no numbers: line t belongs to the t-th smallest shot number and field k
    // to the k-th smallest receiver number, both counted from 0. Shots 7 and 3 thus take the
    // second and the first line.
    for (std::size_t t = 0; t < positions.size(); ++t) {
        const std::vector<std::string> fields = splitFields(lines.next(), " ");
        // A file that ends early gives an empty line here, whose zero fields do not match a spread
        // with receivers.
        if (fields.size() != spread.size())
            return fail("Invalid times : ", timesHeading);
        OtteShotRecord shot;
        shot.setIndex = 0;
        shot.positionIndex = static_cast<int32_t>(t);
        shot.sourceX = positions[t].x;
        shot.sourceZ = positions[t].z;
        shot.times.resize(fields.size());
        for (std::size_t k = 0; k < fields.size(); ++k) {
            // "12.5" is stored as 0.0125 s; a field that is not a number refuses the whole file.
            if (!millisecondsWhole(fields[k], shot.times[k]))
                return fail("Invalid number : ", timesHeading);
        }
        shots.push_back(std::move(shot));
    }
    // Moved only now, as the loop still compares against its size. It is the one spread of the
    // file, which setIndex 0 refers to.
    spreads.push_back(std::move(spread));
    return 0;
}

// When memory runs out the body is left by an exception without passing fail, so the lists may be
// part-filled; the return value of 1 is what counts.
int readXyzTravelTimes(std::string path, std::vector<OtteShotRecord>& shots, std::vector<GeophoneSet>& spreads,
                       std::vector<OttePosition>& positions, std::string* why)
{
    return ttio::readWithinMemory(path, why, [&] { return readXyzTravelTimesBody(path, shots, spreads, positions, why); });
}
