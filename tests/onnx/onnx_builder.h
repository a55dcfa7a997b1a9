/*
 * Encodes ONNX models straight into protocol-buffer bytes, with no schema or library behind it.
 * Messages are built from the inside out, since a nested message is written after its length and
 * so must be complete first. Graph collects nodes, tensors, inputs and outputs in the order of the
 * calls, and model() wraps them with the versions and the metadata. Nothing is checked on the way:
 * mismatched names, shapes or unknown operators are written as given, which lets tests make models
 * that fail to load or run.
 */
#pragma once
// Writes small ONNX model files (protocol-buffer bytes) for the tests, so that
// models of any tensor names, shapes and operators can be made on the fly.

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace onnxtest {

// Minimal protocol-buffer writer.
class Proto {
public:
    // A negative number cast to uint64_t takes the full ten bytes, which is how the format stores
    // a negative int64.
    Proto& varint(int field, uint64_t v)
    {
        key(field, 0);
        raw(v);
        return *this;
    }
    Proto& bytes(int field, const std::string& s)
    {
        key(field, 2);
        raw(s.size());
        out += s;
        return *this;
    }
    Proto& message(int field, const Proto& m) { return bytes(field, m.out); }
    // The floats go out as one length-prefixed block in the host's byte order, which is the order
    // of the format on little-endian machines. The copy is skipped for an empty list because
    // data() may then be null.
    Proto& packedFloats(int field, const std::vector<float>& values)
    {
        std::string data(values.size() * 4, '\0');
        if (!values.empty())
            std::memcpy(data.data(), values.data(), data.size());
        return bytes(field, data);
    }
    Proto& float32(int field, float f)
    {
        key(field, 5);
        char b[4];
        std::memcpy(b, &f, 4);
        out.append(b, 4);
        return *this;
    }
    // Writes a number without a key, for the inside of a packed list whose key and length the
    // caller adds through bytes().
    Proto& rawVarint(uint64_t v)
    {
        raw(v);
        return *this;
    }
    const std::string& str() const { return out; }

private:
    // The low three bits hold the wire type: 0 for a varint, 2 for length-prefixed bytes, 5 for
    // four raw bytes. Field 20 as a varint gives 160, which itself takes two bytes.
    void key(int field, int wire) { raw((static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(wire)); }
    // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02. Zero still writes one byte.
    void raw(uint64_t v)
    {
        while (v >= 0x80) {
            out.push_back(static_cast<char>((v & 0x7f) | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<char>(v));
    }
    std::string out;
};

// Dimension: >= 0 a fixed size, < 0 an open one (named by `dim_param`).
inline Proto tensorValueInfo(const std::string& name, const std::vector<int64_t>& dims, int elemType = 1)
{
    Proto shape;
    // Counts open dimensions and not positions, and starts again for each tensor. An input {-1, 3}
    // and an output {-1, 3} thus both name their first dimension "n0", which declares the two
    // sizes equal.
    int open = 0;
    for (int64_t d : dims) {
        Proto dim;
        if (d >= 0)
            dim.varint(1, static_cast<uint64_t>(d));
        else
            dim.bytes(2, "n" + std::to_string(open++));
        shape.message(1, dim);
    }
    Proto tensorType;
    tensorType.varint(1, static_cast<uint64_t>(elemType)).message(2, shape);
    Proto type;
    type.message(1, tensorType);
    Proto info;
    info.bytes(1, name).message(2, type);
    return info;
}

inline Proto tensorHeader(const std::string& name, const std::vector<int64_t>& dims, int elemType)
{
    Proto t;
    for (int64_t d : dims)
        t.varint(1, static_cast<uint64_t>(d));
    t.varint(2, static_cast<uint64_t>(elemType));
    t.bytes(8, name);
    return t;
}

inline Proto floatTensor(const std::string& name, const std::vector<int64_t>& dims, const std::vector<float>& values)
{
    return tensorHeader(name, dims, 1).packedFloats(4, values);
}

// The product of `dims` must equal the number of values, here as in floatTensor; neither function
// compares them.
inline Proto int64Tensor(const std::string& name, const std::vector<int64_t>& dims, const std::vector<int64_t>& values)
{
    Proto packed;
    for (int64_t v : values)
        packed.rawVarint(static_cast<uint64_t>(v));
    return tensorHeader(name, dims, 7).bytes(7, packed.str());
}

// `kind` decides which one of `i`, `f` and `ints` node() writes; the other two are ignored.
struct Attribute {
    std::string name;
    enum Kind { Int, Float, Ints } kind = Int;
    int64_t i = 0;
    float f = 0;
    std::vector<int64_t> ints;
};

inline Attribute intAttr(const std::string& name, int64_t v) { return {name, Attribute::Int, v, 0, {}}; }
inline Attribute floatAttr(const std::string& name, float v) { return {name, Attribute::Float, 0, v, {}}; }
inline Attribute intsAttr(const std::string& name, std::vector<int64_t> v)
{
    return {name, Attribute::Ints, 0, 0, std::move(v)};
}

// A graph under construction; model() gives the finished file bytes.
class Graph {
public:
    Graph& input(const std::string& name, const std::vector<int64_t>& dims, int elemType = 1)
    {
        graph.message(11, tensorValueInfo(name, dims, elemType));
        return *this;
    }
    Graph& output(const std::string& name, const std::vector<int64_t>& dims, int elemType = 1)
    {
        graph.message(12, tensorValueInfo(name, dims, elemType));
        return *this;
    }
    Graph& initializer(const std::string& name, const std::vector<int64_t>& dims, const std::vector<float>& v)
    {
        graph.message(5, floatTensor(name, dims, v));
        return *this;
    }
    Graph& int64Initializer(const std::string& name, const std::vector<int64_t>& v)
    {
        graph.message(5, int64Tensor(name, {static_cast<int64_t>(v.size())}, v));
        return *this;
    }
    // Inputs are matched to the operator by position. ONNX wants nodes sorted, so add a node after
    // those that produce its inputs.
    Graph& node(const std::string& op, const std::vector<std::string>& inputs,
                const std::vector<std::string>& outputs, const std::vector<Attribute>& attributes = {})
    {
        Proto n;
        for (const std::string& i : inputs)
            n.bytes(1, i);
        for (const std::string& o : outputs)
            n.bytes(2, o);
        // The running count keeps node names distinct within a graph: "Mul0", then "Add1".
        n.bytes(3, op + std::to_string(nodeCount++));
        n.bytes(4, op);
        for (const Attribute& a : attributes) {
            Proto attr;
            attr.bytes(1, a.name);
            if (a.kind == Attribute::Int)
                attr.varint(3, static_cast<uint64_t>(a.i)).varint(20, 2);
            else if (a.kind == Attribute::Float)
                attr.float32(2, a.f).varint(20, 1);
            else {
                for (int64_t v : a.ints)
                    attr.varint(8, static_cast<uint64_t>(v));
                attr.varint(20, 7);
            }
            n.message(5, attr);
        }
        graph.message(1, n);
        return *this;
    }
    Graph& metadata(const std::string& key, const std::string& value)
    {
        // Kept apart from `graph` because metadata belongs to the enclosing model message, which
        // exists only in model().
        Proto entry;
        entry.bytes(1, key).bytes(2, value);
        props.push_back(entry);
        return *this;
    }
    QByteArray model(int opset = 17) const
    {
        // The graph name is added to a copy, so model() can be called again without writing the
        // name twice.
        Proto g = graph;
        g.bytes(2, "test_graph");
        Proto opsetId;
        // The empty domain means the standard ONNX operators; `opset` picks their version and so
        // which inputs and attributes they take.
        opsetId.bytes(1, "").varint(2, static_cast<uint64_t>(opset));
        Proto m;
        m.varint(1, 8).bytes(2, "quovera-tests").message(7, g).message(8, opsetId);
        for (const Proto& p : props)
            m.message(14, p);
        return QByteArray(m.str().data(), static_cast<qsizetype>(m.str().size()));
    }

private:
    Proto graph;
    std::vector<Proto> props;
    int nodeCount = 0;
};

} // namespace onnxtest
