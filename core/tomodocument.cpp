/*
 * Creates, empties and queries the open survey. Its records refer to each other by index: a
 * travel-time record names its spread through indexStesa, and its times follow the receivers of
 * that spread. clearInversionResult drops what an inversion computed and is also what
 * startingmodel::apply calls after exchanging the grid; reset goes further and drops the grid,
 * splines, traces and saved model. The grid and both splines are raw owning pointers, so code that
 * frees one must null or replace it at once.
 */
#include "tomodocument.h"

#include "Splines.h"
#include "document_fields.h"
#include "grid.h"
#include "logger.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace {

// Takes the pointer by reference so that the caller's copy is nulled too; a second call then
// deletes null, which does nothing.
void deleteGrid(Grid*& g)
{
    delete g;
    g = nullptr;
}

template <typename T>
void release(std::vector<T>& v)
{
    std::vector<T>().swap(v);
}

} // namespace

TomoDocument::TomoDocument(Logger* logger_) : logger(logger_) {}

TomoDocument::~TomoDocument()
{
    // The raw pointers need an explicit delete, and their full types must be included here for
    // their destructors to run. Vectors and shared pointers release themselves.
    deleteGrid(g);
    delete spEl;
    delete bottomSpline;
    spEl = nullptr;
    bottomSpline = nullptr;
    modelBackup.clear();
}

void TomoDocument::reset(Logger* logger_)
{
    const TomoDocument& defaults = documentfields::newDocument();
    logger = logger_;
    // The fields a project keeps, as their description says (geoCoord and
    // RMSE_tomography_ai stay); then the others.
    documentfields::restoreFields(*this, defaults);
    modified = false;
    xOffset = defaults.xOffset;
    minimumVelocity = defaults.minimumVelocity;
    maximumVelocity = defaults.maximumVelocity;
    relaxationFactor = defaults.relaxationFactor;
    smoothingSize = defaults.smoothingSize;
    amplitudeWindow_ms = defaults.amplitudeWindow_ms;
    release(elevationX);
    release(elevationZ);
    release(traceSets);
    mapLine = MapLine{};
    release(rays);
    // Drops only the document's share: a TomographyIterationState that holds the same cache keeps
    // it alive.
    rayCache.reset();
    release(rayHitCount);
    release(coorcount);
    release(coorattcount);
    release(speedLayers);
    deleteGrid(g);
    delete spEl;
    spEl = nullptr;
    delete bottomSpline;
    bottomSpline = nullptr;
    modelBackup.clear();
    hasModelBackup = false;
}

void TomoDocument::clearInversionResult()
{
    has_tomographic_info = false;
    has_tomographic_attenuation = false;
    release(rays);
    rayCache.reset();
    release(rayHitCount);
    // Computed values are overwritten, not released, so each vector keeps its length and its
    // indices still match the receivers.
    for (TravelTime& t : ttArray)
        std::fill(t.ttCalcolati.begin(), t.ttCalcolati.end(), 0.0);
    for (signal_decay& d : att_array)
        std::fill(d.computed_attenuation.begin(), d.computed_attenuation.end(), 0.0);
    std::fill(info_density.begin(), info_density.end(), -1.0); // not computed
    // The misfit figures were those of the model replaced.
    RMSE_tomography = -1.0;
    RMSE_attenuation = -1.0;
}

signal_decay& TomoDocument::getSignalDecay(std::uint32_t i) { return att_array.at(i); }
const signal_decay& TomoDocument::getSignalDecay(std::uint32_t i) const { return att_array.at(i); }
std::vector<Point2D>& TomoDocument::getGeophoneSet(std::uint32_t i) { return goephonesStringSet.at(i); }
const std::vector<Point2D>& TomoDocument::getGeophoneSet(std::uint32_t i) const
{
    return goephonesStringSet.at(i);
}
TraceSet& TomoDocument::getTraceSet(std::uint32_t i) { return traceSets.at(i); }
const TraceSet& TomoDocument::getTraceSet(std::uint32_t i) const { return traceSets.at(i); }
TravelTime& TomoDocument::getTravelTime(std::uint32_t i) { return ttArray.at(i); }
const TravelTime& TomoDocument::getTravelTime(std::uint32_t i) const { return ttArray.at(i); }

