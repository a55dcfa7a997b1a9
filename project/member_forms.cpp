// XML forms of the survey document, grid, trace-set records, refraction record
// and borehole register.
#include "member_forms.h"

#include "borehole_register.h"
#include "document_fields.h"
#include "grid.h"
#include "number_text.h"
#include "refraction_data.h"
#include "tomodocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace projectxml {

namespace {

// Writes x and z straight into whichever element is open, so the caller has to open one first: a
// record such as shotPos2d, or one item of a sequence.
void savePoint(Out& out, const Point2D& p)
{
    out.real("x", p.x);
    out.real("z", p.z);
}

// Counterpart of savePoint. There is no guard here, so a key that cannot be read ends the read of
// the enclosing value, unless a guard further out takes the error.
void loadPoint(In& in, Point2D& p)
{
    p.x = in.real("x");
    p.z = in.real("z");
}

// Reads a tolerant key: on failure the error stream gets the error's text and
// the message (when given) and `fallback` runs.
template <class Read, class Fallback>
void tolerant(Read&& read, Fallback&& fallback, const char* message)
{
    // The guard hands back the error's text instead of letting the exception through. The fallback
    // runs after the failed read and so has the last word on the value; without a message the
    // failure stays silent.
    std::string error;
    if (!In::guarded(read, &error)) {
        if (message)
            std::cerr << error << message << std::endl;
        fallback();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Document: the forms of the field types; which fields, in which order and
// with which defaults is the document's field description.

namespace {

// The put overloads are chosen by the type of the document member that saveDocument passes in. A
// field of a new type needs a put and a get here, with the same keys in both, before its entry in
// the field description compiles.
void put(Out& out, const char* key, bool v) { out.boolean(key, v); }
void put(Out& out, const char* key, int v) { out.integer(key, v); }
void put(Out& out, const char* key, double v) { out.real(key, v); }
void put(Out& out, const char* key, const std::string& v) { out.text(key, v); }
void put(Out& out, const char* key, const std::vector<double>& v) { out.reals(key, v); }

// Two levels share one key: the sequence has an item per spread, and the points of a spread are
// the elements of that item, with no key of their own in between. The matching get has to nest in
// the same way.
void put(Out& out, const char* key, const std::vector<std::vector<Point2D>>& spreads)
{
    out.sequence(key, spreads, [&](const std::vector<Point2D>& spread) {
        out.elements(spread, [&](const Point2D& p) { savePoint(out, p); });
    });
}

// The keys of one shot, in the order in which the matching get asks for them. They are part of the
// file format, so renaming a struct member must leave the quoted text as it is.
void put(Out& out, const char* key, const std::vector<TravelTime>& shots)
{
    out.sequence(key, shots, [&](const TravelTime& tt) {
        out.uint32("indexStesa", tt.indexStesa);
        out.record("shotPos2d", [&] { savePoint(out, tt.shotPos2d); });
        out.reals("ttMisurati", tt.ttMisurati);
        out.reals("ttCalcolati", tt.ttCalcolati);
        out.uint32("traceSetID", tt.traceSetID);
    });
}

// All eight keys are written for each record, while the reader accepts a record without
// sampling_window or freqs.
void put(Out& out, const char* key, const std::vector<signal_decay>& records)
{
    out.sequence(key, records, [&](const signal_decay& d) {
        out.uint32("indexStesa", d.indexStesa);
        out.record("shotPos2d", [&] { savePoint(out, d.shotPos2d); });
        out.reals("measured_amplitude", d.measured_amplitude);
        out.reals("computed_attenuation", d.computed_attenuation);
        out.uint32("traceSetID", d.traceSetID);
        out.reals("attenuation", d.attenuation);
        out.reals("sampling_window", d.sampling_window);
        out.reals("freqs", d.freqs);
    });
}

void put(Out& out, const char* key, const geographicsCoord& c)
{
    out.record(key, [&] {
        out.real("mEastFstGeoph", c.mEastFstGeoph);
        out.real("mEastLstGeoph", c.mEastLstGeoph);
        out.real("mNorthFstGeoph", c.mNorthFstGeoph);
        out.real("mNorthLstGeoph", c.mNorthLstGeoph);
        out.uint32("CRS", c.CRS);
    });
}

// The velocity ranges are a list nested in the record, and its length is not tied to numLayers
// here: each is written and read back on its own.
void put(Out& out, const char* key, const GrmSegmentationParameters& s)
{
    out.record(key, [&] {
        out.integer("numLayers", s.numLayers);
        out.integer("minPointsPerLayer", s.minPointsPerLayer);
        out.sequence("velocityRanges", s.velocityRanges, [&](const VelocityRange& r) {
            out.real("minVelocity", r.minVelocity);
            out.real("maxVelocity", r.maxVelocity);
        });
    });
}

// Each reads into the value in place: what a failing record read before the
// failure stays.
void get(In& in, const char* key, bool& v) { v = in.boolean(key); }
// These overloads assign once the read has succeeded, so a scalar whose key fails keeps its
// earlier value. The vector overload hands over the vector itself to be filled.
void get(In& in, const char* key, int& v) { v = in.integer(key); }
void get(In& in, const char* key, double& v) { v = in.real(key); }
void get(In& in, const char* key, std::string& v) { v = in.text(key); }
void get(In& in, const char* key, std::vector<double>& v) { in.reals(key, v); }

void get(In& in, const char* key, std::vector<std::vector<Point2D>>& spreads)
{
    in.sequence(key, spreads, [&](std::vector<Point2D>& spread) {
        in.elements(spread, [&](Point2D& p) { loadPoint(in, p); });
    });
}

void get(In& in, const char* key, std::vector<TravelTime>& shots)
{
    in.sequence(key, shots, [&](TravelTime& tt) {
        tt.indexStesa = in.uint32("indexStesa");
        in.record("shotPos2d", [&] { loadPoint(in, tt.shotPos2d); });
        in.reals("ttMisurati", tt.ttMisurati);
        in.reals("ttCalcolati", tt.ttCalcolati);
        tt.traceSetID = in.uint32("traceSetID");
    });
}

// Six keys of a record are required and the last two are not. The order matters for the fallback
// of freqs, which takes its length from the measured_amplitude read earlier in the same item.
void get(In& in, const char* key, std::vector<signal_decay>& records)
{
    in.sequence(key, records, [&](signal_decay& d) {
        d.indexStesa = in.uint32("indexStesa");
        in.record("shotPos2d", [&] { loadPoint(in, d.shotPos2d); });
        in.reals("measured_amplitude", d.measured_amplitude);
        in.reals("computed_attenuation", d.computed_attenuation);
        d.traceSetID = in.uint32("traceSetID");
        in.reals("attenuation", d.attenuation);
        // The result of the guard is dropped on purpose: a record without this key is accepted and
        // goes on to freqs.
        In::guarded([&] { in.reals("sampling_window", d.sampling_window); });
        // Without frequencies each measured amplitude gets 50.0, so the two lists stay equally
        // long: 24 amplitudes give 24 entries of 50.0.
        if (!In::guarded([&] { in.reals("freqs", d.freqs); }))
            d.freqs.assign(d.measured_amplitude.size(), 50.0);
    });
}

void get(In& in, const char* key, geographicsCoord& c)
{
    in.record(key, [&] {
        c.mEastFstGeoph = in.real("mEastFstGeoph");
        c.mEastLstGeoph = in.real("mEastLstGeoph");
        c.mNorthFstGeoph = in.real("mNorthFstGeoph");
        c.mNorthLstGeoph = in.real("mNorthLstGeoph");
        // The guard covers this one key, so a record without a CRS keeps the four coordinates read
        // above and gets 0, with a line on the error stream. A failure in one of the coordinates
        // still fails the whole record.
        tolerant([&] { c.CRS = in.uint32("CRS"); }, [&] { c.CRS = 0; }, " CRS not set");
    });
}

void get(In& in, const char* key, GrmSegmentationParameters& s)
{
    in.record(key, [&] {
        s.numLayers = in.integer("numLayers");
        s.minPointsPerLayer = in.integer("minPointsPerLayer");
        in.sequence("velocityRanges", s.velocityRanges, [&](VelocityRange& r) {
            r.minVelocity = in.real("minVelocity");
            r.maxVelocity = in.real("maxVelocity");
        });
    });
}

} // namespace

// Walks the field description in its own order and lets the member's type pick the put overload. A
// field whose written flag is off is left out here, yet loadDocument still looks for its key, so a
// file that has it can be read.
void saveDocument(Out& out, const TomoDocument& doc)
{
    documentfields::forEachDocumentField([&](const auto& f) {
        if (f.written)
            put(out, f.key, doc.*f.member);
    });
}

// Goes through the same description as saveDocument. An error in a mandatory field leaves this
// function and ends the load, with the fields before it already stored in doc. An error in another
// field is replaced by that field's default and the walk goes on.
void loadDocument(In& in, TomoDocument& doc)
{
    documentfields::forEachDocumentField([&](const auto& f) {
        // A reference to the member itself, so get fills the document in place. After a failed
        // read it may hold part of a value, which is why the branch below puts a default over it.
        auto& value = doc.*f.member;
        if (f.mandatory) {
            get(in, f.key, value);
        } else {
            std::string error;
            // The error text is kept because it is used twice: in front of the field's message on
            // the error stream, and as an argument of whenMissing.
            if (!In::guarded([&] { get(in, f.key, value); }, &error)) {
                if (f.message)
                    std::cerr << error << f.message << std::endl;
                // whenMissing takes precedence over the fixed default. It receives the whole
                // document, so it can work out a value from fields that come earlier in the
                // description; moving a field in the description can therefore change what it
                // sees.
                if (f.whenMissing)
                    f.whenMissing(doc, error);
                else
                    value = f.missing;
                // Leaves the lambda for this field alone, and the loop continues with the next
                // one. It also skips afterRead, which runs for a value that came from the file and
                // not for a default.
                return;
            }
        }
        if (f.afterRead)
            f.afterRead(doc);
    });
}

// ---------------------------------------------------------------------------
// Grid

GridRecord gridRecordOf(const Grid* grid)
{
    // For a null or invalid grid the record is returned with its default values, so the caller can
    // save it without a separate case.
    GridRecord r;
    if (!grid || !grid->isValid())
        return r;
    r.righe = grid->righe;
    r.col = grid->col;
    r.nV = grid->nV;
    r.aLato = grid->aLato;
    r.has_ai_filtered = grid->has_ai_filtered;
    // The record carries slowness, and saveGrid stores this list under the key "velocities". Code
    // that reads the key from the file has to treat the numbers as slowness.
    r.slowness = grid->getSlowness();
    r.to_be_draw = grid->getDrawMask();
    r.coef_attenuation = grid->getAttenuationCoefficients();
    r.ai_filtered_values = grid->getAiFilteredValues();
    r.ai_diff_values = grid->getAiDiffValues();
    return r;
}

// Writes the sizes before the lists, since loadGrid checks the sizes before it reads any list. The
// key "velocities" holds slowness values and has to keep its name for files to stay readable.
void saveGrid(Out& out, const GridRecord& g)
{
    out.uint32("righe", g.righe);
    out.uint32("col", g.col);
    out.uint32("nV", g.nV);
    out.real("aLato", g.aLato);
    out.reals("velocities", g.slowness);
    out.booleans("to_be_draw", g.to_be_draw);
    out.reals("coef_attenuation", g.coef_attenuation);
    out.boolean("has_ai_filtered", g.has_ai_filtered);
    out.reals("ai_filtered_values", g.ai_filtered_values);
    out.reals("ai_diff_values", g.ai_diff_values);
}

// Reads the sizes, refuses implausible ones, then reads the lists, fills in the optional ones and
// brings all five to the cell count. A failure throws and leaves g partly filled, so the caller
// must not use it then.
void loadGrid(In& in, GridRecord& g)
{
    g.righe = in.uint32("righe");
    g.col = in.uint32("col");
    g.nV = in.uint32("nV");
    g.aLato = in.real("aLato");
    // Dividing the limit avoids a product that could overflow. With 20000 rows the limit is
    // 100000000 / 20000 = 5000 columns: 5000 pass and 5001 are refused. The righe > 0 test comes
    // first and keeps the division from having a zero divisor.
    if (g.righe < 0 || g.col < 0 || (g.righe > 0 && g.col > 100000000 / g.righe))
        throw std::out_of_range("grid.xml: implausible grid of " + std::to_string(g.righe) + " x "
                                + std::to_string(g.col) + " cells");
    // The 2 to 64 range applies when there are cells. An empty grid may carry any nV, so the
    // default record that gridRecordOf gives for an invalid grid is not refused on this account.
    if (g.cellCount() > 0 && (g.nV < 2 || g.nV > 64))
        throw std::out_of_range("grid.xml: implausible number of nodes per cell side " + std::to_string(g.nV));
    in.reals("velocities", g.slowness);
    in.booleans("to_be_draw", g.to_be_draw);
    // The fallback is one 0.01 for each slowness value, which is why the slowness list has to be
    // read first.
    if (!In::guarded([&] { in.reals("coef_attenuation", g.coef_attenuation); }))
        g.coef_attenuation.assign(g.slowness.size(), 0.01);
    // The flag and its two lists are read as one group. If any of the three fails, all are reset
    // below, so the flag cannot stay true beside lists that were not read.
    const bool aiRead = In::guarded([&] {
        g.has_ai_filtered = in.boolean("has_ai_filtered");
        in.reals("ai_filtered_values", g.ai_filtered_values);
        in.reals("ai_diff_values", g.ai_diff_values);
    });
    if (!aiRead) {
        g.has_ai_filtered = false;
        g.ai_filtered_values.assign(g.slowness.size(), 0.0);
        g.ai_diff_values.assign(g.slowness.size(), 0.0);
    }
    const std::size_t cells = g.cellCount();
    // This test comes after the fallbacks. Those have the length of the slowness list, so a short
    // slowness list is caught here as well. Once it has passed, the resizes below can only
    // shorten, and the five lists end up with exactly one entry per cell.
    if (g.slowness.size() < cells || g.to_be_draw.size() < cells || g.coef_attenuation.size() < cells
        || g.ai_filtered_values.size() < cells || g.ai_diff_values.size() < cells)
        throw std::out_of_range("grid.xml: a per-cell list is shorter than the " + std::to_string(cells) + " cells");
    // Entries beyond the cell count are not used.
    g.slowness.resize(cells);
    g.to_be_draw.resize(cells);
    g.coef_attenuation.resize(cells);
    g.ai_filtered_values.resize(cells);
    g.ai_diff_values.resize(cells);
}

// ---------------------------------------------------------------------------
// Traces

void saveTraces(Out& out, const TracesMetadata& m, const std::vector<TraceSet>& sets)
{
    out.texts("filenames", m.filenames);
    out.texts("filenames_DX", m.filenames_DX);
    out.texts("filenames_SX", m.filenames_SX);
    out.integer("wave_type", m.wave_type);
    out.reals("shot_pos", m.shot_pos);
    out.integers("trigger_channel_indices", m.trigger_channel_indices);
    // Each set becomes two siblings under the root, traceSet and then trigger_channel_index, and
    // these names repeat for each set. Nothing but the order ties a trigger channel to its traces,
    // or a set to its file name.
    for (const TraceSet& set : sets) {
        // Samples are written as text with 17 digits, enough for a double to read back as the same
        // value, and a not-a-number sample keeps a text of its own.
        out.sequence("traceSet", set.traces, [&](const Trace& t) {
            out.sequence("filtered", t.filtered.toVector(),
                         [&](double v) { out.value(numtext::toStringKeepingNan(v, 17)); });
        });
        out.integer("trigger_channel_index", set.trigger_channel_index);
    }
}

// Writes the keys that saveTraces writes, but builds the trace part by hand, so that memory does
// not grow with the number of samples. TraceSetScanner expects these exact tags and attributes; a
// change here without one there sends each such file down the slower whole-document read.
void writeTracesDocument(std::ostream& stream, const TracesMetadata& m, const std::vector<TraceSet>& sets)
{
    // The metadata through the archive, whose closing root tag is cut off.
    std::ostringstream head;
    {
        // The archive writes its closing root tag when it is destroyed, so the text is complete
        // only after this block ends. Taking head.str() inside the block would miss the tag
        // searched for below.
        cereal::XMLOutputArchive ar(head, xmlio::archiveOptions());
        Out out(ar);
        out.texts("filenames", m.filenames);
        out.texts("filenames_DX", m.filenames_DX);
        out.texts("filenames_SX", m.filenames_SX);
        out.integer("wave_type", m.wave_type);
        out.reals("shot_pos", m.shot_pos);
        out.integers("trigger_channel_indices", m.trigger_channel_indices);
    }
    std::string text = head.str();
    // The search runs from the end because the root's closing tag is the last one. From there on
    // the text is set aside as the tail, and the trace sets go in between.
    const std::size_t close = text.rfind("</cereal>");
    if (close == std::string::npos)
        throw std::runtime_error("traces.xml: unexpected archive text");
    const std::string tail = text.substr(close);
    text.resize(close);

    // Text is collected up to 1 << 20 = 1048576 bytes and then written out. The check runs after
    // each sample, so the buffer passes the limit by little more than one line, however long a
    // trace is.
    constexpr std::size_t flushAt = 1 << 20;
    auto flush = [&] {
        stream.write(text.data(), std::streamsize(text.size()));
        text.clear();
    };
    // The longest text at 17 digits is 24 characters: a sign, 17 digits, a point and an exponent
    // such as e-308. The 32 bytes hold it, so the result of to_chars is used without an error
    // check.
    char number[32];
    for (const TraceSet& set : sets) {
        if (set.traces.empty()) {
            // An empty set still gets its element, in the short form that the scanner tests for
            // first. Leaving it out would shift the later sets to the wrong file names.
            text += "\t<traceSet size=\"dynamic\"/>\n";
        } else {
            text += "\t<traceSet size=\"dynamic\">\n";
            for (std::size_t t = 0; t < set.traces.size(); ++t) {
                // Items are numbered from 0 within their parent, so the third trace is value2. The
                // same number goes into the closing tag further down.
                const std::string index = std::to_string(t);
                text += "\t\t<value" + index + ">\n";
                const TraceSamples& filtered = set.traces[t].filtered;
                if (filtered.empty()) {
                    text += "\t\t\t<filtered size=\"dynamic\"/>\n";
                } else {
                    text += "\t\t\t<filtered size=\"dynamic\">\n";
                    for (std::size_t i = 0; i < filtered.size(); ++i) {
                        const std::string k = std::to_string(i);
                        const double v = filtered[i];
                        text += "\t\t\t\t<value";
                        text += k;
                        text += '>';
                        if (std::isnan(v))
                            text += numtext::toStringKeepingNan(v, 17);
                        else
                            text.append(number, std::to_chars(number, number + sizeof number, v,
                                                              std::chars_format::general, 17).ptr);
                        text += "</value";
                        text += k;
                        text += ">\n";
                        // The flush can fall in the middle of a trace or a set. That is harmless
                        // because the text is only ever appended to, and nothing looks back at
                        // what was written.
                        if (text.size() > flushAt)
                            flush();
                    }
                    text += "\t\t\t</filtered>\n";
                }
                text += "\t\t</value" + index + ">\n";
            }
            text += "\t</traceSet>\n";
        }
        text += "\t<trigger_channel_index>" + std::to_string(set.trigger_channel_index) + "</trigger_channel_index>\n";
        if (text.size() > flushAt)
            flush();
    }
    // The root's closing tag from the archive ends the document, and the last flush writes
    // whatever is still below the limit.
    text += tail;
    flush();
}

namespace {

// The six metadata keys: filenames mandatory, the others tolerant as a group.
void loadTracesMetadata(In& in, TracesMetadata& m)
{
    // Outside any guard: without the file names the number of trace sets is unknown, so the error
    // goes to the caller. scanTraces turns it into a whole-document read, and loadTraces passes it
    // on.
    in.texts("filenames", m.filenames);
    // The guard inside the group keeps a lone failure of trigger_channel_indices from failing the
    // group: each file name then gets -1 and the wave type and shot positions just read are kept.
    const bool group = In::guarded([&] {
        in.texts("filenames_DX", m.filenames_DX);
        in.texts("filenames_SX", m.filenames_SX);
        m.wave_type = in.integer("wave_type");
        in.reals("shot_pos", m.shot_pos);
        if (!In::guarded([&] { in.integers("trigger_channel_indices", m.trigger_channel_indices); }))
            m.trigger_channel_indices.assign(m.filenames.size(), -1);
    });
    // A failure in one of the first four keys of the group ends up here, and the two values below
    // replace whatever was read. With 12 file names the index list becomes 12 entries of -1.
    if (!group) {
        std::cerr << "[No DX and SX filenames.] This is a project saved before version 2019.1" << std::endl;
        m.wave_type = 3;
        m.trigger_channel_indices.assign(m.filenames.size(), -1);
    }
}

} // namespace

// Reads the whole document through the archive. The file names decide how many sets are asked for,
// and each request for "traceSet" takes the next one in the document. scanTraces must give the
// same result, so a change to the fallbacks here belongs there too.
void loadTraces(In& in, TracesMetadata& m, std::vector<TraceSetRecord>& sets)
{
    loadTracesMetadata(in, m);
    sets.clear();
    sets.resize(m.filenames.size());
    for (TraceSetRecord& set : sets) {
        // The guard is around one set, so a set that cannot be read gets trigger channel -1 and
        // the loop goes on with the next file name. Its trigger_channel_index is not asked for in
        // that case.
        if (!In::guarded([&] {
                in.sequence("traceSet", set.filtered, [&](TraceSamples& filtered) {
                    std::vector<double> values;
                    in.sequence("filtered", values, [&](double& v) {
                        // The sample is taken as text and parsed by numtext so that a not-a-number
                        // entry survives. Text that is no number throws, and the guard around the
                        // set catches it.
                        const std::string text = in.value();
                        const auto parsed = numtext::toDoubleKeepingNan(text);
                        if (!parsed)
                            throw std::invalid_argument("stod: not a number in filtered: '" + text.substr(0, 40) + "'");
                        v = *parsed;
                    });
                    // The doubles are collected first and then handed over as a whole, since the
                    // storage of a TraceSamples is settled from the complete trace.
                    filtered = TraceSamples(std::move(values));
                });
            })) {
            std::cerr << "[No filtered traces] This is a project saved before version 2019.1" << std::endl;
            set.trigger_channel_index = -1;
            continue;
        }
        // A trigger channel that cannot be read costs only itself: the traces read just before are
        // kept and the channel becomes -1.
        if (!In::guarded([&] { set.trigger_channel_index = in.integer("trigger_channel_index"); }))
            set.trigger_channel_index = -1;
    }
}

namespace {

// The text of a traces.xml taken through a window that is filled from the
// stream as the scan moves on: the scan never holds the whole text.
class TextWindow {
public:
    explicit TextWindow(std::istream& in) : in(in) {}

    // Bytes from the position on, at least n unless the text ends first.
    std::size_t have(std::size_t n)
    {
        // The quick way out when enough is buffered. When it is not, the code below erases and
        // resizes the buffer, so a pointer from at(), or a view built on one, is valid only until
        // the next call of have().
        if (buf.size() - pos >= n || ended)
            return buf.size() - pos;
        buf.erase(0, pos);
        pos = 0;
        while (buf.size() < n && !ended) {
            const std::size_t old = buf.size();
            // Reads at least one chunk even for a small request, so asking for 9 bytes with 4 left
            // fetches a megabyte and the next calls are served from memory.
            const std::size_t want = std::max(chunk, n - old);
            buf.resize(old + want);
            in.read(buf.data() + old, std::streamsize(want));
            const std::size_t got = std::size_t(std::max<std::streamsize>(in.gcount(), 0));
            buf.resize(old + got);
            // A short read means the stream has ended or failed. Both count as the end of the
            // text, and have() then returns fewer bytes than were asked for, which each caller has
            // to test.
            ended = got < want;
        }
        return buf.size() - pos;
    }
    const char* at() const { return buf.data() + pos; }
    // Moves on without touching the buffer, so views stay valid across this call. n must not
    // exceed what have() last reported.
    void advance(std::size_t n)
    {
        pos += n;
        passed += n;
    }
    // Bytes of the text moved past so far.
    std::size_t consumed() const { return passed; }

    // Appends to `out` the text up to the first occurrence of `tag`, and
    // stops there; false when the text ends first or `out` passes `cap` bytes.
    bool takeUntil(std::string_view tag, std::size_t cap, std::string& out)
    {
        while (true) {
            const std::size_t avail = have(tag.size());
            if (avail < tag.size())
                return false;
            // The window holds all that is buffered, often much more than the tag's length, so one
            // search covers up to a chunk or so.
            const std::string_view w(at(), avail);
            const std::size_t found = w.find(tag);
            if (found != std::string_view::npos) {
                out.append(at(), found);
                advance(found);
                return out.size() <= cap;
            }
            // The last tag.size() - 1 bytes stay behind because a tag may be split between two
            // reads. For the 9 bytes of "<traceSet" 8 are kept, and since at least 9 are available
            // here, each round moves on by one byte or more.
            const std::size_t take = avail - (tag.size() - 1);
            out.append(at(), take);
            advance(take);
            // The cap is tested after appending, so on failure out can be longer than cap by what
            // the window held. It bounds how much is collected, not the exact length.
            if (out.size() > cap)
                return false;
        }
    }

private:
    static constexpr std::size_t chunk = std::size_t(1) << 20;
    std::istream& in;
    std::string buf;
    std::size_t pos = 0;
    std::size_t passed = 0;
    bool ended = false;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A strict scanner of the trace-set part of traces.xml: false for anything it
// does not expect (the caller then reads the document through the archive).
class TraceSetScanner {
public:
    explicit TraceSetScanner(TextWindow& window) : w(window) {}

    // Takes pairs of trace set and trigger channel until the root's closing tag. The tag itself is
    // left in the window, and scanTraces steps over it. On failure out holds the sets scanned so
    // far, so callers pass a list they can throw away.
    bool scan(std::vector<TraceSetRecord>& out)
    {
        while (true) {
            skipBlanks();
            if (w.have(9) >= 9 && std::memcmp(w.at(), "</cereal>", 9) == 0)
                return true;
            TraceSetRecord record;
            if (!traceSet(record.filtered) || !trigger(record.trigger_channel_index))
                return false;
            out.push_back(std::move(record));
        }
    }

private:
    // Longest text of one number (or trigger channel) the scan takes.
    static constexpr std::size_t longestField = 128;

    void skipBlanks()
    {
        while (w.have(1) && isBlank(*w.at()))
            w.advance(1);
    }
    // Skips blanks, then consumes the text if it is next. On a mismatch nothing but blanks is
    // consumed, which lets the callers try one alternative after another at the same place.
    bool literal(std::string_view text)
    {
        skipBlanks();
        if (w.have(text.size()) < text.size() || std::memcmp(w.at(), text.data(), text.size()) != 0)
            return false;
        w.advance(text.size());
        return true;
    }
    // `open` ("<value" or "</value") followed by decimal digits and '>'.
    bool item(std::string_view open, bool digitsRequired)
    {
        // Asks for 24 bytes beyond the tag name, room for the index and the '>'. Near the end of
        // the text there may be fewer, so each access below is checked against avail.
        const std::size_t avail = w.have(open.size() + 24);
        if (avail < open.size() || std::memcmp(w.at(), open.data(), open.size()) != 0)
            return false;
        const char* p = w.at();
        std::size_t j = open.size();
        while (j < avail && p[j] >= '0' && p[j] <= '9')
            ++j;
        // Refuses a tag that runs into the end of the text, one with anything but digits before
        // '>', and an opening tag without an index. A closing tag may do without one, so both
        // </value7> and </value> pass.
        if (j >= avail || p[j] != '>' || (digitsRequired && j == open.size()))
            return false;
        w.advance(j + 1);
        return true;
    }
    bool itemOpen()
    {
        skipBlanks();
        return item("<value", true);
    }
    // Does not skip blanks, unlike itemOpen. After a number the closing tag is already next,
    // because field() ends at the '<'; after a trace the caller skips the line break itself.
    bool itemClose() { return item("</value", false); }
    // The text up to the next '<', within longestField bytes.
    bool field(std::string_view& text)
    {
        // The '<' has to be among the first 128 bytes, so a field has at most 127 characters. The
        // position does not move: the caller parses the view and then advances by its length, with
        // no have() in between.
        const std::size_t avail = w.have(longestField);
        const char* p = w.at();
        const void* lt = std::memchr(p, '<', std::min(avail, longestField));
        if (!lt)
            return false;
        text = std::string_view(p, std::size_t(static_cast<const char*>(lt) - p));
        return true;
    }
    bool number(double& v)
    {
        skipBlanks();
        std::string_view text;
        if (!field(text))
            return false;
        // The same parser as in loadTraces, so a sample gives the same value on both paths. Text
        // it refuses ends the scan, and the archive then decides about the file.
        const auto parsed = numtext::toDoubleKeepingNan(text);
        if (!parsed)
            return false;
        v = *parsed;
        w.advance(text.size());
        return true;
    }
    bool traceSet(std::vector<TraceSamples>& traces)
    {
        // The short form stands for a set without traces. The list is left empty and the scan goes
        // on to the trigger channel.
        if (literal("<traceSet size=\"dynamic\"/>"))
            return true;
        if (!literal("<traceSet size=\"dynamic\">"))
            return false;
        // The closing tag is tried first in each round, so a set with opening and closing tags but
        // no items is accepted as well. The same pattern reads the samples below.
        while (!literal("</traceSet>")) {
            if (!itemOpen())
                return false;
            if (!literal("<filtered size=\"dynamic\"/>")) {
                if (!literal("<filtered size=\"dynamic\">"))
                    return false;
                // Cleared rather than created anew for each trace, so the memory of the longest
                // trace so far is used again. It holds doubles until the trace is complete.
                values.clear();
                while (!literal("</filtered>")) {
                    double v = 0.0;
                    if (!itemOpen() || !number(v) || !itemClose())
                        return false;
                    values.push_back(v);
                }
                // Held at its own size, as floats where they fit.
                traces.emplace_back(values);
            } else {
                traces.emplace_back();
            }
            // The writer puts a line break and tabs before a trace's closing tag, and itemClose
            // does not skip them.
            skipBlanks();
            if (!itemClose())
                return false;
        }
        return true;
    }
    bool trigger(int& channel)
    {
        if (!literal("<trigger_channel_index>"))
            return false;
        std::string_view text;
        if (!field(text))
            return false;
        const auto v = numtext::toInt(text);
        if (!v)
            return false;
        channel = *v;
        w.advance(text.size());
        return literal("</trigger_channel_index>");
    }

    // Shared with scanTraces, which goes on from the position where the scan stopped.
    TextWindow& w;
    // Kept between traces for its memory; its content has meaning only inside traceSet().
    std::vector<double> values; // of the trace being read
};

// True when the root element is still open, and nothing else is, where the
// metadata part of a traces.xml ends: the element put after it in place of
// the trace sets is the root's last child.
bool rootOpenAtCut(const xmlio::Document& doc)
{
    // The walk ends at the last child of the root. If another element were still open at the cut,
    // the added traceSet would be inside that element, and the last child would carry that
    // element's name. A root without children leaves last at none and gives false.
    xmlio::Document::Index last = xmlio::Document::none;
    for (auto c = doc.firstChild(doc.root()); c != xmlio::Document::none; c = doc.nextSibling(c))
        last = c;
    return last != xmlio::Document::none && doc.name(last) == "traceSet";
}

// Reads a traces.xml laid out as this program writes it from `in`: the
// metadata (no longer than maxHeadBytes) through the archive, the trace sets
// by the scan. It gives what the whole document read through the archive
// gives: the metadata must leave the root element open, nothing but blanks
// may follow the root, and trace sets missing for the last file names are
// looked up again from the first, as the archive does (so many that their
// copies would outgrow the file are refused: std::runtime_error). False, with
// meta and sets untouched, for any other text (the caller reads it whole).
bool scanTraces(std::istream& in, std::size_t maxHeadBytes, TracesMetadata& meta, std::vector<TraceSetRecord>& sets)
{
    TextWindow window(in);
    std::string head;
    // A comment in the metadata could itself contain "<traceSet" and put the cut in the wrong
    // place, so a head with a comment goes to the whole read.
    if (!window.takeUntil("<traceSet", maxHeadBytes, head) || head.find("<!--") != std::string::npos)
        return false;
    // The sets are collected in a local list, and the metadata in m further down, so that each
    // return before the final hand-over leaves the caller's objects as they were.
    std::vector<TraceSetRecord> scanned;
    if (!TraceSetScanner(window).scan(scanned))
        return false;
    // The scan succeeds only in front of this tag, so it is known to be there and can be skipped
    // by its length.
    window.advance(std::strlen("</cereal>"));
    while (window.have(1) && isBlank(*window.at()))
        window.advance(1);
    if (window.have(1))
        return false; // text after the root: the whole read decides
    TracesMetadata m;
    try {
        // An empty trace set where the first one begins, which has to be the
        // root's last child.
        head += "<traceSet/>\n</cereal>\n";
        // The head takes a "<traceSet/>" and a closing root tag so that it becomes a complete
        // document of its own, small enough to be read through the archive.
        xmlio::InputFile file(std::move(head));
        if (!rootOpenAtCut(file.document()))
            return false;
        In archive(file.reader());
        // The metadata through the archive (its tolerance and messages);
        // the trace sets from the scan.
        loadTracesMetadata(archive, m);
    } catch (const std::exception&) {
        // Metadata that cannot be parsed, or that has no readable file names, lands here. The
        // caller's second read then meets the same trouble and reports it.
        return false; // read the whole document through the archive
    }
    // The archive finds no set after the last one and takes the first of the
    // document, then the ones after it, again. Those copies are bounded by
    // the text read: a few names more than sets cost a few sets, thousands of
    // names for one set are refused.
    if (!scanned.empty() && m.filenames.size() > scanned.size()) {
        // Adds up the storage of the copies before any is made. With 3 sets and 5 file names,
        // names 3 and 4 repeat sets 0 and 1, so those two are counted. This stands outside the try
        // block, so the refusal reaches the caller instead of starting a whole-document read.
        std::size_t copied = 0;
        for (std::size_t k = scanned.size(); k < m.filenames.size(); ++k)
            for (const TraceSamples& t : scanned[k % scanned.size()].filtered)
                copied += t.storageBytes();
        if (copied > window.consumed())
            throw std::runtime_error("traces.xml: " + std::to_string(m.filenames.size()) + " file names for "
                                     + std::to_string(scanned.size()) + " trace sets; repeating the sets for the "
                                     + "names without one would take " + std::to_string(copied)
                                     + " bytes, more than the file holds");
    }
    // From here on nothing is refused, and the results go to the caller. Sets beyond the number of
    // file names are dropped, as loadTraces does by not asking for them.
    meta = std::move(m);
    sets.clear();
    sets.resize(meta.filenames.size());
    for (std::size_t k = 0; k < sets.size(); ++k) {
        if (k < scanned.size()) {
            sets[k] = std::move(scanned[k]);
        } else if (!scanned.empty()) {
            // Copies from sets and not from scanned, whose entries have been moved away by now.
            // The loop runs upwards, so the first scanned.size() entries are already filled when
            // they are needed here.
            sets[k] = sets[k % scanned.size()];
        } else {
            // A document without any trace set: the same message and the same -1 as in loadTraces,
            // once for each file name.
            std::cerr << "[No filtered traces] This is a project saved before version 2019.1" << std::endl;
            sets[k].trigger_channel_index = -1;
        }
    }
    return true;
}

// Reads bytes [begin, end) of a text without copying them.
class TextBuffer : public std::streambuf {
public:
    TextBuffer(const char* begin, std::size_t size)
    {
        // setg takes a non-const pointer, hence the cast. No put area is set, so nothing is
        // written through it. The text must outlive the buffer, and the default seek fails, so
        // reading again takes a new TextBuffer.
        char* b = const_cast<char*>(begin);
        setg(b, b, b + size);
    }
};

// The way for documents the scan did not accept. It holds the whole document in memory, so callers
// compare the size with their limit first. An exception can leave meta and sets partly filled.
void readWholeDocument(std::istream& in, TracesMetadata& meta, std::vector<TraceSetRecord>& sets)
{
    xmlio::InputFile file(in);
    In archive(file.reader());
    loadTraces(archive, meta, sets);
}

// Returns the exception instead of throwing it, so that the throw stands in the caller, where it
// is visible that the path ends.
std::runtime_error tooLargeDocument(std::size_t bytes)
{
    return std::runtime_error("traces.xml: " + std::to_string(bytes)
                              + " bytes not laid out as this program writes them; too large to read as a document");
}

} // namespace

// Tries the scan first and falls back to the whole document. maxDocumentBytes has two uses: it
// limits the metadata part for the scan, and the entire text for the fallback. A text larger than
// the limit is therefore still read if the scan accepts it.
void readTracesText(const std::string& text, TracesMetadata& meta, std::vector<TraceSetRecord>& sets,
                    std::size_t maxDocumentBytes)
{
    {
        TextBuffer buffer(text.data(), text.size());
        std::istream in(&buffer);
        if (scanTraces(in, maxDocumentBytes, meta, sets))
            return;
    }
    if (text.size() > maxDocumentBytes)
        throw tooLargeDocument(text.size());
    // The scan has used up its own buffer, which cannot go back, so the second read starts from a
    // fresh one.
    TextBuffer buffer(text.data(), text.size());
    std::istream whole(&buffer);
    readWholeDocument(whole, meta, sets);
}

// The counterpart of readTracesText for a file. False means that the file could not be opened; a
// file that opens but cannot be read as a document throws.
bool readTracesFile(const std::string& path, TracesMetadata& meta, std::vector<TraceSetRecord>& sets,
                    std::size_t maxDocumentBytes)
{
    {
        std::ifstream in(path, std::ios::in | std::ios::binary);
        if (!in.is_open())
            return false;
        if (scanTraces(in, maxDocumentBytes, meta, sets))
            return true;
    }
    // The first stream has been closed with its block. Opening anew gives a stream at the start
    // with no end-of-file state left from the scan.
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 when it fails, which is refused together with sizes above the limit. The sign
    // is tested before the cast, which would turn -1 into a huge number.
    if (size < 0 || std::uint64_t(size) > maxDocumentBytes)
        throw tooLargeDocument(std::size_t(std::max<std::streamoff>(size, 0)));
    readWholeDocument(in, meta, sets);
    return true;
}

// ---------------------------------------------------------------------------
// Refraction

namespace {

// Values the GRM could not compute stay not-a-number or infinite in memory
// and are written as "nan", "inf" or "-inf", which read back as the same
// values; the plots leave a gap there. Files whose missing values were
// written as numbers (-1 depths, 0 elsewhere) read as they are.

void savePhantom(Out& out, const refractionDataStructure::phantom& p)
{
    out.sequence("pos", p.pos, [&](const Point2D& q) { savePoint(out, q); });
    out.reals("time", p.time);
    out.real("a", p.a);
    out.real("b", p.b);
    out.real("TAB", p.TAB);
}

void loadPhantom(In& in, refractionDataStructure::phantom& p)
{
    in.sequence("pos", p.pos, [&](Point2D& q) { loadPoint(in, q); });
    in.reals("time", p.time);
    p.a = in.real("a");
    p.b = in.real("b");
    p.TAB = in.real("TAB");
}

// A sequence of rows whose values are the elements of the row's item. The rows may differ in
// length, since each is written and read with its own.
void saveMatrix(Out& out, const char* name, const std::vector<std::vector<double>>& m)
{
    out.sequence(name, m, [&](const std::vector<double>& row) {
        out.elements(row, [&](double v) { out.realValue(v); });
    });
}

void loadMatrix(In& in, const char* name, std::vector<std::vector<double>>& m)
{
    in.sequence(name, m, [&](std::vector<double>& row) {
        in.elements(row, [&](double& v) { v = in.realValue(); });
    });
}

} // namespace

void saveRefraction(Out& out, const refractionDataStructure& r)
{
    out.sequence("phnt_A", r.phnt_A, [&](const refractionDataStructure::phantom& p) { savePhantom(out, p); });
    out.sequence("phnt_R", r.phnt_R, [&](const refractionDataStructure::phantom& p) { savePhantom(out, p); });
    out.record("refractData", [&] {
        out.sequence("cData", r.refractData.cData,
                     [&](const refractionDataStructure::processingData::computedData& c) {
                         out.reals("z", c.z);
                         out.reals("tG", c.tG);
                         out.reals("tV", c.tV);
                         saveMatrix(out, "tGs", c.tGs);
                         saveMatrix(out, "tVs", c.tVs);
                     });
        out.real("v1", r.refractData.v1);
        out.reals("v2", r.refractData.v2);
        out.reals("v3", r.refractData.v3);
    });
    out.sequence("ttLayer", r.ttLayer, [&](const refractionDataStructure::layerStruct& l) {
        out.uint32("shotID", l.shotID);
        // The layer numbers are written as plain integers, which is the form that in.integers
        // expects in loadRefraction.
        out.sequence("layer", l.layer, [&](std::int32_t v) { out.value(std::to_string(v)); });
        out.reals("trasla", l.trasla);
        out.boolean("enabled", l.enabled);
    });
    out.uint32("indexA", r.indexA);
    out.uint32("indexR", r.indexR);
    out.uint32("indexA_3", r.indexA_3);
    out.uint32("indexR_3", r.indexR_3);
}

// Everything up to the shot layers is required, apart from the enabled flag, and an error there
// goes to the caller. The four indices at the end each have a fallback.
void loadRefraction(In& in, refractionDataStructure& r)
{
    in.sequence("phnt_A", r.phnt_A, [&](refractionDataStructure::phantom& p) { loadPhantom(in, p); });
    in.sequence("phnt_R", r.phnt_R, [&](refractionDataStructure::phantom& p) { loadPhantom(in, p); });
    in.record("refractData", [&] {
        in.sequence("cData", r.refractData.cData, [&](refractionDataStructure::processingData::computedData& c) {
            in.reals("z", c.z);
            in.reals("tG", c.tG);
            in.reals("tV", c.tV);
            loadMatrix(in, "tGs", c.tGs);
            loadMatrix(in, "tVs", c.tVs);
        });
        r.refractData.v1 = in.real("v1");
        in.reals("v2", r.refractData.v2);
        in.reals("v3", r.refractData.v3);
    });
    in.sequence("ttLayer", r.ttLayer, [&](refractionDataStructure::layerStruct& l) {
        l.shotID = in.uint32("shotID");
        // The integers are read into a list of int and then copied, because in.integers fills that
        // type, while the layer list may have an element type of another width.
        std::vector<int> layers;
        in.integers("layer", layers);
        l.layer.assign(layers.begin(), layers.end());
        in.reals("trasla", l.trasla);
        // A shot without this key counts as enabled, so its layers stay in use.
        if (!In::guarded([&] { l.enabled = in.boolean("enabled"); }))
            l.enabled = true;
    });
    // Each index has a guard of its own, so one that cannot be read becomes -1 without affecting
    // the other three.
    if (!In::guarded([&] { r.indexA = in.uint32("indexA"); }))
        r.indexA = -1;
    if (!In::guarded([&] { r.indexR = in.uint32("indexR"); }))
        r.indexR = -1;
    if (!In::guarded([&] { r.indexA_3 = in.uint32("indexA_3"); }))
        r.indexA_3 = -1;
    if (!In::guarded([&] { r.indexR_3 = in.uint32("indexR_3"); }))
        r.indexR_3 = -1;
}

// ---------------------------------------------------------------------------
// Boreholes

void saveBoreholes(Out& out, const BoreholeSet& set)
{
    // The version comes first because loadBoreholes needs it to decide which of the later keys to
    // ask for. A new key needs a higher boreholesVersion and a test for it in the loader.
    out.uint32("version", boreholesVersion);
    out.sequence("boreholes", set.boreholes, [&](const Borehole& b) {
        out.text("id", b.id);
        out.real("x", b.x);
        out.real("z", b.z);
        out.real("totalDepth", b.totalDepth);
        out.real("columnWidth", b.columnWidth);
        out.boolean("visible", b.visible);
        out.boolean("hasWorldCoords", b.hasWorldCoords);
        out.real("east", b.east);
        out.real("north", b.north);
        out.sequence("layers", b.layers, [&](const BoreholeStratLayer& l) {
            out.real("top", l.top);
            out.real("base", l.base);
            out.text("description", l.description);
            out.text("code", l.code);
            out.integer("red", l.red);
            out.integer("green", l.green);
            out.integer("blue", l.blue);
            out.integer("pattern", l.pattern);
        });
        out.sequence("logs", b.logs, [&](const BoreholeLog& l) {
            out.text("name", l.name);
            out.text("unit", l.unit);
            out.integer("style", l.style);
            out.integer("red", l.red);
            out.integer("green", l.green);
            out.integer("blue", l.blue);
            out.real("plotWidth", l.plotWidth);
            out.real("valueMax", l.valueMax);
            out.boolean("visible", l.visible);
            out.sequence("samples", l.samples, [&](const BoreholeLogSample& s) {
                out.real("depth", s.depth);
                out.real("value", s.value);
            });
            // Comes after the samples and is read from version 3 on. The loader asks for it at the
            // same place.
            out.real("barSpacing", l.barSpacing);
        });
    });
    out.boolean("showStratigraphyLegend", set.showStratigraphyLegend);
}

// Which keys are asked for depends on the version: 1 has neither bar spacing nor the legend
// switch, 2 has the switch, 3 has both. There are no guards, so any other key that cannot be read
// fails the load.
void loadBoreholes(In& in, BoreholeSet& set)
{
    const std::int32_t version = in.uint32("version");
    // Compared as unsigned, so a stored number with the top bit set counts as a very high version
    // and gets both keys, instead of turning negative and being taken for a low one.
    const unsigned v = static_cast<unsigned>(version);
    in.sequence("boreholes", set.boreholes, [&](Borehole& b) {
        b.id = in.text("id");
        b.x = in.real("x");
        b.z = in.real("z");
        b.totalDepth = in.real("totalDepth");
        b.columnWidth = in.real("columnWidth");
        b.visible = in.boolean("visible");
        b.hasWorldCoords = in.boolean("hasWorldCoords");
        b.east = in.real("east");
        b.north = in.real("north");
        in.sequence("layers", b.layers, [&](BoreholeStratLayer& l) {
            l.top = in.real("top");
            l.base = in.real("base");
            l.description = in.text("description");
            l.code = in.text("code");
            l.red = in.integer("red");
            l.green = in.integer("green");
            l.blue = in.integer("blue");
            l.pattern = in.integer("pattern");
        });
        in.sequence("logs", b.logs, [&](BoreholeLog& l) {
            l.name = in.text("name");
            l.unit = in.text("unit");
            l.style = in.integer("style");
            l.red = in.integer("red");
            l.green = in.integer("green");
            l.blue = in.integer("blue");
            l.plotWidth = in.real("plotWidth");
            l.valueMax = in.real("valueMax");
            l.visible = in.boolean("visible");
            in.sequence("samples", l.samples, [&](BoreholeLogSample& s) {
                s.depth = in.real("depth");
                s.value = in.real("value");
            });
            // For a lower version the key is not asked for, and the log keeps the bar spacing it
            // was created with.
            if (v >= 3)
                l.barSpacing = in.real("barSpacing");
        });
    });
    // Below version 2 the set keeps the value it had when it was passed in.
    if (v >= 2)
        set.showStratigraphyLegend = in.boolean("showStratigraphyLegend");
}

} // namespace projectxml
