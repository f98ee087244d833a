/*
 * Walks an enemy to its target and has it strike once in range. Each physics step applies gravity,
 * makes sure of a target, counts down the pause after a blow, and then moves or stands still by
 * CanMove. Slow and stun are timed coroutines that change the flags and speed this step reads. The
 * private steps use enemyAnimator and its enemy mostly unchecked, relying on FixedUpdate having
 * returned early without them.
 */
#include "game/enemies/CharacterMovement.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/SpawnController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kGravityPerStep = 1.f;
// Turns the gathered verticalVel into units per second: five steps in the air add -5, which is 1
// unit a second more of fall.
constexpr float kGravityScale = 0.2f;
constexpr float kTurnTime = 0.5f;
constexpr float kNoTurnDistance = 1.f;  // closer than this to the player the enemy stops turning
constexpr const char* kRun = "Run";
// A rival picks one of the fighters in kPickFighter of kChoices draws, else the player.
constexpr int kChoices = 10;
constexpr int kPickFighter = 8;
}  // namespace

void CharacterMovement::Awake() {
    enemyAnimator = GetComponent<EnemyAnimator>();
    characterController = GetComponent<CharacterController>();
    // speed is the working value; speedMax stays untouched as the base a slow halves and then
    // returns to.
    speed = speedMax;
}

void CharacterMovement::OnEnable() {
    CanMove = true;
    IsSlow = false;
    IsStun = false;
    IsAttacking = false;
}

Transform* CharacterMovement::CurrentTarget() const { return Target.get(); }

bool CharacterMovement::ReceiveMessage(const std::string& method) {
    if (method == "SetAttackTime") {
        SetAttackTime();
        return true;
    }
    return false;
}

void CharacterMovement::FixedUpdate() {
    Enemy* enemy = enemyAnimator ? enemyAnimator->enemy.get() : nullptr;
    if (!enemy) return;
    const GameState state = GameManager::GameState;
    // Rivals fight on after the game ends. For the others this return comes before CheckGround, so
    // even their falling stops.
    if (!(state == GameState::Gameplay || (state == GameState::EndGame && IsSpecialCharacter))) return;
    if (enemy->HP <= 0 || IsStun) return;

    CheckGround();
    if (!Target) GetTarget();
    if (!Target) return;
    const float d = Vector3::Distance(transform()->position(), Target->position());

    AttackTime -= Time::deltaTime();
    // The step that brings the pause to zero frees the enemy at once, so it can strike again in
    // this same step; until then CanMove is forced off.
    if (AttackTime <= 0)
        IsAttacking = false;
    else
        CanMove = false;

    // A rival gets CanMove even within range, but the Attack on the next line takes it back, so in
    // range it stands and strikes too.
    if ((IsSpecialCharacter || d > RangeAttack) && !IsSlow && !IsStun && !IsAttacking) CanMove = true;
    if (d <= RangeAttack && !IsStun && !IsAttacking) Attack();

    if (CanMove)
        Moving();
    else
        StopMoving();
}

void CharacterMovement::CheckGround() {
    Enemy* enemy = enemyAnimator->enemy.get();
    if (enemy->IsRagdoll || !characterController) return;
    if (!characterController->isGrounded()) verticalVel -= kGravityPerStep;
    // Never reset on landing: a grounded body keeps being pressed down by what it gathered.
    characterController->Move({0, verticalVel * kGravityScale * Time::deltaTime(), 0});
}

// Ordinary enemies take the player afresh on every call, the manager's current one first and the
// enemy's own Target if there is none. Rivals draw a victim once.
void CharacterMovement::GetTarget() {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->currentPlayer.get() : nullptr;
    if (!player) {
        Enemy* enemy = enemyAnimator ? enemyAnimator->enemy.get() : nullptr;
        player = enemy ? enemy->Target.get() : nullptr;
    }
    Transform* playerTransform = player ? player->transform() : nullptr;
    if (!IsSpecialCharacter) {
        Target = playerTransform;
        return;
    }
    // A rival keeps its victim until that one is gone.
    if (Target) return;
    SpawnController* spawn = SpawnController::Instance();
    const int n = spawn ? static_cast<int>(spawn->Enemies.size()) : 0;
    const int i = Random::Range(0, n);
    const int a = Random::Range(0, kChoices);
    // A lone entry is taken whatever a is; with two or more, a from 0 to 7 takes the fighter and 8
    // or 9 the player. An empty list never reaches the index.
    if (n > 0 && (n < 2 || a < kPickFighter)) {
        Enemy* picked = spawn->Enemies[static_cast<size_t>(i)].get();
        Enemy* self = enemyAnimator ? enemyAnimator->enemy.get() : nullptr;
        // A rival that drew itself goes for the player instead.
        Target = picked && picked != self ? picked->transform() : playerTransform;
    } else {
        Target = playerTransform;
    }
}

void CharacterMovement::Attack() {
    Enemy* enemy = enemyAnimator ? enemyAnimator->enemy.get() : nullptr;
    if (!enemy || enemy->HP <= 0) return;
    LookTarget();
    IsAttacking = true;
    CanMove = false;
    AttackTime = kAttackPause;
    enemyAnimator->Attack();
}

void CharacterMovement::Moving() {
    // No steering in the air: a falling enemy only drops until it is grounded.
    if (!characterController || !characterController->isGrounded()) return;
    GetTarget();
    if (!Target) return;
    // The vertical part is kept: a target above or below slows the approach.
    const Vector3 direction = (Target->position() - transform()->position()).normalized();
    LookTarget();
    characterController->Move(direction * speed * Time::deltaTime());
    if (Animator* a = enemyAnimator->GetAnimator()) a->SetFloat(kRun, 1);
}

void CharacterMovement::StopMoving() {
    if (Animator* a = enemyAnimator->GetAnimator()) a->SetFloat(kRun, 0);
}

void CharacterMovement::LookTarget() {
    Enemy* enemy = enemyAnimator->enemy.get();
    if (!enemy || enemy->IsRagdoll || !Target) return;
    if (enemy->DistanceFromTarget() < kNoTurnDistance) return;
    const Vector3 p = Target->position();
    // Moving calls this every step, so the turn still running is ended first; otherwise several
    // would pull at the rotation together. Aiming at its own height keeps the body upright.
    turn.Kill();
    turn = Tween::LookAt(transform(), {p.x, transform()->position().y, p.z}, kTurnTime);
}

void CharacterMovement::Slow() { StartCoroutine(IESlow(kEffectTime)); }

void CharacterMovement::Stun() { StartCoroutine(IEStun(kEffectTime)); }

Routine CharacterMovement::IESlow(float timeExits) {
    SetAnimationSpeed(0.5f);
    // Raised here because FixedUpdate does not raise it while IsSlow is set.
    CanMove = true;
    IsSlow = true;
    speed = speedMax * 0.5f;
    co_await WaitForSeconds(timeExits);
    IsSlow = false;
    speed = speedMax;
    SetAnimationSpeed(1);
}

Routine CharacterMovement::IEStun(float timeExits) {
    SetAnimationSpeed(0);
    CanMove = false;
    // FixedUpdate returns early on this flag, so gravity and the attack pause stand still too and
    // go on from where they were.
    IsStun = true;
    co_await WaitForSeconds(timeExits);
    CanMove = true;
    IsStun = false;
    SetAnimationSpeed(1);
}

void CharacterMovement::SetAnimationSpeed(float spd) {
    if (Animator* a = enemyAnimator ? enemyAnimator->GetAnimator() : nullptr) a->SetSpeed(spd);
}
