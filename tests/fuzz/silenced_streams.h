#pragma once
// Keeps what the code under test writes to std::cout and std::cerr out of a
// fuzz test's output while it lives.

#include <iostream>
#include <sstream>

class SilencedStreams {
public:
    SilencedStreams() : out(std::cout.rdbuf(sink.rdbuf())), err(std::cerr.rdbuf(sink.rdbuf())) {}
    ~SilencedStreams()
    {
        std::cout.rdbuf(out);
        std::cerr.rdbuf(err);
    }
    SilencedStreams(const SilencedStreams&) = delete;
    SilencedStreams& operator=(const SilencedStreams&) = delete;

private:
    std::stringstream sink;
    std::streambuf* out;
    std::streambuf* err;
};
