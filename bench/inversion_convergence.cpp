// How the misfit and the model error develop over the external iterations of
// the tomography for several smoothing sizes, on three data sets:
//   - the example survey's exact picks (examples/two_layer_survey/picks.otte);
//   - the example survey's shots picked by the neural-network picker with the
//     outlier rejection of the auto-pick action;
//   - a field-like synthetic: 96 geophones 1 m apart, 13 shots (two off each
//     end), three layers under an undulating ground with a dipping, undulating
//     refractor, picks with 0.5 ms of Gaussian noise.
// Per iteration it prints the RMS misfit, the chi-square per pick at the
// true pick noise, and the median relative velocity error over the cells
// the rays cover. Usage: bench_inversion_convergence [iterations]

#include "../tests/core/synthetic_survey.h"

#include "auto_pick_run.h"
#include "grid.h"
#include "grid_setup.h"
#include "misfit_statistics.h"
#include "pick_states.h"
#include "tomodocument.h"
#include "tomography_iterations.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString exampleFolder = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");

struct DataSet {
    std::string name;
    double noiseMs = 0.5;          // the pick noise chi-square is scaled by
    std::function<std::unique_ptr<TomoDocument>()> make; // document with picks and starting grid
    std::function<double(const Grid&, int cell)> trueVelocity;
};

