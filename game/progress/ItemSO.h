#pragma once

#include <memory>

#include "game/shared/ItemType.h"
#include "game/shared/WeaponEffect.h"
#include "platform/core/GameObject.h"

class Mesh;
class Sprite;

// The authored definition of one hat or weapon. The catalogue (content/) holds one per level
// and kind; at run time items are plain copies of these (Item).
class ItemSO {
public:
    ItemType itemType = ItemType::None;
    int Lv = 0;                          // level, which is also the index in the catalogue list of its kind
    int value = 0;                       // hats: protection, which sets the wearer's health; weapons: damage per hit
    std::shared_ptr<const Sprite> icon;  // picture in the bag and offer panels
    Ref<GameObject> ob;                  // weapons: the model put on the chain
    std::shared_ptr<const Mesh> mesh;    // hats: the mesh worn by the character
    WeaponEffect effect1 = WeaponEffect::None;
    WeaponEffect effect2 = WeaponEffect::None;
    bool IsSpecialWeapon = false;  // the elemental staffs: never merged by drag and drop
};
