#pragma once
// Small SEG-2 shot files written by the dialog tests.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../formats/seismic_test_files.h"

#include <string>
#include <vector>

// A SEG-2 file of `xs.size()` traces with 4 float samples each, the source at sourceX.
inline QString writeSeg2(const QTemporaryDir& dir, const char* name, const std::vector<double>& xs, double sourceX,
                  int auxiliary = -1)
{
    std::vector<seismictest::Seg2Trace> traces;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        seismictest::Seg2Trace t;
        t.sampleCount = 4;
        t.data = QByteArray(16, '\0');
        t.strings = {"SAMPLE_INTERVAL 0.00025", "RECEIVER_LOCATION " + std::to_string(xs[i]),
                     "SOURCE_LOCATION " + std::to_string(sourceX),
                     int(i) == auxiliary ? "TRACE_TYPE AUXILIARY" : "TRACE_TYPE SEISMIC_DATA"};
        traces.push_back(t);
    }
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(seismictest::buildSeg2(traces));
    return path;
}
