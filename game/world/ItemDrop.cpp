/*
 * Carries a weapon drop from its fall to its pickup. OnEnable turns on gravity and adds a glow;
 * ground contact freezes the drop and makes its boxes triggers, which report touches through
 * OnTriggerEnter. Update adds a distance check outside PvP. Both pickup paths end in WearWeapon,
 * whose isWear flag keeps the drop from being given twice.
 */
#include "game/world/ItemDrop.h"

#include <vector>

#include "game/enemies/EnemyChainControl.h"
#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/ItemBase.h"
#include "game/progress/ItemSO.h"
#include "game/progress/SpawnController.h"
#include "game/shared/PhysicsLayers.h"
#include "game/shared/SceneTags.h"
#include "game/world/WeaponDrop.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

void ItemDrop::OnEnable() {
    isWear = false;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->SetUseGravity(true);
    const auto& children = gameObject()->children();
    SpawnController* spawn = SpawnController::Instance();
    if (spawn && spawn->fxWeaponDrop && !children.empty()) {
        // The glow hangs under the first child, not under the drop itself, so it adds nothing to
        // the children list walked below.
        GameObject* glow = Instantiate(spawn->fxWeaponDrop.get(), children.front()->transform(), false);
        if (glow) glow->transform()->SetLocalScale(Vector3::one());
    }
    for (const auto& child : children) child->SetLayer(Layers::kDefault);
    // Only boxes that are triggers already grow, a side of 1 becoming 2; OnCollisionEnter later
    // turns the solid ones into triggers without resizing them.
    for (BoxCollider* box : GetComponentsInChildren<BoxCollider>(true))
        if (box->isTrigger()) box->SetSize(box->size() * 2.f);
}

void ItemDrop::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != Layers::kGround) return;
    // Once the boxes are triggers nothing solid holds the drop up, so without this gravity would
    // pull it through the ground.
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
    for (BoxCollider* box : GetComponentsInChildren<BoxCollider>(true)) box->SetIsTrigger(true);
}

void ItemDrop::Update() {
    if (isWear) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameModeTemp == GameMode::PVP) return;
    PlayerController* player = gm->currentPlayer.get();
    if (!player) return;
    // The check needs no contact, so a drop still falling can be taken; at exactly 2 units it is
    // not.
    if (Vector3::Distance(player->transform()->position(), transform()->position()) >= kPickupDistance) return;
    WeaponDrop::WearItemInGame(ID, player->chainControll.get());
    if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::PickupItem, false);
    WearWeapon();
}

void ItemDrop::OnTriggerEnter(Collider* other) {
    if (isWear || !other) return;
    // A drop thrown off the island would fall for ever; the weapon is already in the player's
    // items, so it simply goes.
    if (other->CompareTag(SceneTag::DeadZone)) {
        Destroy(gameObject());
        return;
    }
    GameObject* root = other->transform()->root()->gameObject();
    // Rivals take drops in PvP only. A rival whose chain is full still takes the drop.
    GameManager* gm = GameManager::Instance();
    if (auto* chain = root->GetComponent<EnemyChainControl>(); chain && gm && gm->gameModeTemp == GameMode::PVP) {
        const std::vector<ItemSO> catalogue = ItemBase::listWeaponBase();
        // An ID outside the catalogue creates no weapon, yet the drop is still used up below.
        if (ID >= 0 && ID < static_cast<int>(catalogue.size()))
            chain->CreateWeapon(ID, catalogue[static_cast<size_t>(ID)].ob.get());
        WearWeapon();
        return;
    }
    auto* player = root->GetComponent<PlayerController>();
    if (!player) return;
    WeaponDrop::WearItemInGame(ID, player->chainControll.get());
    if (AudioManager* audio = AudioManager::Live()) audio->PlaySound(SoundName::PickupItem, false);
    WearWeapon();
}

void ItemDrop::WearWeapon() {
    isWear = true;
    Destroy(gameObject());
}
