#include "platform/render/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteBatch.h"

// A copy starts without the original's history: it has not moved yet.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Behaviour(o),
      time(o.time),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      startColor(o.startColor),
      endColor(o.endColor),
      minVertexDistance(o.minVertexDistance),
      emitting(o.emitting),
      additive(o.additive) {}

void TrailRenderer::OnEnable() {
    points_.clear();
    RenderWorld::Add(RenderWorld::Get().trails, this);
}

void TrailRenderer::OnDisable() {
    RenderWorld::Remove(RenderWorld::Get().trails, this);
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    double now = Time::timeAsDouble();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) return;
    Vector3 p = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
    else
        points_.back().time = now;  // standing still keeps the head fresh
}

void TrailRenderer::AppendGeometry(SpriteBatch& batch, const Camera& camera) const {
    if (points_.size() < 2 || time <= 0) return;
    double now = Time::timeAsDouble();
    Vector3 eye = camera.transform()->position();
    batch.UseSprite(WhiteTexture());
    batch.SetAdditive(additive);
    uint32_t prevL = 0, prevR = 0;
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = points_[i].position;
        Vector3 tangent = points_[i + 1 < n ? i + 1 : i].position - points_[i > 0 ? i - 1 : i].position;
        Vector3 side = Vector3::Cross(tangent, eye - p).normalized();
        // 0 at the head (newest), 1 at the tail.
        float age = float((now - points_[i].time) / time);
        age = age < 0 ? 0 : (age > 1 ? 1 : age);
        float w = startWidth + (endWidth - startWidth) * age;
        uint32_t c = PackColor(Color::Lerp(startColor, endColor, age));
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
    batch.SetAdditive(false);
}
