/*
 * Numbers the item definitions by their place in the list and hands each the art at the same
 * index. Awake runs both passes, and running them again just assigns the same fields anew.
 */
#include "game/progress/SetScriptable.h"

#include "game/progress/ItemSO.h"

namespace {
// The art arrays may be shorter than the item list; an index past the end gives an empty value.
template <class T>
T At(const std::vector<T>& v, size_t i) {
    return i < v.size() ? v[i] : T{};
}
}  // namespace

void SetScriptable::Awake() {
    SetWeapon();
    SetHat();
}

void SetScriptable::SetWeapon() {
    for (size_t i = 0; i < itemWeapons.size(); ++i) {
        ItemSO* so = itemWeapons[i].get();
        if (!so) continue;
        so->itemType = ItemType::Weapon;
        so->Lv = static_cast<int>(i);
        so->icon = At(SpriteWeapons, i);
        so->ob = At(Weapon, i);
    }
}

void SetScriptable::SetHat() {
    for (size_t i = 0; i < itemHats.size(); ++i) {
        ItemSO* so = itemHats[i].get();
        if (!so) continue;
        so->itemType = ItemType::Hat;
        so->Lv = static_cast<int>(i);
        so->icon = At(SpriteHats, i);
        so->mesh = At(Hat, i);
    }
}
