/*
 * Keeps a time-stamped queue of the positions an object has passed and turns it into a ribbon on
 * request. LateUpdate drops expired points from the front and records the current position at the
 * back, so the queue stays ordered oldest first, and AppendGeometry only reads it. Enabling and
 * disabling both empty the history, so a trail never bridges the gap between two active periods.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Ribbon.h"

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
    // Expiry has already run above, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    Vector3 p = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
    else
        points_.back().time = now;  // standing still keeps the head fresh
}

void TrailRenderer::AppendGeometry(SpriteBatch& batch, const Camera& camera) const {
    // A ribbon needs two points, and the age below is divided by time, which must therefore be
    // positive.
    if (points_.size() < 2 || time <= 0) return;
    const double now = Time::timeAsDouble();
    std::vector<Vector3> pts;
    std::vector<float> along;
    pts.reserve(points_.size());
    along.reserve(points_.size());
    for (const Point& p : points_) {
        pts.push_back(p.position);
        // 0 at the head (newest), 1 at the tail.
        float age = float((now - p.time) / time);
        along.push_back(age < 0 ? 0 : (age > 1 ? 1 : age));
    }
    Ribbon::Append(batch, camera.transform()->position(), pts, along,
                   {startWidth, endWidth, startColor, endColor, additive});
}
