#pragma once
// Random edits of a text file for the fuzz tests: bytes changed, cut out,
// planted or repeated, and long runs of one piece (deep nesting, many
// elements, long lines); and the file written and read back.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace fuzztext {

// One to four edits; `plants` are pieces inserted as they are, `runs` pieces
// repeated up to `longestRun` times.
inline std::string mutate(std::string text, std::mt19937& rng, const std::vector<std::string>& plants,
                          const std::vector<std::string>& runs, std::size_t longestRun)
{
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = rng() % text.size();
        switch (rng() % 5) {
        case 0: text[at] = char(rng()); break;
        case 1: text.erase(at, 1 + rng() % 16); break;
        case 2: text.insert(at, plants[rng() % plants.size()]); break;
        case 3: {
            const std::string& piece = runs[rng() % runs.size()];
            std::string run;
            for (std::size_t n = 1 + rng() % longestRun; n > 0; --n)
                run += piece;
            text.insert(at, run);
            break;
        }
        default: text.insert(at, text.substr(rng() % text.size(), rng() % 80)); break;
        }
    }
    return text;
}

inline void writeBytes(const QString& path, const std::string& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
}

inline std::string readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

} // namespace fuzztext
