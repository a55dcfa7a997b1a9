/*
 * Turns shots, geophone sets and source positions into the text of an OTTE file and saves it.
 * otteFileText checks the lists and the indexes between them before it builds any text. A refusal
 * comes out as an empty array, which cannot be confused with a result, since real text starts with
 * the word otte. writeOtteTravelTimes relies on this and saves nothing after a refusal.
 */
#include "otte_writer.h"

#include "number_text.h"
#include "traveltime_text.h"
#include "whole_file.h"

#include <cmath>
#include <iostream>

namespace {

// True for an empty list as well, so a caller that needs values has to test for emptiness itself.
bool allFinite(const std::vector<double>& values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

QByteArray otteFileText(const std::vector<OtteShotRecord>& shots, const std::vector<GeophoneSet>& sets,
                        const std::vector<OttePosition>& positions, std::string* why)
{
    const auto refuse = [why](const std::string& reason) {
        std::cerr << "OTTE file not written: " << reason << '\n';
        if (why)
            *why = "OTTE file not written: " + reason;
        return QByteArray();
    };
    // An empty list line is passed over by the reader, so such data would not
    // read back as written.
    if (positions.empty())
        return refuse("there is no source position");
    for (std::size_t g = 0; g < sets.size(); ++g) {
        if (sets[g].empty())
            return refuse("geophone set " + std::to_string(g) + " has no geophone");
        for (const Point2D& p : sets[g])
            if (!std::isfinite(p.x) || !std::isfinite(p.z))
                return refuse("geophone set " + std::to_string(g) + " holds a value that is not a number");
    }
    for (const OttePosition& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.z))
            return refuse("a source position holds a value that is not a number");
    // Shots refer to sets and positions by zero-based index: with two sets, 0 and 1 pass and 2 is
    // refused.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const OtteShotRecord& s = shots[i];
        const std::string shot = "shot " + std::to_string(i);
        if (s.setIndex < 0 || static_cast<std::size_t>(s.setIndex) >= sets.size())
            return refuse(shot + " designates no geophone set");
        if (s.positionIndex < 0 || static_cast<std::size_t>(s.positionIndex) >= positions.size())
            return refuse(shot + " designates no source position");
        if (s.times.empty())
            return refuse(shot + " has no traveltime");
        if (!allFinite(s.times))
            return refuse(shot + " holds a time that is not a number");
    }

    // The reader takes these as a word, a real number, an integer it does not use and the set
    // count, which tells it how many pairs of x and z lines follow.
    std::string text = "otte\n1.0\n2\n" + std::to_string(sets.size()) + "\n";
    // Ends each value with a semicolon, the last one too: values a and b give the line a;b; which
    // the reader takes as one word.
    const auto list = [&text](auto first, auto last, auto value) {
        for (auto it = first; it != last; ++it)
            text += value(*it) + ";";
        text += "\n";
    };
    for (const GeophoneSet& set : sets) {
        list(set.begin(), set.end(), [](const Point2D& p) { return numtext::toString(p.x); });
        list(set.begin(), set.end(), [](const Point2D& p) { return numtext::toString(p.z); });
    }
    list(positions.begin(), positions.end(), [](const OttePosition& p) { return numtext::toString(p.x); });
    list(positions.begin(), positions.end(), [](const OttePosition& p) { return numtext::toString(p.z); });
    // sourceX and sourceZ are not written, as the reader takes them from the position. It also
    // converts the times from milliseconds to seconds, hence millisecondsText.
    for (const OtteShotRecord& s : shots) {
        text += std::to_string(s.setIndex) + "\n" + std::to_string(s.positionIndex) + "\n";
        list(s.times.begin(), s.times.end(), [](double t) { return ttio::millisecondsText(t); });
    }
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

int writeOtteTravelTimes(std::string path, const std::vector<OtteShotRecord>& shots,
                         const std::vector<GeophoneSet>& sets, const std::vector<OttePosition>& positions,
                         std::string* why)
{
    const QByteArray text = otteFileText(shots, sets, positions, why);
    if (text.isEmpty())
        return 1;
    std::string reason;
    if (saveWholeFile(path, text, &reason))
        return 0;
    std::cerr << reason << '\n';
    if (why)
        *why = reason;
    return 1;
}
