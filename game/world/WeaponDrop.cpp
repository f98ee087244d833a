/*
 * Draws a weapon level, clones the catalogue's model into the world and turns the clone into a
 * loose object that can be picked up. DropItem and WearItemInGame first ask for the scene's bag
 * and hand the whole job over when there is one; the rest of each body is the path without a bag.
 * There DropItem draws a level with GetLvItemDrop, has Place build the object through MakeLoose,
 * and adds the item to the player's record if there is room.
 */
#include "game/world/WeaponDrop.h"

#include <algorithm>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/inventory/UIBag.h"
#include "game/player/ChainControll.h"
#include "game/player/ChainLink.h"
#include "game/progress/Item.h"
#include "game/progress/ItemBase.h"
#include "game/world/ItemDrop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"

namespace {

// Counts the entries whose Level is below kNothingWorn; entries at or above it take no room in the
// bag.
int ShownItems(const PlayerData& record) {
    return static_cast<int>(std::count_if(record.PlayerListItem.begin(), record.PlayerListItem.end(),
                                          [](const Item& i) { return i.Level < PlayerData::kNothingWorn; }));
}

// A ring weapon's model made into a thing lying in the world: it falls, it does not draw a
// chain or a trail, and its striking box is solid so it lands, with a trigger twin that the
// drop widens to be picked up by.
void MakeLoose(GameObject* drop) {
    if (auto* rb = drop->GetComponent<Rigidbody>()) {
        rb->SetIsKinematic(false);
        rb->SetDetectCollisions(true);
    }
    for (ChainLink* chain : drop->GetComponentsInChildren<ChainLink>(true)) chain->SetEnabled(false);
    for (TrailRenderer* trail : drop->GetComponentsInChildren<TrailRenderer>(true)) trail->SetEnabled(false);
    for (const auto& child : drop->children())
        if (child->name.rfind("Link", 0) == 0) child->SetActive(false);
    for (BoxCollider* box : drop->GetComponentsInChildren<BoxCollider>(true)) {
        box->SetIsTrigger(false);
        // The twin starts with the size and centre of the solid box and sits on the same object,
        // so both move together.
        auto* reach = box->gameObject()->AddComponent<BoxCollider>();
        reach->SetSize(box->size());
        reach->SetCenter(box->center());
        reach->SetIsTrigger(true);
    }
}

}  // namespace

int WeaponDrop::GetLvItemDrop(int levelMap, int catalogueSize) {
    if (catalogueSize <= 0) return 0;
    // Level 10 gives n = 2, level 11 gives 5 and level 40 gives 10, so a draw of 0 to 9; with a
    // catalogue of 6 the clamp cuts that to 0 to 5.
    int n = levelMap <= 10 ? 2 : levelMap <= 20 ? 5 : levelMap / 4;
    n = std::clamp(n, 1, catalogueSize);
    return Random::Range(0, n);
}

GameObject* WeaponDrop::Place(int lv, const GameObject* model, const Vector3& pos) {
    GameObject* drop = model ? Instantiate(model, pos, Quaternion::identity()) : nullptr;
    if (!drop) return nullptr;
    MakeLoose(drop);
    drop->AddComponent<ItemDrop>()->ID = lv;
    return drop;
}

GameObject* WeaponDrop::DropItem(const Vector3& pos) {
    if (UIBag* bag = UIBag::Instance()) return bag->DropItem(pos);
    const std::vector<ItemSO> catalogue = ItemBase::listWeaponBase();
    if (catalogue.empty()) return nullptr;
    GameManager* gm = GameManager::Instance();
    const int levelMap = gm ? gm->playerData.LevelMap : 0;
    const int lv = GetLvItemDrop(levelMap, static_cast<int>(catalogue.size()));
    const Item item(catalogue[static_cast<size_t>(lv)]);

    GameObject* drop = Place(lv, item.ob.get(), pos);
    // Recording does not depend on placing: when the item has no model the drop is null, yet the
    // item is still added.
    if (gm && ShownItems(gm->playerData) < kBagSlots) gm->playerData.AddNewListItem(item);
    return drop;
}

void WeaponDrop::WearItemInGame(int id, ChainControll* chain) {
    if (UIBag* bag = UIBag::Instance()) return bag->WearItemInGame(id, chain);
    if (!chain) return;
    const std::vector<ItemSO> catalogue = ItemBase::listWeaponBase();
    if (id < 0 || id >= static_cast<int>(catalogue.size())) return;
    chain->CreateWeapon(id, catalogue[static_cast<size_t>(id)].ob.get(), 99);
}