double TomoDocument::getGeophoneX(std::uint32_t i, std::uint32_t j) const
{
    return goephonesStringSet.at(i).at(j).x;
}

void TomoDocument::setMisurato(std::uint32_t shot, std::uint32_t receiver, double value)
{
    // The two indices are treated differently: at() throws for a bad shot, while the test below
    // skips a bad receiver.
    TravelTime& tt = ttArray.at(shot);
    if (receiver < tt.ttMisurati.size())
        tt.ttMisurati[receiver] = value;
}

bool TomoDocument::hasTravelTimes() const
{
    // Compares with 0.0 instead of asking for a time above it, so negative values count as well.
    // Use hasPicksForInversion to ask for real measured times.
    for (const TravelTime& tt : ttArray)
        for (double t : tt.ttMisurati)
            if (t != 0.0)
                return true;
    return false;
}

bool TomoDocument::hasEnoughPicks() const
{
    std::size_t slotCount = 0;
    std::size_t picked = 0;
    for (const TravelTime& tt : ttArray) {
        slotCount += tt.ttMisurati.size();
        picked += static_cast<std::size_t>(
            std::count_if(tt.ttMisurati.begin(), tt.ttMisurati.end(), [](double t) { return t != 0.0; }));
    }
    // The halving rounds down: of 5 slots 3 must be filled (3 > 2), of 4 slots also 3 (3 > 2).
    // Shots without any slot give 0 > 0, which is false.
    return !ttArray.empty() && picked > slotCount / 2;
}

bool TomoDocument::hasPicksForInversion() const
{
    for (const TravelTime& tt : ttArray) {
        // A shot whose spread index points nowhere has no receiver positions, so its picks are
        // passed over.
        if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= goephonesStringSet.size())
            continue;
        // The times and the spread may differ in length, and only entries present in both count:
        // with 24 times on a spread of 12 geophones the first 12 are looked at. This also keeps
        // the end iterator inside the vector.
        const std::size_t receivers = std::min(tt.ttMisurati.size(), goephonesStringSet[tt.indexStesa].size());
        if (std::any_of(tt.ttMisurati.begin(), tt.ttMisurati.begin() + static_cast<std::ptrdiff_t>(receivers),
                        pickstate::isMeasured))
            return true;
    }
    return false;
}

void TomoDocument::setGeographicCoordinates(double eastFirst, double eastLast, double northFirst,
                                            double northLast, int epsg)
{
    geoCoord.mEastFstGeoph = eastFirst;
    geoCoord.mEastLstGeoph = eastLast;
    geoCoord.mNorthFstGeoph = northFirst;
    geoCoord.mNorthLstGeoph = northLast;
    geoCoord.CRS = epsg;
    geoCoord_isSet = true;
}

void TomoDocument::debugDumpIndices(std::string tag) const
{
    // Building the text can itself throw, for instance when memory runs out; the dump is then
    // dropped so that a diagnostic call never disturbs its caller.
    try {
        std::ostringstream s;
        s << tag << " : geophones=" << goephonesStringSet.size() << " traceSets=" << traceSets.size()
          << " travelTimes=" << ttArray.size() << "\n";
        // Only the first 5 spreads and 10 shots are listed, to keep the entry short on large
        // surveys; the line above still gives the full counts.
        for (std::size_t i = 0; i < std::min<std::size_t>(5, goephonesStringSet.size()); ++i)
            s << "geophone[" << i << "] size=" << goephonesStringSet[i].size() << "\n";
        for (std::size_t i = 0; i < std::min<std::size_t>(10, ttArray.size()); ++i) {
            const TravelTime& tt = ttArray[i];
            s << "tt[" << i << "] stesa=" << tt.indexStesa << " tsID=" << tt.traceSetID
              << " misurati=" << tt.ttMisurati.size() << " calcolati=" << tt.ttCalcolati.size() << "\n";
        }
        appendCrashDebugLog(s.str());
    } catch (...) {
    }
}
