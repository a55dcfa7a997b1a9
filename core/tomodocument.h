#pragma once
// The open survey: trace sets, geophone spreads, picks and attenuation records
// per shot, topography, starting model, inversion settings, the tomography grid
// with the results of the last inversion, a saved model and the two neural
// network objects.
//
// The document's own operations (construction, reset, guarded accessors,
// predicates, debug dump) live in tomodocument.cpp; the operations of the
// other subsystems are declared here and defined in their own source files.

#include "geographics_coord.h"
#include "grm_segmentation_parameters.h"
#include "signal_decay.h"
#include "survey_records.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Logger;
class Grid;
namespace raytracing {
class RayCache;
}
class AiOnsetPicker;
class AiTomoFilter;
namespace Splines {
class LinearSpline;
class BesselSpline;
} // namespace Splines

// The state one inversion iteration leaves in the document.
struct TomographyIterationState {
    bool valid = false;
    TomographyModelBackup model;
    std::vector<std::vector<int>> rays;
    std::shared_ptr<raytracing::RayCache> rayCache;
    std::vector<int> rayHitCount;
    std::vector<double> coorcount;
    std::vector<double> coorattcount;
    std::vector<std::vector<double>> computedTimes;       // per shot
    std::vector<std::vector<double>> computedAttenuation; // per shot
    double qFrequency = -2.0;
};

class TomoDocument {
public:
    explicit TomoDocument(Logger* logger = nullptr);
    ~TomoDocument();
    TomoDocument(const TomoDocument&) = delete;
    TomoDocument& operator=(const TomoDocument&) = delete;

    // Back to the empty state with the given logger. Keeps geoCoord (but not
    // its flag), RMSE_tomography_ai, suggestedCellSizes and the AI objects.
    void reset(Logger* logger);
    // Forgets what the last inversion computed on the model: the result
    // flags, the rays, the computed times and attenuations and the
    // information density. The grid and the measured data stay.
    void clearInversionResult();

    // ---- Accessors: std::out_of_range when an index is beyond its vector.
    signal_decay& getSignalDecay(std::uint32_t i);
    const signal_decay& getSignalDecay(std::uint32_t i) const;
    std::vector<Point2D>& getGeophoneSet(std::uint32_t i);
    const std::vector<Point2D>& getGeophoneSet(std::uint32_t i) const;
    TraceSet& getTraceSet(std::uint32_t i);
    const TraceSet& getTraceSet(std::uint32_t i) const;
    TravelTime& getTravelTime(std::uint32_t i);
    const TravelTime& getTravelTime(std::uint32_t i) const;
    double getGeophoneX(std::uint32_t i, std::uint32_t j) const;
    std::size_t getTravelTimeCount() const { return ttArray.size(); }
    std::string getTitle() const { return title; }

    // ---- Picks.
    // Shot out of range throws std::out_of_range; a receiver out of range is ignored.
    void setMisurato(std::uint32_t shot, std::uint32_t receiver, double value);
    // At least one measured time of any shot is not 0.0 (NaN counts).
    bool hasTravelTimes() const;
    // More than half (integer division) of all measured times are not 0.0.
    bool hasEnoughPicks() const;
    // At least one shot on an existing spread has a measured time
    // (pickstate::isMeasured) at a receiver of that spread: a pick that
    // takes part in the inversion.
    bool hasPicksForInversion() const;

    // ---- Geographic reference.
    void setGeographicCoordinates(double eastFirst, double eastLast, double northFirst, double northLast,
                                  int epsg);

    // Appends the sizes of the per-shot records to the crash/debug log. Never throws.
    void debugDumpIndices(std::string tag) const;

    // ---- Geometry, topography and grid set-up.
    bool initGeometryFromTraceSets();
    bool checkIndexConsistency(std::string* report);
    void buildElevationSpline();
    double prepareGridGeometry();
    // Builds the grid with the default starting model; false (no grid, error
    // logged) when it cannot be built or does not cover every geophone and shot.
    bool initGrid(int columns, int rows, double cellSide, int nodesPerSide);
    // True when every geophone and shot lies on the current grid; the report
    // receives one line per position outside it. False without a grid.
    bool positionsInsideGrid(std::string* report) const;
    void clearGrid();
    // True when g is set; otherwise logs "<caller> called but grid (g) is not
    // initialized." (caller "Unknown" when null) and returns false.
    bool isGridInitialized(const char* caller) const;
    void buildBottomSpline();
    void resizeInfoDensity();
    bool geophonesHaveGeometry() const;

    // ---- Ray tracing.
    void traceRaysOnCurrentGrid(std::vector<std::vector<int>>& paths,
                                std::vector<std::vector<double>>* computedTimes);
    void computeOnlyRay();

