/*
 * Runs a velocity grid and its ray density through an ONNX network in overlapping square patches
 * and hands back the filtered grid with the change per cell. AiTomoFilter::run loads the model on
 * first use, encodes both grids as the network's two channels, and adds the change the network
 * made to the caller's own velocities. In between, TomoFilterModel pads small grids, cuts the
 * patches, runs them as one batch and blends the answers where they overlap. The encoding found by
 * load decides the units on the way in and on the way out, so load must succeed before run. Grids
 * are flat vectors stored row by row, and failures come back as false with a message.
 */
#include "ai_tomo_filter.h"

#include "shared_constants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Patches larger than this are refused at load: the padded grid would not fit in memory.
constexpr int64_t largestPatch = 1024;

// A null `error` is allowed and drops the message.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Encoding 1 passes the velocity through; otherwise 300 to 5000 maps linearly onto 0 to 1, so 2650
// becomes 0.5. Values outside that span are clamped and cannot be recovered by decodeVelocity,
// which is why AiTomoFilter::run works with differences.
float encodeVelocity(double v, int encoding)
{
    if (encoding == 1)
        return static_cast<float>(v);
    return std::clamp((static_cast<float>(v) - 300.0f) / 4700.0f, 0.0f, 1.0f);
}

// Inverse of encodeVelocity within its span: 0.5 gives 2650. The network's value is not clamped
// here, so an answer above 1 decodes to more than 5000.
float decodeVelocity(float o, int encoding)
{
    if (encoding == 1)
        return o;
    return static_cast<float>(o * 4700.0f + 300.0f);
}

// Logarithmic scale that reaches 1 at 200 times `scale` and stays there. With a scale of 2, a
// density of 20 gives log(11) / log(201), about 0.45, and 0 gives 0.
float encodeDensity(double d, double scale)
{
    // Keeps a zero or negative scale from becoming the divisor.
    const double s = std::max(1e-9, scale);
    return std::clamp(static_cast<float>(std::log1p(d / s) / std::log1p(200.0)), 0.0f, 1.0f);
}

} // namespace

// Extends the grid at the bottom and right by repeating its last row and column, so existing cells
// keep their row and column. Three rows with addRows 2 are read as rows 0, 1, 2, 2, 2. A negative
// count adds nothing, which lets callers pass P - rows unchecked; rows and cols must be at least
// 1.
std::vector<float> padGridEdgeReplicate(const std::vector<float>& grid, int rows, int cols, int addRows, int addCols)
{
    const int outRows = rows + std::max(0, addRows);
    const int outCols = cols + std::max(0, addCols);
    std::vector<float> out(size_t(outRows) * size_t(outCols));
    for (int i = 0; i < outRows; ++i) {
        const size_t src = size_t(std::min(i, rows - 1)) * size_t(cols);
        for (int j = 0; j < outCols; ++j)
            out[size_t(i) * size_t(outCols) + size_t(j)] = grid[src + size_t(std::min(j, cols - 1))];
    }
    return out;
}

// Start positions that cover the whole length without a patch running past its end, given length
// >= patchSize. Length 300 with patch 128 and stride 64 gives 0, 64, 128 and then 172, the last
// start that fits.
std::vector<int> patchOrigins(int length, int patchSize, int stride)
{
    const int last = std::max(0, length - patchSize);
    const int hop = std::max(1, stride);
    std::vector<int> starts;
    for (int s = 0; s <= last; s += hop)
        starts.push_back(s);
    // `starts` holds at least 0 here, because `last` is never negative. The test avoids a
    // duplicate start when the stride lands exactly on `last`, as for length 256 with patch 128
    // and stride 64.
    if (starts.back() != last)
        starts.push_back(last);
    return starts;
}

// Weights that fall from the patch centre to its border, so that in an overlap the patch seeing a
// cell nearer its middle counts more. For size 3 the one-dimensional window is 0.5, 1, 0.5, giving
// 0.25 at the corners and 1 in the centre.
std::vector<float> blendWindow(int patchSize)
{
    const int P = std::max(0, patchSize);
    std::vector<float> w(static_cast<size_t>(P));
    for (int i = 0; i < P; ++i)
        w[size_t(i)] = 0.5f - 0.5f * std::cos(6.2831855f * float(i + 1) / float(P + 1));
    std::vector<float> weights(size_t(P) * size_t(P));
    // The floor matters at the grid's outer cells, which may lie in the corner of a single patch.
    // At size 1024 the bare product there is about 9e-11, below the 1e-9 divisor limit in runImpl,
    // and the cell would come out far too small.
    for (int j = 0; j < P; ++j)
        for (int k = 0; k < P; ++k)
            weights[size_t(j) * size_t(P) + size_t(k)] = std::max(0.001f, w[size_t(j)] * w[size_t(k)]);
    return weights;
}

