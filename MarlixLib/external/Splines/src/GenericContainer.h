/*
 * Declares a value type whose kind code is the index of the active alternative in one
 * std::variant. Constructors pick the alternative from the argument type, and the accessors check
 * the kind before they unpack it. Lists and maps contain further containers, so a whole set-up
 * tree is owned by its root and copied with it; raw pointers are stored without ownership.
 */
#pragma once
// A tagged value (scalar, vector, matrix, list or map of such values) used to
// hand structured set-up data to the spline classes.

#include <complex>
#include <map>
#include <string>
#include <variant>
#include <vector>

class GenericContainer;

// Nothing ties the dimensions to the storage, so whoever fills a matrix keeps data.size() equal to
// rows * cols. Counting and conversion go by data alone.
template <typename T>
struct GenericMatrix {
    unsigned rows = 0;
    unsigned cols = 0;
    std::vector<T> data; // column after column
};

// Kind codes; the names are those of kindName().
enum GenericContainerKind {
    // The codes equal the positions in the variant below. A new kind needs its place in this list,
    // in the variant and in the table of kindName(), at the same position in all three.
    GC_NOTYPE = 0,
    GC_POINTER,
    GC_BOOL,
    GC_INTEGER,
    GC_LONG,
    GC_REAL,
    GC_COMPLEX,
    GC_STRING,
    GC_VEC_POINTER,
    GC_VEC_BOOL,
    GC_VEC_INTEGER,
    GC_VEC_LONG,
    GC_VEC_REAL,
    GC_VEC_COMPLEX,
    GC_VEC_STRING,
    GC_MAT_INTEGER,
    GC_MAT_LONG,
    GC_MAT_REAL,
    GC_MAT_COMPLEX,
    GC_VECTOR,
    GC_MAP
};

class GenericContainer {
public:
    using complex_type = std::complex<double>;
    using vector_type = std::vector<GenericContainer>;
    using map_type = std::map<std::string, GenericContainer>;

    GenericContainer() = default;
    GenericContainer(void* p) : value(p) {}
    GenericContainer(bool b) : value(b) {}
    GenericContainer(int i) : value(i) {}
    // An argument of type long or unsigned has no exact match and is ambiguous among the numeric
    // constructors, so cast it first.
    GenericContainer(long long l) : value(l) {}
    GenericContainer(double r) : value(r) {}
    GenericContainer(complex_type c) : value(c) {}
    // Without this overload a string literal would convert to bool, since a built-in conversion
    // beats the one to std::string. The pointer must not be null.
    GenericContainer(const char* s) : value(std::string(s)) {}
    GenericContainer(std::string s) : value(std::move(s)) {}
    GenericContainer(std::vector<void*> v) : value(std::move(v)) {}
    GenericContainer(std::vector<bool> v) : value(std::move(v)) {}
    GenericContainer(std::vector<int> v) : value(std::move(v)) {}
    GenericContainer(std::vector<long long> v) : value(std::move(v)) {}
    GenericContainer(std::vector<double> v) : value(std::move(v)) {}
    GenericContainer(std::vector<complex_type> v) : value(std::move(v)) {}
    GenericContainer(std::vector<std::string> v) : value(std::move(v)) {}
    GenericContainer(GenericMatrix<int> m) : value(std::move(m)) {}
    GenericContainer(GenericMatrix<long long> m) : value(std::move(m)) {}
    GenericContainer(GenericMatrix<double> m) : value(std::move(m)) {}
    GenericContainer(GenericMatrix<complex_type> m) : value(std::move(m)) {}
    GenericContainer(vector_type v) : value(std::move(v)) {}
    GenericContainer(map_type m) : value(std::move(m)) {}

    // A variant left without a value by a throwing assignment gives -1, which kindName() reports
    // as "unknown".
    int kind() const { return static_cast<int>(value.index()); }
    static const char* kindName(int kind);

    // Map entry for writing; an empty container becomes a map first.
    GenericContainer& operator[](const std::string& key);

    bool hasKey(const std::string& key) const;
    const GenericContainer& operator()(const std::string& key, const std::string& where = "") const;
    const GenericContainer& operator()(unsigned index, const std::string& where = "") const;
    void checkType(const std::string& where, int expected) const;
    unsigned elementCount() const;
    void copyToRealVector(std::vector<double>& out, const std::string& where = "") const;
    bool readRealIfPresent(const std::string& key, double& out) const;

private:
    // Order matters: double is at position 5 because GC_REAL is 5, and map_type is at position 20
    // because GC_MAP is 20. std::monostate comes first so that a default-constructed container is
    // GC_NOTYPE.
    std::variant<std::monostate, void*, bool, int, long long, double, complex_type, std::string,
                 std::vector<void*>, std::vector<bool>, std::vector<int>, std::vector<long long>,
                 std::vector<double>, std::vector<complex_type>, std::vector<std::string>,
                 GenericMatrix<int>, GenericMatrix<long long>, GenericMatrix<double>,
                 GenericMatrix<complex_type>, vector_type, map_type>
        value;
};
