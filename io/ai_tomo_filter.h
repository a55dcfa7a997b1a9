#pragma once
// Post-filtering of an inverted velocity model with the embedded network: the
// grid is cut into overlapping square patches (velocity and ray density per
// cell), all patches run in one batch, the answers are blended with a smooth
// window and the network's change is added to the input velocities.

#include "ort_session.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// Session state of the velocity-filter network; owns the patching and blending.
class TomoFilterModel {
public:
    TomoFilterModel();
    ~TomoFilterModel();

    bool load(const QString& modelPath, QString* error);
    // Blends the model's channel 0 over the patches into `filtered` (rows x cols,
    // in the model's encoding). The model's answer must be of shape
    // [patches, P, P, K] or [patches, P, P]; any other is refused.
    bool run(const std::vector<float>& velocity, const std::vector<float>& density, int rows, int cols,
             std::vector<float>& filtered, QString* error);

    bool isLoaded() const { return loaded; }
    int patch() const { return patchSize; }
    // 0: normalised velocities, 1: metres per second.
    int encoding() const { return vpEncoding; }
    const QString& inputTensorName() const { return inputName; }
    const QString& outputTensorName() const { return outputName; }

private:
    bool runImpl(const std::vector<float>& velocity, const std::vector<float>& density, int rows, int cols,
                 std::vector<float>& filtered, QString* error);

    std::unique_ptr<OrtSessionBundle> bundle;
    bool loaded = false;
    int patchSize = 64;
    int vpEncoding = 0;
    QString inputName;
    QString outputName;
    QByteArray modelBytes;
};

// The filter the survey document owns.
class AiTomoFilter {
public:
    // `modelPath` defaults to the embedded network.
    AiTomoFilter();
    explicit AiTomoFilter(QString modelPath);
    ~AiTomoFilter();

    // Filters a rows x cols grid (row-major) of velocities in m/s with the ray
    // density per cell; writes the filtered velocities and their change.
    // Refused, with both outputs untouched, when the network answers a value
    // that is not a finite number at a cell it was shown a finite velocity.
    bool run(const std::vector<double>& velocities, const std::vector<double>& rayDensity, int rows, int cols,
             double densityScale, std::vector<double>& outFiltered, std::vector<double>& outDelta,
             QString* error);

    bool isLoaded() const { return loaded; }
    TomoFilterModel* networkModel() const { return model.get(); }

private:
    bool loaded = false;
    std::unique_ptr<TomoFilterModel> model;
    QString path;
};

// Enlarges a rows x cols grid by `addRows` rows below and `addCols` columns to
// the right, repeating the last row and column.
std::vector<float> padGridEdgeReplicate(const std::vector<float>& grid, int rows, int cols, int addRows,
                                        int addCols);
// Starts of the patches along an axis; the last patch ends flush with the axis.
std::vector<int> patchOrigins(int length, int patchSize, int stride);
// P x P blending weights: a Hann window without its zero ends, at least 0.001.
std::vector<float> blendWindow(int patchSize);
