/*
 * Finds a row's part by path, then writes its text or switches it on or off. Find gives null for a
 * null row or an absent part, and the other two then do nothing.
 */
#include "game/ui/RowParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace RowParts {

GameObject* Find(Transform* row, const char* path) {
    Transform* t = row ? row->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void Write(Transform* row, const char* path, const std::string& text) {
    if (GameObject* go = Find(row, path))
        if (Text* t = go->GetComponent<Text>()) t->text = text;
}

void Show(Transform* row, const char* path, bool shown) {
    if (GameObject* go = Find(row, path)) go->SetActive(shown);
}

}  // namespace RowParts
