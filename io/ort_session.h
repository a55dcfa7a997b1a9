#pragma once
// One ONNX Runtime environment, its session options and a session made from the
// bytes of an embedded model, with the program's fixed settings.

#include "ort_api.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct OrtSessionBundle {
    Ort::Env env;
    Ort::SessionOptions sessionOptions;
    std::unique_ptr<Ort::Session> session; // empty until a model is loaded

    ~OrtSessionBundle();
};

// Bundles of the onset picker ("quovera_autopick") and of the velocity filter
// ("quovera_ai_filter"): warning log level, one intra-op thread, extended graph
// optimisation, no session. Throw Ort::Exception when a step fails.
std::unique_ptr<OrtSessionBundle> createOrtSessionBundle();
std::unique_ptr<OrtSessionBundle> createOrtFilterBundle();

// Creates the bundle's session from model bytes, replacing any previous one.
// Throws Ort::Exception.
void createBundleSession(OrtSessionBundle& bundle, const QByteArray& modelBytes);

// Outcome of reading an embedded model file whole.
enum class ModelReadResult { Ok, NotFound, CannotOpen, Empty };
ModelReadResult readModelBytes(const QString& path, QByteArray& bytes);

// The runtime's message text as a QString.
inline QString ortMessage(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// Messages of one model's load steps; %1 is the path or the runtime's text.
struct ModelLoadMessages {
    QString notFound;
    QString cannotOpen;
    QString empty;
    QString environment;
    QString session;
};

// Reads the model at `path` into `bytes`, creates the bundle with `factory` when
// there is none and the session from the bytes. False with the matching message.
bool loadModelSession(std::unique_ptr<OrtSessionBundle>& bundle,
                      std::unique_ptr<OrtSessionBundle> (*factory)(), const QString& path, QByteArray& bytes,
                      const ModelLoadMessages& messages, QString* error);
