#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Parsing of the JSON files the game keeps (the save, the settings), tolerant of the two ways a
// file that is valid JSON can still defeat a plain parse:
//  - a number too large for any machine type (1e400) stops the parser and would cost the whole
//    file; it is read as the largest finite number of its sign instead, so the reader clamps it;
//  - nesting far deeper than any of the game's files has (a few megabytes of brackets) would
//    take memory in proportion to the depth; such text is refused before it is parsed.
namespace JsonText {

constexpr int kMaxDepth = 16;

struct Report {
    bool tamedNumbers = false;  // a number beyond every machine type was replaced
    bool tooDeep = false;       // refused: nested deeper than kMaxDepth
};

// A discarded value (is_discarded()) when the text is not JSON even so, or is too deep.
nlohmann::json Parse(const std::string& text, Report* report = nullptr);

}  // namespace JsonText
