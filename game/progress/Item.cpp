/*
 * Copies a definition field by field; numbers and effects become independent of it, while icon and
 * mesh stay shared with it.
 */
#include "game/progress/Item.h"

#include "game/progress/ItemSO.h"
#include "platform/core/GameObject.h"

Item::Item(const ItemSO& itemSO)
    : itemType(itemSO.itemType),
      Level(itemSO.Lv),
      value(itemSO.value),
      icon(itemSO.icon),
      ob(itemSO.ob),
      mesh(itemSO.mesh),
      weaponEffect(itemSO.effect1),
      weaponEffect2(itemSO.effect2),
      IsSpecialWeapon(itemSO.IsSpecialWeapon) {}