    // ---- Inversion.
    // One iteration; an empty result when it cannot run or fails, with the
    // model, rays and coverage of the document as they were when it was
    // refused before tracing (a shot or geophone off the grid, no grid or
    // topography). `problem`, when given, receives what went wrong (emptied
    // on success).
    std::vector<double> runTomography(int solverIterations, int smoothingSize, bool multiThread,
                                      bool symmetricSmoothing, int smoothingType, bool horizontalLayering,
                                      double relaxationFactor, std::string* problem = nullptr);
    std::vector<double> runTomography_fast(int threadCount, int solverIterations, int smoothingSize,
                                           bool symmetricSmoothing, int smoothingType,
                                           bool horizontalLayering, double relaxationFactor,
                                           std::string* problem = nullptr);
    void applySlownessCorrection(const std::vector<double>& coorslow, const std::vector<double>& coorcount,
                                 double relaxationFactor);
    void applyAttenuationCorrection(const std::vector<double>& coorattenuation,
                                    const std::vector<double>& coorattcount, double relaxationFactor);
    void updateDrawableCells();
    // Traces every shot through the current grid and stores the computed
    // times (ttCalcolati) and attenuations of the model as it is now; false
    // (stored values unchanged where no ray was traced) when tracing failed.
    // runTomography calls it on the grid it builds, so the misfit of the
    // computed times describes the model it returns.
    bool updateComputedTimes(int workers);

    // ---- AI post-filter of the model.
    bool runAiPostFilter(QString* error);

    // ---- Model smoothing (one slowness per cell; empty without a grid).
    std::vector<double> getSmoothedSlowVector(int size, double verticalWeight);
    std::vector<double> getLinearSmoothedSlowVector(int size, double verticalWeight);
    std::vector<double> getGaussianSmoothedSlowVector(int size, double verticalWeight);
    std::vector<double> getGeoStatSmoothing(int size, double verticalWeight);

    // ---- Ray density and information density.
    void updateInfoDensity(bool symmetric, int smoothingType, int smoothingSize, bool horizontalLayering);
    std::vector<double> getSmoothedRayDensityVector(int size, double verticalWeight);
    std::vector<double> getLinearRayDensityVector(int size, double verticalWeight);
    std::vector<double> getGaussianRayDensityVector(int size, double verticalWeight);
    std::vector<double> getGeoStatRayDensityVector(int size, double verticalWeight);

    // ---- First-arrival picking and pick quality control.
    // Tells the onset picker which traces of the trace set aiAutoPickTrace is
    // about to pick, so that its worker threads decimate and pick them
    // meanwhile; the picks and heat maps are the same as without. Does
    // nothing for a trace set that has no shot record.
    void aiPickTraceSetAhead(int traceSet, bool useFiltered);
    // The onset network's merged heat map of a trace, as aiAutoPickTrace shows
    // it the trace: one value per sample of the samples it picks on (filtered
    // when asked and there are some), each decimated sample's value held over
    // the samples it stands for, 0 before the shot; empty where the network
    // cannot run. Whatever the presence, so that a step may look where the
    // network saw the arrival on a trace it withheld the pick of. A trace
    // whose samples are still those announced gets the map a worker made.
    std::vector<double> aiHeatMapOfTrace(int trace, int traceSet, bool useFiltered);
    int autoPickTrace(int trace, int traceSet, bool useFiltered);
    // Picks a trace with the onset network and stores the pick on its shot
    // (none where the network withholds it); -1 for no pick. Where the
    // network cannot answer (it does not load or run) the stored pick is
    // left as it was, `error` says why and `unanswered`, where given, is set.
    int aiAutoPickTrace(int trace, int traceSet, bool useFiltered, QString* error, bool* unanswered = nullptr);
    void aiRejectRefractionOutliers(int shot);
    // Index of the shot (ttArray entry) recorded in trace set traceSet; -1 when none.
    int shotIndexForTraceSet(int traceSet) const;
    // Stores an automatic pick of a trace on the shot recorded in its trace set:
    // the time after the shot of sample sampleIndex (traceTimeOfSample) and the
    // amplitude of the 25 ms after it, or -2.0 (no pick) when sampleIndex < 0. Refuses bad indices, a trace set
    // without a shot and a trace without a valid sample interval: false, with
    // the reason in error (when not null), and nothing changed. The trace
    // set's trigger channel, and a receiver whose slot holds the trigger mark,
    // keep their slot and amplitude: true, nothing changed.
    bool storeAutomaticPick(int traceSet, int trace, int sampleIndex, std::string* error);
    // As storeAutomaticPick, at a place between samples (a fractional sample
    // index): the time of that place, the amplitude after the sample nearest it.
    bool storeAutomaticPickAt(int traceSet, int trace, double samplePlace, std::string* error);

    // ---- Amplitude and attenuation records.
    void initAttenuationArray();
    void initAttenuationReferences();
    // Measures the amplitude after every pick in a window of window_ms and
    // returns how many receivers got one (none: a window shorter than a
    // sample, or no picks).
    std::size_t sampleAmplitudes(double window_ms);
    void setPickAmplitude(unsigned shot, unsigned receiver, const std::vector<double>& window);
    void setMeasuredAmplitude(unsigned shot, unsigned receiver, double value);

