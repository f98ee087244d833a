// The item catalogue and the item records made from it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/ItemCatalogue.h"
#include "game/progress/Item.h"
#include "game/progress/ItemSO.h"
#include "game/progress/SetScriptable.h"
#include "platform/core/Engine.h"

namespace {

// An entry's place in the list is its level, which lets the other tests write weapons[lv] for the
// weapon of that level.
TEST(Catalogue, OneEntryPerLevelOfEachKind) {
    const auto hats = ItemCatalogue::Hats();
    const auto weapons = ItemCatalogue::Weapons();
    ASSERT_EQ(hats.size(), 20u);
    ASSERT_EQ(weapons.size(), 24u);
    for (size_t i = 0; i < hats.size(); ++i) {
        EXPECT_EQ(hats[i].Lv, static_cast<int>(i));
        EXPECT_EQ(hats[i].itemType, ItemType::Hat);
        EXPECT_FALSE(hats[i].IsSpecialWeapon);
    }
    for (size_t i = 0; i < weapons.size(); ++i) {
        EXPECT_EQ(weapons[i].Lv, static_cast<int>(i));
        EXPECT_EQ(weapons[i].itemType, ItemType::Weapon);
        // Levels 20 to 23 are the special weapons, beyond the last hat level, 19.
        EXPECT_EQ(weapons[i].IsSpecialWeapon, i >= 20) << "level " << i;
        EXPECT_GT(weapons[i].value, 0);
    }
}

// Merging two equal items must give something clearly better.
TEST(Catalogue, EveryMergeIsClearlyStronger) {
    const auto hats = ItemCatalogue::Hats();
    const auto weapons = ItemCatalogue::Weapons();
    // Stops at 19, so the special weapons are not held to these steps.
    for (int lv = 1; lv <= 19; ++lv) {
        // At least 15 percent more than the level below, without dividing: after a value of 20, 23
        // just passes with 2300 against 2300.
        EXPECT_GE(weapons[lv].value * 100, weapons[lv - 1].value * 115) << "weapon level " << lv;
        // Hats need 8 percent: after 50, 54 just passes.
        EXPECT_GE(hats[lv].value * 100, hats[lv - 1].value * 108) << "hat level " << lv;
    }
}

TEST(Catalogue, EffectsAreSpreadOverTheWeapons) {
    const auto weapons = ItemCatalogue::Weapons();
    std::map<WeaponEffect, int> uses;
    for (int lv = 0; lv < 20; ++lv) {
        const ItemSO& w = weapons[lv];
        // Only the weapon of level 0 may come without an effect.
        if (lv > 0) {
            EXPECT_NE(w.effect1, WeaponEffect::None) << "level " << lv;
        }
        // A second effect is optional but must not repeat the first.
        EXPECT_TRUE(w.effect2 == WeaponEffect::None || w.effect2 != w.effect1) << "level " << lv;
        // None is counted as well, but its count is never read.
        ++uses[w.effect1];
        ++uses[w.effect2];
    }
    for (WeaponEffect e :
         {WeaponEffect::Slow, WeaponEffect::Stun, WeaponEffect::Bleed, WeaponEffect::Knockback, WeaponEffect::Burn})
        EXPECT_GE(uses[e], 4) << "effect " << static_cast<int>(e);
    for (const ItemSO& h : ItemCatalogue::Hats()) EXPECT_EQ(h.effect1, WeaponEffect::None);
}

TEST(ItemRecord, CopiesItsDefinition) {
    // Level 21 is a special weapon, so the copied flag is true and differs from a plain default.
    ItemSO so = ItemCatalogue::Weapons()[21];
    Item item(so);
    EXPECT_EQ(item.itemType, ItemType::Weapon);
    EXPECT_EQ(item.Level, 21);
    EXPECT_EQ(item.value, so.value);
    EXPECT_EQ(item.weaponEffect, so.effect1);
    EXPECT_EQ(item.weaponEffect2, so.effect2);
    EXPECT_TRUE(item.IsSpecialWeapon);
    Item empty;
    EXPECT_EQ(empty.itemType, ItemType::None);
    EXPECT_EQ(empty.Level, 0);
    EXPECT_EQ(empty.icon, nullptr);
}

TEST(SetScriptable, GivesDefinitionsTheirKindLevelAndArt) {
    Engine engine;
    GameObject* model = GameObject::CreateTemplate("staff");
    auto w0 = std::make_shared<ItemSO>();
    auto w1 = std::make_shared<ItemSO>();
    w1->value = 33;
    auto h0 = std::make_shared<ItemSO>();
    GameObject* go = GameObject::Create("SetScriptable");
    // Kept inactive while the lists are filled, so that the set-up finds them complete when the
    // object is switched on.
    go->SetActive(false);
    auto* set = go->AddComponent<SetScriptable>();
    set->itemWeapons = {w0, w1};
    set->itemHats = {h0};
    set->Weapon = {model};  // no model for level 1
    go->SetActive(true);
    EXPECT_EQ(w0->itemType, ItemType::Weapon);
    // The level comes from the place in the list, while the value of 33 set beforehand must
    // survive.
    EXPECT_EQ(w1->Lv, 1);
    EXPECT_EQ(w1->value, 33);
    EXPECT_EQ(w0->ob.get(), model);
    EXPECT_EQ(w1->ob.get(), nullptr);
    EXPECT_EQ(h0->itemType, ItemType::Hat);
    EXPECT_EQ(h0->Lv, 0);
}

}  // namespace
