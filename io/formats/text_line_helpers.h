#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

// Reads the next line of the stream into line (the line feed is consumed and
// not stored), drops one trailing carriage return or line feed, then every
// leading space (tabs and trailing blanks stay). The caller tests the stream's
// state afterwards.
void getlineTrimCR(std::istream& in, std::string& line);

// Replaces fields with the non-empty runs of text between separators. Every
// byte of separators is a separator on its own; runs of separators count as
// one and separators at either end yield nothing.
void splitString(const std::string& text, std::vector<std::string>& fields, const std::string& separators);

// Drops the UTF-8 byte order mark (EF BB BF) from the start of text, as a
// spreadsheet program writes it at the head of a "CSV UTF-8" file; true when
// there was one.
bool dropUtf8Mark(std::string_view& text);
