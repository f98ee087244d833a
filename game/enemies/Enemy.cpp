#include "game/enemies/Enemy.h"

#include <algorithm>
#include <limits>

#include "game/characters/AnimatorController.h"
#include "game/characters/AudioManager.h"
#include "game/characters/PlayerAnimator.h"
#include "game/characters/UIHealth.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/EnemyAttack.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/SpawnController.h"
#include "game/shared/PhysicsLayers.h"
#include "game/shared/PoolTags.h"
#include "game/world/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kGroundRay = 4.f;
constexpr float kSettleKeep = 0.972f;  // per-frame easing of a standing enemy onto its ground
constexpr float kInvulnerableTime = 0.3f;
constexpr float kBleedDelay = 0.2f;
constexpr int kMinionBaseHP = 3;
constexpr int kBossBaseHP = 50;

// Ground is what a body stands on: the bodies of characters and the triggers of pickups, hit
// volumes and kill volumes are not.
constexpr uint32_t kGroundSearchMask = Physics::AllLayers & ~(1u << Layers::kCharacterBody) &
                                       ~(1u << Layers::kPlayerBody) & ~(1u << Layers::kPlayerWeapon) &
                                       ~(1u << Layers::kRivalWeapon) & ~(1u << Layers::kUI);

// Health of base `baseHP` at the current level: the spawner's formula, or the base itself when
// no level is being played (a look scene).
float LevelHP(int baseHP) {
    if (SpawnController* spawn = SpawnController::Instance()) return static_cast<float>(spawn->GetHPEnemy(baseHP));
    return static_cast<float>(baseHP);
}

int LevelNumber() {
    GameManager* gm = GameManager::Instance();
    return gm ? std::max(0, gm->playerData.LevelMap) : 0;
}
}  // namespace

Enemy::Enemy() {
    damage = 50;
    speedMove = 6;
    speedBoost = 8;
    CanTakeDamage = true;
    isAlive = true;
}

void Enemy::Awake() {
    MyCharacterController::Awake();
    enemyAttack = GetComponent<EnemyAttack>();
    // The player the level knows of; a scene without a game manager is searched instead.
    GameManager* gm = GameManager::Instance();
    Target = gm && gm->currentPlayer ? gm->currentPlayer.get() : FindObjectOfType<PlayerController>();
    CanTakeDamage = true;
    delayTimeTakeDamageBasic = kInvulnerableTime;
    IsStun = false;
}

void Enemy::Start() {
    UpdateHPAndATK();
    if (enemyAttack) {
        PlayerAnimator* playerAnimator = Target ? Target->controllAnimator.get() : nullptr;
        enemyAttack->target = playerAnimator ? playerAnimator->RootBone.get() : nullptr;
        enemyAttack->damage = damage;
        enemyAttack->xForce = XForce;
    }
}

void Enemy::UpdateHPAndATK() {
    const int level = LevelNumber();
    if (characterType == CharacterType::Boss) {
        HP = LevelHP(kBossBaseHP);
        damage = static_cast<float>(2 * (level / 5) + 2);
        // A boss shows its health on the HUD's bar, not over its head.
        if (UIManager* ui = UIManager::Instance(); ui && ui->UIHPBoss) ui->UIHPBoss->SetActive(true);
        if (uIHealth) uIHealth->gameObject()->SetActive(false);
    } else {
        HP = LevelHP(kMinionBaseHP);
        damage = static_cast<float>(level / 5 + 1);
    }
    maxHP = HP;
    if (characterType == CharacterType::Boss)
        if (UIManager* ui = UIManager::Instance()) ui->SetupUIBoss(HP, maxHP);
    if (uIHealth) {
        uIHealth->UpdateUI(HP, maxHP);
        if (GameManager* gm = GameManager::Instance()) uIHealth->SetName(gm->GetRandomName());
    }
}

void Enemy::TakeDamage(float dmg, Vector3 force, Vector3 point, WeaponEffect weaponEffect1,
                       WeaponEffect weaponEffect2) {
    // Every blow is heard, also one the invulnerability window then ignores.
    if (AudioManager* audio = AudioManager::Live()) audio->TakeDamage();
    MyCharacterController::TakeDamage(dmg, force, point, weaponEffect1, weaponEffect2);
}

void Enemy::Slow() {
    if (characterMovement) characterMovement->StartCoroutine(characterMovement->IESlow(CharacterMovement::kEffectTime));
}

void Enemy::Stun() {
    if (characterMovement) characterMovement->StartCoroutine(characterMovement->IEStun(CharacterMovement::kEffectTime));
}

void Enemy::Bleed(bool IsBurn) { StartCoroutine(IEBleed(IsBurn)); }

Routine Enemy::IEBleed(bool IsBurn) {
    co_await WaitForSeconds(kBleedDelay);
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->SpawnFx(transform()->position() + Vector3::up(), Quaternion::identity(),
                      IsBurn ? PoolTag::FxBurn : PoolTag::FxMauPhun);
    float tick = maxHP * 0.1f / 10.f;
    float interval = 0.5f;
    int ticks = 10;
    if (tick < 1) {
        tick = 1;
        interval = 1;
        ticks = 3;
    }
    for (int i = 0; i < ticks; ++i) {
        UpdateHP(-tick);
        co_await WaitForSeconds(interval);
    }
}

void Enemy::LookAtTarget() {
    if (IsRanger && Target) transform()->LookAt(Target->transform()->position());
}

float Enemy::DistanceFromTarget() const {
    if (!Target) return std::numeric_limits<float>::infinity();
    return Vector3::Distance(transform()->position(), Target->transform()->position());
}

void Enemy::Update() { CheckFalling(); }

void Enemy::CheckFalling() {
    if (!IsRagdoll) {
        RaycastHit hit;
        // Only the ground layer is settled onto, so the ray looks for nothing else (in a crowd it
        // would otherwise test every foot it passes).
        if (FootPos &&
            Physics::Raycast(FootPos->position(), Vector3::down(), hit, kGroundRay, 1u << Layers::kGround,
                             QueryTriggerInteraction::Ignore) &&
            hit.collider && hit.collider->gameObject()->layer() == Layers::kGround) {
            Transform* t = transform();
            Vector3 p = t->position();
            p.y = kSettleKeep * p.y + (1 - kSettleKeep) * hit.point.y;
            t->SetPosition(p);
        }
        LookAtTarget();
        return;
    }
    if (!isAlive) return;
    // The body lies where it was thrown; the feet's marker stays with the root where the throw
    // began, so the body's own hips tell whether anything is still under it.
    Transform* body =
        animatorController && animatorController->RootBone ? animatorController->RootBone.get() : transform();
    if (Physics::Raycast(body->position(), Vector3::down(), Mathf::Infinity, kGroundSearchMask,
                         QueryTriggerInteraction::Ignore))
        return;
    if (animatorController) animatorController->getingUp = false;
    // Out of the world: dead at once, and only once (no number for a fall).
    HP = 0;
    if (uIHealth) uIHealth->gameObject()->SetActive(false);
    if (characterType == CharacterType::Boss)
        if (UIManager* ui = UIManager::Instance()) ui->SetupUIBoss(HP, maxHP);
    Die();
}

void Enemy::Die() {
    if (!isAlive) return;
    MyCharacterController::Die();
    if (SpawnController* spawn = SpawnController::Instance()) {
        if (IsRanger) spawn->UncountRanger(this);
        // Out of the list at once, while the body still lies for its last two seconds.
        spawn->RemoveEnemyFromList(this);
    }
}
