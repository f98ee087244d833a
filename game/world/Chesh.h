#pragma once

#include "game/shared/IDamage.h"
#include "platform/core/Behaviour.h"

class ParticleSystem;

// A treasure chest: loses whole points of health to every hit and, once its health goes below 0,
// opens once, spilling two to four box contents (never the two that release an enemy) along its
// x axis, and disappears. Hits after the one that opened it change nothing.
class Chesh : public Behaviour, public IDamage {
    RINGFALL_COMPONENT(Chesh)
public:
    int HP = 100;            // set again when enabled, from the level number
    Ref<ParticleSystem> fx;  // unused by the chest's behaviour

    void TakeDamage(float damage, Vector3 force, Vector3 point, WeaponEffect weaponEffect1,
                    WeaponEffect weaponEffect2) override;
    bool IsBroken() const { return broken; }

    void OnEnable() override;

private:
    void OpenChest();
    void DestroyOb();

    bool broken = false;
};
