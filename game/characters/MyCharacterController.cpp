#include "game/characters/MyCharacterController.h"

#include <cmath>
#include <limits>

#include "game/characters/AnimatorController.h"
#include "game/characters/AudioManager.h"
#include "game/characters/UIHealth.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/TakeDamageChangeMaterial.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/flow/UIManager.h"
#include "game/progress/SpawnController.h"
#include "game/shared/AchievementId.h"
#include "game/shared/PoolTags.h"
#include "game/shared/SceneTags.h"
#include "game/world/ObjectPool.h"
#include "game/world/WeaponDrop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace {
constexpr int kMinionCoins = 10;
constexpr int kBossCoins = 200;
constexpr float kDeathLie = 2.f;  // seconds a dead body lies before it goes
// The roll of a dead minion's drop, 0-99: a weapon up to kWeaponDropMax, a box content up to
// kThingDropMax, and in a diamond level a diamond up to kKeyDropMax.
constexpr int kWeaponDropMax = 30;
constexpr int kThingDropMax = 50;
constexpr int kKeyDropMax = 55;
const Vector3 kWeaponDropLift{0, 2, 0};

GameController* Mission() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameController.get() : nullptr;
}

// What a dead minion leaves where its body lies: the level's drops, only inside a level.
void DropLoot(const Vector3& where) {
    SpawnController* spawn = SpawnController::Instance();
    if (!spawn) return;
    const int r = Random::Range(0, 100);
    if (r <= kWeaponDropMax) {
        WeaponDrop::DropItem(where + kWeaponDropLift);
    } else if (r <= kThingDropMax) {
        if (GameObject* thing = spawn->GetSomthingOb(false)) Instantiate(thing, where, Quaternion::identity());
    } else if (r <= kKeyDropMax) {
        GameController* mission = Mission();
        if (mission && mission->gameMode == GameMode::CollectDiamond && spawn->KeyOb)
            Instantiate(spawn->KeyOb.get(), where, Quaternion::identity());
    }
}

// The number a label shows for a change of health: truncated toward zero (-2.7 shows -2, -0.5
// shows 0), kept inside the integer range so a dead zone's huge change cannot overflow.
int ShownAmount(float change) {
    constexpr float lo = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float hi = 2147483520.f;  // the largest float below INT_MAX
    if (std::isnan(change)) return 0;
    if (change <= lo) return std::numeric_limits<int>::min();
    if (change >= hi) return static_cast<int>(hi);
    return static_cast<int>(change);
}
}  // namespace

void MyCharacterController::Awake() {
    if (!uIHealth) uIHealth = GetComponentInChildren<UIHealth>();
    changeMaterial = GetComponent<TakeDamageChangeMaterial>();
    characterMovement = GetComponent<CharacterMovement>();
    animatorController = GetComponent<AnimatorController>();
    characterController = GetComponent<CharacterController>();
    isAlive = true;
    if (uIHealth && animatorController) uIHealth->follow = animatorController->RootBone;
    if (changeMaterial && !changeMaterial->skinnedMesh) {
        InGameManager* inGame = InGameManager::Instance();
        std::shared_ptr<Material> flash = inGame ? inGame->mTakeDamage : nullptr;
        for (const auto& child : gameObject()->children())
            if (child->name == "Body")
                changeMaterial->SetSkinmeshRenderer(child->GetComponent<SkinnedMeshRenderer>(), flash);
    }
}

void MyCharacterController::TakeDamage(float damage, Vector3 force, Vector3 point, WeaponEffect weaponEffect1,
                                       WeaponEffect weaponEffect2) {
    if (GameManager::GameState != GameState::Gameplay || !CanTakeDamage || !isAlive) return;
    if (changeMaterial) changeMaterial->ChangeMaterial(HP > 0);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFx(point, Quaternion::identity(), PoolTag::FxMauToe);
    CanTakeDamage = false;
    UpdateHP(-damage);
    delayTimeTakeDamage = delayTimeTakeDamageBasic;
    // Applied even when the hit killed: a killing knock-back still throws the body.
    CheckEffect(force, point, weaponEffect1);
    CheckEffect(force, point, weaponEffect2);
}

