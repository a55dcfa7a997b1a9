/*
 * Builds test projects in memory and sends them through the real writer and reader. buildProject
 * fills a Project in stages, and for the full one it calls writeShot and lets the document load
 * the files just written. saveOnThread and load pass pointers to the parts of a Project to
 * SaveProject and LoadProject on a std::thread and join it before they return, so the Project only
 * has to outlive the call. A SignalLog connected before the thread starts is filled from that
 * thread and can be read after the join.
 */
#pragma once
// Projects for the tests of the project files: SEG-2 shot files written on the
// fly, documents from empty to full, and a save / load pair that runs the
// writer on its own thread and records the signals.

#include "borehole_register.h"
#include "grid.h"
#include "marlixgui/colorpalette.h"
#include "print_layout.h"
#include "project_reader.h"
#include "project_writer.h"
#include "refraction_data.h"
#include "seg2_writer.h"
#include "tomodocument.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace projecttest {

// Writes a SEG-2 shot of `channels` traces of `samples` samples at 0.25 ms.
inline bool writeShot(const std::string& path, int channels, int samples, double sourceX, unsigned seed)
{
    Seg2File file;
    // The caller picks the seed, so a repeated run with the same arguments gives the same samples.
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    std::vector<float> data(static_cast<std::size_t>(samples));
    for (int c = 0; c < channels; ++c) {
        for (float& v : data)
            v = noise(rng);
        Seg2TraceInfo info;
        info.sampleCount = std::uint32_t(samples);
        // The interval is in seconds: 0.25 ms is 0.00025.
        info.sampleInterval = 0.00025;
        // Channel c stands at 2.0 * c, the same x that buildProject gives geophone c of its
        // spread, so shot file and document describe one line.
        info.receiverX = 2.0 * c;
        info.sourceX = sourceX;
        file.addTrace(info, data.data());
    }
    std::ofstream out(path, std::ios::binary);
    file.write(out);
    // A path that cannot be opened leaves the stream in a failed state, so the result is false and
    // no exception is thrown.
    return bool(out);
}

// Everything a project holds.
struct Project {
    // Declared first and therefore destroyed last, after refraction, which points to this document
    // once buildProject has linked them.
    std::unique_ptr<TomoDocument> doc = std::make_unique<TomoDocument>();
    refractionDataStructure refraction{nullptr};
    // Starts from the built-in catalogue, so user palettes come after the built-in ones, in a
    // built project and in one that is loaded into.
    ColorPaletteList palettes = ColorPaletteList::defaultCatalogue();
    BoreholeSet boreholes;
    printlayout::PrintLayout layout;
};

// Doubles that print badly in short forms and would not survive a decimal comma.
inline const std::vector<double>& awkwardValues()
{
    // The list holds the smallest denormal and the largest finite double, fractions without an
    // exact binary form, and -0.0, which == cannot tell from 0.0.
    static const std::vector<double> v{0.1, 1.0 / 3.0, -2.5e-7, 1234567.8901234567, 4.9406564584124654e-324,
                                       1.7976931348623157e308, -0.0, 2.0 / 3.0 * 1e-300};
    return v;
}

// The kinds build on each other: Empty stops right after the document is linked, TravelTimes adds
// the document fields and picks, Full adds seismic files, grid, refraction, palette, boreholes and
// layout.
enum class Kind { Empty, TravelTimes, Full };

