#pragma once

#include "platform/core/Behaviour.h"

// A kill volume in the water that also finishes off enemies whose ragdoll limbs fall into it
// (their own controller collider may never reach it while they lie limp).
class DeadZone : public Behaviour {
    RINGFALL_COMPONENT(DeadZone)
public:
    void OnTriggerEnter(Collider* other) override;
};
