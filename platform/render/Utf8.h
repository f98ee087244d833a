#pragma once

#include <cstdint>
#include <string>
#include <vector>

// UTF-8 helpers for text the player sees and types. Malformed bytes decode as U+FFFD.
namespace Utf8 {
std::vector<uint32_t> Decode(const std::string& s);
std::string Encode(uint32_t codepoint);
std::string Encode(const std::vector<uint32_t>& codepoints);
size_t Length(const std::string& s);
// Removes the last code point (backspace).
void PopBack(std::string& s);
// The first `n` code points.
std::string Truncate(const std::string& s, size_t n);
}  // namespace Utf8
