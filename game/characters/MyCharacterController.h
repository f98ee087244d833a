#pragma once

#include "game/shared/CharacterType.h"
#include "game/shared/IDamage.h"
#include "platform/core/Behaviour.h"

class AnimatorController;
class CharacterController;
class CharacterMovement;
class SkinnedMeshRenderer;
class TakeDamageChangeMaterial;
class Transform;
class UIHealth;

// Base of every character (player, enemies, bosses, rivals): health and its bar, the damage
// entry point with its invulnerability window and status effects, dead zones and death.
class MyCharacterController : public Behaviour, public IDamage {
    RINGFALL_COMPONENT(MyCharacterController)
public:
    Ref<CharacterController> characterController;
    float HP = 0;
    float maxHP = 0;
    float damage = 50;
    Ref<AnimatorController> animatorController;
    Ref<UIHealth> uIHealth;
    float delayTimeTakeDamage = 0;
    float delayTimeTakeDamageBasic = 0;
    bool CanTakeDamage = true;
    bool IsRagdoll = false;
    float speedMove = 6;
    float speedBoost = 8;
    Ref<Transform> FootPos;
    CharacterType characterType = CharacterType::Minion;
    bool isAlive = true;
    Ref<TakeDamageChangeMaterial> changeMaterial;
    Ref<CharacterMovement> characterMovement;
    Ref<SkinnedMeshRenderer> skinnedMeshHat;

    float MaxHP() const { return maxHP; }
    void SetMaxHP(float v) { maxHP = v; }

    void TakeDamage(float damage, Vector3 force, Vector3 point, WeaponEffect weaponEffect1,
                    WeaponEffect weaponEffect2) override;
    virtual void ResetBody() {}
    virtual void UpdateSpeed(float /*newSpeed*/) {}
    virtual void SetCharacterController(bool enabled);
    virtual void Die();
    virtual void Slow() {}
    virtual void Stun() {}
    virtual void Bleed(bool /*IsBurn*/) {}

    bool IsAlive() const { return HP > 0; }
    void SetRagDoll(bool isRagdoll) { IsRagdoll = isRagdoll; }
    // Signed change of health: negative hurts, positive heals (not capped at maxHP).
    void UpdateHP(float damage);

    void Awake() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider* other) override;

protected:
    Routine IEDie();

private:
    void CheckEffect(Vector3 force, Vector3 point, WeaponEffect weaponEffect);
};
