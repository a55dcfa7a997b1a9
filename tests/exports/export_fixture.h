#pragma once
// A small survey with a model for the export tests, and a runner for the
// outside programs that check the files (skipped when they are absent).

#include "grid.h"
#include "tomodocument.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace exporttest {

// Output of a program run to its end; empty optional when it is not installed
// or did not finish.
struct ToolRun {
    bool found = false;
    int exitCode = -1;
    QString out;
    QString err;
};

inline ToolRun runTool(const QString& program, const QStringList& args, const QByteArray& input = {},
                       int timeoutMs = 60000)
{
    ToolRun run;
    if (QStandardPaths::findExecutable(program).isEmpty())
        return run;
    run.found = true;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return run;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// Two spreads (3 and 2 geophones), three shots, a 3 x 4 grid of 2 m cells
// under flat ground at elevation 100 m. Survey x runs from 0; the grid's x is
// survey x + 1 (xOffset).
class ExportDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        doc.goephonesStringSet = {{{0.0, 100.0}, {2.0, 100.0}, {4.0, 100.0}}, {{3.0, 100.0}, {5.0, 100.0}}};
        doc.ttArray = {shot(0, 0, -1.0, {0.004, 0.008, 0.012}), shot(1, -1, 2.5, {pickstate::NeverPicked, pickstate::NoPick, 0.004}),
                       shot(2, 1, 6.0, {0.006, 0.002})};
        doc.ttArray[2].indexStesa = 1;
        doc.xOffset = 1.0;
        doc.geoCoord_isSet = false;
        doc.has_tomographic_attenuation = false;
        doc.attenuation_enabled = false;
        doc.Q_freq = -2.0;
        makeGrid([](int row, int column) { return 1.0 / (500.0 + 100.0 * row + 10.0 * column); });
    }

    static TravelTime shot(int, int traceSet, double x, std::vector<double> times)
    {
        TravelTime tt;
        tt.indexStesa = 0;
        tt.traceSetID = traceSet;
        tt.shotPos2d = {x, 100.0};
        tt.ttMisurati = times;
        tt.ttCalcolati.assign(times.size(), 0.0);
        return tt;
    }

    void makeGrid(const Grid::SlownessFunction& slowness, int rows = 3, int cols = 4, double side = 2.0)
    {
        delete doc.g;
        doc.g = new Grid(rows, cols, 2, side, [](double) { return 100.0; }, slowness);
    }

    void setReference()
    {
        // UTM 32N, the line runs 100 m east from (500000, 5000000).
        doc.setGeographicCoordinates(500000.0, 500100.0, 5000000.0, 5000000.0, 32632);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TomoDocument doc;
};

} // namespace exporttest
