#pragma once

#include "platform/core/Behaviour.h"

class LineRenderer;
class Transform;

// Keeps two objects about a rope's length apart with a spring on the ground plane and draws the
// rope between them. Every frame each end is pulled toward the other (or pushed away) by
// stiffness × (distance − ropeLength) × frame time, along the line between them and on the
// horizontal axes only; both ends are kept at height 0.2.
class RopeController : public Behaviour {
    RINGFALL_COMPONENT(RopeController)
public:
    Ref<Transform> startObject;
    Ref<Transform> endObject;
    float ropeLength = 5;  // world units
    float stiffness = 1;   // per second
    Ref<LineRenderer> lineRenderer;

    void Start() override;
    void Update() override;
};
