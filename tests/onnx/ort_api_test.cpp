// The runtime's C API reached through our own declarations.

#include "onnx_builder.h"
#include "ort_api.h"
#include "ort_session.h"

#include <gtest/gtest.h>

namespace {

// y = x * w + b over a [2, 3] float input, with w and b as initializers.
QByteArray affineModel()
{
    // The open first dimension accepts any number of rows, and the three values of w and b are
    // broadcast over each row.
    return onnxtest::Graph()
        .input("x", {-1, 3})
        .output("y", {-1, 3})
        .initializer("w", {3}, {2.0f, -1.0f, 0.5f})
        .initializer("b", {3}, {1.0f, 0.0f, -3.0f})
        .node("Mul", {"x", "w"}, {"xw"})
        .node("Add", {"xw", "b"}, {"y"})
        .metadata("quovera.test", "affine")
        .model();
}

// A session declared after a Runtime is destroyed before it, so the environment outlives the
// sessions made from it.
struct Runtime {
    Ort::Env env = Ort::createEnv(ortc::LogWarning, "quovera_tests");
    Ort::SessionOptions options = Ort::createSessionOptions();
};

} // namespace

TEST(OrtApi, ReachesVersion26TableOfRelease1300)
{
    ASSERT_NE(ortc::rawApiTable(), nullptr);
    ASSERT_NE(ortc::api(), nullptr);
    // Pins the exact runtime release, so moving to another release means changing this string and
    // the test's name.
    EXPECT_EQ(ortc::versionString(), "1.30.0");
    // The slots we resolved round-trip a status through the table.
    const ortc::Api& a = Ort::api();
    // The caller owns the status, and the message text lives inside it, so both reads come before
    // the release.
    OrtStatus* status = a.CreateStatus(ortc::ORT_INVALID_GRAPH, "probe message");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(a.GetErrorCode(status), ortc::ORT_INVALID_GRAPH);
    EXPECT_STREQ(a.GetErrorMessage(status), "probe message");
    a.ReleaseStatus(status);
}

TEST(OrtApi, RunsModelFromMemoryWithExpectedValues)
{
    Runtime rt;
    Ort::check(Ort::api().SetIntraOpNumThreads(rt.options.get(), 1));
    const QByteArray bytes = affineModel();
    Ort::Session session = Ort::createSession(rt.env.get(), bytes.constData(), size_t(bytes.size()), rt.options.get());
    ASSERT_TRUE(session);

    EXPECT_EQ(Ort::inputCount(session.get()), 1u);
    EXPECT_EQ(Ort::outputCount(session.get()), 1u);
    EXPECT_EQ(Ort::inputName(session.get(), 0), "x");
    EXPECT_EQ(Ort::outputName(session.get(), 0), "y");
    const Ort::TensorShape in = Ort::inputShape(session.get(), 0);
    EXPECT_EQ(in.elementType, ortc::ElementFloat);
    // The open dimension comes back as -1, although the file stores it as a name.
    EXPECT_EQ(in.dims, (std::vector<int64_t>{-1, 3}));
    bool found = false;
    EXPECT_EQ(Ort::customMetadata(session.get(), "quovera.test", &found), "affine");
    EXPECT_TRUE(found);
    // `found` is still true from the call before, so the lookup has to clear it. The flag tells a
    // missing key from one with an empty value.
    EXPECT_EQ(Ort::customMetadata(session.get(), "absent.key", &found), "");
    EXPECT_FALSE(found);

    std::vector<float> x = {1, 2, 3, -4, 0, 8};
    Ort::MemoryInfo memory = Ort::createCpuMemoryInfo();
    // The tensor is made over x's own data, so x must stay alive and keep its size until the run
    // is over.
    Ort::Value input = Ort::createFloatTensor(memory.get(), x.data(), x.size(), {2, 3});
    std::vector<Ort::Value> out = Ort::run(session.get(), {"x"}, {input.get()}, {"y"});
    ASSERT_EQ(out.size(), 1u);
    ASSERT_TRUE(Ort::isTensor(out[0].get()));
    EXPECT_EQ(Ort::valueShape(out[0].get()).dims, (std::vector<int64_t>{2, 3}));
    size_t count = 0;
    const float* y = Ort::floatData(out[0].get(), &count);
    ASSERT_EQ(count, 6u);
    // Row one: 1*2+1 = 3, 2*-1+0 = -2, 3*0.5-3 = -1.5. Row two: -4*2+1 = -7, 0*-1+0 = 0, 8*0.5-3 =
    // 1.
    const float expected[] = {3, -2, -1.5f, -7, 0, 1};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(y[i], expected[i]) << i;
}

