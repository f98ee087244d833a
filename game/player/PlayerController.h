#pragma once

#include "game/characters/MyCharacterController.h"
#include "game/shared/BoneTransform.h"
#include "platform/math/Vector3.h"

class Animator;
class ChainControll;
class FloatingJoystick;
class Mesh;
class ParticleSystem;
class PlayerAnimator;
class Rigidbody;

// The player's character: walks where the stick points, turns smoothly toward the walking
// direction, falls under its own small gravity, drops into the water and dies when there is no
// ground under its feet, wears a hat that sets its health, and carries the ring in its hand.
class PlayerController : public MyCharacterController {
    RINGFALL_COMPONENT(PlayerController)
public:
    Vector3 dir;
    float turnsmoothTime = 0.1f;
    float turnsmoothVelocity = 0;
    Ref<FloatingJoystick> joystick;
    Ref<Animator> animator;
    Ref<ChainControll> chainControll;
    Ref<Rigidbody> Hand;
    bool IsFirstClick = false;
    BoneTransform HandTransform;
    Ref<PlayerAnimator> controllAnimator;
    Ref<ParticleSystem> fxPickup;
    float verticalVel = 0;

    Vector3 Dir() const { return dir; }
    void SetDir(const Vector3& d) { dir = d; }
    FloatingJoystick* Joystick() const;
    void SetJoystick(FloatingJoystick* j);

    void StartGame();
    void SetHat(std::shared_ptr<Mesh> mesh, int hp);
    void RemoveHat();
    void ResetHandPos();
    void ResetBody() override { ResetHandPos(); }
    void BoostSpeed() { speedMove = speedBoost; }
    void Die() override;
    void Move();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Routine IEFalling();
};
