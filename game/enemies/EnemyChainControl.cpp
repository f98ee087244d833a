#include "game/enemies/EnemyChainControl.h"

#include <algorithm>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpecial.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerGun.h"
#include "game/player/Weapon.h"
#include "game/progress/Item.h"
#include "game/progress/ItemBase.h"
#include "game/progress/ItemSO.h"
#include "game/shared/PhysicsLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Where every weapon sits while the chain is pulled in: half a unit above the hub's centre.
constexpr Vector3 kPulledIn{0, 0.5f, 0};
// Of the nine equally likely counts drawn, these four give that many weapons; the rest one.
constexpr int kCountDraws = 10;
constexpr int kMostWeapons = 4;

int LevelNumber() {
    GameManager* gm = GameManager::Instance();
    return gm ? std::max(0, gm->playerData.LevelMap) : 0;
}

}  // namespace

EnemyChainControl::Arms EnemyChainControl::DrawArms(int level) {
    Arms arms;
    const int a = Random::Range(1, kCountDraws);
    const int n = a <= kMostWeapons ? a : 1;
    // Levels grow with the level number: [0, L + 2), so a level-0 rival carries level 0 or 1.
    const int range = std::max(level, 0) + 2;
    for (int i = 0; i < n; ++i) arms.weapons.push_back(std::min(Random::Range(0, range), kMaxWeaponLevel));
    arms.hat = std::min(Random::Range(0, range), kMaxHatLevel);
    return arms;
}

void EnemyChainControl::Start() {
    speed = kMinSpeed;
    const Arms arms = DrawArms(LevelNumber());
    const std::vector<ItemSO> weapons = ItemBase::listWeaponBase();
    for (int lv : arms.weapons)
        if (lv < static_cast<int>(weapons.size())) CreateWeapon(lv, weapons[static_cast<size_t>(lv)].ob.get());
    const std::vector<ItemSO> hats = ItemBase::listHatBase();
    if (auto* rival = dynamic_cast<EnemySpecial*>(body.get())) {
        const bool known = arms.hat < static_cast<int>(hats.size());
        const Item hat = known ? Item(hats[static_cast<size_t>(arms.hat)]) : Item();
        rival->SetHat(std::const_pointer_cast<Mesh>(hat.mesh), hat.value);
    }
    // The hub spins on its own: carried by the body it would turn with every turn of the body.
    if (ChainStart) ChainStart->transform()->SetParent(nullptr, true);
}

void EnemyChainControl::FixedUpdate() { Move(); }

int EnemyChainControl::LiveWeaponCount() const {
    int n = 0;
    for (const auto& w : WeaponsUse) n += w != nullptr;
    return n;
}

void EnemyChainControl::Move() {
    if (!ChainStart || !body || body->HP <= 0) return;
    if (WeaponPos) ChainStart->SetPosition(WeaponPos->position());

    // Every live weapon advances the three values once, and each weapon is placed with the
    // values as they stand after its own step (as on the player's ring while walking).
    size_t slot = 0;
    for (const auto& ref : WeaponsUse) {
        Weapon* weapon = ref.get();
        if (!weapon) continue;
        speed = Mathf::Clamp(speed + 2, kMinSpeed, maxSpeed);
        XRot = Mathf::Clamp(XRot + 1, -15.f, 0.f);
        WPos = Mathf::Clamp(WPos + 0.01f, 0.f, 1.f);
        Transform* t = weapon->transform();
        const Vector3 e = t->localEulerAngles();
        t->SetLocalEulerAngles({XRot, e.y, e.z});
        if (slot < StartPosWeapon.size()) t->SetLocalPosition(kPulledIn + (StartPosWeapon[slot] - kPulledIn) * WPos);
        ++slot;
    }
    const Quaternion turn = Quaternion::AngleAxis(speed * Time::fixedDeltaTime(), Vector3::up());
    ChainStart->MoveRotation(ChainStart->rotation() * turn);
}

void EnemyChainControl::ResetWeaponPos() {
    StartPosWeapon.clear();
    const int n = LiveWeaponCount();
    if (n == 0 || !ChainStart) return;
    const int step = 360 / n;
    const Vector3 hub = ChainStart->transform()->position();
    int k = 0;
    for (const auto& ref : WeaponsUse) {
        Weapon* weapon = ref.get();
        if (!weapon) continue;
        Transform* t = weapon->transform();
        t->SetLocalPosition(kPulledIn);
        t->SetLocalRotation(Quaternion::Euler(0, static_cast<float>(k * step), 0));
        t->SetPosition(hub - t->forward());
        StartPosWeapon.push_back(t->localPosition());
        ++k;
    }
}

void EnemyChainControl::CreateWeapon(int lv, GameObject* ob) {
    if (WeaponsUse.size() > kMaxWeaponsBeforeRefusal || !ChainStart || !ob) return;
    const std::vector<ItemSO> catalogue = ItemBase::listWeaponBase();
    if (lv < 0 || lv >= static_cast<int>(catalogue.size())) return;

    Transform* hub = ChainStart->transform();
    Transform* holder = hub->childCount() > 0 ? hub->GetChild(0) : hub;
    GameObject* copy = Instantiate(ob, holder, false);
    if (!copy) return;
    ::Weapon* weapon = copy->GetComponent<::Weapon>();
    if (!weapon) weapon = copy->AddComponent<::Weapon>();
    const Item item(catalogue[static_cast<size_t>(lv)]);
    weapon->Init(item.Level, static_cast<float>(item.value), static_cast<float>(lv / 10 + 2), item.weaponEffect,
                 item.weaponEffect2);
    // The rival's own blows and its staff's shots never land on the rival.
    if (body) weapon->owner = body->gameObject();
    if (auto* gun = copy->GetComponent<PlayerGun>(); gun && body) gun->owner = body->gameObject();
    for (BoxCollider* box : copy->GetComponentsInChildren<BoxCollider>(true)) box->SetIsTrigger(true);
    Transform* root = copy->transform();
    for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetLayer(Layers::kRivalWeapon);

    WeaponsUse.push_back(weapon);
    ResetWeaponPos();
    copy->SetActive(true);
}
