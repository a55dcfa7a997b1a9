#pragma once
// Our own declarations of the part of the ONNX Runtime C API the program uses.
// The runtime ships without a header: the library exports one C function,
// OrtGetApiBase, whose table of function pointers is read by slot number.
// Every status-returning entry returns null on success.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

extern "C" {

struct OrtEnv;
struct OrtStatus;
struct OrtSessionOptions;
struct OrtSession;
struct OrtRunOptions;
struct OrtValue;
struct OrtMemoryInfo;
struct OrtTypeInfo;
struct OrtTensorTypeAndShapeInfo;
struct OrtModelMetadata;
struct OrtAllocator;

// The entry point's result: two function pointers that never change layout.
struct OrtApiBase {
    const void* (*GetApi)(uint32_t version) noexcept;
    const char* (*GetVersionString)() noexcept;
};

const OrtApiBase* OrtGetApiBase() noexcept;

} // extern "C"

namespace ortc {

// Plain C enums of the runtime, passed as 4-byte ints.
enum ErrorCode : int32_t {
    ORT_OK = 0,
    ORT_FAIL = 1,
    ORT_INVALID_ARGUMENT = 2,
    ORT_NO_SUCHFILE = 3,
    ORT_NO_MODEL = 4,
    ORT_ENGINE_ERROR = 5,
    ORT_RUNTIME_EXCEPTION = 6,
    ORT_INVALID_PROTOBUF = 7,
    ORT_MODEL_LOADED = 8,
    ORT_NOT_IMPLEMENTED = 9,
    ORT_INVALID_GRAPH = 10,
    ORT_EP_FAIL = 11,
};

enum ElementType : int32_t {
    ElementUndefined = 0,
    ElementFloat = 1,
    ElementUInt8 = 2,
    ElementInt8 = 3,
    ElementInt32 = 6,
    ElementInt64 = 7,
    ElementString = 8,
    ElementBool = 9,
    ElementFloat16 = 10,
    ElementDouble = 11,
};

enum OnnxType : int32_t { TypeUnknown = 0, TypeTensor = 1 };
enum LoggingLevel : int32_t { LogVerbose = 0, LogInfo = 1, LogWarning = 2, LogError = 3, LogFatal = 4 };
enum GraphOptimizationLevel : int32_t { OptDisableAll = 0, OptBasic = 1, OptExtended = 2, OptAll = 99 };
enum LanguageProjection : int32_t { ProjectionC = 0, ProjectionCPlusPlus = 1 };
enum AllocatorType : int32_t { ArenaAllocator = 1 };
enum MemType : int32_t { MemTypeDefault = 0 };

// API version the program asks for.
constexpr uint32_t apiVersion = 26;

// The entries used, each resolved from its slot of the version-26 table.
struct Api {
    OrtStatus* (*CreateStatus)(ErrorCode, const char*) noexcept;                       // 0
    ErrorCode (*GetErrorCode)(const OrtStatus*) noexcept;                               // 1
    const char* (*GetErrorMessage)(const OrtStatus*) noexcept;                          // 2
    OrtStatus* (*CreateEnv)(LoggingLevel, const char*, OrtEnv**) noexcept;              // 3
    OrtStatus* (*CreateSessionFromArray)(const OrtEnv*, const void*, size_t, const OrtSessionOptions*,
                                         OrtSession**) noexcept;                         // 8
    OrtStatus* (*Run)(OrtSession*, const OrtRunOptions*, const char* const*, const OrtValue* const*, size_t,
                      const char* const*, size_t, OrtValue**) noexcept;                 // 9
    OrtStatus* (*CreateSessionOptions)(OrtSessionOptions**) noexcept;                   // 10
    OrtStatus* (*SetSessionGraphOptimizationLevel)(OrtSessionOptions*, GraphOptimizationLevel) noexcept; // 23
    OrtStatus* (*SetIntraOpNumThreads)(OrtSessionOptions*, int) noexcept;              // 24
    OrtStatus* (*SessionGetInputCount)(const OrtSession*, size_t*) noexcept;            // 30
    OrtStatus* (*SessionGetOutputCount)(const OrtSession*, size_t*) noexcept;           // 31
    OrtStatus* (*SessionGetInputTypeInfo)(const OrtSession*, size_t, OrtTypeInfo**) noexcept;  // 33
    OrtStatus* (*SessionGetOutputTypeInfo)(const OrtSession*, size_t, OrtTypeInfo**) noexcept; // 34
    OrtStatus* (*SessionGetInputName)(const OrtSession*, size_t, OrtAllocator*, char**) noexcept;  // 36
    OrtStatus* (*SessionGetOutputName)(const OrtSession*, size_t, OrtAllocator*, char**) noexcept; // 37
    OrtStatus* (*CreateTensorWithDataAsOrtValue)(const OrtMemoryInfo*, void*, size_t, const int64_t*, size_t,
                                                 ElementType, OrtValue**) noexcept;      // 49
    OrtStatus* (*IsTensor)(const OrtValue*, int*) noexcept;                             // 50
    OrtStatus* (*CastTypeInfoToTensorInfo)(const OrtTypeInfo*, const OrtTensorTypeAndShapeInfo**) noexcept; // 55
    OrtStatus* (*GetTensorElementType)(const OrtTensorTypeAndShapeInfo*, ElementType*) noexcept; // 60
    OrtStatus* (*GetDimensionsCount)(const OrtTensorTypeAndShapeInfo*, size_t*) noexcept;      // 61
    OrtStatus* (*GetDimensions)(const OrtTensorTypeAndShapeInfo*, int64_t*, size_t) noexcept;   // 62
    OrtStatus* (*GetTensorTypeAndShape)(const OrtValue*, OrtTensorTypeAndShapeInfo**) noexcept; // 65
    OrtStatus* (*CreateCpuMemoryInfo)(AllocatorType, MemType, OrtMemoryInfo**) noexcept;       // 69
    OrtStatus* (*AllocatorFree)(OrtAllocator*, void*) noexcept;                                 // 76
    OrtStatus* (*GetAllocatorWithDefaultOptions)(OrtAllocator**) noexcept;                      // 78
    void (*ReleaseEnv)(OrtEnv*) noexcept;                                                       // 92
    void (*ReleaseStatus)(OrtStatus*) noexcept;                                                 // 93
    void (*ReleaseMemoryInfo)(OrtMemoryInfo*) noexcept;                                         // 94
    void (*ReleaseSession)(OrtSession*) noexcept;                                               // 95
    void (*ReleaseValue)(OrtValue*) noexcept;                                                   // 96
    void (*ReleaseTypeInfo)(OrtTypeInfo*) noexcept;                                             // 98
    void (*ReleaseTensorTypeAndShapeInfo)(OrtTensorTypeAndShapeInfo*) noexcept;                 // 99
    void (*ReleaseSessionOptions)(OrtSessionOptions*) noexcept;                                 // 100
    OrtStatus* (*SessionGetModelMetadata)(const OrtSession*, OrtModelMetadata**) noexcept;      // 111
    OrtStatus* (*ModelMetadataLookupCustomMetadataMap)(const OrtModelMetadata*, OrtAllocator*, const char*,
                                                       char**) noexcept;                       // 116
    void (*ReleaseModelMetadata)(OrtModelMetadata*) noexcept;                                   // 118
    OrtStatus* (*SetLanguageProjection)(const OrtEnv*, LanguageProjection) noexcept;            // 145
    OrtStatus* (*GetTensorSizeInBytes)(const OrtValue*, size_t*) noexcept;                      // 318
    OrtStatus* (*GetTensorData)(const OrtValue*, const void**) noexcept;                        // 378
};

// The table, resolved once per process (thread-safe); null when the installed
// runtime does not offer API version 26.
const Api* api() noexcept;
// The runtime's version text, e.g. "1.30.0".
std::string versionString();
// Raw table pointer for version 26 (null when unsupported); used by tests.
const void* rawApiTable() noexcept;

} // namespace ortc

