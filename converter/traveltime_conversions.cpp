/*
 * Turns traveltime files of other programs into one OTTE file. Each driver first refuses an output
 * that is also an input, then lets a reader fill the shots, geophone sets and positions of one
 * TravelTimeFileContent, and calls the writer last, so that a failed read ends the conversion
 * before any output. Shots refer to their geophone set and source position by index, so readers
 * only append to those lists and never reorder them.
 */
#include "traveltime_conversions.h"

#include "otte_writer.h"
#include "output_file.h"
#include "traveltime_readers.h"
#include "traveltime_text.h"

using namespace ttio;

// Linear search, then append. With sets {A, B}, a new B returns 1 and a new C is stored and
// returns 2; indices handed out earlier stay valid.
int findOrAppendGeophoneSet(std::vector<GeophoneSet>& sets, const GeophoneSet& newSet)
{
    // Without this test two shots without receivers would share one entry; as it is, each gets its
    // own.
    if (!newSet.empty()) {
        for (std::size_t i = 0; i < sets.size(); ++i)
            if (sets[i] == newSet) // exact comparison; a NaN never matches
                return static_cast<int>(i);
    }
    sets.push_back(newSet);
    return static_cast<int>(sets.size() - 1);
}

// Builds the shot and its receivers locally and appends them only after the last line has parsed,
// so a bad line leaves the caller's lists as they were.
int readGenericTxtTravelTimes(const std::string& path, std::vector<OtteShotRecord>& shots,
                              std::vector<GeophoneSet>& sets, double sourceX, double sourceZ, int positionIndex,
                              std::string* why)
{
    std::string text;
    if (loadWholeFile(path, text) != LoadResult::Ok)
        return conversionFailure(why, "Cannot read file " + path);
    GeophoneSet receivers;
    OtteShotRecord shot;
    shot.positionIndex = positionIndex;
    shot.sourceX = sourceX;
    shot.sourceZ = sourceZ;
    TextCursor in(text);
    std::string_view line;
    for (int lineNumber = 1; in.nextLine(line); ++lineNumber) {
        const std::vector<std::string> fields = splitFields(line, ";");
        Point2D receiver;
        double time = 0.0;
        // Fields after the third are ignored, but a blank line has too few fields and fails the
        // whole file.
        if (fields.size() < 3 || !numberWhole(fields[0], receiver.x) || !numberWhole(fields[1], receiver.z) ||
            !numberWhole(fields[2], time))
            return conversionFailure(why, path + ", line " + std::to_string(lineNumber) +
                                              ": expected receiver x, elevation and time as numbers");
        receivers.push_back(receiver);
        shot.times.push_back(time);
    }
    shot.setIndex = findOrAppendGeophoneSet(sets, receivers);
    shots.push_back(std::move(shot));
    return 0;
}

// Reads one skipped line, a line with the shot count, then for each shot a header line (source x,
// receiver count) followed by one line per receiver. Lines after the last announced shot are not
// read.
int readSeisImagerVsTravelTimes(const std::string& path, std::vector<OtteShotRecord>& shots,
                                std::vector<GeophoneSet>& sets, std::vector<OttePosition>& positions,
                                std::string* why)
{
    std::string text;
    if (loadWholeFile(path, text) != LoadResult::Ok)
        return conversionFailure(why, "Cannot read file " + path);
    TextCursor in(text);
    std::string_view line;
    int lineNumber = 0;
    // The next line cut at blanks; at least two numeric fields.
    const auto twoNumbers = [&](double& a, double& b) {
        // Counted before the read, so that a file that ends early is reported at the line that was
        // expected next.
        ++lineNumber;
        if (!in.nextLine(line))
            return false;
        const std::vector<std::string> fields = splitFields(line, " ");
        return fields.size() >= 2 && numberWhole(fields[0], a) && numberWhole(fields[1], b);
    };
    const auto fail = [&](const std::string& what) {
        return conversionFailure(why, path + ", line " + std::to_string(lineNumber) + ": " + what);
    };
    // The range test must come before the cast: converting a double that long long cannot hold is
    // undefined. NaN fails the first comparison, 2.5 the last, and 0 passes.
    const auto isCount = [](double v) { return v >= 0.0 && v <= 1e9 && v == static_cast<double>(static_cast<long long>(v)); };

    ++lineNumber;
    if (!in.nextLine(line))
        return fail("the file is empty");
    double unused = 0.0, shotCount = 0.0;
    // The first field must still be a number, although its value is not used.
    if (!twoNumbers(unused, shotCount) || !isCount(shotCount))
        return fail("expected the number of shots as the second field");
    std::vector<OtteShotRecord> newShots;
    std::vector<OttePosition> newPositions;
    // A copy that starts with the caller's sets, so the indices found in it still hold once it
    // replaces them, while a failure halfway leaves the originals untouched.
    std::vector<GeophoneSet> allSets = sets;
    for (long long s = 0; s < static_cast<long long>(shotCount); ++s) {
        double sourceX = 0.0, receiverCount = 0.0;
        if (!twoNumbers(sourceX, receiverCount) || !isCount(receiverCount))
            return fail("expected the source x and the number of receivers of shot " + std::to_string(s));
        // Refuses an oversized count at the shot's header, before any receiver is read.
        if (receiverCount > static_cast<double>(in.remaining()))
            return fail("more receivers announced than the file holds");
        GeophoneSet receivers;
        OtteShotRecord shot;
        for (long long r = 0; r < static_cast<long long>(receiverCount); ++r) {
            double x = 0.0, ms = 0.0;
            if (!twoNumbers(x, ms))
                return fail("expected receiver x and time of shot " + std::to_string(s));
            receivers.push_back({x, 0.0});
            shot.times.push_back(ms / 1000.0);
        }
        shot.setIndex = findOrAppendGeophoneSet(allSets, receivers);
        // Taken before this shot's position is added: with 2 positions already held by the caller,
        // the third shot of this file gets 2 + 2 = 4.
        shot.positionIndex = static_cast<int>(positions.size() + newPositions.size());
        shot.sourceX = sourceX;
        shot.sourceZ = 0.0;
        newPositions.push_back({sourceX, 0.0, std::string()});
        newShots.push_back(std::move(shot));
    }
    // Nothing can be refused from here on, so the three lists change together.
    sets = std::move(allSets);
    positions.insert(positions.end(), newPositions.begin(), newPositions.end());
    shots.insert(shots.end(), newShots.begin(), newShots.end());
    return 0;
}

