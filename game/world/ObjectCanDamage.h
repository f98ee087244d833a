#pragma once

#include "game/shared/IDamage.h"
#include "game/shared/ObjectType.h"
#include "platform/core/Behaviour.h"

class ParticleSystem;
class Rigidbody;

// A bush, wooden box or pumpkin that the ring smashes. Pops up when it appears, loses health to
// every hit (no game-state check, no invulnerability), and when its health is gone breaks for
// good: one destruction effect, at most one drop (the key it holds, else a roll for a weapon or a
// box content), one count toward the objects-smashed achievement. Later hits, also those in the
// same physics step as the last one, find it broken and change nothing.
class ObjectCanDamage : public Behaviour, public IDamage {
    RINGFALL_COMPONENT(ObjectCanDamage)
public:
    float HP = 50;           // recomputed at the first frame from the level number and HpBonus
    bool IsHasKey = false;   // set by level spawning on the boxes that hold a diamond
    Ref<ParticleSystem> fx;  // own effect: played on hits when FxTakeDamage, copied on breaking
    bool FxTakeDamage = false;
    ObjectType objectType = ObjectType::None;
    int HpBonus = 1;  // health multiplier of this kind of object

    enum class Loot { Nothing, Weapon, BoxContent };
    // What a broken object without a key leaves, for the two rolls in [0, 100): `a` decides
    // whether anything drops (a <= 50 in PvP, a <= 30 elsewhere), `b` whether it is a weapon
    // (b <= 60 in PvP, b <= 30 elsewhere) or one of the level's box contents.
    static Loot LootFor(int a, int b, bool pvp);

    void TakeDamage(float damage, Vector3 force, Vector3 point, WeaponEffect weaponEffect1,
                    WeaponEffect weaponEffect2) override;
    // True from the hit that broke it on.
    bool IsBroken() const { return broken; }

    void OnEnable() override;
    void Start() override;

private:
    // What the broken object leaves at `p` (on the ground below it).
    void Drop(const Vector3& p);

    Ref<Rigidbody> rb;
    bool broken = false;
};