// Median of |v - v_true| / v_true over the cells the last iteration's rays
// cross, and over the well-covered ones (at least 30 % of the largest
// coverage).
std::pair<double, double> medianModelErrors(const TomoDocument& doc, const DataSet& set)
{
    double most = 0.0;
    for (double c : doc.coorcount)
        most = std::max(most, c);
    std::vector<double> covered;
    std::vector<double> well;
    for (std::size_t i = 0; i < doc.g->cells.size() && i < doc.coorcount.size(); ++i) {
        if (!(doc.coorcount[i] > 0.0))
            continue;
        const double truth = set.trueVelocity(*doc.g, static_cast<int>(i));
        const double e = std::abs(doc.g->getVelocity(static_cast<unsigned>(i)) - truth) / truth;
        covered.push_back(e);
        if (doc.coorcount[i] >= 0.3 * most)
            well.push_back(e);
    }
    const auto median = [](std::vector<double>& v) -> double {
        if (v.empty())
            return NAN;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    return {median(covered), median(well)};
}

// Depth below the ground of a cell's centre: rows hang beneath the surface.
double cellDepth(const Grid& g, int cell) { return (cell / g.col + 0.5) * g.aLato; }

double exampleTruth(const Grid& g, int cell) { return cellDepth(g, cell) < 5.0 ? 600.0 : 2000.0; }

void exampleGrid(TomoDocument& doc)
{
    buildGridOnGeometry(doc, {0.5, 12.0, 4}); // 0.5 m cells, 24 rows
}

std::unique_ptr<TomoDocument> examplePicks()
{
    auto doc = std::make_unique<TomoDocument>();
    if (doc->loadTravelTimes(exampleFolder + QStringLiteral("picks.otte")) != 0)
        return nullptr;
    exampleGrid(*doc);
    return doc;
}

std::unique_ptr<TomoDocument> exampleNetworkPicks()
{
    auto doc = std::make_unique<TomoDocument>();
    QStringList files;
    for (int i = 1; i <= 5; ++i)
        files << exampleFolder + QStringLiteral("shot_0%1.sg2").arg(i);
    if (doc->loadTraces_PWaves(files) != 0 || !doc->initGeometryFromTraceSets())
        return nullptr;
    AutoPickRunOptions options;
    options.picker = AutoPicker::Network;
    options.traceSets = allTraceSets(*doc);
    runAutoPick(*doc, options);
    exampleGrid(*doc);
    return doc;
}

// The field-like synthetic's layout and true model.
synthetic::SurveyLayout fieldLayout()
{
    synthetic::SurveyLayout l;
    l.geophones = 96;
    l.spacing = 1.0;
    l.elevation = [](double x) { return 50.0 + 1.5 * std::sin(x / 11.0) + 0.6 * std::sin(x / 4.3) - 0.03 * x; };
    l.shots = {-6.0, -1.0};
    for (int i = 0; i < 9; ++i)
        l.shots.push_back(0.5 + 94.0 * i / 8.0);
    l.shots.push_back(96.0);
    l.shots.push_back(101.0);
    l.cellSide = 0.5;
    l.rows = 40;
    l.nodesPerSide = 4;
    return l;
}

// Three layers: 400 m/s to 2.5 m, 1300 m/s down to a refractor that dips from
// 7 m to 12 m along the line and undulates, 3000 m/s below. x is the line
// position of the cell's centre.
double fieldTruthAt(double x, double depth)
{
    const double refractor = 7.0 + 5.0 * x / 96.0 + 0.8 * std::sin(x / 7.0);
    if (depth < 2.5)
        return 400.0;
    return depth < refractor ? 1300.0 : 3000.0;
}

double fieldCellX(const Grid& g, int cell, double xOffset) { return ((cell % g.col) + 0.5) * g.aLato - xOffset; }

double fieldXOffset = 0.0;

double fieldTruth(const Grid& g, int cell) { return fieldTruthAt(fieldCellX(g, cell, fieldXOffset), cellDepth(g, cell)); }

std::unique_ptr<TomoDocument> fieldSynthetic()
{
    const synthetic::SurveyLayout l = fieldLayout();
    auto doc = synthetic::makeDocument(l);
    fieldXOffset = doc->xOffset;
    const double cell = l.cellSide;
    const double offset = doc->xOffset;
    synthetic::installModel(*doc, l, [&](int r, int c) {
        return 1.0 / fieldTruthAt((c + 0.5) * cell - offset, (r + 0.5) * cell);
    });
    synthetic::pickFromCurrentGrid(*doc, 8);
    std::mt19937 random(20261217);
    std::normal_distribution<double> noise(0.0, 0.0005);
    for (TravelTime& t : doc->ttArray)
        for (double& v : t.ttMisurati)
            if (pickstate::isMeasured(v))
                v = std::max(1e-4, v + noise(random));
    synthetic::installDefaultGrid(*doc, l);
    return doc;
}

// The table of one data set; the inversion's own console output comes
// while it runs, so the table is printed after.
std::string runSet(const DataSet& set, int iterations)
{
    std::string out;
    char line[256];
    const auto add = [&](const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        out += line;
    };
    add("\n== %s ==\n", set.name.c_str());
    for (int smoothing : {0, 1, 2, 4}) {
        std::unique_ptr<TomoDocument> doc = set.make();
        if (!doc || !doc->g)
            return out + "(could not be set up)\n";
        doc->uncertainty = set.noiseMs;
        add("smoothing %d%s\n", smoothing, smoothing == 4 ? " (default)" : "");
        add("  %-4s %-10s %-12s %-16s %-16s\n", "it", "RMS ms", "chi2/pick", "model err % all", "well covered");
        // The run keeps the iteration of lowest misfit, as the program does;
        // every iteration's row is written while the document still holds it.
        TomographyRunParameters p;
        p.externalIterations = iterations;
        p.smoothingSize = smoothing;
        TomographyRunCallbacks callbacks;
        callbacks.iterationCompleted = [&](int it, const MisfitStatistics& m) {
            const double chi = m.picks ? m.chiSquare / double(m.picks) : NAN;
            const auto [all, well] = medianModelErrors(*doc, set);
            add("  %-4d %-10.4f %-12.3f %-16.2f %-16.2f\n", it + 1, m.rmsMs, chi, 100.0 * all, 100.0 * well);
        };
        std::string failure;
        const TomographyRunOutcome outcome = runTomographyKeepingBest(*doc, p, callbacks, &failure);
        if (!failure.empty())
            add("  iteration %d failed: %s\n", outcome.completed + 1, failure.c_str());
        add("  lowest misfit at iteration %d\n", outcome.kept + 1);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::vector<DataSet> sets = {
        {"example survey, exact picks", 0.5, examplePicks, exampleTruth},
        {"example survey, network picks", 0.5, exampleNetworkPicks, exampleTruth},
        {"field-like synthetic, 96 geophones, 13 shots, 0.5 ms noise", 0.5, fieldSynthetic, fieldTruth},
    };
    std::string tables;
    for (const DataSet& set : sets)
        tables += runSet(set, iterations);
    std::printf("%s", tables.c_str());
    return 0;
}
