/*
 * Brings a model file into an ONNX Runtime session. loadModelSession reads the bytes, makes the
 * bundle through the caller's factory when there is none yet, then builds the session from the
 * environment and options the bundle holds. Runtime failures travel up to it as exceptions, and it
 * turns them into false plus a message text.
 */
#include "ort_session.h"

#include <QFile>

// Spells the order out so that it does not depend on how the fields are declared.
OrtSessionBundle::~OrtSessionBundle()
{
    // Session first, then the options, then the environment.
    session.reset();
    sessionOptions.reset();
    env.reset();
}

namespace {

std::unique_ptr<OrtSessionBundle> createBundle(const char* logId)
{
    // Owned from the start, so a throw in a later step releases what was created before it.
    auto bundle = std::make_unique<OrtSessionBundle>();
    bundle->env = Ort::createEnv(ortc::LogWarning, logId);
    bundle->sessionOptions = Ort::createSessionOptions();
    const ortc::Api& api = Ort::api();
    Ort::check(api.SetIntraOpNumThreads(bundle->sessionOptions.get(), 1));
    Ort::check(api.SetSessionGraphOptimizationLevel(bundle->sessionOptions.get(), ortc::OptExtended));
    return bundle;
}

} // namespace

std::unique_ptr<OrtSessionBundle> createOrtSessionBundle()
{
    return createBundle("quovera_autopick");
}

std::unique_ptr<OrtSessionBundle> createOrtFilterBundle()
{
    return createBundle("quovera_ai_filter");
}

void createBundleSession(OrtSessionBundle& bundle, const QByteArray& modelBytes)
{
    // Built completely before the assignment below, so a throw leaves the bundle's previous
    // session in place.
    auto session = std::make_unique<Ort::Session>(Ort::createSession(
        bundle.env.get(), modelBytes.constData(), static_cast<size_t>(modelBytes.size()),
        bundle.sessionOptions.get()));
    bundle.session = std::move(session);
}

ModelReadResult readModelBytes(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    QFile file(path);
    if (!file.exists())
        return ModelReadResult::NotFound;
    if (!file.open(QIODevice::ReadOnly))
        return ModelReadResult::CannotOpen;
    // readAll also returns an empty array when reading fails, so that case is reported as Empty
    // too.
    bytes = file.readAll();
    if (bytes.isEmpty())
        return ModelReadResult::Empty;
    return ModelReadResult::Ok;
}

bool loadModelSession(std::unique_ptr<OrtSessionBundle>& bundle,
                      std::unique_ptr<OrtSessionBundle> (*factory)(), const QString& path, QByteArray& bytes,
                      const ModelLoadMessages& messages, QString* error)
{
    auto fail = [error](const QString& text, const QString& arg) {
        if (error)
            *error = text.arg(arg);
        return false;
    };
    switch (readModelBytes(path, bytes)) {
    case ModelReadResult::NotFound:
        return fail(messages.notFound, path);
    case ModelReadResult::CannotOpen:
        return fail(messages.cannotOpen, path);
    case ModelReadResult::Empty:
        return fail(messages.empty, path);
    case ModelReadResult::Ok:
        break;
    }
    try {
        // An existing bundle is reused and factory is not called. A bundle made here is kept even
        // when the session step below fails, so the next attempt starts from it.
        if (!bundle)
            bundle = factory();
    } catch (const std::exception& e) {
        return fail(messages.environment, ortMessage(e));
    }
    try {
        createBundleSession(*bundle, bytes);
    } catch (const std::exception& e) {
        return fail(messages.session, ortMessage(e));
    }
    return true;
}
