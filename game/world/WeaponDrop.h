#pragma once

#include "platform/math/Vector3.h"

class ChainControll;
class GameObject;

// Weapons that come out of the level: dropped by broken objects and dead enemies, and put on a
// ring when picked up. The bag of the game scene (UIBag) decides a drop and keeps it; where
// there is no bag (the world's own test scenes) a drop goes straight into the player's owned
// items and is saved, so it is never lost, even when no one picks it up.
class WeaponDrop {
public:
    // The bag holds this many items; a drop with a full bag is still placed but not added.
    static constexpr int kBagSlots = 24;

    // Level of a dropped or bought item for level number `levelMap`: uniform in [0, n) with
    // n = 2 up to level 10, 5 up to level 20, levelMap / 4 beyond; never past the last of
    // `catalogueSize` entries.
    static int GetLvItemDrop(int levelMap, int catalogueSize);
    // Places a weapon of a level drawn for the current level at `pos` (the catalogue model with
    // an ItemDrop) and adds it to the player's owned items. Returns the placed object, null when
    // the catalogue is empty.
    static GameObject* DropItem(const Vector3& pos);
    // The weapon of catalogue level `lv` lying at `pos`, made from its ring model `model` (null
    // when there is no model).
    static GameObject* Place(int lv, const GameObject* model, const Vector3& pos);
    // Puts the weapon of level `id` on `chain` for the running level only (no slot, no record).
    static void WearItemInGame(int id, ChainControll* chain);
};
