#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class Enemy;
class Rigidbody;
class Transform;
class Weapon;

// A rival's spinning chain: the player's ring as an arena rival swings it. At its first frame it
// arms itself from the catalogue by the level (one to four weapons, and the hat that sets the
// rival's health) and lets go of its hub, so the body's turning does not carry the spin. Every
// physics step while the rival lives the hub follows the hand and spins up to 200 degrees per
// second with the weapons extended: a rival never slows, tilts or pulls in its ring. Rates are
// per physics step and per weapon on the chain.
class EnemyChainControl : public Behaviour {
    RINGFALL_COMPONENT(EnemyChainControl)
public:
    static constexpr float kMinSpeed = 100;  // degrees per second at the start
    static constexpr int kMaxWeaponLevel = 23;
    static constexpr int kMaxHatLevel = 19;
    // More than this many weapons already on the chain and a new one is refused (21 at most).
    static constexpr size_t kMaxWeaponsBeforeRefusal = 20;

    Ref<Enemy> body;            // the rival it belongs to
    Ref<Rigidbody> ChainStart;  // the hub; weapons hang under its first child
    Ref<Transform> WeaponPos;   // the hand the hub follows
    std::vector<Ref<Weapon>> WeaponsUse;
    std::vector<Vector3> StartPosWeapon;
    float speed = kMinSpeed;

    // What a rival of level `level` arms itself with: the catalogue levels of its weapons, in
    // order, and of its hat. Draws, in this order, the weapon count (one with 6 in 9, two,
    // three or four with 1 in 9 each), one level per weapon from [0, level + 2) capped at 23,
    // and one more from the same range for the hat, capped at 19.
    struct Arms {
        std::vector<int> weapons;
        int hat = 0;
    };
    static Arms DrawArms(int level);

    // Adds a weapon of catalogue level `lv` made from the model `ob` (also how a rival takes a
    // weapon dropped on the ground). Ignored while more than 20 weapons are on the chain, when
    // the hub is gone, or for a level the catalogue does not hold.
    void CreateWeapon(int lv, GameObject* ob);
    // Spaces the live weapons evenly round the hub, as the player's ring does.
    void ResetWeaponPos();
    // One spin step (only while the rival lives and the hub exists).
    void Move();
    int LiveWeaponCount() const;
    float SpinLimit() const { return maxSpeed; }
    float Extension() const { return WPos; }

    void Start() override;
    void FixedUpdate() override;

private:
    float XRot = 0;
    float WPos = 0;
    float maxSpeed = 200;
};
