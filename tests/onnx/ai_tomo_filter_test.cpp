// The velocity-model filter, driven by small models made in the test.

#include "ai_tomo_filter.h"
#include "failing_networks.h"
#include "onnx_builder.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using onnxtest::Graph;

// output = channel 0 of the input + offset; `encoding` empty: no metadata entry.
QByteArray filterModel(int P, float offset, const std::string& encoding, int outRows = -1)
{
    // A negative outRows means full height. The "output too small" case passes 7 for P = 8, so the
    // Slice drops the last row and the answer holds fewer cells than the patches sent in.
    if (outRows < 0)
        outRows = P;
    Graph g;
    // The batch size stays open because the number of patches depends on the grid. The slice
    // bounds pair up with the axes: the first entry keeps channel 0 of axis 3, the second keeps
    // rows 0 to outRows of axis 1.
    g.input("input", {-1, P, P, 2})
        .output("output", {-1, outRows, P, 1})
        .int64Initializer("starts", {0, 0})
        .int64Initializer("ends", {1, outRows})
        .int64Initializer("axes", {3, 1})
        .initializer("offset", {1}, {offset})
        .node("Slice", {"input", "starts", "ends", "axes"}, {"velocity"})
        .node("Add", {"velocity", "offset"}, {"output"});
    if (!encoding.empty())
        g.metadata("quovera.vp_encoding", encoding);
    return g.model(13);
}

// output = the encoded density channel of a 4 x 4 patch.
QByteArray densityModel(const std::string& encoding)
{
    Graph g;
    // Slicing axis 3 from 1 to 2 keeps channel 1, the density, where filterModel keeps channel 0,
    // the velocity. The patch is as large as the 4 x 4 grids it is used with, so each cell's
    // answer depends on that cell alone.
    g.input("input", {-1, 4, 4, 2})
        .output("output", {-1, 4, 4, 1})
        .int64Initializer("starts", {1})
        .int64Initializer("ends", {2})
        .int64Initializer("axes", {3})
        .node("Slice", {"input", "starts", "ends", "axes"}, {"output"});
    if (!encoding.empty())
        g.metadata("quovera.vp_encoding", encoding);
    return g.model(13);
}

// An 8 x 8 filter in metres per second whose answer is the velocity channel,
// laid out as `layout` says: "patches" [N, 8, 8, 1], "squeezed" [N, 8, 8],
// "both channels" [N, 8, 8, 2] (the input itself), or joined with itself
// along axis 0, 1 or 2 ("batch twice", "rows twice", "columns twice").
QByteArray laidOutModel(const std::string& layout)
{
    Graph g;
    g.input("input", {-1, 8, 8, 2})
        .int64Initializer("starts", {0})
        .int64Initializer("ends", {1})
        .int64Initializer("axes", {3})
        .metadata("quovera.vp_encoding", "m_s");
    // Velocity and density alternate in this answer, so a reader that took the values one after
    // the other without skipping channel 1 would mix densities into the result.
    if (layout == "both channels")
        return g.output("output", {-1, 8, 8, 2}).node("Identity", {"input"}, {"output"}).model(13);
    // In the "patches" layout the slice is itself the graph's output and must carry its name. The
    // other layouts feed it to one more node, so there it is an intermediate tensor.
    g.node("Slice", {"input", "starts", "ends", "axes"}, {layout == "patches" ? "output" : "velocity"});
    if (layout == "patches") {
        g.output("output", {-1, 8, 8, 1});
    } else if (layout == "squeezed") {
        // From opset 13 on, Squeeze takes its axes as an input tensor and not as an attribute,
        // hence the extra initializer.
        g.output("output", {-1, 8, 8})
            .int64Initializer("channel", {3})
            .node("Squeeze", {"velocity", "channel"}, {"output"});
    } else {
        const int axis = layout == "batch twice" ? 0 : layout == "rows twice" ? 1 : 2;
        std::vector<int64_t> dims{-1, 8, 8, 1};
        // Joining along axis 0 needs no change, since that dimension is already open. Joining rows
        // gives [N, 16, 8, 1], joining columns [N, 8, 16, 1].
        if (axis > 0)
            dims[std::size_t(axis)] = 16;
        g.output("output", dims)
            .node("Concat", {"velocity", "velocity"}, {"output"}, {onnxtest::intAttr("axis", axis)});
    }
    return g.model(13);
}