void MyCharacterController::UpdateHP(float damage) {
    HP += damage;
    if (damage != 0) {
        if (ObjectPool* pool = ObjectPool::Instance())
            pool->SpawnDamageTxtFromPool(transform()->position(), Quaternion::identity(), ShownAmount(damage),
                                         damage < 0 ? PoolTag::DamageTxt : PoolTag::HealingTxt);
    }
    if (characterType == CharacterType::Boss) {
        // A boss shows its health on the HUD's bar instead of over its head.
        if (UIManager* ui = UIManager::Instance()) ui->SetupUIBoss(HP, maxHP);
    } else if (uIHealth) {
        uIHealth->UpdateUI(HP, maxHP);
    }
    if (HP <= 0 && isAlive) {
        if (uIHealth) uIHealth->gameObject()->SetActive(false);
        HP = 0;
        Die();
    }
}

void MyCharacterController::CheckEffect(Vector3 force, Vector3 point, WeaponEffect weaponEffect) {
    switch (weaponEffect) {
        case WeaponEffect::Slow:
            Slow();
            break;
        case WeaponEffect::Stun:
            Stun();
            break;
        case WeaponEffect::Bleed:
            Bleed(false);
            break;
        case WeaponEffect::Knockback:
            // Bosses are too heavy to be thrown.
            if (characterType != CharacterType::Boss && animatorController)
                animatorController->TakeDamage(force, point, WeaponEffect::Knockback);
            break;
        case WeaponEffect::Burn:
            Bleed(true);
            break;
        default:
            break;
    }
}

void MyCharacterController::SetCharacterController(bool enabled) {
    if (characterController) characterController->SetEnabled(enabled);
}

void MyCharacterController::Die() {
    isAlive = false;
    if (AudioManager* audio = AudioManager::Live()) audio->Die();
    StartCoroutine(IEDie());
}

Routine MyCharacterController::IEDie() {
    if (animatorController) animatorController->EnemyEnableRagdoll();
    co_await WaitForSeconds(kDeathLie);
    const Vector3 where = animatorController && animatorController->RootBone ? animatorController->RootBone->position()
                                                                             : transform()->position();
    // What the attack keeps apart from the body (a boss's knife ring) goes with it.
    if (auto* attack = GetComponent<EnemyAttack>()) attack->OnOwnerDied();
    InGameManager* inGame = InGameManager::Instance();
    GameController* mission = Mission();
    if (characterType == CharacterType::Boss) {
        if (mission) mission->UpdateKillBoss();
        if (inGame) inGame->UpdateCoin(kBossCoins);
    }
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFx(where, Quaternion::identity(), PoolTag::FxDie);
    if (characterType == CharacterType::Minion) {
        if (mission) {
            if (characterMovement && characterMovement->IsSpecialCharacter)
                mission->UpdateEnemyKillPVP();
            else
                mission->UpdateEnemyKill();
        }
        if (inGame) inGame->UpdateCoin(kMinionCoins);
        DropLoot(where);
    }
    if (GameManager* gm = GameManager::Instance()) gm->playerData.UpgradeAchievement(AchievementId::KillEnemy);
    if (mission) mission->CheckMission();
    Tween::Complete(transform());
    StopAllCoroutines();
    Destroy(gameObject());
}

void MyCharacterController::LateUpdate() {
    if (!isAlive || delayTimeTakeDamage < 0) return;
    delayTimeTakeDamage -= Time::deltaTime();
    if (delayTimeTakeDamage <= 0) CanTakeDamage = true;
}

void MyCharacterController::OnTriggerEnter(Collider* other) {
    // A kill volume takes everything that falls in, whatever the game state or the window.
    if (other && other->CompareTag(SceneTag::DeadZone) && HP > 0) UpdateHP(-9999999.f);
}
