#pragma once

#include "platform/core/Behaviour.h"

// A volume that tells the mission the player has reached it.
class Goal : public Behaviour {
    RINGFALL_COMPONENT(Goal)
public:
    void OnTriggerEnter(Collider* other) override;
};
