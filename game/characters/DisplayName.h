#pragma once

#include <string>

// A name as a label over a head shows it: typed names may hold anything (control characters,
// direction marks, emoji, thousands of characters). What comes back is safe to draw on one short
// line: no control, format or direction-override characters (so nothing reorders or hides the
// rest), malformed bytes as U+FFFD, no spaces at either end, and at most kMaxChars code points,
// a longer name cut with an ellipsis. Characters the font cannot draw are left in: the text
// renderer draws them as boxes.
namespace DisplayName {
constexpr size_t kMaxChars = 12;  // the name field's own limit
std::string ForLabel(const std::string& name);
}  // namespace DisplayName
