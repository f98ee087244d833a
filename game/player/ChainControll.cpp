#include "game/player/ChainControll.h"

#include "game/ads/ApplovinBridge.h"
#include "game/ads/OrnebayBridge.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGun.h"
#include "game/player/Weapon.h"
#include "game/progress/Item.h"
#include "game/progress/ItemBase.h"
#include "game/progress/ItemSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/trace/Trace.h"

namespace {

// Where every weapon sits when the ring is pulled in: half a unit above the hub's centre.
constexpr Vector3 kPulledIn{0, 0.5f, 0};
// More than this many weapons already on the ring and a new one is refused (21 at most).
constexpr size_t kMaxWeaponsBeforeRefusal = 20;

}  // namespace

void ChainControll::Start() {
    IsBoost = false;
    speed = 100;
    Trace::Register("ring", this, [this] {
        return nlohmann::ordered_json{{"speed", speed}, {"extension", WPos}, {"weapons", LiveWeaponCount()}};
    });
}

void ChainControll::FixedUpdate() { Move(); }

int ChainControll::LiveWeaponCount() const {
    int n = 0;
    for (const auto& w : WeaponsUse) n += w != nullptr;
    return n;
}

void ChainControll::Move() {
    // Without a player the ring stands (or follows its stand-in direction).
    const Vector3 d = player ? player->Dir() : standInDir;
    const bool walking = d.sqrMagnitude() != 0;

    if (ChainStart && WeaponPos) ChainStart->SetPosition(WeaponPos->position());

    // Every live weapon advances the three values once, so the rates grow with the number of
    // weapons, and each weapon is placed with the values as they stand after its own step.
    size_t slot = 0;
    for (const auto& ref : WeaponsUse) {
        Weapon* weapon = ref.get();
        if (!weapon) continue;
        if (walking) {
            speed += 2;
            WPos += 0.01f;
            XRot += 1;
        } else {
            speed -= 1;
            WPos -= 0.01f;
            XRot -= 1;
        }
        speed = Mathf::Clamp(speed, 100.f, maxSpeed);
        XRot = Mathf::Clamp(XRot, -15.f, 0.f);
        WPos = Mathf::Clamp(WPos, 0.f, 1.f);

        Transform* t = weapon->transform();
        const Vector3 e = t->localEulerAngles();
        t->SetLocalEulerAngles({XRot, e.y, e.z});
        // A weapon removed without re-spacing leaves the list longer than the places: the
        // weapons past the end keep where they are until the next ResetWeaponPos.
        if (slot < StartPosWeapon.size()) t->SetLocalPosition(kPulledIn + (StartPosWeapon[slot] - kPulledIn) * WPos);
        ++slot;
    }

    if (ChainStart) {
        const Quaternion turn = Quaternion::AngleAxis(speed * Time::fixedDeltaTime(), Vector3::up());
        ChainStart->MoveRotation(ChainStart->rotation() * turn);
    }
}

void ChainControll::ResetWeaponPos() {
    StartPosWeapon.clear();
    const int n = LiveWeaponCount();
    if (n == 0) return;
    // Whole degrees: with 7 weapons the step is 51 and the ring keeps a small gap.
    const int step = 360 / n;
    int k = 0;
    for (const auto& ref : WeaponsUse) {
        Weapon* weapon = ref.get();
        if (!weapon) continue;
        Transform* t = weapon->transform();
        t->SetLocalPosition(kPulledIn);
        t->SetLocalRotation(Quaternion::Euler(0, static_cast<float>(k * step), 0));
        const Vector3 hub = ChainStart ? ChainStart->transform()->position()
                                       : (t->parent() ? t->parent()->position() : Vector3::zero());
        t->SetPosition(hub - t->forward());
        StartPosWeapon.push_back(t->localPosition());
        ++k;
    }
}

void ChainControll::CreateWeapon(int lv, GameObject* ob, int /*slotIndex*/) {
    if (WeaponsUse.size() > kMaxWeaponsBeforeRefusal || !ob) return;
    const std::vector<ItemSO> catalogue = ItemBase::listWeaponBase();
    if (lv < 0 || lv >= static_cast<int>(catalogue.size())) return;

    Transform* holder = transform();
    if (ChainStart) {
        Transform* hub = ChainStart->transform();
        holder = hub->childCount() > 0 ? hub->GetChild(0) : hub;
    }
    GameObject* copy = Instantiate(ob, holder, false);
    if (!copy) return;
    Weapon* weapon = copy->GetComponent<Weapon>();
    if (!weapon) weapon = copy->AddComponent<Weapon>();

    const Item item(catalogue[static_cast<size_t>(lv)]);
    weapon->Init(item.Level, static_cast<float>(item.value), static_cast<float>(lv / 10 + 2), item.weaponEffect,
                 item.weaponEffect2);
    for (BoxCollider* box : copy->GetComponentsInChildren<BoxCollider>(true)) box->SetIsTrigger(true);
    // A staff's shots never hurt the one who holds it.
    if (auto* gun = copy->GetComponent<PlayerGun>(); gun && player) gun->owner = player->gameObject();

    WeaponsUse.push_back(weapon);
    if (IsBoost) weapon->Boost();
    ResetWeaponPos();
    if (GameManager::GameState == GameState::Menu) copy->SetActive(false);
}

Weapon* ChainControll::GetWeaponUse(int lv) {
    for (const auto& ref : WeaponsUse)
        if (Weapon* w = ref.get(); w && w->lv == lv) return w;
    return nullptr;
}

void ChainControll::RemoveWeaponUse(int lv) {
    Weapon* weapon = GetWeaponUse(lv);
    if (!weapon) return;
    for (auto it = WeaponsUse.begin(); it != WeaponsUse.end(); ++it) {
        if (it->get() == weapon) {
            WeaponsUse.erase(it);
            break;
        }
    }
    Destroy(weapon->gameObject());
}

void ChainControll::ShowWeapon(bool showWeapon) {
    for (const auto& ref : WeaponsUse)
        if (Weapon* w = ref.get()) w->gameObject()->SetActive(showWeapon);
}

void ChainControll::Boost() {
    Ref<ChainControll> self(this);
    ApplovinBridge::ShowRewarAdsApplovin(
        [self] {
            // The ad may end after the level has gone; then there is nothing left to boost.
            if (ChainControll* chain = self.get()) chain->OnBoostRewarded();
        },
        [] {});
    OrnebayBridge::LogEvent("WatchAds_Boost");
}

void ChainControll::OnBoostRewarded() {
    for (const auto& ref : WeaponsUse)
        if (Weapon* w = ref.get()) w->Boost();
    IsBoost = true;
    if (player) player->BoostSpeed();
    maxSpeed += 100;
    if (GameManager* gm = GameManager::Instance()) gm->playerData.UpgradeAchievement(5);
}
