/*
 * Calls ONNX Runtime through its C function table. The table is fetched once for a fixed API
 * version, and the entries in use are copied from their slots into a struct of typed pointers. The
 * functions in Ort go through that struct: check turns a failing status into an exception, and
 * newly created runtime objects are wrapped in handle types once the call that made them has
 * succeeded.
 */
#include "ort_api.h"

#include <limits>

namespace ortc {

namespace {

using AnyFn = void (*)();

// The table is a C struct of function pointers read as an array, so slot is a position and not a
// byte offset. The cast checks nothing: the target's declared type has to match the function at
// that slot, or calling it is undefined behaviour.
template <typename Fn> void bind(Fn& target, const AnyFn* table, size_t slot)
{
    target = reinterpret_cast<Fn>(table[slot]);
}

Api resolve(const AnyFn* t)
{
    // Value-initialised, so a member without a bind line stays null. The slot numbers have to
    // follow the order of the runtime's own table.
    Api a{};
    bind(a.CreateStatus, t, 0);
    bind(a.GetErrorCode, t, 1);
    bind(a.GetErrorMessage, t, 2);
    bind(a.CreateEnv, t, 3);
    bind(a.CreateSessionFromArray, t, 8);
    bind(a.Run, t, 9);
    bind(a.CreateSessionOptions, t, 10);
    bind(a.SetSessionGraphOptimizationLevel, t, 23);
    bind(a.SetIntraOpNumThreads, t, 24);
    bind(a.SessionGetInputCount, t, 30);
    bind(a.SessionGetOutputCount, t, 31);
    bind(a.SessionGetInputTypeInfo, t, 33);
    bind(a.SessionGetOutputTypeInfo, t, 34);
    bind(a.SessionGetInputName, t, 36);
    bind(a.SessionGetOutputName, t, 37);
    bind(a.CreateTensorWithDataAsOrtValue, t, 49);
    bind(a.IsTensor, t, 50);
    bind(a.CastTypeInfoToTensorInfo, t, 55);
    bind(a.GetTensorElementType, t, 60);
    bind(a.GetDimensionsCount, t, 61);
    bind(a.GetDimensions, t, 62);
    bind(a.GetTensorTypeAndShape, t, 65);
    bind(a.CreateCpuMemoryInfo, t, 69);
    bind(a.AllocatorFree, t, 76);
    bind(a.GetAllocatorWithDefaultOptions, t, 78);
    bind(a.ReleaseEnv, t, 92);
    bind(a.ReleaseStatus, t, 93);
    bind(a.ReleaseMemoryInfo, t, 94);
    bind(a.ReleaseSession, t, 95);
    bind(a.ReleaseValue, t, 96);
    bind(a.ReleaseTypeInfo, t, 98);
    bind(a.ReleaseTensorTypeAndShapeInfo, t, 99);
    bind(a.ReleaseSessionOptions, t, 100);
    bind(a.SessionGetModelMetadata, t, 111);
    bind(a.ModelMetadataLookupCustomMetadataMap, t, 116);
    bind(a.ReleaseModelMetadata, t, 118);
    bind(a.SetLanguageProjection, t, 145);
    bind(a.GetTensorSizeInBytes, t, 318);
    bind(a.GetTensorData, t, 378);
    return a;
}

} // namespace

const void* rawApiTable() noexcept
{
    // Asked once; the static initialisation is thread-safe, and a null answer for an unsupported
    // version is remembered as well.
    static const void* table = OrtGetApiBase()->GetApi(apiVersion);
    return table;
}

const Api* api() noexcept
{
    // Resolving a null table would read through it, so an empty Api is stored instead and callers
    // get a null pointer.
    static const Api resolved = rawApiTable() ? resolve(static_cast<const AnyFn*>(rawApiTable())) : Api{};
    return rawApiTable() ? &resolved : nullptr;
}

std::string versionString()
{
    const char* text = OrtGetApiBase()->GetVersionString();
    return text ? std::string(text) : std::string();
}

} // namespace ortc

