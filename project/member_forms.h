#pragma once
// XML forms of the persisted types of a project: the survey document, the
// tomography grid, the trace-set records, the refraction record and the
// borehole register. The palette form lives with the palettes and the layout
// form with the print layout.

#include "survey_records.h"
#include "trace_samples.h"
#include "xml_archive.h"

#include <string>
#include <vector>

class TomoDocument;
class Grid;
class refractionDataStructure;
struct BoreholeSet;
struct TraceSet;

namespace projectxml {

// Members are read and written through the program's XML layer.
using xmlio::In;
using xmlio::Out;

// ---- "tomodoc.xml"
void saveDocument(Out& out, const TomoDocument& doc);
// Reads into a freshly reset document. Errors of mandatory keys pass to the caller.
void loadDocument(In& in, TomoDocument& doc);

// ---- "grid.xml": dimensions and per-cell values (row-major, index c + r * col).
// The model of the grid member; the slowness list has the key "velocities".
struct GridRecord : TomographyModelBackup {
    std::size_t cellCount() const { return std::size_t(righe > 0 ? righe : 0) * std::size_t(col > 0 ? col : 0); }
    bool operator==(const GridRecord&) const = default;
};
// The record of a grid (an empty record for null).
GridRecord gridRecordOf(const Grid* grid);
void saveGrid(Out& out, const GridRecord& grid);
// Throws on a missing mandatory key, on per-cell lists shorter than the cell
// count and on implausible dimensions.
void loadGrid(In& in, GridRecord& grid);

// ---- "traces.xml"
struct TracesMetadata {
    std::vector<std::string> filenames;
    std::vector<std::string> filenames_DX;
    std::vector<std::string> filenames_SX;
    int wave_type = 3;
    std::vector<double> shot_pos;
    std::vector<int> trigger_channel_indices;
};
// One trace set as stored: the filtered samples of each trace and the trigger channel.
struct TraceSetRecord {
    std::vector<TraceSamples> filtered;
    int trigger_channel_index = -1;
};
void saveTraces(Out& out, const TracesMetadata& meta, const std::vector<TraceSet>& sets);
// The same document streamed straight to a file, without building it in memory
// first (the processed samples of a survey run to millions of values). The text
// is the one an XML output archive with archiveOptions() writes.
void writeTracesDocument(std::ostream& out, const TracesMetadata& meta, const std::vector<TraceSet>& sets);
void loadTraces(In& in, TracesMetadata& meta, std::vector<TraceSetRecord>& sets);
// Reads a whole traces.xml text. Documents laid out as this program writes them
// (metadata first, then traceSet / trigger_channel_index pairs) are scanned
// directly, without building the document in memory; any other layout is
// read through the archive (loadTraces), which builds the whole document in
// memory: that is refused (std::runtime_error) for a text, or a metadata part,
// longer than maxDocumentBytes.
void readTracesText(const std::string& text, TracesMetadata& meta, std::vector<TraceSetRecord>& sets,
                    std::size_t maxDocumentBytes = std::size_t(-1));
// The same from the file at `path`, scanned as it is read so that its text is
// never held whole (only a document of another layout is, within
// maxDocumentBytes). False when the file does not open.
bool readTracesFile(const std::string& path, TracesMetadata& meta, std::vector<TraceSetRecord>& sets,
                    std::size_t maxDocumentBytes = std::size_t(-1));

// ---- "refraction.xml"
void saveRefraction(Out& out, const refractionDataStructure& r);
void loadRefraction(In& in, refractionDataStructure& r);

// ---- "boreholes.xml" (version 3; versions 0 to 2 are read too)
constexpr unsigned boreholesVersion = 3;
void saveBoreholes(Out& out, const BoreholeSet& set);
void loadBoreholes(In& in, BoreholeSet& set);

} // namespace projectxml
