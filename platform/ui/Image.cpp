/*
 * Builds the quads or triangles that show a sprite, or a plain white texture tinted by the colour,
 * inside the object's rectangle. AppendGeometry settles the colour, texture and rectangle first,
 * then takes one of three paths: a nine-part grid for sliced images, a cut quad or a fan for
 * partly filled ones, and otherwise one whole quad. Positions are worked out in local space and
 * pass through the transform as each vertex is made.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

// NaN is turned into 0 first, because std::clamp would hand it back unchanged.
void Image::SetFillAmount(float v) { fillAmount_ = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f); }

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    Vector2 n = sprite->nativeSize();
    // With stretched anchors the size comes partly from the parent; keep only the difference.
    Rect r = rt->rect();
    Vector2 sd = rt->sizeDelta();
    // In a parent 200 wide, stretched anchors with a size delta of -20 give a width of 180. For a
    // sprite 100 wide the new delta is -20 + 100 - 180 = -100, and 200 - 100 is the wanted 100.
    rt->SetSizeDelta({sd.x + n.x - r.width, sd.y + n.y - r.height});
}

namespace {
struct Corner {
    Vector3 p;
    float u, v;
};
}  // namespace

void Image::AppendGeometry(SpriteBatch& batch, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(alpha);
    if (c.a <= 0.001f) return;
    Rect r = rt->rect();
    const Texture* tex = sprite && sprite->texture ? sprite->texture.get() : WhiteTexture();
    batch.UseSprite(tex);
    float tw = float(tex->width()), th = float(tex->height());
    Rect sr = sprite ? sprite->rect : Rect(0, 0, tw, th);
    if (preserveAspect && sprite && sr.width > 0 && sr.height > 0) {
        float aspect = sr.width / sr.height;
        // A square sprite in a 200 by 100 rectangle has aspect 1 against 2, so the width becomes
        // 100 and x moves in by 50 to keep the picture centred.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    const Transform* t = transform();
    uint32_t col = PackColor(c);
    auto vert = [&](float x, float y, float u, float v) {
        Vector3 p = t->TransformPoint({x, y, 0});
        return SpriteVertex{p.x, p.y, p.z, u, v, col, 0, 0, 0};
    };
    float u0 = sr.x / tw, v0 = sr.y / th, u1 = sr.xMax() / tw, v1 = sr.yMax() / th;

    if (type == Type::Sliced && sprite) {
        // Converts borders from sprite pixels to local units; a larger multiplier makes them
        // thinner.
        float k = 1.f / (sprite->pixelsPerUnit * pixelsPerUnitMultiplier);
        float bl = sprite->borderLeft * k, br = sprite->borderRight * k, bb = sprite->borderBottom * k,
              bt = sprite->borderTop * k;
        // Borders wider than the rectangle shrink together.
        float sx = (bl + br) > r.width && bl + br > 0 ? r.width / (bl + br) : 1.f;
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, which leaves the middle
        // column no width.
        float sy = (bb + bt) > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1.f;
        bl *= sx;
        br *= sx;
        bb *= sy;
        bt *= sy;
        float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
        // Texture coordinates use the unscaled borders, so a shrunken corner still shows its whole
        // part of the sprite.
        float us[4] = {u0, (sr.x + sprite->borderLeft) / tw, (sr.xMax() - sprite->borderRight) / tw, u1};
        float vs[4] = {v0, (sr.y + sprite->borderBottom) / th, (sr.yMax() - sprite->borderTop) / th, v1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // A border of 0 gives an empty row or column, which adds no quad.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                batch.AddQuad(vert(xs[i], ys[j], us[i], vs[j]), vert(xs[i + 1], ys[j], us[i + 1], vs[j]),
                              vert(xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1]),
                              vert(xs[i], ys[j + 1], us[i], vs[j + 1]));
            }
        return;
    }
    // A full image skips this branch and uses the whole quad at the end.
    if (type == Type::Filled && fillAmount_ < 1.f) {
        if (fillAmount_ <= 0.f) return;
        if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
            float f = fillAmount_;
            float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
            float a0 = u0, a1 = u1, b0 = v0, b1 = v1;
            if (fillMethod == FillMethod::Horizontal) {
                if (fillOrigin == 0) {
                    // Position and texture coordinate are cut by the same fraction, so the picture
                    // is uncovered and not squashed: at 0.25 a bar 200 wide draws its first 50
                    // units with the first quarter of the sprite's width.
                    x1 = x0 + r.width * f;
                    a1 = u0 + (u1 - u0) * f;
                } else {
                    x0 = x1 - r.width * f;
                    a0 = u1 - (u1 - u0) * f;
                }
            } else {
                if (fillOrigin == 0) {
                    y1 = y0 + r.height * f;
                    b1 = v0 + (v1 - v0) * f;
                } else {
                    y0 = y1 - r.height * f;
                    b0 = v1 - (v1 - v0) * f;
                }
            }
            batch.AddQuad(vert(x0, y0, a0, b0), vert(x1, y0, a1, b0), vert(x1, y1, a1, b1), vert(x0, y1, a0, b1));
            return;
        }
        // Radial: a fan from the centre, starting at the origin side and sweeping fillAmount of
        // a full turn, clipped to the rectangle.
        const float startAngles[4] = {-90.f, 0.f, 90.f, 180.f};
        float start = startAngles[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
        // Angles grow counter-clockwise, so a clockwise fill sweeps negatively: a quarter from the
        // bottom runs from -90 to -180 degrees, which is the left side.
        float sweep = fillAmount_ * 2 * Mathf::PI * (fillClockwise ? -1.f : 1.f);
        // A quarter fill takes 12 steps of 7.5 degrees; tiny fills still get 2.
        int steps = std::max(2, int(std::ceil(fillAmount_ * 48)));
        Vector2 ctr = r.center();
        auto onEdge = [&](float ang) {
            float dx = std::cos(ang), dy = std::sin(ang);
            // sx and sy are the distances along the ray to the vertical and horizontal sides, and
            // the nearer one is where it leaves the rectangle. In a 100 by 60 rectangle at angle 0
            // that is 50. The huge fallback stands in for a side the ray runs parallel to and
            // avoids dividing by zero.
            float sx = std::fabs(dx) > 1e-6f ? (r.width * 0.5f) / std::fabs(dx) : 1e9f;
            float sy = std::fabs(dy) > 1e-6f ? (r.height * 0.5f) / std::fabs(dy) : 1e9f;
            float s = std::min(sx, sy);
            return Vector2{ctr.x + dx * s, ctr.y + dy * s};
        };
        auto uvOf = [&](Vector2 p) {
            return Vector2{u0 + (u1 - u0) * (p.x - r.x) / r.width, v0 + (v1 - v0) * (p.y - r.y) / r.height};
        };
        Vector2 cuv = uvOf(ctr);
        uint32_t centre = batch.AddVertex(vert(ctr.x, ctr.y, cuv.x, cuv.y));
        uint32_t prev = 0;
        for (int i = 0; i <= steps; ++i) {
            Vector2 p = onEdge(start + sweep * i / steps);
            Vector2 uv = uvOf(p);
            uint32_t v = batch.AddVertex(vert(p.x, p.y, uv.x, uv.y));
            // The first edge point has no predecessor, so triangles start with the second; 12
            // steps give 13 edge points and 12 triangles, all sharing the centre vertex.
            if (i > 0) batch.AddTriangle(centre, prev, v);
            prev = v;
        }
        return;
    }
    batch.AddQuad(vert(r.xMin(), r.yMin(), u0, v0), vert(r.xMax(), r.yMin(), u1, v0), vert(r.xMax(), r.yMax(), u1, v1),
                  vert(r.xMin(), r.yMax(), u0, v1));
}
