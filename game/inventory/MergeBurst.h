#pragma once

#include "platform/core/Behaviour.h"

// The burst of a merge in the bag: every time its object is activated, its child pictures fly
// out from the centre, shrink and fade, with a ring that widens. Runs on the real clock, so it
// plays while the game's time stands still.
class MergeBurst : public Behaviour {
    RINGFALL_COMPONENT(MergeBurst)
public:
    float radius = 150;      // reference units the sparks fly
    float duration = 0.55f;  // seconds

    void OnEnable() override;
};
