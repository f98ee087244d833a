/*
 * Holds a list of points and, when asked for geometry, passes them to Ribbon::Append in world
 * space with the camera's position, widths and colours. The points are converted on each call, so
 * a local-space line follows its transform.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Ribbon.h"

LineRenderer::LineRenderer() { frameCallbacks_ = false; }
void LineRenderer::OnEnable() { RenderWorld::Add(RenderWorld::Get().lines, this); }
void LineRenderer::OnDisable() { RenderWorld::Remove(RenderWorld::Get().lines, this); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    // An index outside the current count is ignored, so SetPositionCount has to make room first.
    if (index >= 0 && index < positionCount()) positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3::zero();
}

void LineRenderer::AppendGeometry(SpriteBatch& batch, const Camera& camera) const {
    const size_t n = positions_.size();
    if (n < 2) return;
    std::vector<Vector3> pts(n);
    std::vector<float> along(n);
    for (size_t i = 0; i < n; ++i) {
        pts[i] = useWorldSpace ? positions_[i] : transform()->TransformPoint(positions_[i]);
        // Runs from 0 to 1 by index, not by length: four points give 0, 1/3, 2/3 and 1. The early
        // return above keeps n - 1 from being zero.
        along[i] = float(i) / float(n - 1);
    }
    Ribbon::Append(batch, camera.transform()->position(), pts, along,
                   {startWidth, endWidth, startColor, endColor, additive});
}
