#pragma once
// Networks that load but give no usable answer, for the tests of what the
// picking run and the post-filter do when a network fails them.

#include "ai_onset_picker.h"
#include "onnx_builder.h"
#include "test_support.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace onnxtest {

// Loaded from two files it writes into `folder`: the network takes windows of
// 128 samples while the picker shows it 256, so every run fails.
inline std::shared_ptr<AiOnsetPicker> onsetPickerThatCannotRun(const QString& folder)
{
    const QByteArray model = Graph()
                                 .input("input_signal", {1, 128, 2})
                                 .output("heatmap", {1, 128})
                                 .output("presence", {1, 1})
                                 .int64Initializer("channels", {2})
                                 .int64Initializer("all", {1})
                                 .node("ReduceSum", {"input_signal", "channels"}, {"heatmap"}, {intAttr("keepdims", 0)})
                                 .node("ReduceSum", {"heatmap", "all"}, {"presence"}, {intAttr("keepdims", 1)})
                                 .model(13);
    const QString modelPath = QDir(folder).filePath("failing picker.onnx");
    const QString metaPath = QDir(folder).filePath("failing picker.json");
    EXPECT_TRUE(testsupport::writeFile(modelPath, model));
    EXPECT_TRUE(testsupport::writeFile(metaPath, "{\"window_size\": 256}"));
    auto picker = std::make_shared<AiOnsetPicker>();
    QString error;
    EXPECT_TRUE(picker->ensureLoaded({true, modelPath, metaPath}, &error)) << error.toStdString();
    return picker;
}

// A velocity filter of P x P patches in metres per second that answers
// not-a-number for every cell.
inline QByteArray tomoFilterThatAnswersNotANumber(int P)
{
    return Graph()
        .input("input", {-1, P, P, 2})
        .output("output", {-1, P, P, 1})
        .int64Initializer("starts", {0})
        .int64Initializer("ends", {1})
        .int64Initializer("axes", {3})
        .initializer("nan", {1}, {std::numeric_limits<float>::quiet_NaN()})
        .node("Slice", {"input", "starts", "ends", "axes"}, {"velocity"})
        .node("Mul", {"velocity", "nan"}, {"output"})
        .metadata("quovera.vp_encoding", "m_s")
        .model(13);
}

} // namespace onnxtest
