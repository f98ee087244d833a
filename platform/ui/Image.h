#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

struct Sprite;

// A UI picture: a sprite (or a plain colour without one), drawn whole, sliced (the sprite's
// border keeps its size; rounded panels), or filled (bars and timers: a fraction from 0 to 1 of
// the picture, horizontally, vertically or round like a clock).
class Image : public Graphic {
    RINGFALL_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    Image() = default;
    Image(const Image&) = default;

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Scales sliced borders (a panel drawn at half the corner radius uses 0.5).
    float pixelsPerUnitMultiplier = 1.f;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float v);
    // Makes the rectangle the sprite's own size.
    void SetNativeSize();

    void AppendGeometry(SpriteBatch& batch, float alpha) override;

private:
    float fillAmount_ = 1.f;
};