TomoFilterModel::TomoFilterModel() = default;
TomoFilterModel::~TomoFilterModel() = default;

bool TomoFilterModel::load(const QString& modelPath, QString* error)
{
    // Cleared first and set again as the last step, so a load that fails at any point leaves a
    // model that runImpl refuses.
    loaded = false;
    vpEncoding = 0;
    inputName.clear();
    outputName.clear();
    modelBytes.clear();

    static const ModelLoadMessages messages{
        QStringLiteral("Embedded AI filter model resource not found: %1"),
        QStringLiteral("Cannot open embedded AI filter model resource: %1"),
        QStringLiteral("Embedded AI filter model resource is empty: %1"),
        QStringLiteral("Failed to create ONNX Runtime environment for AI filter: %1"),
        QStringLiteral("Failed to create ONNX Runtime session for AI filter: %1"),
    };
    if (!loadModelSession(bundle, &createOrtFilterBundle, modelPath, modelBytes, messages, error))
        return false;
    const OrtSession* session = bundle->session->get();

    try {
        inputName = QString::fromStdString(Ort::inputName(session, 0));
        outputName = QString::fromStdString(Ort::outputName(session, 0));
    } catch (const std::exception& e) {
        inputName.clear();
        outputName.clear();
        setError(error, QStringLiteral("Failed to query AI filter model I/O names: %1").arg(ortMessage(e)));
        return false;
    }

    try {
        const Ort::TensorShape shape = Ort::inputShape(session, 0);
        if (shape.elementType != ortc::ElementFloat) {
            setError(error, QStringLiteral("Unsupported AI filter ONNX input element type (expected float32)."));
            return false;
        }
        // The layout is channel-last with square patches and two channels, matching how runImpl
        // fills the batch. Requiring d[1] > 0 also refuses a patch size the model leaves open,
        // which the runtime reports as a negative dimension.
        const std::vector<int64_t>& d = shape.dims;
        if (d.size() != 4 || d[1] <= 0 || d[1] != d[2] || d[3] != 2 || d[1] > largestPatch) {
            setError(error, QStringLiteral("Unexpected AI filter ONNX input shape (expected [N, P, P, 2])."));
            return false;
        }
        patchSize = static_cast<int>(d[1]);
    } catch (const std::exception& e) {
        setError(error, QStringLiteral("Failed to inspect AI filter ONNX input tensor info: %1").arg(ortMessage(e)));
        return false;
    }

    try {
        bool found = false;
        // A model without this key keeps encoding 0, the 0 to 1 scale. An unknown value is
        // refused, since velocities would otherwise be fed and read in the wrong units.
        const std::string value = Ort::customMetadata(session, "quovera.vp_encoding", &found);
        if (found) {
            if (value == "m_s") {
                vpEncoding = 1;
            } else {
                setError(error, QStringLiteral("Unsupported AI filter Vp encoding: %1").arg(QString::fromStdString(value)));
                return false;
            }
        }
    } catch (const std::exception& e) {
        setError(error, QStringLiteral("Failed to read AI filter ONNX metadata: %1").arg(ortMessage(e)));
        return false;
    }

    loaded = true;
    return true;
}

// std::bad_alloc derives from std::exception, so its handler must stay first for the message to
// name the grid size.
bool TomoFilterModel::run(const std::vector<float>& velocity, const std::vector<float>& density, int rows, int cols,
                          std::vector<float>& filtered, QString* error)
{
    // No runtime error leaves this function as an exception.
    try {
        return runImpl(velocity, density, rows, cols, filtered, error);
    } catch (const std::bad_alloc&) {
        setError(error, QStringLiteral("AI filter: not enough memory for %1 x %2 cells.").arg(rows).arg(cols));
        return false;
    } catch (const std::exception& e) {
        setError(error, QStringLiteral("AI filter: ONNX Runtime error: %1").arg(ortMessage(e)));
        return false;
    }
}