// Writes each model to a file, because the filter is given a path. GoogleTest builds a new fixture
// for each test, so directory and counter start afresh, and QTemporaryDir removes the files at the
// end.
class TomoFilterTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes)
    {
        // The counter goes up on each call, so several models written in one test do not overwrite
        // each other.
        const QString path = dir.filePath(QStringLiteral("filter%1.onnx").arg(++files));
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns the path.
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }
    // A smooth velocity field rising with depth and a ray density falling with it.
    static void fields(int rows, int cols, std::vector<double>& v, std::vector<double>& d)
    {
        // Both grids are stored row by row, cell (j, k) at j * cols + k. Row 0 has velocities near
        // 400 and density 100; row 9 has velocities near 580 and density 10.
        v.resize(size_t(rows) * size_t(cols));
        d.resize(v.size());
        for (int j = 0; j < rows; ++j)
            for (int k = 0; k < cols; ++k) {
                v[size_t(j * cols + k)] = 400.0 + 20.0 * j + 3.0 * std::sin(k * 0.3);
                d[size_t(j * cols + k)] = 100.0 / (1 + j);
            }
    }
    QTemporaryDir dir;
    int files = 0;
};

} // namespace

TEST(TomoFilterPatching, OriginsPaddingAndWindow)
{
    // Origins advance by the step while a patch still fits, then a last one is set flush with the
    // end. For 200 cells, 64 + 128 = 192 leaves 8 uncovered and an origin at 128 would overrun, so
    // the last is 200 - 128 = 72.
    EXPECT_EQ(patchOrigins(200, 128, 64), (std::vector<int>{0, 64, 72}));
    // Here the regular origin 128 already ends at 256, so no flush patch is added and no origin
    // appears twice.
    EXPECT_EQ(patchOrigins(256, 128, 64), (std::vector<int>{0, 64, 128}));
    EXPECT_EQ(patchOrigins(300, 128, 64), (std::vector<int>{0, 64, 128, 172}));
    EXPECT_EQ(patchOrigins(128, 128, 64), (std::vector<int>{0}));
    // A grid shorter than the patch still gets one origin; the missing cells have to come from
    // padding.
    EXPECT_EQ(patchOrigins(40, 128, 64), (std::vector<int>{0}));

    // 2 x 3 grid enlarged by one row and two columns.
    const std::vector<float> g = {1, 2, 3, 4, 5, 6};
    // Rows come before columns in both pairs of arguments, so the result is 3 x 5. Each row
    // repeats its last value twice, then the whole last row is repeated, which fills the new
    // corner with 6.
    EXPECT_EQ(padGridEdgeReplicate(g, 2, 3, 1, 2),
              (std::vector<float>{1, 2, 3, 3, 3, 4, 5, 6, 6, 6, 4, 5, 6, 6, 6}));
    EXPECT_EQ(padGridEdgeReplicate(g, 2, 3, 0, 0), g);

    // The window is square and stored row by row: index 0 is a corner (0.25 x 0.25), 12 the centre
    // (1 x 1), and 1 * 5 + 2 lies one row above the centre (0.75 x 1).
    const std::vector<float> w = blendWindow(5);
    ASSERT_EQ(w.size(), 25u);
    // 1D weights 0.25, 0.75, 1, 0.75, 0.25; products, none below 0.001.
    EXPECT_NEAR(w[0], 0.0625f, 1e-6);
    EXPECT_NEAR(w[12], 1.0f, 1e-6);
    EXPECT_NEAR(w[1 * 5 + 2], 0.75f, 1e-6);
    EXPECT_EQ(w[4], w[20]);
    for (float x : blendWindow(64))
        EXPECT_GE(x, 0.001f);
}

