/*
 * Builds a strip facing the eye by adding two vertices per point, offset to either side, and
 * joining each pair to the previous one with two triangles.
 */
#include "platform/render/Ribbon.h"

#include "platform/render/SpriteBatch.h"

namespace Ribbon {

void Append(SpriteBatch& batch, const Vector3& eye, const std::vector<Vector3>& points, const std::vector<float>& along,
            const Style& style) {
    const size_t n = points.size();
    if (n < 2 || along.size() != n) return;
    batch.UseSprite(WhiteTexture());
    batch.SetAdditive(style.additive);
    uint32_t prevL = 0, prevR = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = points[i];
        // The direction spans both neighbours, clamped at the ends: of three points, i = 1 takes
        // points[2] - points[0], but i = 0 takes points[1] - points[0].
        Vector3 tangent = points[i + 1 < n ? i + 1 : i] - points[i > 0 ? i - 1 : i];
        Vector3 side = Vector3::Cross(tangent, eye - p).normalized();
        float t = along[i];
        float w = style.startWidth + (style.endWidth - style.startWidth) * t;
        uint32_t c = PackColor(Color::Lerp(style.startColor, style.endColor, t));
        Vector3 a = p - side * (w * 0.5f), b = p + side * (w * 0.5f);
        uint32_t l = batch.AddVertex({a.x, a.y, a.z, 0.5f, 0.5f, c, 0, 0, 0});
        uint32_t r = batch.AddVertex({b.x, b.y, b.z, 0.5f, 0.5f, c, 0, 0, 0});
        if (i > 0) {
            batch.AddTriangle(prevL, prevR, r);
            batch.AddTriangle(prevL, r, l);
        }
        prevL = l;
        prevR = r;
    }
    // Additive mode outlives this call, so it is switched off for whatever the batch receives
    // next.
    batch.SetAdditive(false);
}

}  // namespace Ribbon