bool TomoFilterModel::runImpl(const std::vector<float>& velocity, const std::vector<float>& density, int rows,
                              int cols, std::vector<float>& filtered, QString* error)
{
    if (!loaded) {
        setError(error, QStringLiteral("AI filter ONNX model not loaded."));
        return false;
    }
    if (!bundle || !bundle->session || !*bundle->session) {
        setError(error, QStringLiteral("AI filter ONNX Runtime session not initialised."));
        return false;
    }
    // Negative sizes are raised to 0 before the cast, which would otherwise wrap them to huge
    // counts. A 0 x 0 grid with empty vectors matches in size, so rows and cols are tested as
    // well.
    const size_t cells = size_t(std::max(rows, 0)) * size_t(std::max(cols, 0));
    if (rows <= 0 || cols <= 0 || velocity.size() != cells || density.size() != cells) {
        setError(error, QStringLiteral("AI filter: invalid tomogram/ray-density dimensions."));
        return false;
    }

    const int P = patchSize;
    // Size of the padded grid: at least one patch each way, and unchanged where the grid is
    // already larger. A 100 x 300 grid with P = 128 becomes 128 x 300.
    const int Hp = std::max(rows, P);
    const int Wp = std::max(cols, P);
    const std::vector<float> v = padGridEdgeReplicate(velocity, rows, cols, P - rows, P - cols);
    const std::vector<float> d = padGridEdgeReplicate(density, rows, cols, P - rows, P - cols);

    // Half a patch of overlap puts the lightly weighted border of one patch near the centre of its
    // neighbour. The 128 x 300 grid gets row start 0 and column starts 0, 64, 128 and 172, four
    // patches in all.
    const int stride = std::max(1, P / 2);
    const std::vector<int> rowStarts = patchOrigins(Hp, P, stride);
    const std::vector<int> colStarts = patchOrigins(Wp, P, stride);
    struct Origin {
        int r0, c0;
    };
    std::vector<Origin> patches;
    for (int r0 : rowStarts)
        for (int c0 : colStarts)
            patches.push_back({r0, c0});
    const size_t count = patches.size();
    const size_t patchCells = size_t(P) * size_t(P);

    // Velocity and density alternate cell by cell, because the channel is the last and fastest
    // running dimension of [N, P, P, 2]. The order velocity first, density second is what the
    // network is fed.
    std::vector<float> batch(count * patchCells * 2);
    for (size_t n = 0; n < count; ++n) {
        float* dst = batch.data() + n * patchCells * 2;
        for (int y = 0; y < P; ++y) {
            const size_t src = size_t(patches[n].r0 + y) * size_t(Wp) + size_t(patches[n].c0);
            for (int x = 0; x < P; ++x) {
                *dst++ = v[src + size_t(x)];
                *dst++ = d[src + size_t(x)];
            }
        }
    }

    Ort::MemoryInfo memory = Ort::createCpuMemoryInfo();
    Ort::Value input = Ort::createFloatTensor(memory.get(), batch.data(), batch.size(),
                                              {int64_t(count), int64_t(P), int64_t(P), 2});
    std::vector<Ort::Value> outputs;
    try {
        outputs = Ort::run(bundle->session->get(), {inputName.toStdString()}, {input.get()},
                           {outputName.toStdString()});
    } catch (const std::exception& e) {
        setError(error, QStringLiteral("AI filter ORT Run failed (patches=%1, size=%2): %3")
                            .arg(count)
                            .arg(P)
                            .arg(ortMessage(e)));
        return false;
    }
    if (outputs.empty() || !Ort::isTensor(outputs[0].get())) {
        setError(error, QStringLiteral("AI filter ONNX output is not a tensor."));
        return false;
    }

    // The output must be float, of shape [N, P, P, K] (or [N, P, P]) with N
    // the number of patches, before it is read: values of another layout
    // would be read as patch cells they are not.
    const Ort::TensorShape shape = Ort::valueShape(outputs[0].get());
    const std::vector<int64_t>& dims = shape.dims;
    const int64_t K = dims.size() == 4 ? dims[3] : 1;
    // The number of dimensions is tested first, so that dims[0] to dims[2] are not read from a
    // shorter shape.
    const bool patchShaped = (dims.size() == 3 || dims.size() == 4) && dims[0] == int64_t(count) &&
                             dims[1] == int64_t(P) && dims[2] == int64_t(P) && K >= 1;
    size_t available = 0;
    const float* out = nullptr;
    try {
        out = Ort::floatData(outputs[0].get(), &available);
    } catch (const std::exception&) {
        out = nullptr;
    }
    // Dividing `available` avoids the overflow a product with a large K could cause; count and
    // patchCells are at least 1 here. patchShaped is tested before K is cast, so a negative K does
    // not reach the comparison.
    if (!out || !patchShaped || available / patchCells / count < size_t(K)) {
        setError(error, QStringLiteral("AI filter ONNX output does not hold %1 x %2 x %2 float values per channel.")
                            .arg(count)
                            .arg(P));
        return false;
    }

    const std::vector<float> weights = blendWindow(P);
    std::vector<float> sum(size_t(Hp) * size_t(Wp), 0.0f);
    std::vector<float> weight(size_t(Hp) * size_t(Wp), 0.0f);
    for (size_t n = 0; n < count; ++n) {
        const float* o = out + n * patchCells * size_t(K);
        for (int y = 0; y < P; ++y) {
            const size_t row = size_t(patches[n].r0 + y) * size_t(Wp) + size_t(patches[n].c0);
            for (int x = 0; x < P; ++x) {
                const float w = weights[size_t(y) * size_t(P) + size_t(x)];
                // Channel 0 of the K output channels is the one used; the others are stepped over.
                sum[row + size_t(x)] += w * o[(size_t(y) * size_t(P) + size_t(x)) * size_t(K)];
                weight[row + size_t(x)] += w;
            }
        }
    }
    // Weighted mean per cell: answers 0.4 and 0.6 with weights 0.25 and 0.75 give 0.55. The index
    // steps by Wp while the loops stop at rows and cols, which drops the padding.
    filtered.assign(cells, 0.0f);
    for (int j = 0; j < rows; ++j)
        for (int k = 0; k < cols; ++k) {
            const size_t i = size_t(j) * size_t(Wp) + size_t(k);
            filtered[size_t(j) * size_t(cols) + size_t(k)] = sum[i] / std::max(1e-9f, weight[i]);
        }
    return true;
}