TEST(OrtApi, FailuresBecomeExceptionsWithTheRuntimeMessage)
{
    Runtime rt;
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The cases fail at different depths: the second is the first half of a good model, while the
    // third is well-formed and fails for its operator alone.
    const Case cases[] = {
        {"garbage", QByteArray("\x08\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x3a\x99 not a model at all")},
        {"truncated model", affineModel().left(affineModel().size() / 2)},
        {"unknown operator", onnxtest::Graph().input("x", {1}).output("y", {1}).node("NoSuchOp", {"x"}, {"y"}).model()},
    };
    for (const Case& c : cases) {
        try {
            Ort::createSession(rt.env.get(), c.bytes.constData(), size_t(c.bytes.size()), rt.options.get());
            ADD_FAILURE() << c.what << ": session created";
        } catch (const Ort::Exception& e) {
            EXPECT_STRNE(e.what(), "") << c.what;
            // Zero is the runtime's code for success, so an exception must not carry it.
            EXPECT_NE(e.code(), 0) << c.what;
        }
    }

    // A run with a wrong input name and a tensor over too small a buffer.
    const QByteArray bytes = affineModel();
    Ort::Session session = Ort::createSession(rt.env.get(), bytes.constData(), size_t(bytes.size()), rt.options.get());
    // Three values fit the shape {1, 3}, which leaves the input name as the one thing wrong with
    // the run.
    std::vector<float> x(3, 1.0f);
    Ort::MemoryInfo memory = Ort::createCpuMemoryInfo();
    Ort::Value input = Ort::createFloatTensor(memory.get(), x.data(), x.size(), {1, 3});
    try {
        Ort::run(session.get(), {"nope"}, {input.get()}, {"y"});
        ADD_FAILURE() << "run with an unknown input name succeeded";
    } catch (const Ort::Exception& e) {
        EXPECT_EQ(e.code(), ortc::ORT_INVALID_ARGUMENT);
        // The message must repeat the offending name, so that a user can tell which input was
        // meant.
        EXPECT_NE(std::string(e.what()).find("nope"), std::string::npos) << e.what();
    }
    // The shape {1, 3} needs three elements while the count says one.
    EXPECT_THROW(Ort::createFloatTensor(memory.get(), x.data(), 1, {1, 3}), Ort::Exception);
    // The model has a single input, so index 5 is out of range.
    EXPECT_THROW(Ort::inputShape(session.get(), 5), Ort::Exception);
}

// Two bundles are loaded from the same bytes, then one is reloaded, fails a load, and is finally
// run after the other is gone.
TEST(OrtSessionBundles, IndependentAndReloadable)
{
    const QByteArray bytes = affineModel();
    std::unique_ptr<OrtSessionBundle> picker = createOrtSessionBundle();
    std::unique_ptr<OrtSessionBundle> filter = createOrtFilterBundle();
    ASSERT_TRUE(picker && filter);
    // A new bundle has no session until createBundleSession fills it in.
    EXPECT_FALSE(picker->session);
    createBundleSession(*picker, bytes);
    createBundleSession(*filter, bytes);
    OrtEnv* env = picker->env.get();
    // A second load replaces the session and keeps the environment and options.
    createBundleSession(*picker, bytes);
    EXPECT_EQ(picker->env.get(), env);
    EXPECT_NE(picker->session->get(), nullptr);
    // A failed load keeps the last session.
    EXPECT_THROW(createBundleSession(*picker, QByteArray("junk")), Ort::Exception);
    // Checks both levels: that the bundle holds a session object, and that this object still has a
    // live handle.
    ASSERT_TRUE(picker->session && *picker->session);

    // The filter bundle is destroyed before the picker runs, so a session resting on anything the
    // filter owned would fail here.
    filter.reset();
    std::vector<float> x = {1, 1, 1};
    Ort::MemoryInfo memory = Ort::createCpuMemoryInfo();
    Ort::Value input = Ort::createFloatTensor(memory.get(), x.data(), x.size(), {1, 3});
    std::vector<Ort::Value> out = Ort::run(picker->session->get(), {"x"}, {input.get()}, {"y"});
    size_t count = 0;
    const float* y = Ort::floatData(out[0].get(), &count);
    ASSERT_EQ(count, 3u);
    // 1*2+1 = 3, so the session that survived the failed load still computes the affine model.
    EXPECT_FLOAT_EQ(y[0], 3.0f);
}
