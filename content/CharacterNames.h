#pragma once

#include <string>
#include <vector>

// The display names given to computer-controlled characters (shown over the rivals' heads in
// the last-one-standing arena).
namespace CharacterNames {
// 49 names.
std::vector<std::string> List();
}  // namespace CharacterNames
