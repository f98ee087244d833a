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

    void CreateWeapon(int lv, GameObject* ob, int slotIndex);
    void RemoveWeaponUse(int lv);
    void ResetWeaponPos();
    void ShowWeapon(bool showWeapon);
    void Boost();
    void Move();

    void Start() override;
    void FixedUpdate() override;

private:
    Weapon* GetWeaponUse(int lv);
};
