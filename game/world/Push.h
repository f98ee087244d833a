#pragma once

#include "platform/core/Behaviour.h"

// A conveyor or wind zone: every physics step the player stands in its trigger it is shifted
// 0.1 units against its own right, the shift taken in the player's own axes (so the push turns
// twice as far as the player does: an unturned player goes to world -x, one facing +x goes +x).
class Push : public Behaviour {
    RINGFALL_COMPONENT(Push)
public:
    bool IsPushRight = true;  // kept for the scene data; the push does not read it

    void OnTriggerStay(Collider* other) override;
};
