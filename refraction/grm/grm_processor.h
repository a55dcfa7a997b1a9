#pragma once
// The generalized reciprocal method on the refraction record: phantom branches
// from the chosen reciprocal shots, the reciprocal time, the velocity-analysis
// function tV and the time-depth function tG over the XY offsets -4 to 4 m,
// the layer velocities and the refractor depths, and the whole run that
// stores them in the record. Nothing here shows a window: warnings, log lines
// and the question for reciprocal shots go through the callbacks.

#include "refraction_data.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TomoDocument;

// What a GRM run got to.
struct GrmRunResult {
    enum class Status {
        NoRecord,            // no document or no record: nothing done
        Declined,            // the reciprocal shots of the first refractor were not given: results reset
        FirstRefractor,      // the first refractor computed; the second not wanted, declined or not computable
        BothRefractors,      // both refractors computed
    };
    Status status = Status::NoRecord;
    double tAB = 0.0;  // reciprocal time of the first refractor, s
    double tAB3 = 0.0; // of the second refractor, s
    double meanV2 = 0.0;
    double meanV3 = 0.0;
};

class GrmProcessor {
    Q_DECLARE_TR_FUNCTIONS(GrmProcessor)

public:
    // A message for the user (the dialog shows it in a box; tests record it).
    using WarningSink = std::function<void(const QString& text)>;
    // Diagnostic log lines.
    using LogSink = std::function<void(const std::string& line)>;
    // Asked for the forward and reverse reciprocal shots of refractor `layer`
    // (2 or 3) when they cannot be chosen automatically. shotA and shotR hold
    // the shots to preselect (-1 for none) and receive the choice; false
    // declines, which ends the run.
    using ReciprocalChooser = std::function<bool(int layer, const QString& message, int& shotA, int& shotR)>;

    GrmProcessor(TomoDocument* doc, refractionDataStructure* record);

    WarningSink onWarning;
    LogSink onLog;
    ReciprocalChooser chooseReciprocalShots;

    // Builds the forward phantom of refractor `layer` (2 or 3) from shot
    // `shotA` and the reverse one from `shotR`, and the time shifts of the
    // other enabled shots' picks of that layer. False, with nothing changed,
    // for shots or a layer the record does not have; false with a warning
    // when a reference shot has no usable line (its gaps are then NaN).
    bool buildPhantoms(int layer, int shotA, int shotR);

    // Value at x of the Bessel spline through the phantom's (x, time) points;
    // throws std::runtime_error for fewer than two points.
    static double phantomTimeAt(const refractionDataStructure::phantom& phantom, double x);

    // Reciprocal time of refractor `layer`: the larger of the forward line at
    // the reverse shot and the reverse line at the forward shot; stored as TAB
    // of both phantoms. NaN for shots the document does not have.
    double reciprocalTime(int layer, int shotA, int shotR);

    // Velocity-analysis function: one pass per XY offset, tV the mean of the
    // passes that could be evaluated (NaN where none could).
    void computeTv(int layer, double tAB, std::vector<double>& tV, std::vector<std::vector<double>>& tVs);
    // Time-depth function of refractor `layer` using its tV.
    void computeTg(int layer, double tAB, const std::vector<double>& tV, std::vector<double>& tG,
                   std::vector<std::vector<double>>& tGs);

    // Mean of |1 / slope| of straight lines fitted to the picks of `layer` on
    // each side of every enabled shot with two or more of them; NaN with a
    // warning when there is no such side.
    double meanApparentVelocity(int layer);

    // Refractor velocity at each phantom position: inverse slope of tV over
    // +-2 m, smoothed; replaced by the velocity of the straight line through
    // tV (with a warning) when some value is not positive or the values vary
    // more than four-fold. NaN when that line does not give a positive velocity.
    std::vector<double> refractorVelocityFromTv(const std::vector<double>& tV);
    // Running mean over the entries i - 4 to i + 3, in place from the first
    // entry on (each mean sees the smoothed values before it); values that are
    // not numbers are left out of the means.
    static void smoothInPlace(std::vector<double>& v);

    // Depth of the first refractor; NaN (with one warning) where v2 is not
    // above v1, 0 (with one warning) where tG is not positive.
    std::vector<double> depthToFirstRefractor(const std::vector<double>& tG, const std::vector<double>& v2, double v1,
                                              unsigned first = 0);
    // Depth of the second refractor below ground; NaN (with one warning) where
    // the velocities do not increase downwards.
    std::vector<double> depthToSecondRefractor(const std::vector<double>& tG2, const std::vector<double>& z,
                                               const std::vector<double>& v2, const std::vector<double>& v3, double v1,
                                               unsigned first = 0);

    // The whole run: reciprocal shots, phantoms, tV, tG, velocities and
    // depths of the first refractor and, when an enabled shot has picks of
    // layer 3, of the second; results stored in the record. The results and
    // phantoms of an earlier run are cleared first: a refractor this run does
    // not compute keeps none.
    GrmRunResult run();

private:
    bool buildSide(int layer, int reference, bool forward, refractionDataStructure::phantom& phantom);
    // Value at one position for one XY offset, from the forward phantom's
    // time at x + XY and the reverse phantom's at x - XY; may throw.
    using PassValue = std::function<double(double tA, double tR, double x, int xy)>;
    // One pass per XY offset over every phantom position, a failed pass
    // logged with `failure` and dropped; `mean` the mean of the kept passes.
    void computePasses(int layer, const PassValue& value, const char* failure, std::vector<double>& mean,
                       std::vector<std::vector<double>>& passes);
    bool validShot(int shot) const;
    // The forward and reverse phantoms of refractor `layer` (2 or 3); nulls
    // when the record does not have them.
    std::pair<refractionDataStructure::phantom*, refractionDataStructure::phantom*> phantomsOf(int layer) const;
    void warn(const QString& text) const;
    void log(const std::string& line) const;

    TomoDocument* doc = nullptr;
    refractionDataStructure* record = nullptr;
};

// What the velocity and profile plots draw of a run's results: the V1, V2 and
// V3 curves at every phantom position (V2 and V3 as stored, empty when not
// computed), and the ground and refractor lines at the positions whose depth
// is a number not below 0 (elevation minus depth), so that other positions
// leave a gap.
struct GrmProfileLines {
    std::vector<double> x;
    std::vector<double> v1, v2, v3;
    std::vector<Point2D> ground, firstRefractor, secondRefractor;
};
GrmProfileLines grmProfileLines(const refractionDataStructure& record);
