/*
 * Turns a format description (a scanner, plus an optional selector and shot test) into two
 * services: a stream over the whole file, and a list of decoded trace records. In both, the
 * scanner runs first, because the offsets and layout it fills drive everything after it. The
 * in-memory and on-disk readers differ in how they build the byte view and then share one decoding
 * routine. That routine collects records and warnings in local lists and hands them to the caller
 * at the end, so an unsuccessful scan appends nothing.
 */
#include "segy_style.h"

#include <iostream>
#include <iterator>

#include "seismic_bytes.h"

namespace seismicio {

namespace {

ByteOrder orderOf(const SegyLayout& layout)
{
    return layout.bigEndian ? ByteOrder::Big : ByteOrder::Little;
}

bool readAnnounced(const SegyStyleFormat& format, const std::string& path, QByteArray& bytes, Logger* logger)
{
    std::cout << "opening " << format.label << " file " << path << std::endl;
    return readWholeFile(path, bytes, logger, format.reader);
}

} // namespace

std::unique_ptr<QDataStream> openSegyStyleStream(const SegyStyleFormat& format, const std::string& path,
                                                 unsigned& traceCount, std::vector<std::uint64_t>& traceOffsets,
                                                 SegyLayout& layout, Logger* logger)
{
    // Emptied before the first step that can fail, so a failed call leaves no offsets from an
    // earlier file.
    traceOffsets.clear();
    QByteArray bytes;
    if (!readAnnounced(format, path, bytes, logger))
        return nullptr;
    ByteView view(bytes);
    if (!format.scan(view, path, logger, traceCount, traceOffsets, layout, nullptr))
        return nullptr;
    // The byte order is known only after the scan has filled the layout. The stream shares the
    // data of the local array, so it stays usable after this function returns.
    return streamOver(bytes, orderOf(layout));
}

namespace {

int readTraces(const SegyStyleFormat& format, ByteView& file, const std::string& name,
               std::vector<RawTrace>& traces, Logger* logger, std::vector<std::string>* warnings)
{
    return readWithinMemory(logger, format.reader, name, [&] {
        unsigned traceCount = 0;
        std::vector<std::uint64_t> offsets;
        SegyLayout layout;
        std::vector<std::string> found;
        if (!format.scan(file, name, logger, traceCount, offsets, layout, &found))
            return int(SeismicReadNotReadable);
        std::vector<RawTrace> read;
        if (!format.select) {
            appendSegyStyleTraces(file, offsets, layout.samplesPerTrace, layout.formatCode, layout.sampleInterval,
                                  layout.timeScalar, read);
        } else {
            // Only the traces the file gives are decoded: reading stops at the
            // first trace of another source position, and then the choice is
            // made on the headers of all traces.
            bool positioned = false, stopped = false;
            double sourceX = 0.0, sourceY = 0.0;
            // The first shot-recording trace sets the reference position, and later ones are
            // compared with it exactly. Traces that record no shot neither set it nor stop the
            // read. With source X of 0, 0, 25 and equal Y, decoding stops after the third trace,
            // which is already in the list.
            const SegyStyleStop otherPosition = [&](const RawTrace& t, std::int16_t id) {
                if (format.recordsShot && !format.recordsShot(id))
                    return false;
                if (!positioned) {
                    positioned = true;
                    sourceX = t.sourceX;
                    sourceY = t.sourceY;
                    return false;
                }
                stopped = t.sourceX != sourceX || t.sourceY != sourceY;
                return stopped;
            };
            // The first batch has room for one ensemble and the trace that ends it: 48 traces per
            // ensemble give 49.
            appendSegyStyleTraces(file, offsets, layout.samplesPerTrace, layout.formatCode, layout.sampleInterval,
                                  layout.timeScalar, read, nullptr, &otherPosition,
                                  layout.tracesPerEnsemble > 0 ? std::size_t(layout.tracesPerEnsemble) + 1 : 64);
            // Without a stop every trace has been decoded, and the selector is not consulted.
            if (stopped) {
                const std::size_t kept = std::min(offsets.size(), format.select(file, offsets, layout, name, logger, &found));
                // For example, 49 traces read and 48 kept: the one from the next position is
                // dropped.
                if (kept < read.size()) {
                    read.erase(read.begin() + std::ptrdiff_t(kept), read.end());
                } else if (kept > read.size()) {
                    // With 49 read and 96 kept, offsets 49 to 95 are decoded now, without a stop
                    // test, and follow the records already there.
                    const std::vector<std::uint64_t> rest(offsets.begin() + std::ptrdiff_t(read.size()),
                                                          offsets.begin() + std::ptrdiff_t(kept));
                    appendSegyStyleTraces(file, rest, layout.samplesPerTrace, layout.formatCode,
                                          layout.sampleInterval, layout.timeScalar, read);
                }
            }
        }
        if (traces.empty())
            traces.swap(read); // no second list of records
        else
            traces.insert(traces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        // Handed over after the records, so the caller's list gets no warnings from a file that
        // failed to scan.
        if (warnings)
            warnings->insert(warnings->end(), found.begin(), found.end());
        return int(SeismicReadOk);
    });
}

} // namespace

int readSegyStyleBytes(const SegyStyleFormat& format, const QByteArray& bytes, const std::string& name,
                       std::vector<RawTrace>& traces, Logger* logger, std::vector<std::string>* warnings)
{
    ByteView view(bytes);
    return readTraces(format, view, name, traces, logger, warnings);
}

int readSegyStyleFile(const SegyStyleFormat& format, const std::string& path, std::vector<RawTrace>& traces,
                      Logger* logger, std::vector<std::string>* warnings)
{
    // The file is read in blocks, decoded straight into the records.
    std::cout << "opening " << format.label << " file " << path << std::endl;
    FileReader file;
    // Success is mapped to 0 to match the result codes, and any other result counts as not opened.
    const bool opened =
        readWithinMemory(logger, format.reader, path, [&] { return file.open(path, logger, format.reader) ? 0 : 1; })
        == 0;
    if (!opened)
        return SeismicReadNotReadable;
    // The view fetches bytes through the reader during decoding, so the reader must outlive it.
    ByteView view(file);
    return readTraces(format, view, path, traces, logger, warnings);
}

} // namespace seismicio
