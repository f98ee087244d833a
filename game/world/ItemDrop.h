#pragma once

#include "platform/core/Behaviour.h"

class Rigidbody;

// A weapon lying in the level: it falls with solid colliders, settles on the ground (then its
// colliders turn into triggers twice as large), and goes onto the ring of whoever takes it first:
// the player by touch or, outside PvP, by coming within 2 units; a rival by touch in PvP. Taken
// once only. One that falls into a kill volume is gone.
class ItemDrop : public Behaviour {
    RINGFALL_COMPONENT(ItemDrop)
public:
    int ID = 0;  // the weapon's level, its key into the catalogue

    static constexpr float kPickupDistance = 2.f;

    bool IsTaken() const { return isWear; }

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider* other) override;

private:
    void WearWeapon();

    bool isWear = false;
};