// With a model that hands the velocity back, encoding, padding, blending and decoding must cancel
// out. A seam between patches or a shifted cell shows up as a difference from the input.
TEST_F(TomoFilterTest, IdentityModelReturnsTheInput)
{
    struct Case {
        int P, rows, cols;
        const char* encoding;
    };
    // One padded patch; several overlapping patches in one batch; normalised encoding.
    for (const Case& c : {Case{128, 40, 100, "m_s"}, Case{16, 50, 70, "m_s"}, Case{16, 33, 20, ""}}) {
        AiTomoFilter filter(write(filterModel(c.P, 0.0f, c.encoding)));
        std::vector<double> v, d, out, delta;
        fields(c.rows, c.cols, v, d);
        QString error;
        ASSERT_TRUE(filter.run(v, d, c.rows, c.cols, 4.0, out, delta, &error)) << error.toStdString();
        EXPECT_EQ(filter.networkModel()->patch(), c.P);
        // Without the metadata entry the encoding reads as 0, the normalised one; "m_s" reads as
        // 1.
        EXPECT_EQ(filter.networkModel()->encoding(), std::string(c.encoding).empty() ? 0 : 1);
        ASSERT_EQ(out.size(), v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // The tolerance is relative, 0.4 at a velocity of 400, which leaves room for the
            // rounding of float32 tensors.
            EXPECT_NEAR(out[i], v[i], 1e-3 * v[i]) << i;
            EXPECT_NEAR(delta[i], out[i] - v[i], 1e-9) << i;
        }
    }
}

TEST_F(TomoFilterTest, OnlyAnswersOfThePatchShapeAreRead)
{
    // With or without a channel dimension, and with more than one channel
    // (channel 0 read), the answer is the input model. An answer of more
    // values than that, laid out otherwise, is refused.
    for (const char* layout : {"patches", "squeezed", "both channels"}) {
        // A 10 x 12 grid takes two 8-cell patches along each side, so the model gets 4 patches.
        // This is where the 4 x 8 x 8 in the message below comes from.
        AiTomoFilter filter(write(laidOutModel(layout)));
        std::vector<double> v, d, out, delta;
        fields(10, 12, v, d);
        QString error;
        ASSERT_TRUE(filter.run(v, d, 10, 12, 1.0, out, delta, &error)) << layout << ": " << error.toStdString();
        for (size_t i = 0; i < v.size(); ++i)
            ASSERT_NEAR(out[i], v[i], 1e-3 * v[i]) << layout << " " << i;
    }
    // Each of these answers holds 512 values for 4 patches, exactly as many as the accepted "both
    // channels" layout. A check on the number of values alone could not tell them apart; the
    // dimensions have to be compared.
    for (const char* layout : {"rows twice", "columns twice", "batch twice"}) {
        AiTomoFilter filter(write(laidOutModel(layout)));
        // The marker values show that a refused run leaves the caller's vectors as they were, in
        // size as well as content.
        std::vector<double> v, d, out = {42.0}, delta = {43.0};
        fields(10, 12, v, d);
        QString error;
        EXPECT_FALSE(filter.run(v, d, 10, 12, 1.0, out, delta, &error)) << layout;
        EXPECT_TRUE(error.startsWith("AI filter ONNX output does not hold 4 x 8 x 8 ")) << layout << ": "
                                                                                       << error.toStdString();
        EXPECT_EQ(out, std::vector<double>{42.0}) << layout;
        EXPECT_EQ(delta, std::vector<double>{43.0}) << layout;
    }
}

