#pragma once
// Networks that load but give no usable answer, for the tests of what the
// picking run and the post-filter do when a network fails them.

#include "onnx_builder.h"

#include <QByteArray>

#include <limits>

namespace onnxtest {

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
