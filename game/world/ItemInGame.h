#pragma once

#include "platform/core/Behaviour.h"

// A pickup the player collects by walking into it (coin, heart, diamond). Only the player's own
// collider takes it; the effect runs once, however many of the player's colliders touch it in
// the same step, and the pickup disappears.
class ItemInGame : public Behaviour {
    RINGFALL_COMPONENT(ItemInGame)
public:
    int value = 0;  // what the pickup gives; its meaning is the subclass's

    // What collecting gives; nothing here.
    virtual void Effect() {}
    bool IsTaken() const { return taken; }

    void OnTriggerEnter(Collider* other) override;

private:
    bool taken = false;
};
