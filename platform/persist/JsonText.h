#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Parsing of the JSON files the game keeps (the save, the settings), tolerant of the two ways a
// file that is valid JSON can still defeat a plain parse:
//  - a number too large for any machine type (1e400) stops the parser and would cost the whole
//    file; it is read as the largest finite number of its sign instead, so the reader clamps it;
//  - nesting far deeper than any of the game's files has would take memory in proportion to the
//    depth; values below kMaxDepth are dropped while parsing.
namespace JsonText {

constexpr int kMaxDepth = 16;

struct Report {
    bool tamedNumbers = false;  // a number beyond every machine type was replaced
    bool droppedDeep = false;   // values nested deeper than kMaxDepth were dropped
};

// A discarded value (is_discarded()) when the text is not JSON even so.
nlohmann::json Parse(const std::string& text, Report* report = nullptr);

}  // namespace JsonText
