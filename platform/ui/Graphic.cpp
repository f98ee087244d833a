/*
 * Makes sure a graphic has a RectTransform when it wakes, and combines its colour, tint and
 * inherited alpha for drawing.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

Graphic::Graphic() { frameCallbacks_ = false; }

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float alpha) const {
    Color c = color * stateTint;
    c.a *= alpha;
    return c;
}
