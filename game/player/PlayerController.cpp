#include "game/player/PlayerController.h"

#include <cmath>

#include "game/characters/DisplayName.h"
#include "game/characters/AudioManager.h"
#include "game/characters/PlayerAnimator.h"
#include "game/characters/UIHealth.h"
#include "game/flow/GameManager.h"
#include "game/player/ChainControll.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/trace/Trace.h"
#include "platform/ui/FloatingJoystick.h"

namespace {
constexpr float kDeadBand = 0.2f;        // stick deflection below which the player stands
constexpr float kGravityPerStep = 0.1f;  // added to the fall speed every physics step off the ground
constexpr float kGravityScale = 0.2f;
constexpr float kGroundRay = 7.f;          // standing or walking
constexpr float kGroundRayRagdoll = 15.f;  // lying: a thrown body may be far above the ground
constexpr float kBareHeadHP = 5.f;         // health without a hat; a hat adds its value
}  // namespace

FloatingJoystick* PlayerController::Joystick() const { return joystick.get(); }

void PlayerController::SetJoystick(FloatingJoystick* j) { joystick = j; }

void PlayerController::Awake() {
    MyCharacterController::Awake();
    animator = GetComponent<Animator>();
    controllAnimator = GetComponent<PlayerAnimator>();
    Trace::Register("player", this, [this] {
        const Vector3 p = transform()->position();
        return nlohmann::ordered_json{
            {"pos", {p.x, p.y, p.z}},
            {"hp", HP},
            {"maxHp", maxHP},
            {"ragdoll", IsRagdoll},
        };
    });
}

void PlayerController::Start() {
    delayTimeTakeDamageBasic = 2;
    if (Hand) HandTransform = {Hand->transform()->localPosition(), Hand->transform()->localRotation()};
}

void PlayerController::FixedUpdate() {
    if (GameManager::GameState != GameState::Gameplay) return;
    float rayLength = kGroundRay;
    if (IsRagdoll) {
        // Lying: the ring falls back to its slowest spin at its next step.
        if (chainControll) chainControll->speed = 0;
        rayLength = kGroundRayRagdoll;
    } else {
        // verticalVel is never reset: standing on the ground it keeps pressing down a little.
        if (characterController && !characterController->isGrounded()) verticalVel -= kGravityPerStep;
        if (characterController) characterController->Move({0, verticalVel * kGravityScale * Time::deltaTime(), 0});
        Move();
    }
    if (FootPos && HP > 0 && !Physics::Raycast(FootPos->position(), Vector3::down(), rayLength)) {
        if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::RoiXuongNuoc, false);
        StartCoroutine(IEFalling());
    }
}

void PlayerController::Move() {
    const float h = joystick ? joystick->Horizontal() : 0.f;
    const float v = joystick ? joystick->Vertical() : 0.f;
    dir = {h, 0, v};
    const float deflection = dir.magnitude();
    if (animator) animator->SetFloat("Run", deflection);
    if (deflection < kDeadBand) return;
    IsFirstClick = true;

    const float dt = Time::deltaTime();
    const float targetYaw = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
    const float yaw =
        Mathf::SmoothDampAngle(transform()->eulerAngles().y, targetYaw, turnsmoothVelocity, turnsmoothTime, dt);
    transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    // Not normalised: the speed follows the stick's deflection.
    if (characterController) characterController->Move(dir * (dt * speedMove));
    // Asked for every step: a step sound that still plays goes on, so they run back to back.
    if (AudioManager* audio = AudioManager::Live()) {
        audio->PlaySound(SoundName::step1, false);
        audio->PlaySound(SoundName::cucgachxoay, false);
    }
}

Routine PlayerController::IEFalling() {
    HP = 0;  // no damage number: the player simply drowns
    if (uIHealth) uIHealth->gameObject()->SetActive(false);
    if (AudioManager* audio = AudioManager::Live()) audio->Die();
    if (animatorController) animatorController->PlayerEnableRagdollFollowWeapon();
    co_await WaitForSeconds(1);
    Die();
}

void PlayerController::Die() {
    if (animatorController) animatorController->PlayerEnableRagdollFollowWeapon();
    if (GameManager* gm = GameManager::Instance()) gm->EndGame(false);
    isAlive = false;
}

void PlayerController::StartGame() {
    if (chainControll) chainControll->ShowWeapon(true);
    GameManager* gm = GameManager::Instance();
    std::string name = gm ? gm->playerData.name : std::string();
    // A name with nothing to show (empty, or only spaces and control characters) is replaced.
    if (DisplayName::ForLabel(name).empty() && gm) name = gm->GetRandomName();
    if (uIHealth) uIHealth->SetName(name);
}

void PlayerController::SetHat(std::shared_ptr<Mesh> mesh, int hp) {
    if (skinnedMeshHat) skinnedMeshHat->mesh = std::move(mesh);
    HP = maxHP = static_cast<float>(hp) + kBareHeadHP;
    if (uIHealth) uIHealth->UpdateUI(HP, maxHP);
}

void PlayerController::RemoveHat() {
    if (skinnedMeshHat) skinnedMeshHat->mesh = nullptr;
    HP = maxHP = kBareHeadHP;
    if (uIHealth) uIHealth->UpdateUI(HP, maxHP);
}

void PlayerController::ResetHandPos() {
    if (!Hand) return;
    Hand->transform()->SetLocalPosition(HandTransform.Position);
    Hand->transform()->SetLocalRotation(HandTransform.Rotation);
}
