#pragma once
// In-memory zip archives built with libzip: the bytes of a closed buffer
// source, and an owner that frees a source. Header only: the common library
// itself does not link libzip, its users do.

#include <QByteArray>

#include <zip.h>

#include <limits>

namespace zipmemory {

// The bytes of an in-memory archive after the archive was closed; false when
// they cannot be read whole.
inline bool readSource(zip_source_t* source, QByteArray& out)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(source) < 0)
        return false;
    bool ok = zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
              stat.size < zip_uint64_t(std::numeric_limits<int>::max());
    if (ok) {
        out.resize(qsizetype(stat.size));
        ok = zip_source_read(source, out.data(), stat.size) == zip_int64_t(stat.size);
    }
    zip_source_close(source);
    return ok;
}

struct SourceRelease {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

} // namespace zipmemory