    // ---- Model backup and restore.
    void backup_tomography_model();
    void restore_tomography_model();
    // What an inversion iteration leaves in the document (model, rays,
    // coverage, computed times and attenuations), and back to it: false, with
    // nothing changed, when the state does not fit the document or its grid
    // cannot be rebuilt.
    TomographyIterationState captureIterationState() const;
    bool restoreIterationState(const TomographyIterationState& state);

    // ---- Seismic trace loading.
    int loadTraces_PWaves(const QStringList& files);
    int loadTrace_PWaves(const std::string& path);
    int loadTraceSet_DX_SX(const std::string& dxPath, const std::string& sxPath, double shotX, double shotZ,
                           int spreadIndex);

    // ---- Field recordings: map coordinates, load summary and geometry checks.
    // When the files give receivers or sources different Y coordinates, turns
    // every trace's X and Y into its position along the straight line from the
    // first receiver towards the farthest one (the first receiver keeps its X),
    // keeps that line in mapLine and each set's distance from it; positions far
    // off the line add the warning of mapLineWarnings (also logged). True when
    // positions changed. initGeometryFromTraceSets calls it first.
    bool alignMapCoordinatesToLine(std::vector<std::string>* warnings = nullptr);
    // The warning that positions of the trace sets held now stand far off
    // mapLine (the farthest one's distance), or nothing.
    std::vector<std::string> mapLineWarnings() const;
    // Warnings (also logged) on the geometry of the loaded records: two records
    // with the same source position, receivers whose spacing is not regular, a
    // record whose nearest first arrivals come far later than the other
    // records' at the same offsets (a trigger fault). Changes nothing.
    std::vector<std::string> checkFieldGeometry() const;
    // One line per loaded record (traces, sampling, recorded times from the
    // shot, source position), as the document holds them now.
    std::vector<std::string> describeLoadedRecords() const;
    // The record lines, then the load warnings and the geometry warnings;
    // every record line and reader warning is logged.
    std::vector<std::string> summarizeLoadedRecords();
    // The warnings of the readers on the loaded records, one line each
    // ("[READ] Record <file name>: <warning>"), in the order of the records.
    std::vector<std::string> recordReadWarnings() const;
    // What the load of the records warned about: the readers' warnings
    // (recordReadWarnings), then mapLineWarnings.
    std::vector<std::string> loadWarnings() const;
    // File name of the record of a shot, or "shot <n>" without one.
    std::string recordName(std::size_t shot) const;

    // ---- Traveltime import.
    int loadTravelTimes(const QString& path);

    // ---- Members (read and written directly by views, dialogs and the project code).
    Logger* logger = nullptr; // not owned; null: nothing is logged
    bool modified = false;
    bool has_tomographic_info = false;
    bool has_tomographic_attenuation = false;
    bool geoCoord_isSet = false;
    bool has_attenuation = false;
    bool attenuation_enabled = false;
    double xOffset = 0.0;
    double minimumVelocity = 250.0;
    double maximumVelocity = 3500.0;
    double relaxationFactor = 0.8;
    double smoothingSize = 4.0;
    double Q_freq = -2.0;
    double uncertainty = 2.0;          // ms
    double amplitudeWindow_ms = 15.0;
    std::vector<double> elevationX;
    std::vector<double> elevationZ;
    geographicsCoord geoCoord;
    std::vector<std::vector<Point2D>> goephonesStringSet;
    std::vector<TraceSet> traceSets;
    // The line the positions of the files' map coordinates were projected
    // onto (alignMapCoordinatesToLine); not kept in a project, which finds it
    // again when it is opened.
    MapLine mapLine;
    std::vector<TravelTime> ttArray;
    std::vector<signal_decay> att_array; // parallel to ttArray
    bool hasModelBackup = false;
    double RMSE_tomography = -1.0;
    double RMSE_attenuation = -1.0;
    int aiFilterProjectPref = -1;      // -1 none, 1 on, 0 off
    double RMSE_tomography_ai = -1.0;
    std::vector<double> info_density;
    std::string title;
    GrmSegmentationParameters segmentationParameters;
    std::vector<std::vector<int>> rays;
    // Rays the last computed-time update traced, for the next inversion
    // iteration on the same model (it checks that the model did not change).
    std::shared_ptr<raytracing::RayCache> rayCache;
    std::vector<int> rayHitCount;
    std::vector<double> coorcount;
    std::vector<double> coorattcount;
    std::vector<double> suggestedCellSizes;
    std::vector<speedLayer> speedLayers;
    Grid* g = nullptr;                          // owned
    Splines::LinearSpline* spEl = nullptr;      // owned: topography
    Splines::BesselSpline* bottomSpline = nullptr; // owned: bottom of the drawn model
    TomographyModelBackup modelBackup;
    // Created on first use (std::make_shared) and kept across resets.
    std::shared_ptr<AiOnsetPicker> aiOnsetPicker;
    std::shared_ptr<AiTomoFilter> aiTomoFilter;

private:
    // A grid of the stored model on the current topography, or null (logged
    // under caller) when it cannot be built.
    std::unique_ptr<Grid> rebuildGrid(const TomographyModelBackup& model, const char* caller);
};
