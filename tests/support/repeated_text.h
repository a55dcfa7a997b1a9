#pragma once
// Builds large or deeply nested inputs for the hostile-file tests and
// benchmarks: a piece of text repeated many times.

#include <cstddef>
#include <string>

namespace testsupport {

inline std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace testsupport