TEST_F(TomoFilterTest, ChangeIsAddedAndClampedToInputRange)
{
    // m/s: +100 everywhere, limited to the largest input velocity.
    AiTomoFilter filter(write(filterModel(16, 100.0f, "m_s")));
    std::vector<double> v, d, out, delta;
    fields(30, 40, v, d);
    v[5] = std::numeric_limits<double>::infinity(); // not part of the range
    QString error;
    ASSERT_TRUE(filter.run(v, d, 30, 40, 1.0, out, delta, &error)) << error.toStdString();
    // The expected limit is worked out from the finite cells only, as the infinite one must not
    // raise it. It comes to about 983, so cells near 400 gain the full 100 while those in row 25,
    // near 900, are cut short.
    double vmax = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (std::isfinite(v[i]))
            vmax = std::max(vmax, v[i]);
    for (size_t i = 0; i < v.size(); ++i) {
        // The infinite cell has no expected value, but its neighbours are still compared, so the
        // infinity must not spread to them.
        if (i == 5)
            continue;
        EXPECT_NEAR(out[i], std::min(v[i] + 100.0, vmax), 1e-3) << i;
        EXPECT_LE(out[i], vmax);
    }

    // Normalised encoding: +0.01 is 47 m/s.
    AiTomoFilter normalised(write(filterModel(16, 0.01f, "")));
    // Refilling the grids also removes the infinity set above. Cell 0 is the one compared because
    // 400 + 47 stays well below the upper limit.
    fields(30, 40, v, d);
    ASSERT_TRUE(normalised.run(v, d, 30, 40, 1.0, out, delta, &error)) << error.toStdString();
    EXPECT_NEAR(delta[0], 47.0, 0.05);
    EXPECT_NEAR(out[0], v[0] + 47.0, 0.05);
}

TEST_F(TomoFilterTest, RefusedModelsAndBadInputGiveMessages)
{
    const QString missing = dir.filePath("absent.onnx");
    struct Case {
        const char* what;
        QString path;
        QString message; // ends with "*": only the start is compared
    };
    // Encoding names are matched exactly: "M_S" and "m/s" are refused and do not fall back to the
    // normalised encoding, which would misread every velocity.
    const Case cases[] = {
        {"absent", missing, "Embedded AI filter model resource not found: " + missing},
        {"empty", write(QByteArray()), "Embedded AI filter model resource is empty: *"},
        {"garbage", write(QByteArray("\x12\x34garbage", 9)), "Failed to create ONNX Runtime session for AI filter: *"},
        {"non-square", write(Graph().input("input", {-1, 64, 128, 2}).output("output", {-1, 64, 128, 2})
                                 .node("Identity", {"input"}, {"output"}).model(13)),
         "Unexpected AI filter ONNX input shape (expected [N, P, P, 2])."},
        {"three channels", write(Graph().input("input", {-1, 8, 8, 3}).output("output", {-1, 8, 8, 3})
                                     .node("Identity", {"input"}, {"output"}).model(13)),
         "Unexpected AI filter ONNX input shape (expected [N, P, P, 2])."},
        {"int64 input", write(Graph().input("input", {-1, 8, 8, 2}, 7).output("output", {-1, 8, 8, 2}, 7)
                                  .node("Identity", {"input"}, {"output"}).model(13)),
         "Unsupported AI filter ONNX input element type (expected float32)."},
        {"upper-case encoding", write(filterModel(8, 0, "M_S")), "Unsupported AI filter Vp encoding: M_S"},
        {"slash encoding", write(filterModel(8, 0, "m/s")), "Unsupported AI filter Vp encoding: m/s"},
        {"output too small", write(filterModel(8, 0, "m_s", 7)),
         "AI filter ONNX output does not hold *"},
        {"output not a number", write(onnxtest::tomoFilterThatAnswersNotANumber(8)), "AI filter ONNX output holds *"},
    };
    std::vector<double> v, d;
    fields(10, 12, v, d);
    for (const Case& c : cases) {
        AiTomoFilter filter(c.path);
        std::vector<double> out = {42.0}, delta = {43.0};
        QString error;
        EXPECT_FALSE(filter.run(v, d, 10, 12, 1.0, out, delta, &error)) << c.what;
        // The part after the star varies with the file or the runtime, so the star is cut off and
        // just the start compared.
        if (c.message.endsWith('*'))
            EXPECT_TRUE(error.startsWith(c.message.chopped(1))) << c.what << ": " << error.toStdString();
        else
            EXPECT_EQ(error, c.message) << c.what;
        EXPECT_EQ(out, std::vector<double>{42.0}) << c.what;
        EXPECT_EQ(delta, std::vector<double>{43.0}) << c.what;
        // The same filter is run again without an error pointer: it must still fail, and must not
        // write through the null.
        EXPECT_FALSE(filter.run(v, d, 10, 12, 1.0, out, delta, nullptr)) << c.what;
    }

    // Grid dimensions that do not match the vectors; the model stays loaded.
    AiTomoFilter filter(write(filterModel(8, 0, "m_s")));
    std::vector<double> out, delta;
    QString error;
    // 10 x 11 is 110 cells against 120 values. -10 x -12 does give 120, so comparing the product
    // with the vector sizes is not enough; the signs must be checked too.
    for (auto [rows, cols] : {std::pair{0, 12}, std::pair{10, 11}, std::pair{-10, -12}}) {
        EXPECT_FALSE(filter.run(v, d, rows, cols, 1.0, out, delta, &error));
        EXPECT_EQ(error, "AI filter: invalid grid dimensions.");
    }
    std::vector<double> shortDensity(d.begin(), d.end() - 1);
    EXPECT_FALSE(filter.run(v, shortDensity, 10, 12, 1.0, out, delta, &error));
    EXPECT_TRUE(filter.isLoaded());
    // The same filter then runs normally, so a refused grid does not cost the caller a reload.
    EXPECT_TRUE(filter.run(v, d, 10, 12, 1.0, out, delta, &error)) << error.toStdString();

    TomoFilterModel model;
    std::vector<float> filtered;
    EXPECT_FALSE(model.run({1.0f}, {1.0f}, 1, 1, filtered, &error));
    EXPECT_EQ(error, "AI filter ONNX model not loaded.");
}

