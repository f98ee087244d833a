#pragma once

#include <string>

class GameObject;
class Transform;

// The parts of a list row copied from a template, found by their names below the row (a path
// such as "WatchAdsBtn/CountTxt" reaches a part inside another). A part the row lacks is
// skipped: the row shows what it has.
namespace RowParts {

GameObject* Find(Transform* row, const char* path);
// Sets the text of the part's Text.
void Write(Transform* row, const char* path, const std::string& text);
void Show(Transform* row, const char* path, bool shown);

}  // namespace RowParts
