/*
 * Turns a reference file into a score for a set of picks. The reader fills a list of positions and
 * picks that refer to them by index, the lookup turns these into one time per receiver of a shot,
 * and the scoring compares that list with picks in the same receiver order. A time of zero means
 * no reference throughout, so unmatched receivers drop out of the score.
 */
#include "pick_scoring.h"

#include "pick_quality.h"
#include "tomodocument.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Needs an ascending, non-empty list, since size() - 1 wraps around on an empty one. With 5 errors
// and a share of 0.9, 4.5 truncates to index 4, the largest.
double nearestRankBelow(const std::vector<double>& sorted, double share)
{
    const auto k = std::min(sorted.size() - 1, static_cast<std::size_t>(share * static_cast<double>(sorted.size())));
    return sorted[k];
}

// Index of the position at x, or -1.
int positionAt(const std::vector<double>& positions, double x, double tolerance)
{
    // The first match wins, not the nearest: with positions 0 and 0.015 and a tolerance of 0.01, x
    // = 0.009 gives index 0.
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (std::fabs(positions[i] - x) <= tolerance)
            return static_cast<int>(i);
    return -1;
}

} // namespace

PickScore scorePicks(const std::vector<double>& picks, const std::vector<double>& reference)
{
    PickScore score;
    std::vector<double> errors;
    const std::size_t n = std::min(picks.size(), reference.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Written as a negation so that a NaN reference is skipped too.
        if (!(reference[i] > 0.0))
            continue;
        ++score.reference;
        if (picks[i] > 0.0)
            errors.push_back(std::fabs(picks[i] - reference[i]));
    }
    score.picked = static_cast<int>(errors.size());
    score.correct = static_cast<int>(
        std::count_if(errors.begin(), errors.end(), [](double e) { return e <= kCorrectPickWithin; }));
    // Leaves the three error figures at 0 and keeps the empty list away from the percentile and
    // back() below; the reference count is already set, so coverage comes out as 0.
    if (errors.empty())
        return score;
    std::sort(errors.begin(), errors.end());
    score.median = medianOf(errors);
    score.p90 = nearestRankBelow(errors, 0.9);
    score.max = errors.back();
    return score;
}

bool readReferencePicks(const QString& path, ReferencePicks& out, std::string* error)
{
    auto fail = [error](const std::string& message) {
        if (error)
            *error = message;
        return false;
    };
    // Drops earlier contents even if the file cannot be opened; a later failure leaves the entries
    // read so far.
    out = ReferencePicks{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail("Cannot open " + path.toStdString() + ".");
    std::istringstream in(file.readAll().toStdString());
    in.imbue(std::locale::classic());
    // Counts are followed by a comment; lines starting with '#' are comments.
    auto nextLine = [&in](std::string& line) {
        while (std::getline(in, line)) {
            const auto first = line.find_first_not_of(" \t\r");
            if (first != std::string::npos && line[first] != '#')
                return true;
        }
        return false;
    };
    std::string line;
    long count = 0;
    if (!nextLine(line) || !(std::istringstream(line) >> count) || count < 0 || count > 1000000)
        return fail("No position count in " + path.toStdString() + ".");
    for (long i = 0; i < count; ++i) {
        double x = 0.0, y = 0.0;
        if (!nextLine(line) || !(std::istringstream(line) >> x >> y))
            return fail("Position " + std::to_string(i + 1) + " cannot be read.");
        out.positions.push_back(x);
    }
    if (!nextLine(line) || !(std::istringstream(line) >> count) || count < 0 || count > 10000000)
        return fail("No pick count in " + path.toStdString() + ".");
    for (long i = 0; i < count; ++i) {
        long s = 0, g = 0;
        double t = 0.0;
        if (!nextLine(line) || !(std::istringstream(line) >> s >> g >> t))
            return fail("Pick " + std::to_string(i + 1) + " cannot be read.");
        const long positions = static_cast<long>(out.positions.size());
        // Numbers are checked while still 1-based, then stored less one: "3 1 0.012" becomes
        // source 2, receiver 0.
        if (s < 1 || s > positions || g < 1 || g > positions || !std::isfinite(t))
            return fail("Pick " + std::to_string(i + 1) + " names no position.");
        out.picks.push_back({static_cast<int>(s - 1), static_cast<int>(g - 1), t});
    }
    return true;
}

std::vector<double> referenceTimesForShot(const TomoDocument& doc, int shot, const ReferencePicks& reference,
                                          double tolerance)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= doc.ttArray.size())
        return {};
    const TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
    if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= doc.goephonesStringSet.size())
        return {};
    const std::vector<Point2D>& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    // An unknown shot or spread gives an empty list, an unmatched source a full-length list of
    // zeros.
    std::vector<double> times(spread.size(), 0.0);
    const int source = positionAt(reference.positions, tt.shotPos2d.x, tolerance);
    if (source < 0)
        return times;
    for (std::size_t r = 0; r < spread.size(); ++r) {
        const int receiver = positionAt(reference.positions, spread[r].x, tolerance);
        // An unmatched receiver is -1, which equals no index the reader stores, so its time stays
        // 0. If a pair occurs twice, the last entry wins.
        for (const ReferencePicks::Pick& p : reference.picks)
            if (p.source == source && p.receiver == receiver)
                times[r] = p.time;
    }
    return times;
}
