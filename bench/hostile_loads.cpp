// Peak memory of reading crafted and sound SEG-2 files of about 1 MB each:
// every read runs in a child process and its peak resident size (less that of
// a child that reads nothing) is printed. A plain program, not run by CI.

#include "seg2_reader.h"

#include <QByteArray>

#include <cstdio>
#include <cstdint>
#include <iostream>
#include <streambuf>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void putLE(QByteArray& b, qsizetype at, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A SEG-2 file of `traces` trace pointers and `blocks` trace blocks of
// `samples` 32-bit float samples each; pointer i names block i % blocks.
QByteArray seg2(int traces, int blocks, std::uint32_t samples)
{
    QByteArray file(32 + 4 * qsizetype(traces), '\0');
    file[0] = char(0x55);
    file[1] = char(0x3A);
    putLE(file, 6, std::uint64_t(traces), 2);
    std::vector<std::uint32_t> offsets;
    for (int b = 0; b < blocks; ++b) {
        offsets.push_back(std::uint32_t(file.size()));
        QByteArray block(32 + 4 * qsizetype(samples), '\1');
        block.replace(0, 32, QByteArray(32, '\0'));
        putLE(block, 0, 0x4422, 2);
        putLE(block, 2, 32, 2);
        putLE(block, 8, samples, 4);
        block[12] = 4;
        file.append(block);
    }
    for (int i = 0; i < traces; ++i)
        putLE(file, 32 + 4 * qsizetype(i), offsets[std::size_t(i % blocks)], 4);
    return file;
}

struct Discard : std::streambuf {
    int overflow(int c) override { return traits_type::not_eof(c); }
};

// Peak resident kilobytes of a child that reads the bytes (or only holds them).
long childPeakKb(const QByteArray& bytes, bool read)
{
    const pid_t child = ::fork();
    if (child == 0) {
        Discard sink;
        std::cout.rdbuf(&sink);
        std::cerr.rdbuf(&sink);
        std::vector<RawTrace> traces;
        const int status = read ? readSeg2Bytes(bytes, "bench", traces) : 0;
        ::_exit(status);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main()
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"65535 pointers to one block of 190000 samples", seg2(65535, 1, 190000)},
        {"64 pointers to 8 blocks, each named 8 times", seg2(64, 8, 30000)},
        {"24 traces of 10000 samples (sound)", seg2(24, 24, 10000)},
    };
    for (const Case& c : cases) {
        const long idle = childPeakKb(c.bytes, false);
        const long used = childPeakKb(c.bytes, true);
        std::vector<RawTrace> traces;
        Discard sink;
        std::streambuf* out = std::cout.rdbuf(&sink);
        const int status = readSeg2Bytes(c.bytes, "bench", traces);
        std::cout.rdbuf(out);
        std::printf("%-50s file %8lld bytes  status %d  traces %5zu  peak above idle %8ld KB\n", c.what,
                    static_cast<long long>(c.bytes.size()), status, traces.size(), used - idle);
    }
    return 0;
}
