/*
 * Checks, looks up and converts the tagged values that carry spline set-up data. The tag is the
 * index of the active variant alternative, and checkType() compares it with a kind code before a
 * lookup unpacks the value. Strict lookups throw std::runtime_error through raise(), whereas
 * hasKey() and readRealIfPresent() answer false, so optional fields can keep their defaults.
 * Converting to doubles either yields the elements in storage order or throws.
 */
#include "GenericContainer.h"

#include <sstream>
#include <stdexcept>

namespace {

// The text of `where` is joined to the message without a separator, so callers that want a break
// start their message with a newline.
[[noreturn]] void raise(const std::string& where, const std::string& message)
{
    throw std::runtime_error("in GenericContainer: " + where + message + "\n");
}

// Default stream formatting keeps six significant digits: 0.1234567 is reported as 0.123457.
std::string number(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// Real value of a complex element, or the conversion error.
double realOf(const std::complex<double>& c, std::size_t i, const std::string& where)
{
    // The test is exact, with no tolerance: an imaginary part of 1e-300 or NaN is refused, while
    // -0.0 passes.
    if (c.imag() != 0.0)
        raise(where, "copyto_vec_int: v[" + std::to_string(i) + "] = (" + number(c.real()) + "," +
                         number(c.imag()) + ") cannot be converted to `real'");
    return c.real();
}

} // namespace

const char* GenericContainer::kindName(int kind)
{
    // Indexed by kind code, so the entries must stay in the order of GenericContainerKind; index
    // 5, for example, is GC_REAL and "real_type".
    static const char* const names[] = {
        "NOTYPE",        "pointer",       "bool_type",       "int_type",         "long_type",
        "real_type",     "complex_type",  "string_type",     "vec_pointer_type", "vec_bool_type",
        "vec_int_type",  "vec_long_type", "vec_real_type",   "vec_complex_type", "vec_string_type",
        "mat_int_type",  "mat_long_type", "mat_real_type",   "mat_complex_type", "vector_type",
        "map_type"};
    if (kind < 0 || kind >= static_cast<int>(sizeof(names) / sizeof(names[0])))
        return "unknown";
    return names[kind];
}

GenericContainer& GenericContainer::operator[](const std::string& key)
{
    // Only an empty container turns into a map; a container that already holds another kind keeps
    // its value and fails the check below.
    if (value.index() == GC_NOTYPE)
        value = map_type{};
    checkType("operator[]", GC_MAP);
    // A missing key is inserted here with a GC_NOTYPE value, so even reading through this operator
    // adds an entry. Use hasKey() or operator() to look without inserting.
    return std::get<map_type>(value)[key];
}

bool GenericContainer::hasKey(const std::string& key) const
{
    // get_if gives null for a container of another kind, which makes the answer false instead of
    // an exception.
    const auto* m = std::get_if<map_type>(&value);
    return m && m->count(key) > 0;
}

const GenericContainer& GenericContainer::operator()(const std::string& key, const std::string& where) const
{
    checkType(where, GC_MAP);
    const map_type& m = std::get<map_type>(value);
    auto it = m.find(key);
    if (it == m.end())
        raise(where, "\noperator(): Cannot find key '" + key + "'!");
    return it->second;
}

// Works on the generic list (GC_VECTOR) alone; a typed vector such as vec_real_type fails the kind
// check even when the index would fit.
const GenericContainer& GenericContainer::operator()(unsigned index, const std::string& where) const
{
    checkType(where, GC_VECTOR);
    const vector_type& v = std::get<vector_type>(value);
    if (index >= v.size())
        raise(where, "\noperator () const, index " + std::to_string(index) + " out of range");
    return v[index];
}

// Kinds must match exactly and nothing is promoted: a stored int 3 does not satisfy GC_REAL.
void GenericContainer::checkType(const std::string& where, int expected) const
{
    if (kind() != expected)
        raise(where, std::string("bad data type, expect: ") + kindName(expected) +
                         " but data stored is of type: " + kindName(kind()));
}

// Matrices count their stored data, maps their entries, and a string counts as one value. The
// string branch has to come before the generic size() branch, or "abc" would count as 3.
unsigned GenericContainer::elementCount() const
{
    return std::visit(
        [](const auto& v) -> unsigned {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else if constexpr (std::is_same_v<T, GenericMatrix<int>> || std::is_same_v<T, GenericMatrix<long long>> ||
                               std::is_same_v<T, GenericMatrix<double>> ||
                               std::is_same_v<T, GenericMatrix<complex_type>>)
                return static_cast<unsigned>(v.data.size());
            else if constexpr (std::is_same_v<T, std::string>)
                return 1;
            else if constexpr (requires { v.size(); })
                return static_cast<unsigned>(v.size());
            else
                return 1;
        },
        value);
}

// Replaces the contents of `out`. When a later element cannot be converted, the exception leaves
// the elements converted before it in `out`, so callers should not use the vector after a failure.
void GenericContainer::copyToRealVector(std::vector<double>& out, const std::string& where) const
{
    out.clear();
    out.reserve(elementCount());
    switch (kind()) {
    case GC_NOTYPE:
        return;
    case GC_BOOL:
        out.push_back(std::get<bool>(value) ? 1.0 : 0.0);
        return;
    case GC_INTEGER:
        out.push_back(std::get<int>(value));
        return;
    case GC_LONG:
        // A double holds integers exactly up to 2^53; beyond that the value is rounded, so
        // 9007199254740993 becomes 9007199254740992.
        out.push_back(static_cast<double>(std::get<long long>(value)));
        return;
    case GC_REAL:
        out.push_back(std::get<double>(value));
        return;
    case GC_COMPLEX:
        out.push_back(realOf(std::get<complex_type>(value), 0, where));
        return;
    case GC_VEC_BOOL:
        for (bool b : std::get<std::vector<bool>>(value))
            out.push_back(b ? 1.0 : 0.0);
        return;
    case GC_VEC_INTEGER:
        for (int i : std::get<std::vector<int>>(value))
            out.push_back(i);
        return;
    case GC_VEC_LONG:
        for (long long l : std::get<std::vector<long long>>(value))
            out.push_back(static_cast<double>(l));
        return;
    case GC_VEC_REAL:
        out = std::get<std::vector<double>>(value);
        return;
    case GC_VEC_COMPLEX: {
        const auto& v = std::get<std::vector<complex_type>>(value);
        for (std::size_t i = 0; i < v.size(); ++i)
            out.push_back(realOf(v[i], i, where));
        return;
    }
    // Matrices are flattened in the order of their data, and their row and column counts are lost.
    case GC_MAT_INTEGER:
        for (int i : std::get<GenericMatrix<int>>(value).data)
            out.push_back(i);
        return;
    case GC_MAT_LONG:
        for (long long l : std::get<GenericMatrix<long long>>(value).data)
            out.push_back(static_cast<double>(l));
        return;
    case GC_MAT_REAL:
        out = std::get<GenericMatrix<double>>(value).data;
        return;
    case GC_MAT_COMPLEX: {
        const auto& v = std::get<GenericMatrix<complex_type>>(value).data;
        for (std::size_t i = 0; i < v.size(); ++i)
            out.push_back(realOf(v[i], i, where));
        return;
    }
    case GC_VECTOR:
        for (const GenericContainer& e : std::get<vector_type>(value)) {
            // List elements must be GC_REAL exactly: a list holding the int 3 throws, although a
            // vec_int_type holding it converts.
            e.checkType("", GC_REAL);
            out.push_back(std::get<double>(e.value));
        }
        return;
    // Pointers, strings, maps and vectors of pointers or strings end here, with `out` already
    // emptied.
    default:
        raise(where, std::string("\nbad data type: `") + kindName(kind()) + "' cannot be converted in `vec_real_type'");
    }
}

// Writes `out` just when it returns true, so a caller can preload a default and ignore the result.
bool GenericContainer::readRealIfPresent(const std::string& key, double& out) const
{
    if (!hasKey(key))
        return false;
    // hasKey() has established both the map kind and the key, so neither get nor at can throw
    // here.
    const GenericContainer& v = std::get<map_type>(value).at(key);
    switch (v.kind()) {
    case GC_BOOL:
        out = std::get<bool>(v.value) ? 1.0 : 0.0;
        return true;
    case GC_INTEGER:
        out = std::get<int>(v.value);
        return true;
    case GC_LONG:
        out = static_cast<double>(std::get<long long>(v.value));
        return true;
    case GC_REAL:
        out = std::get<double>(v.value);
        return true;
    case GC_COMPLEX:
        // Unlike copyToRealVector(), a value that is not purely real counts as absent and raises
        // no error.
        if (std::get<complex_type>(v.value).imag() != 0.0)
            return false;
        out = std::get<complex_type>(v.value).real();
        return true;
    default:
        return false;
    }
}
