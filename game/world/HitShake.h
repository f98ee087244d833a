#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

// The jolt a struck prop gives: its object squashes, tips a little away from the blow and
// springs back. Put on the prop's visible part, not on the object that carries the collider, so
// the collider keeps its shape.
class HitShake : public Behaviour {
    RINGFALL_COMPONENT(HitShake)
public:
    float squash = 0.22f;    // fraction the height drops (and the width grows) at the jolt
    float tilt = 9.f;        // degrees the prop tips
    float duration = 0.32f;  // seconds to settle back

    // One jolt; a new one restarts from the rest pose, so a rain of hits never drifts it.
    void Shake();

    void Awake() override;

private:
    Vector3 restScale{1, 1, 1};
};
