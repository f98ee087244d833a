#include "game/world/ObjectCanDamage.h"

#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/SpawnController.h"
#include "game/shared/AchievementId.h"
#include "game/shared/PoolTags.h"
#include "game/world/HitShake.h"
#include "game/world/ObjectPool.h"
#include "game/world/WeaponDrop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kPopUpSeconds = 0.7f;
constexpr int kBaseHP = 3;
// Highest rolls (of 0-99) that drop anything, and then a weapon rather than a box content: 31 %
// and 31 % of those elsewhere, 51 % and 61 % in PvP.
constexpr int kAnyDrop = 30;
constexpr int kWeapon = 30;
constexpr int kPvpAnyDrop = 50;
constexpr int kPvpWeapon = 60;
constexpr float kPopUpFrom = 0.001f;

// The sound of a blow, by what is struck; nothing for an object of no kind.
void PlayHitSound(ObjectType type) {
    AudioManager* audio = AudioManager::Live();
    if (!audio) return;
    switch (type) {
        case ObjectType::Bush:
            return audio->PlaySound(SoundName::chembuico, false);
        case ObjectType::Box:
            return audio->PlaySound(SoundName::dapvaothunggo, false);
        case ObjectType::Chest:
            return audio->PlaySound(SoundName::dapvaochest, false);
        case ObjectType::Pumpkin:
            return audio->PlaySound(SoundName::DapVaoquaBi, false);
        case ObjectType::None:
            return;
    }
}
}  // namespace

void ObjectCanDamage::OnEnable() {
    // Pops up from nothing; a scale of exactly 0 would give the physics a shapeless collider to
    // refuse (with a warning for every box).
    transform()->SetLocalScale(Vector3::one() * kPopUpFrom);
    Tween::Scale(transform(), 1.f, kPopUpSeconds);
}

void ObjectCanDamage::Start() {
    rb = GetComponent<Rigidbody>();
    if (!rb) {
        rb = gameObject()->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
    }
    if (SpawnController* spawn = SpawnController::Instance())
        // In floats: the level's health times the bonus may pass the integers' range.
        HP = static_cast<float>(spawn->GetHPEnemy(kBaseHP)) * static_cast<float>(HpBonus);
}

void ObjectCanDamage::TakeDamage(float damage, Vector3 /*force*/, Vector3 /*point*/, WeaponEffect /*weaponEffect1*/,
                                 WeaponEffect /*weaponEffect2*/) {
    // Destruction waits for the end of the frame; the blows that land after the breaking one
    // (several weapons in one physics step) must not break it again.
    if (broken) return;
    PlayHitSound(objectType);
    HP -= damage;
    const Vector3 at = transform()->position();
    ObjectPool* pool = ObjectPool::Instance();
    if (pool)
        pool->SpawnDamageTxtFromPool(at + Vector3(0, 2, 0), Quaternion::identity(), static_cast<int>(damage),
                                     PoolTag::DamageTxt);
    if (FxTakeDamage && fx) fx->Play();
    if (HitShake* shake = GetComponentInChildren<HitShake>()) shake->Shake();
    if (HP > 0) return;

    broken = true;
    if (fx) {
        GameObject* copy = Instantiate(fx->gameObject(), at, Quaternion::identity());
        // The copy outlives the object; it plays once and then goes away by itself.
        if (auto* ps = copy ? copy->GetComponent<ParticleSystem>() : nullptr) {
            ps->stopAction = ParticleSystem::StopAction::Destroy;
            ps->Play();
        }
    } else if (pool) {
        pool->SpawnFx(at, Quaternion::identity(), PoolTag::FxDie);
    }
    Drop(Vector3(at.x, 0, at.z));
    if (GameManager* gm = GameManager::Instance()) gm->playerData.UpgradeAchievement(AchievementId::BreakObject);
    if (AudioManager* audio = AudioManager::Live(); audio && objectType == ObjectType::Box)
        audio->PlaySound(SoundName::thunggovo, false);
    Destroy(gameObject());
}

void ObjectCanDamage::Drop(const Vector3& p) {
    SpawnController* spawn = SpawnController::Instance();
    if (IsHasKey) {
        IsHasKey = false;
        if (spawn && spawn->KeyOb) Instantiate(spawn->KeyOb.get(), p, Quaternion::identity());
        return;
    }
    GameManager* gm = GameManager::Instance();
    const bool pvp = gm && gm->gameModeTemp == GameMode::PVP;
    // The second roll is drawn only when something drops.
    const int a = Random::Range(0, 100);
    if (LootFor(a, 0, pvp) == Loot::Nothing) return;
    const Loot loot = LootFor(a, Random::Range(0, 100), pvp);
    if (loot == Loot::Weapon) {
        WeaponDrop::DropItem(p);
    } else if (loot == Loot::BoxContent && spawn) {
        if (GameObject* content = spawn->GetSomthingOb(true)) Instantiate(content, p, Quaternion::identity());
    }
}

ObjectCanDamage::Loot ObjectCanDamage::LootFor(int a, int b, bool pvp) {
    if (a > (pvp ? kPvpAnyDrop : kAnyDrop)) return Loot::Nothing;
    return b <= (pvp ? kPvpWeapon : kWeapon) ? Loot::Weapon : Loot::BoxContent;
}