// Builds a project; seismic files of the full project go to `dataFolder`.
inline void buildProject(Project& p, Kind kind, const std::string& dataFolder, int shots = 2, int channels = 6,
                         int samples = 50, int gridRows = 3, int gridCols = 4)
{
    TomoDocument& d = *p.doc;
    // Set before the early return, so an empty project has its refraction data linked to the
    // document too.
    p.refraction.tomoDoc = &d;
    if (kind == Kind::Empty)
        return;
    // The blanks at both ends would be lost if the text were trimmed on its way through the file.
    d.title = " Survey, line 1 ";
    d.has_tomographic_info = true;
    d.attenuation_enabled = true;
    d.RMSE_tomography = 0.1;
    d.RMSE_tomography_ai = 1.0 / 3.0;
    d.uncertainty = 2.5;
    d.Q_freq = 47.3;
    d.aiFilterProjectPref = 1;
    d.info_density = awkwardValues();
    d.setGeographicCoordinates(500000.1, 500100.7, 4500000.3, 4500010.9, 32633);
    d.segmentationParameters.setDefaultRanges(3);
    std::vector<Point2D> spread;
    // Geophones stand 2.0 apart and rise by 0.1 each: channel 5 is at x 10.0, z 100.5.
    for (int c = 0; c < channels; ++c)
        spread.push_back({2.0 * c, 100.0 + 0.1 * c});
    d.goephonesStringSet.push_back(spread);
    for (int s = 0; s < shots; ++s) {
        TravelTime tt;
        // Index 0 is the single spread pushed above.
        tt.indexStesa = 0;
        // In a full project shot s refers to trace set s, in the order the files are loaded
        // further down; without files the index is -1.
        tt.traceSetID = kind == Kind::Full ? s : -1;
        tt.shotPos2d = {-1.0 + 3.3 * s, 100.0};
        for (int c = 0; c < channels; ++c) {
            // The modulo keeps to the first four awkward values and so leaves out the denormal and
            // the maximum. Channel 4 gets 0.005 + 0.1 = 0.105. Only a full project has -42.0 on
            // its first channel.
            tt.ttMisurati.push_back(c == 0 && kind == Kind::Full ? -42.0 : 0.001 * (c + 1) + awkwardValues()[std::size_t(c) % 4]);
            tt.ttCalcolati.push_back(0.1 * c);
        }
        d.ttArray.push_back(tt);
        signal_decay a(unsigned(channels), nullptr);
        a.indexStesa = 0;
        a.traceSetID = tt.traceSetID;
        a.shotPos2d = tt.shotPos2d;
        // Only the amplitudes and windows get values here; the other lists stay as the constructor
        // leaves them.
        a.measured_amplitude.assign(std::size_t(channels), 1.0 / 7.0);
        a.sampling_window.assign(std::size_t(channels), 12.5);
        d.att_array.push_back(a);
    }
    if (kind != Kind::Full)
        return;

    for (int s = 0; s < shots; ++s) {
        const std::string path = dataFolder + "/shot" + std::to_string(s + 1) + ".sg2";
        // Position and seed follow the shot number, so the source x agrees with shotPos2d of the
        // same shot and the traces differ between files.
        writeShot(path, channels, samples, -1.0 + 3.3 * s, unsigned(s + 1));
        d.loadTrace_PWaves(path);
    }
    for (std::size_t s = 0; s < d.traceSets.size(); ++s) {
        TraceSet& set = d.traceSets[s];
        set.trigger_channel_index = 0;
        // Later sets stay unfiltered, so a project with two shots carries both states of
        // hasFiltered.
        if (s == 0) { // processed samples on every second trace
            for (std::size_t t = 0; t < set.traces.size(); t += 2) {
                std::vector<double> filtered = set.traces[t].samples.toVector();
                for (double& v : filtered)
                    v = v / 3.0 + 0.1;
                set.traces[t].filtered = std::move(filtered);
            }
            set.hasFiltered = true;
        }
    }
    std::vector<double> slowness, att;
    std::vector<bool> mask;
    // The default 3 rows by 4 columns give 12 cells, and each list passed to the grid needs that
    // many entries.
    const int cells = gridRows * gridCols;
    for (int i = 0; i < cells; ++i) {
        slowness.push_back(1.0 / (300.0 + 17.3 * i));
        att.push_back(0.01 * i + 1.0 / 3.0);
        // False for cells 0, 3, 6 and 9, true for the others, so both values occur.
        mask.push_back(i % 3 != 0);
    }
    d.g = new Grid(gridRows, gridCols, 3, 2.0, slowness, mask, att, [](double) { return 100.0; });
    std::vector<double> ai(static_cast<std::size_t>(cells)), diff(static_cast<std::size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        ai[std::size_t(i)] = 0.1 * i;
        diff[std::size_t(i)] = -1.0 / (i + 3);
    }
    d.g->setAiFilteredValues(ai);
    d.g->setAiDiffValues(diff);
    // The flag is set here by hand, after the two lists of values.
    d.g->has_ai_filtered = true;

    refractionDataStructure& r = p.refraction;
    refractionDataStructure::phantom ph;
    ph.pos = spread;
    // Every geophone starts with the no-phantom mark and only the second then gets a time. The
    // write to index 1 needs at least two geophones, so a full project must be built with two or
    // more channels.
    ph.time.assign(spread.size(), refractionDataStructure::noPhantomTime);
    ph.time[1] = 0.1;
    ph.a = 1.0 / 3.0;
    ph.TAB = 0.0421;
    // Two phantoms on one side and one on the other, so swapped lists would show by their length.
    r.phnt_A = {ph, ph};
    r.phnt_R = {ph};
    r.refractData.reset();
    // cData[0] is used without a resize, so these lines count on reset() leaving at least one
    // element.
    r.refractData.cData[0].z = {1.5, 2.25};
    r.refractData.cData[0].tGs = {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}};
    r.refractData.v1 = 412.5;
    r.refractData.v2 = {1500.1, 1600.2};
    r.indexA = 0;
    r.indexR = 1;
    // The six entries fit the default of six channels and do not follow the channels argument. The
    // next record has empty lists and the opposite flag.
    r.ttLayer.push_back({0, {1, 1, 2, 2, 0, -1}, {0.0, 0.001, 0.0, 0.0, 0.0, 0.0}, false});
    r.ttLayer.push_back({1, {}, {}, true});

    ColorPalette user;
    user.name = "My palette";
    user.is_editable = true;
    user.min_db = 250.5;
    user.max_db = 3000.1;
    user.color_gradient = {{0, 0, 1, 0.0}, {0.5, 0.1, 0.2, 0.3}, {1, 0, 0, 1.0}};
    p.palettes.palettes.push_back(user);

    Borehole b;
    b.id = "BH-1";
    b.x = 12.5;
    b.z = 101.25;
    b.totalDepth = 20.0;
    b.hasWorldCoords = true;
    b.east = 500012.3;
    // The description contains characters that XML must escape, so it comes back intact only if
    // writer and reader agree on the escaping.
    b.layers.push_back({0.0, 3.5, "clay & silt <wet>", "CL", 120, 90, 60, 3});
    BoreholeLog log;
    log.name = "SPT";
    log.unit = "blows";
    log.barSpacing = 0.75;
    log.samples = {{1.0, 12.0}, {2.5, 30.5}};
    b.logs.push_back(log);
    p.boreholes.boreholes.push_back(b);
    // A default borehole, without layers or logs, covers the record with nothing filled in.
    p.boreholes.boreholes.push_back(Borehole{});
    p.boreholes.showStratigraphyLegend = true;

    p.layout.name = "A3 report";
    p.layout.pages.resize(1);
    p.layout.pages[0].elements.resize(1);
    p.layout.pages[0].elements[0].id = "title";
    p.layout.pages[0].elements[0].x = 12.25;
}

