#pragma once

#include <functional>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Texture2D;

// Paints one UI picture into its cell of the sprite atlas from signed-distance shapes
// (SpriteShapes), in the cell's pixels with the origin at its bottom-left. Colours are straight
// alpha and composite "over" what the cell already holds, so a picture is built up in layers;
// nothing is drawn outside the cell.
class SpritePainter {
public:
    using Shape = std::function<float(Vector2)>;

    SpritePainter(Texture2D* atlas, int x0, int y0, int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }

    // The shape in one colour, its edge anti-aliased over `soften` pixels.
    void Fill(const Shape& shape, Color color, float soften = 1.f);
    // The shape shaded from `bottom` to `top` between rows y0 and y1 (the whole cell when -1).
    void FillGradient(const Shape& shape, Color bottom, Color top, float y0 = -1, float y1 = -1);
    // A soft shadow: the shape's coverage blurred over `blur` pixels, moved by `offset`.
    void Shadow(const Shape& shape, float blur, Color color, Vector2 offset);

private:
    void Blend(int x, int y, Color c, float coverage);

    Texture2D* atlas_;
    int x0_, y0_, w_, h_;
};
