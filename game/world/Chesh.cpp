#include "game/world/Chesh.h"

#include "game/characters/AudioManager.h"
#include "game/progress/SpawnController.h"
#include "game/shared/PoolTags.h"
#include "game/world/HitShake.h"
#include "game/world/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace {
constexpr int kBaseHP = 10;
constexpr float kSpread = 5.f;  // contents land up to this far either side along x
constexpr float kContentHeight = 0.5f;
}  // namespace

void Chesh::OnEnable() {
    if (SpawnController* spawn = SpawnController::Instance()) HP = spawn->GetHPEnemy(kBaseHP);
}

void Chesh::TakeDamage(float damage, Vector3 /*force*/, Vector3 /*point*/, WeaponEffect /*weaponEffect1*/,
                       WeaponEffect /*weaponEffect2*/) {
    // The chest is destroyed at the end of the frame; a second blow in the same step must not
    // spill it again.
    if (broken) return;
    if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::dapvaochest, false);
    const int d = static_cast<int>(damage);
    HP -= d;
    ObjectPool* pool = ObjectPool::Instance();
    if (pool) pool->SpawnDamageTxtFromPool(transform()->position(), Quaternion::identity(), d, PoolTag::DamageTxt);
    if (HitShake* shake = GetComponentInChildren<HitShake>()) shake->Shake();
    // It opens only once its health goes below 0.
    if (HP >= 0) return;
    broken = true;
    if (pool) pool->SpawnFx(transform()->position(), Quaternion::identity(), PoolTag::FxDie);
    OpenChest();
    DestroyOb();
}

void Chesh::OpenChest() {
    SpawnController* spawn = SpawnController::Instance();
    if (!spawn) return;
    const Vector3 at = transform()->position();
    const int n = Random::Range(2, 5);
    for (int i = 0; i < n; ++i) {
        GameObject* content = spawn->GetSomthingOb(false);
        const float u = Random::insideUnitCircle().x;
        if (content) Instantiate(content, Vector3(at.x + kSpread * u, kContentHeight, at.z), Quaternion::identity());
    }
}

void Chesh::DestroyOb() { Destroy(gameObject()); }
