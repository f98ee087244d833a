#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class PlayerController;
class Rigidbody;
class Text;
class Transform;
class Weapon;

// The spinning ring of weapons at the player's hand: places the weapons evenly round a circle,
// spins the hub every physics step (faster while walking, slower standing), pulls the weapons
// in and tilts them while standing, and applies the rewarded boost. Rates are per physics step
// and per weapon on the ring.
class ChainControll : public Behaviour {
    RINGFALL_COMPONENT(ChainControll)
public:
    Ref<PlayerController> player;
    Ref<Rigidbody> ChainStart;
    Ref<Transform> WeaponPos;
    Ref<Rigidbody> neoRb;
    std::vector<Ref<Weapon>> WeaponsUse;
    std::vector<Vector3> StartPosWeapon;
    bool IsBoost = false;
    Ref<Text> boostCooldownTxt;
    float speed = 100;
    float XRot = 0;
    float WPos = 0;
    float maxSpeed = 400;
    // The walking direction the ring follows while it has no player (a ring on show in the menu
    // or a look scene); with a player its `dir` decides.
    Vector3 standInDir;

    void CreateWeapon(int lv, GameObject* ob, int slotIndex);
    void RemoveWeaponUse(int lv);
    void ResetWeaponPos();
    void ShowWeapon(bool showWeapon);
    // The HUD's boost button: asks for a rewarded ad, and only a completed one grants the boost
    // (OnBoostRewarded). The request is logged whether or not an ad shows.
    void Boost();
    // The reward of the boost: every weapon boosted, later weapons boosted when created, the
    // player faster, the spin limit 100 higher, the "watch a video" achievement advanced. Lasts
    // until the game scene is loaded again.
    void OnBoostRewarded();
    void Move();
    // Weapons on the ring that still exist.
    int LiveWeaponCount() const;

    void Start() override;
    void FixedUpdate() override;

private:
    Weapon* GetWeaponUse(int lv);
};
