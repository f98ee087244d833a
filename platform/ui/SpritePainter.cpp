/*
 * Rasterises shapes by visiting every pixel of the cell, asking the shape for the distance at the
 * pixel's centre and turning that into coverage from 0 to 1. Covered pixels go to Blend, which
 * alone adds the cell's corner and touches the atlas. The atlas is held by plain pointer, so it
 * must outlive the painter.
 */
#include "platform/ui/SpritePainter.h"

#include <algorithm>

#include "platform/render/Texture.h"

SpritePainter::SpritePainter(Texture2D* atlas, int x0, int y0, int width, int height)
    : atlas_(atlas), x0_(x0), y0_(y0), w_(width), h_(height) {}

void SpritePainter::Fill(const Shape& f, Color c, float soften) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float d = f({x + 0.5f, y + 0.5f});
            // The edge itself is half covered: with soften 1, distances -0.5, 0 and 0.5 give 1,
            // 0.5 and 0.
            float cov = std::clamp(0.5f - d / soften, 0.f, 1.f);
            if (cov <= 0) continue;
            Blend(x, y, c, cov);
        }
}

void SpritePainter::FillGradient(const Shape& f, Color bottom, Color top, float y0, float y1) {
    if (y0 < 0) y0 = 0;
    if (y1 < 0) y1 = float(h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float d = f({x + 0.5f, y + 0.5f});
            float cov = std::clamp(0.5f - d, 0.f, 1.f);
            if (cov <= 0) continue;
            // The divisor is held to at least 1, so equal rows cannot divide by zero.
            float t = std::clamp((y + 0.5f - y0) / std::max(y1 - y0, 1.f), 0.f, 1.f);
            Blend(x, y, Color::Lerp(bottom, top, t), cov);
        }
}

void SpritePainter::Shadow(const Shape& f, float blur, Color c, Vector2 offset) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Sampling the shape at the point moved back by the offset shifts the shadow forward
            // by it.
            float d = f({x + 0.5f - offset.x, y + 0.5f - offset.y});
            float cov = std::clamp(0.5f - d / blur, 0.f, 1.f);
            // Smoothstep eases both ends of the ramp: 0.25 becomes about 0.16, while 0.5 stays.
            cov = cov * cov * (3 - 2 * cov);
            if (cov > 0) Blend(x, y, c, cov);
        }
}

void SpritePainter::Blend(int x, int y, Color c, float cov) {
    Color d = atlas_->GetPixel(x0_ + x, y0_ + y);
    float a = c.a * cov;
    float outA = a + d.a * (1 - a);
    // Straight alpha needs the weighted colours divided by the resulting alpha; nothing over
    // nothing would divide by zero, hence the other branch.
    Color o = outA > 0 ? Color((c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
                               (c.b * a + d.b * d.a * (1 - a)) / outA, outA)
                       : Color(0, 0, 0, 0);
    atlas_->SetPixel(x0_ + x, y0_ + y, o);
}
