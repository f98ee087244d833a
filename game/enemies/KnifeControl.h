#pragma once

#include "platform/core/Behaviour.h"

class Transform;

// Lets go of its parent at its first frame and from then on floats one unit above it, keeping
// its own rotation (a knife ring that should not turn with its owner).
class KnifeControl : public Behaviour {
    RINGFALL_COMPONENT(KnifeControl)
public:
    void Start() override;
    void FixedUpdate() override;

private:
    Ref<Transform> parrent;
};