namespace {

// Refuses an output that is one of the inputs: writing it would replace the
// input with its own conversion.
int refuseOutputOverInput(const std::string& output, const std::vector<std::string>& inputs, std::string* why)
{
    const std::string input = inputAtOutput(output, inputs);
    if (input.empty())
        return 0;
    return conversionFailure(why, "The output file is the input file " + input + "; choose another name.");
}

} // namespace

// Input i takes shotX[i] and shotZ[i]; surplus positions are ignored. One position is added per
// input, so i is also its index in c.positions.
int convertGenericTxtToOtte(std::vector<std::string> inputs, std::string output, std::vector<double> shotX,
                            std::vector<double> shotZ, std::string* why)
{
    if (refuseOutputOverInput(output, inputs, why))
        return 1;
    TravelTimeFileContent c;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i >= shotX.size() || i >= shotZ.size())
            return conversionFailure(why, "No shot position given for " + inputs[i]);
        c.positions.push_back({shotX[i], shotZ[i], std::string()});
        if (readGenericTxtTravelTimes(inputs[i], c.shots, c.spreads, shotX[i], shotZ[i], static_cast<int>(i), why))
            return 1;
    }
    return writeOtteTravelTimes(output, c.shots, c.spreads, c.positions, why);
}

namespace {

using SharedReader = int (*)(std::string, std::vector<OtteShotRecord>&, std::vector<GeophoneSet>&,
                             std::vector<OttePosition>&, std::string*);

// Common path of the formats whose readers share one signature and supply the source positions
// themselves.
int convertWith(SharedReader read, const std::string& input, const std::string& output, std::string* why)
{
    if (refuseOutputOverInput(output, {input}, why))
        return 1;
    TravelTimeFileContent c;
    if (read(input, c.shots, c.spreads, c.positions, why) != 0) {
        // Fills in a general reason only where the reader left none, so a more exact one is kept.
        if (why && why->empty())
            *why = "Cannot read " + input;
        return 1;
    }
    return writeOtteTravelTimes(output, c.shots, c.spreads, c.positions, why);
}

} // namespace

int convertGeogigaTxtToOtte(std::string input, std::string output, std::string* why)
{
    return convertWith(readTxtTravelTimes, input, output, why);
}

int convertWinsismXyzToOtte(std::string input, std::string output, std::string* why)
{
    return convertWith(readXyzTravelTimes, input, output, why);
}

int convertSeisImagerVsToOtte(std::string input, std::string output, std::string* why)
{
    return convertSeisImagerVsFilesToOtte({std::move(input)}, std::move(output), why);
}

// All inputs collect into the same content, so equal geophone sets are shared across files and
// positions are numbered on: after a first file of 3 shots, the second file's first shot has
// position index 3.
int convertSeisImagerVsFilesToOtte(std::vector<std::string> inputs, std::string output, std::string* why)
{
    if (refuseOutputOverInput(output, inputs, why))
        return 1;
    TravelTimeFileContent c;
    for (const std::string& input : inputs)
        if (readSeisImagerVsTravelTimes(input, c.shots, c.spreads, c.positions, why) != 0)
            return 1;
    return writeOtteTravelTimes(output, c.shots, c.spreads, c.positions, why);
}
