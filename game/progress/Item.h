#pragma once

#include <memory>

#include "game/shared/ItemType.h"
#include "game/shared/WeaponEffect.h"
#include "platform/core/GameObject.h"

class ItemSO;
class Mesh;
class Sprite;

// A hat or weapon as the game handles it: a plain copy of its definition (ItemSO). Kind and
// level identify an item completely; itemType None stands for an empty slot. Callers hand out
// copies of catalogue entries, never the entries themselves.
class Item {
public:
    // An empty record: no kind, all numbers 0, no references, no effects.
    Item() = default;
    explicit Item(const ItemSO& itemSO);
    Item(const Item& item) = default;
    Item& operator=(const Item& item) = default;

    ItemType itemType = ItemType::None;
    int Level = 0;
    int value = 0;
    // The asset references mean nothing outside the running program; the save file does not
    // keep them (owned items are rebuilt from the catalogue by kind and level).
    std::shared_ptr<const Sprite> icon;
    Ref<GameObject> ob;
    std::shared_ptr<const Mesh> mesh;
    WeaponEffect weaponEffect = WeaponEffect::None;
    WeaponEffect weaponEffect2 = WeaponEffect::None;
    bool IsSpecialWeapon = false;
};
