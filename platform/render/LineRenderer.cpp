#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteBatch.h"

LineRenderer::LineRenderer() { frameCallbacks_ = false; }
void LineRenderer::OnEnable() { RenderWorld::Add(RenderWorld::Get().lines, this); }
void LineRenderer::OnDisable() { RenderWorld::Remove(RenderWorld::Get().lines, this); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3::zero();
}

void LineRenderer::AppendGeometry(SpriteBatch& batch, const Camera& camera) const {
    const size_t n = positions_.size();
    if (n < 2) return;
    std::vector<Vector3> pts(n);
    for (size_t i = 0; i < n; ++i) pts[i] = useWorldSpace ? positions_[i] : transform()->TransformPoint(positions_[i]);
    Vector3 eye = camera.transform()->position();
    batch.UseSprite(WhiteTexture());
    batch.SetAdditive(additive);
    uint32_t prevL = 0, prevR = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector3 tangent = pts[i < n - 1 ? i + 1 : i] - pts[i > 0 ? i - 1 : i];
        Vector3 side = Vector3::Cross(tangent, eye - pts[i]).normalized();
        float t = float(i) / float(n - 1);
        float w = startWidth + (endWidth - startWidth) * t;
        uint32_t c = PackColor(Color::Lerp(startColor, endColor, t));
        Vector3 a = pts[i] - side * (w * 0.5f), b = pts[i] + side * (w * 0.5f);
        uint32_t l = batch.AddVertex({a.x, a.y, a.z, 0.5f, 0.5f, c, 0, 0, 0});
        uint32_t r = batch.AddVertex({b.x, b.y, b.z, 0.5f, 0.5f, c, 0, 0, 0});
        if (i > 0) {
            batch.AddTriangle(prevL, prevR, r);
            batch.AddTriangle(prevL, r, l);
        }
        prevL = l;
        prevR = r;
    }
    batch.SetAdditive(false);
}
