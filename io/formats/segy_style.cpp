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
    traceOffsets.clear();
    QByteArray bytes;
    if (!readAnnounced(format, path, bytes, logger))
        return nullptr;
    if (!format.scan(bytes, path, logger, traceCount, traceOffsets, layout))
        return nullptr;
    return streamOver(bytes, orderOf(layout));
}

namespace {

int readTraces(const SegyStyleFormat& format, const QByteArray& bytes, const std::string& name,
               std::vector<RawTrace>& traces, Logger* logger, FileBytes* source)
{
    return readWithinMemory(logger, format.reader, name, [&] {
        unsigned traceCount = 0;
        std::vector<std::uint64_t> offsets;
        SegyLayout layout;
        if (!format.scan(bytes, name, logger, traceCount, offsets, layout))
            return int(SeismicReadNotReadable);
        std::vector<RawTrace> read;
        appendSegyStyleTraces(ByteView(bytes, orderOf(layout)), offsets, layout.samplesPerTrace, layout.formatCode,
                              layout.sampleInterval, layout.timeScalar, read, source);
        if (format.accept && !format.accept(read, name, logger))
            return int(SeismicReadNotReadable);
        if (traces.empty())
            traces.swap(read); // no second list of records
        else
            traces.insert(traces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        return int(SeismicReadOk);
    });
}

} // namespace

int readSegyStyleBytes(const SegyStyleFormat& format, const QByteArray& bytes, const std::string& name,
                       std::vector<RawTrace>& traces, Logger* logger)
{
    return readTraces(format, bytes, name, traces, logger, nullptr);
}

int readSegyStyleFile(const SegyStyleFormat& format, const std::string& path, std::vector<RawTrace>& traces,
                      Logger* logger)
{
    // The file is read in place and decoded straight into the records.
    std::cout << "opening " << format.label << " file " << path << std::endl;
    FileBytes file;
    const bool opened =
        readWithinMemory(logger, format.reader, path, [&] { return file.open(path, logger, format.reader) ? 0 : 1; })
        == 0;
    if (!opened)
        return SeismicReadNotReadable;
    return readTraces(format, file.bytes(), path, traces, logger, &file);
}

} // namespace seismicio