namespace Ort {

const ortc::Api& api()
{
    const ortc::Api* a = ortc::api();
    if (!a)
        throw Exception("ONNX Runtime " + ortc::versionString() + " does not offer API version "
                            + std::to_string(ortc::apiVersion),
                        ortc::ORT_FAIL);
    return *a;
}

void check(OrtStatus* status)
{
    // A null status is how the runtime reports success.
    if (!status)
        return;
    const ortc::Api& a = api();
    const char* message = a.GetErrorMessage(status);
    // The message belongs to the status, so text and code are both taken before the release.
    std::string text = message ? message : "";
    const int code = a.GetErrorCode(status);
    a.ReleaseStatus(status);
    throw Exception(std::move(text), code);
}

namespace {

OrtAllocator* defaultAllocator()
{
    OrtAllocator* allocator = nullptr;
    check(api().GetAllocatorWithDefaultOptions(&allocator));
    return allocator;
}

// Copies a string allocated by the runtime and frees it with the same allocator.
std::string takeString(OrtAllocator* allocator, char* text)
{
    if (!text)
        return {};
    std::string copy(text);
    check(api().AllocatorFree(allocator, text));
    return copy;
}

TensorShape readShape(const OrtTensorTypeAndShapeInfo* info)
{
    TensorShape shape;
    // A type that is not a tensor has no tensor view and gives a default shape.
    if (!info)
        return shape;
    const ortc::Api& a = api();
    check(a.GetTensorElementType(info, &shape.elementType));
    size_t rank = 0;
    check(a.GetDimensionsCount(info, &rank));
    shape.dims.assign(rank, 0);
    // A scalar has rank 0 and leaves dims empty, with nothing to fetch.
    if (rank > 0)
        check(a.GetDimensions(info, shape.dims.data(), rank));
    return shape;
}

TensorShape typeInfoShape(OrtTypeInfo* raw)
{
    // Ownership is taken first, so the type information is released even if a check below throws.
    Handle<OrtTypeInfo> typeInfo(raw);
    const OrtTensorTypeAndShapeInfo* tensorInfo = nullptr;
    check(api().CastTypeInfoToTensorInfo(typeInfo.get(), &tensorInfo));
    // The tensor view belongs to the type information: read it all before release.
    return readShape(tensorInfo);
}

} // namespace

Env createEnv(ortc::LoggingLevel level, const char* logId)
{
    const ortc::Api& a = api();
    OrtEnv* raw = nullptr;
    check(a.CreateEnv(level, logId, &raw));
    // Wrapped before the next call, so a failure there does not leak the environment.
    Env env(raw);
    check(a.SetLanguageProjection(env.get(), ortc::ProjectionCPlusPlus));
    return env;
}

SessionOptions createSessionOptions()
{
    OrtSessionOptions* raw = nullptr;
    check(api().CreateSessionOptions(&raw));
    return SessionOptions(raw);
}

Session createSession(const OrtEnv* env, const void* bytes, size_t count, const OrtSessionOptions* options)
{
    OrtSession* raw = nullptr;
    check(api().CreateSessionFromArray(env, bytes, count, options, &raw));
    return Session(raw);
}

MemoryInfo createCpuMemoryInfo()
{
    OrtMemoryInfo* raw = nullptr;
    check(api().CreateCpuMemoryInfo(ortc::ArenaAllocator, ortc::MemTypeDefault, &raw));
    return MemoryInfo(raw);
}

Value createFloatTensor(const OrtMemoryInfo* info, float* data, size_t elementCount,
                        const std::vector<int64_t>& shape)
{
    OrtValue* raw = nullptr;
    // The runtime uses the caller's buffer without copying it, so data must outlive the returned
    // value. The size is in bytes: 6 floats are 24.
    check(api().CreateTensorWithDataAsOrtValue(info, data, elementCount * sizeof(float), shape.data(),
                                               shape.size(), ortc::ElementFloat, &raw));
    return Value(raw);
}

size_t inputCount(const OrtSession* session)
{
    size_t n = 0;
    check(api().SessionGetInputCount(session, &n));
    return n;
}

size_t outputCount(const OrtSession* session)
{
    size_t n = 0;
    check(api().SessionGetOutputCount(session, &n));
    return n;
}

std::string inputName(const OrtSession* session, size_t index)
{
    OrtAllocator* allocator = defaultAllocator();
    char* text = nullptr;
    check(api().SessionGetInputName(session, index, allocator, &text));
    return takeString(allocator, text);
}

std::string outputName(const OrtSession* session, size_t index)
{
    OrtAllocator* allocator = defaultAllocator();
    char* text = nullptr;
    check(api().SessionGetOutputName(session, index, allocator, &text));
    return takeString(allocator, text);
}

TensorShape inputShape(const OrtSession* session, size_t index)
{
    OrtTypeInfo* raw = nullptr;
    check(api().SessionGetInputTypeInfo(session, index, &raw));
    return typeInfoShape(raw);
}

TensorShape outputShape(const OrtSession* session, size_t index)
{
    OrtTypeInfo* raw = nullptr;
    check(api().SessionGetOutputTypeInfo(session, index, &raw));
    return typeInfoShape(raw);
}

std::string customMetadata(const OrtSession* session, const char* key, bool* found)
{
    const ortc::Api& a = api();
    OrtAllocator* allocator = defaultAllocator();
    OrtModelMetadata* raw = nullptr;
    check(a.SessionGetModelMetadata(session, &raw));
    Handle<OrtModelMetadata> metadata(raw);
    char* text = nullptr;
    check(a.ModelMetadataLookupCustomMetadataMap(metadata.get(), allocator, key, &text));
    // Tells a missing key from one with an empty value, since takeString returns an empty string
    // for both.
    if (found)
        *found = text != nullptr;
    return takeString(allocator, text);
}

std::vector<Value> run(OrtSession* session, const std::vector<std::string>& inputNames,
                       const std::vector<const OrtValue*>& inputs, const std::vector<std::string>& outputNames)
{
    if (inputNames.size() != inputs.size())
        throw Exception("input names and values differ in number", ortc::ORT_INVALID_ARGUMENT);
    // The runtime takes arrays of C strings; these point into the caller's names, which must stay
    // unchanged through the call.
    std::vector<const char*> in;
    for (const std::string& name : inputNames)
        in.push_back(name.c_str());
    std::vector<const char*> out;
    for (const std::string& name : outputNames)
        out.push_back(name.c_str());
    // Null entries ask the runtime to allocate the outputs itself, one for each requested name.
    std::vector<OrtValue*> raw(outputNames.size(), nullptr);
    check(api().Run(session, nullptr, in.data(), inputs.data(), inputs.size(), out.data(), out.size(),
                    raw.data()));
    std::vector<Value> values;
    // Reserved up front, so emplace_back does not have to reallocate, and possibly throw, while
    // some raw outputs still have no owner.
    values.reserve(raw.size());
    for (OrtValue* v : raw)
        values.emplace_back(v);
    return values;
}

bool isTensor(const OrtValue* value)
{
    // floatData relies on this to reject a null pointer before the runtime sees it.
    if (!value)
        return false;
    int flag = 0;
    check(api().IsTensor(value, &flag));
    return flag != 0;
}

TensorShape valueShape(const OrtValue* value)
{
    OrtTensorTypeAndShapeInfo* raw = nullptr;
    check(api().GetTensorTypeAndShape(value, &raw));
    Handle<OrtTensorTypeAndShapeInfo> info(raw);
    return readShape(info.get());
}

const float* floatData(const OrtValue* value, size_t* elementCount)
{
    if (!isTensor(value))
        throw Exception("value is not a tensor", ortc::ORT_INVALID_ARGUMENT);
    const TensorShape shape = valueShape(value);
    if (shape.elementType != ortc::ElementFloat)
        throw Exception("tensor does not hold 32-bit floats", ortc::ORT_INVALID_ARGUMENT);
    // Starting at 1 makes a scalar count as one element; dimensions 2, 3 and 4 give 24, which the
    // storage test below expects to be 96 bytes.
    size_t count = 1;
    for (int64_t d : shape.dims) {
        if (d < 0)
            throw Exception("tensor has an open dimension", ortc::ORT_INVALID_ARGUMENT);
        // Tested by division before multiplying, since the product itself could wrap. A zero
        // dimension skips the division and makes the count 0.
        if (d != 0 && count > std::numeric_limits<size_t>::max() / static_cast<size_t>(d))
            throw Exception("tensor is too large", ortc::ORT_INVALID_ARGUMENT);
        count *= static_cast<size_t>(d);
    }
    size_t bytes = 0;
    check(api().GetTensorSizeInBytes(value, &bytes));
    if (bytes != count * sizeof(float))
        throw Exception("tensor storage does not match its shape", ortc::ORT_INVALID_ARGUMENT);
    const void* data = nullptr;
    check(api().GetTensorData(value, &data));
    // An empty tensor may come without storage, so null is accepted when count is 0.
    if (!data && count > 0)
        throw Exception("tensor has no data", ortc::ORT_FAIL);
    if (elementCount)
        *elementCount = count;
    // The pointer refers to the value's own storage and is valid only as long as that value lives.
    return static_cast<const float*>(data);
}

} // namespace Ort
