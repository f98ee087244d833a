#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Camera;
class SpriteBatch;

// A strip through a list of points, always turned toward the camera (chains, trails, aims).
class LineRenderer : public Behaviour {
    RINGFALL_COMPONENT(LineRenderer)
public:
    LineRenderer();
    LineRenderer(const LineRenderer&) = default;

    bool useWorldSpace = true;                 // false: points are in this object's local space
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::White(), endColor = Color::White();
    bool additive = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(n > 0 ? size_t(n) : 0); }
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }

    void AppendGeometry(SpriteBatch& batch, const Camera& camera) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_;
};
