#pragma once

#include <deque>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Camera;
class SpriteBatch;

// A fading ribbon behind a moving object (the ring's weapons): the points it passed in the
// last `time` seconds of game time, widest and most opaque at the object.
class TrailRenderer : public Behaviour {
    RINGFALL_COMPONENT(TrailRenderer)
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& o);

    float time = 0.25f;                       // seconds a point lives
    float startWidth = 0.3f, endWidth = 0.f;  // world units, at the object and at the tail
    Color startColor = Color::White().WithAlpha(0.8f), endColor = Color::White().WithAlpha(0.f);
    float minVertexDistance = 0.1f;  // world units between recorded points
    bool emitting = true;
    bool additive = false;

    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }
    void LateUpdate() override;
    void AppendGeometry(SpriteBatch& batch, const Camera& camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    std::deque<Point> points_;
};