namespace Ort {

// A runtime failure: the runtime's message text and error code.
class Exception : public std::exception {
public:
    Exception(std::string message, int code) : text(std::move(message)), errorCode(code) {}
    const char* what() const noexcept override { return text.c_str(); }
    int code() const noexcept { return errorCode; }

private:
    std::string text;
    int errorCode;
};

// The API table; throws Exception when the runtime does not offer version 26.
const ortc::Api& api();
// Turns a non-null status into an Exception (releasing the status).
void check(OrtStatus* status);

namespace detail {
template <typename T> struct Releaser;
#define QUOVERA_ORT_RELEASER(Type, Fn)                                   \
    template <> struct Releaser<Type> {                                  \
        void operator()(Type* p) const noexcept {                        \
            if (p) if (const ortc::Api* a = ortc::api()) a->Fn(p);      \
        }                                                                \
    };
QUOVERA_ORT_RELEASER(OrtEnv, ReleaseEnv)
QUOVERA_ORT_RELEASER(OrtSessionOptions, ReleaseSessionOptions)
QUOVERA_ORT_RELEASER(OrtSession, ReleaseSession)
QUOVERA_ORT_RELEASER(OrtValue, ReleaseValue)
QUOVERA_ORT_RELEASER(OrtMemoryInfo, ReleaseMemoryInfo)
QUOVERA_ORT_RELEASER(OrtTypeInfo, ReleaseTypeInfo)
QUOVERA_ORT_RELEASER(OrtTensorTypeAndShapeInfo, ReleaseTensorTypeAndShapeInfo)
QUOVERA_ORT_RELEASER(OrtModelMetadata, ReleaseModelMetadata)
#undef QUOVERA_ORT_RELEASER
} // namespace detail

// Owning handle of a runtime object, released by the matching Release entry.
template <typename T> using Handle = std::unique_ptr<T, detail::Releaser<T>>;

using Env = Handle<OrtEnv>;
using SessionOptions = Handle<OrtSessionOptions>;
using Session = Handle<OrtSession>;
using Value = Handle<OrtValue>;
using MemoryInfo = Handle<OrtMemoryInfo>;

// Type and shape of a tensor.
struct TensorShape {
    ortc::ElementType elementType = ortc::ElementUndefined;
    std::vector<int64_t> dims; // an open dimension reads as -1
};

Env createEnv(ortc::LoggingLevel level, const char* logId);
SessionOptions createSessionOptions();
Session createSession(const OrtEnv* env, const void* bytes, size_t count, const OrtSessionOptions* options);
MemoryInfo createCpuMemoryInfo();
// A float tensor over the caller's buffer (no copy); the buffer must outlive it.
Value createFloatTensor(const OrtMemoryInfo* info, float* data, size_t elementCount,
                        const std::vector<int64_t>& shape);

size_t inputCount(const OrtSession* session);
size_t outputCount(const OrtSession* session);
std::string inputName(const OrtSession* session, size_t index);
std::string outputName(const OrtSession* session, size_t index);
// Element type and shape of an input or output; a non-tensor gives ElementUndefined, no dims.
TensorShape inputShape(const OrtSession* session, size_t index);
TensorShape outputShape(const OrtSession* session, size_t index);
// A custom metadata entry; `found` false when absent.
std::string customMetadata(const OrtSession* session, const char* key, bool* found);

// Runs the session on named inputs; one value per requested output.
std::vector<Value> run(OrtSession* session, const std::vector<std::string>& inputNames,
                       const std::vector<const OrtValue*>& inputs, const std::vector<std::string>& outputNames);

bool isTensor(const OrtValue* value);
// Type and shape of a tensor value.
TensorShape valueShape(const OrtValue* value);
// Read-only data of a float tensor value and its element count; throws unless
// the value is a float tensor whose storage holds exactly that many elements.
const float* floatData(const OrtValue* value, size_t* elementCount);

} // namespace Ort
