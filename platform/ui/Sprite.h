#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

class Texture;

// A picture for UI images: a rectangle of a texture (pixels, origin bottom-left), the border
// kept unscaled when drawn sliced (left, bottom, right, top, pixels), and how many texture
// pixels make one UI unit (native size = rect size / pixelsPerUnit).
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 1.f;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, float pixelsPerUnit = 1.f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    Vector2 nativeSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};