// Records the names of the signals an object emits (from any thread).
class SignalLog {
public:
    // The lambda keeps a bare pointer to this log, so the log must live as long as the watched
    // object can emit. The object is also the context of the connection, which ends when the
    // object is destroyed.
    template <class Object>
    void watch(Object* object, void (Object::*signal)(), const std::string& name)
    {
        // A direct connection runs the lambda at once in the emitting thread. A queued one would
        // wait for an event loop in the object's thread, which is blocked in join() during a save
        // or load.
        QObject::connect(
            object, signal, object,
            [this, name] {
                std::lock_guard<std::mutex> lock(mutex);
                emitted.push_back(name);
            },
            Qt::DirectConnection);
    }
    // Returns a copy made under the lock, so callers can loop over it while signals still arrive.
    std::vector<std::string> names()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return emitted;
    }
    bool has(const std::string& name)
    {
        // names() takes the lock itself. Holding it here as well would deadlock, because
        // std::mutex is not recursive.
        for (const std::string& n : names())
            if (n == name)
                return true;
        return false;
    }

private:
    std::mutex mutex;
    std::vector<std::string> emitted;
};

// One argument gives both the member pointer and the recorded text, so a renamed signal stops the
// build instead of being logged under its old name.
#define PROJECTTEST_WATCH(log, object, Class, signal) (log).watch(object, &Class::signal, #signal)