TEST_F(TomoFilterTest, DensityEncodingSaturatesAtTwoHundredScales)
{
    // output = density channel: the encoded density comes back through the model.
    const QByteArray model = densityModel("m_s");
    TomoFilterModel m;
    QString error;
    ASSERT_TRUE(m.load(write(model), &error)) << error.toStdString();
    std::vector<float> filtered;
    // At this level the values go into the tensor as given: 0.25 comes back as 0.25. The density
    // scaling seen below is therefore the work of AiTomoFilter, not of TomoFilterModel.
    ASSERT_TRUE(m.run(std::vector<float>(16, 1000.0f), std::vector<float>(16, 0.25f), 4, 4, filtered, &error));
    for (float f : filtered)
        EXPECT_NEAR(f, 0.25f, 1e-6);

    // Normalised encoding: each cell's result is 300 + 4700 x its density code
    // (one patch, no blending); a cell of 5000 m/s widens the range to [300, 5000].
    const QByteArray normalised = densityModel("");
    AiTomoFilter filter(write(normalised));
    std::vector<double> v(16, 300.0), d(16, 0.0), out, delta;
    v[15] = 5000.0;
    d[1] = 400.0; // 200 density scales of 2: code 1
    d[2] = 1e9;   // beyond: still 1
    // The code is log1p(density / scale) / log1p(200), held at 1. Here 2 / 2 gives 0.693 / 5.303 =
    // 0.131, so the cell comes out near 914.
    d[3] = 2.0;   // log1p(1) / log1p(200)
    ASSERT_TRUE(filter.run(v, d, 4, 4, 2.0, out, delta, &error)) << error.toStdString();
    EXPECT_NEAR(out[0], 300.0, 1e-3);
    EXPECT_NEAR(out[1], 5000.0, 1e-2);
    EXPECT_NEAR(out[2], 5000.0, 1e-2);
    EXPECT_NEAR(out[3], 300.0 + 4700.0 * std::log1p(1.0) / std::log1p(200.0), 1e-2);
    EXPECT_NEAR(out[15], 300.0, 1e-2);
    // This cell has zero density, so its answer is 300, and the change is taken against its own
    // input: 300 - 5000.
    EXPECT_NEAR(delta[15], -4700.0, 1e-2);
    // A density scale of 0 acts as 1e-9: any positive density saturates.
    d.assign(16, 0.0);
    // 1e-6 / 1e-9 is 1000 density scales, well over the 200 at which the code reaches 1.
    d[4] = 1e-6;
    ASSERT_TRUE(filter.run(v, d, 4, 4, 0.0, out, delta, &error)) << error.toStdString();
    EXPECT_NEAR(out[4], 5000.0, 1e-2);
    EXPECT_NEAR(out[5], 300.0, 1e-3);
}