AiTomoFilter::AiTomoFilter() : path(tomoFilterModelPath) {}

AiTomoFilter::AiTomoFilter(QString modelPath) : path(std::move(modelPath)) {}

AiTomoFilter::~AiTomoFilter() = default;

// The outputs are written after the network's answer has been accepted, so a failure leaves them
// as they were. They must be other vectors than `velocities`, which is still read after both have
// been filled with zeros.
bool AiTomoFilter::run(const std::vector<double>& velocities, const std::vector<double>& rayDensity, int rows,
                       int cols, double densityScale, std::vector<double>& outFiltered,
                       std::vector<double>& outDelta, QString* error)
{
    // `loaded` stays false when loading fails, so the next call tries again with the same model
    // object.
    if (!loaded) {
        if (!model)
            model = std::make_unique<TomoFilterModel>();
        if (!model->load(path, error))
            return false;
        loaded = true;
    }
    const size_t cells = size_t(std::max(rows, 0)) * size_t(std::max(cols, 0));
    if (rows <= 0 || cols <= 0 || velocities.size() != cells || rayDensity.size() != cells) {
        setError(error, QStringLiteral("AI filter: invalid grid dimensions."));
        return false;
    }
    const int encoding = model->encoding();
    std::vector<float> v(cells);
    std::vector<float> d(cells);
    for (size_t i = 0; i < cells; ++i) {
        v[i] = encodeVelocity(velocities[i], encoding);
        d[i] = encodeDensity(rayDensity[i], densityScale);
    }
    std::vector<float> o;
    if (!model->run(v, d, rows, cols, o, error))
        return false;
    // Where the network was shown a velocity it must answer with one; a
    // not-a-number would pass the limits below and end up in the model.
    size_t unanswered = 0;
    // The test is made on the decoded value, so an answer that overflows in the scaling counts
    // too. Cells whose encoded input was not finite are left out of the count.
    for (size_t i = 0; i < cells; ++i)
        if (std::isfinite(v[i]) && !std::isfinite(decodeVelocity(o[i], encoding)))
            ++unanswered;
    if (unanswered > 0) {
        setError(error, QStringLiteral("AI filter ONNX output holds %1 values that are not finite numbers "
                                       "(of %2 cells); the model was left unfiltered.")
                            .arg(unanswered)
                            .arg(cells));
        return false;
    }

    // Range of the finite input velocities. With none, vmin stays above vmax and the clamp below
    // is skipped.
    double vmin = std::numeric_limits<double>::infinity();
    double vmax = -std::numeric_limits<double>::infinity();
    for (double x : velocities)
        if (std::isfinite(x)) {
            vmin = std::min(vmin, x);
            vmax = std::max(vmax, x);
        }
    outFiltered.assign(cells, 0.0);
    outDelta.assign(cells, 0.0);
    for (size_t i = 0; i < cells; ++i) {
        // Both sides are decoded so that the loss from clamping and rounding the input cancels
        // out. On the 0 to 1 scale a velocity of 6000 is shown as 1, which decodes to 5000; an
        // answer of 0.98 decodes to 4906, and the change of -94 gives 5906 rather than 4906.
        const float change = decodeVelocity(o[i], encoding) - decodeVelocity(v[i], encoding);
        double g = static_cast<double>(change) + velocities[i];
        if (vmin <= vmax)
            g = std::clamp(g, vmin, vmax);
        outFiltered[i] = g;
        // Taken after the clamp, so it is the change really applied: a cell already at the maximum
        // that the network would raise by 50 gets 0.
        outDelta[i] = g - velocities[i];
    }
    return true;
}