// Only the signals listed here reach the log; a new writer signal must be added before a test can
// see it. Tests recognise failures by the "error_" prefix.
inline void watchWriter(SignalLog& log, ProjectWriter* w)
{
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_grid);
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_traces);
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_tomo_xml);
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_palettes);
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_refraction);
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_layout);
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_compressed);
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_completed);
    PROJECTTEST_WATCH(log, w, ProjectWriter, saved_boreholes);
    PROJECTTEST_WATCH(log, w, ProjectWriter, error_saved_grid);
    PROJECTTEST_WATCH(log, w, ProjectWriter, error_saved_traces);
    PROJECTTEST_WATCH(log, w, ProjectWriter, error_saved_tomo_xml);
    PROJECTTEST_WATCH(log, w, ProjectWriter, error_saved_palettes);
    PROJECTTEST_WATCH(log, w, ProjectWriter, error_saved_refraction);
    PROJECTTEST_WATCH(log, w, ProjectWriter, error_saved_layout);
    PROJECTTEST_WATCH(log, w, ProjectWriter, error_saved_compressed);
    PROJECTTEST_WATCH(log, w, ProjectWriter, error_saved_boreholes);
}

// Each read signal is paired with its error signal. Unlike the writer's list, this one has no
// completion signal.
inline void watchReader(SignalLog& log, projectReader* r)
{
    PROJECTTEST_WATCH(log, r, projectReader, read_grid);
    PROJECTTEST_WATCH(log, r, projectReader, read_traces);
    PROJECTTEST_WATCH(log, r, projectReader, read_tomo_xml);
    PROJECTTEST_WATCH(log, r, projectReader, read_palettes);
    PROJECTTEST_WATCH(log, r, projectReader, read_layout);
    PROJECTTEST_WATCH(log, r, projectReader, read_compressed);
    PROJECTTEST_WATCH(log, r, projectReader, read_refraction);
    PROJECTTEST_WATCH(log, r, projectReader, read_boreholes);
    PROJECTTEST_WATCH(log, r, projectReader, error_read_grid);
    PROJECTTEST_WATCH(log, r, projectReader, error_read_traces);
    PROJECTTEST_WATCH(log, r, projectReader, error_read_tomo_xml);
    PROJECTTEST_WATCH(log, r, projectReader, error_read_palettes);
    PROJECTTEST_WATCH(log, r, projectReader, error_read_layout);
    PROJECTTEST_WATCH(log, r, projectReader, error_read_compressed);
    PROJECTTEST_WATCH(log, r, projectReader, error_read_refraction);
    PROJECTTEST_WATCH(log, r, projectReader, error_read_boreholes);
}

// Saves on a worker thread, as the save action does.
inline int saveOnThread(Project& p, const std::string& file, const std::string& work, SignalLog* log = nullptr)
{
    ProjectWriter writer;
    // Connected before the thread starts, otherwise the first signals could be missed.
    if (log)
        watchWriter(*log, &writer);
    // The writer works on a copy of the palette list, so p.palettes is unchanged after a save. The
    // other parts are passed as pointers to the project itself.
    ColorPaletteList copy = p.palettes;
    std::thread worker(SaveProject, &writer, file, work, p.doc.get(), &p.refraction, &copy, &p.boreholes, &p.layout);
    // The join keeps writer and copy alive for as long as the thread uses them, and makes the
    // status written there visible here.
    worker.join();
    return writer.status;
}

// Packs every file of `folder` (ending with '/') into a project archive.
inline int packFolder(const std::string& folder, const std::string& archive)
{
    std::vector<std::string> files;
    // entryList gives bare file names and leaves out subfolders, so the folder is put in front by
    // plain joining, which is why it must end with '/'.
    for (const QString& n : QDir(QString::fromStdString(folder)).entryList(QDir::Files))
        files.push_back(folder + n.toStdString());
    ProjectWriter w;
    // Calls the packing step alone, on the calling thread, so an archive can be made from whatever
    // members a test puts in the folder.
    return w.compress_project(archive, files);
}

// Loads into `p` (as the load action does, on an asynchronous task).
inline int load(Project& p, const std::string& file, const std::string& work, projectxml::GridRecord* grid,
                SignalLog* log = nullptr, projectReader* readerOut = nullptr)
{
    projectReader local;
    // A caller that needs errorMessage or warnings passes its own reader; otherwise a local one is
    // used and only its status is returned.
    projectReader& reader = readerOut ? *readerOut : local;
    if (log)
        watchReader(*log, &reader);
    // Stands in when the caller passes no grid, so LoadProject gets a valid record in either case.
    projectxml::GridRecord scratch;
    std::thread worker(LoadProject, &reader, file, work, p.doc.get(), grid ? grid : &scratch, &p.refraction,
                       &p.palettes, &p.boreholes, &p.layout);
    worker.join();
    return reader.status;
}

} // namespace projecttest
