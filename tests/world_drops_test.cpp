// Weapons that come out of the level: the level a drop is drawn at, the drop kept in the
// player's items, its fall and landing, and who may take it and how.
#include <gtest/gtest.h>

#include "content/PlayerSetup.h"
#include "content/WeaponFactory.h"
#include "game/player/ChainControll.h"
#include "game/progress/SaveSystem.h"
#include "game/shared/PhysicsLayers.h"
#include "game/shared/SceneTags.h"
#include "game/world/ItemDrop.h"
#include "game/world/WeaponDrop.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "support/WorldTestScene.h"

namespace {

// The third column is the number of levels a draw can give. From 21 up the rows fit a quarter of
// the level rounded down: 21 gives 5, 40 gives 10, 84 gives 21. At 1000 the quarter would be 250,
// so the catalogue size of 24 caps it, as 3 caps level 40. Low and negative levels still leave 2
// to draw from.
TEST(WorldDrops, TheDroppedLevelGrowsWithTheLevelButStaysInTheCatalogue) {
    struct Case {
        int levelMap, catalogue, levels;  // draws fall in [0, levels)
    };
    const Case cases[] = {
        {1, 24, 2},   {10, 24, 2},    {11, 24, 5}, {20, 24, 5}, {21, 24, 5}, {40, 24, 10},
        {84, 24, 21}, {1000, 24, 24}, {-5, 24, 2}, {40, 3, 3},  {30, 1, 1},
    };
    // The fixed seed makes the draws repeatable, which matters because the check on the highest
    // level depends on what was drawn.
    Random::InitState(3);
    for (const Case& c : cases) {
        int highest = -1;
        // The top level has to turn up in these draws; with 24 equally likely levels, 400 draws
        // miss it far less than once in a million.
        for (int i = 0; i < 400; ++i) {
            const int lv = WeaponDrop::GetLvItemDrop(c.levelMap, c.catalogue);
            ASSERT_GE(lv, 0);
            ASSERT_LT(lv, c.levels) << "level " << c.levelMap;
            highest = std::max(highest, lv);
        }
        // The ASSERTs keep draws inside the range; this one shows the range is not narrower than
        // stated.
        EXPECT_EQ(highest, c.levels - 1) << "level " << c.levelMap << " reaches its top";
    }
    // An empty catalogue has no valid index, yet the result is 0, so a caller cannot tell it from
    // a real first level.
    EXPECT_EQ(WeaponDrop::GetLvItemDrop(5, 0), 0);
}

TEST(WorldDrops, ADropLiesInTheWorldAndIsKeptInThePlayersItemsAtOnce) {
    WorldTestScene world(12);
    PlayerData& record = world.gm->playerData;
    const size_t owned = record.PlayerListItem.size();
    GameObject* drop = WeaponDrop::DropItem({3, 2, -4});
    ASSERT_NE(drop, nullptr);
    auto* item = drop->GetComponent<ItemDrop>();
    ASSERT_NE(item, nullptr);
    // With 12 given to the scene, the ID has to stay below 5, the range the table above gives for
    // levels 11 and 20.
    EXPECT_LT(item->ID, 5);
    EXPECT_EQ(drop->transform()->position(), Vector3(3, 2, -4));
    ASSERT_EQ(record.PlayerListItem.size(), owned + 1);
    EXPECT_EQ(record.PlayerListItem.back().itemType, ItemType::Weapon);
    // The object on the ground and the record in the items must name the same weapon: the drop's
    // ID is the record's Level.
    EXPECT_EQ(record.PlayerListItem.back().Level, item->ID);
    // Reads the items back through SaveSystem, since the live record alone would not show that
    // anything was stored.
    EXPECT_EQ(SaveSystem::LoadPlayer().PlayerListItem.size(), owned + 1) << "saved at once";
}

TEST(WorldDrops, WithAFullBagTheDropIsPlacedButNotAdded) {
    WorldTestScene world(3);
    PlayerData& record = world.gm->playerData;
    record.PlayerListItem.clear();
    Item weapon;
    weapon.itemType = ItemType::Weapon;
    for (int i = 0; i < WeaponDrop::kBagSlots; ++i) record.PlayerListItem.push_back(weapon);
    // Empty records take no place in the bag.
    Item empty;
    empty.Level = PlayerData::kNothingWorn;
    // The list now holds kBagSlots weapons plus one empty record, so its size is one above the
    // bag's capacity.
    record.PlayerListItem.insert(record.PlayerListItem.begin(), empty);
    EXPECT_NE(WeaponDrop::DropItem({0, 2, 0}), nullptr);
    EXPECT_EQ(record.PlayerListItem.size(), static_cast<size_t>(WeaponDrop::kBagSlots) + 1);

    // Leaves kBagSlots - 1 weapons and the empty record. The next drop must bring the size back to
    // kBagSlots + 1; if the empty record took a slot, the bag would still look full and the drop
    // would be refused.
    record.PlayerListItem.pop_back();
    WeaponDrop::DropItem({0, 2, 0});
    EXPECT_EQ(record.PlayerListItem.size(), static_cast<size_t>(WeaponDrop::kBagSlots) + 1);
}

TEST(WorldDrops, ADropFallsLandsAndWidensItsReach) {
    WorldTestScene world(3);
    GameObject* drop = WeaponDrop::DropItem({0, 3, 0});
    auto* rb = drop->GetComponent<Rigidbody>();
    float triggerBefore = 0, solidBefore = 0;
    // Sorts the boxes by role and keeps the width of each; with several of one role the last one
    // found counts.
    for (BoxCollider* box : drop->GetComponentsInChildren<BoxCollider>(true))
        (box->isTrigger() ? triggerBefore : solidBefore) = box->size().x;
    // Guards the next check, which would also hold as 0 == 0 * 2 if no boxes were found.
    ASSERT_GT(solidBefore, 0.f) << "it falls on a solid box";
    EXPECT_FLOAT_EQ(triggerBefore, solidBefore * 2) << "its trigger twin is doubled";
    EXPECT_FALSE(rb->isKinematic());

    world.Seconds(0.2f);
    EXPECT_LT(drop->transform()->position().y, 3.f) << "falling";
    world.Seconds(2.f);
    EXPECT_TRUE(rb->isKinematic()) << "settled on the ground";
    // The box that was solid during the fall must be a trigger by now, so a settled drop no longer
    // blocks anything with its boxes.
    for (BoxCollider* box : drop->GetComponentsInChildren<BoxCollider>(true)) EXPECT_TRUE(box->isTrigger());
    for (const auto& child : drop->children()) EXPECT_EQ(child->layer(), Layers::kDefault);
}

TEST(WorldDrops, ADropThrownIntoTheWaterGoes) {
    WorldTestScene world(3);
    GameObject* water = GameObject::Create("Water");
    water->tag = SceneTag::DeadZone;
    water->transform()->SetPosition({40, -4, 0});
    // The volume has the DeadZone tag but no DeadZone component, so the removal has to come from
    // the drop's side. Its top is at y -3, five below the drop's start, about one second of
    // falling at 9.81.
    auto* volume = water->AddComponent<BoxCollider>();
    volume->SetSize({10, 2, 10});
    volume->SetIsTrigger(true);
    Ref<GameObject> drop = WeaponDrop::DropItem({40, 2, 0});  // past the floor's edge
    world.Seconds(2.f);
    EXPECT_FALSE(drop);
}

struct DropCase {
    const char* name;
    GameMode mode;
    Vector3 dropAt;  // the player stands at the origin
    bool touch;      // the player's body touches the drop's trigger
    bool taken;
};

// The reach without contact ends somewhere above 1.5 and no later than 2, and in PvP nearness is
// not enough even at 1. The touched drops lie 6 away, so contact alone explains their being taken.
TEST(WorldDrops, WhoTakesADropAndHow) {
    const DropCase cases[] = {
        {"near, outside PvP", GameMode::KillEnemy, {1.5f, 0, 0}, false, true},
        {"2 units away", GameMode::KillEnemy, {2.f, 0, 0}, false, false},
        {"in the air over the player", GameMode::Survival, {0, 2.5f, 0}, false, false},
        {"near, in PvP", GameMode::PVP, {1.f, 0, 0}, false, false},
        {"touched, in PvP", GameMode::PVP, {6.f, 0, 0}, true, true},
        {"touched, outside PvP", GameMode::KillEnemy, {6.f, 0, 0}, true, true},
    };
    for (const DropCase& c : cases) {
        // A fresh scene for each row keeps weapons and leftover drops from one case out of the
        // next.
        WorldTestScene world(2, c.mode);
        PlayerController* player = PlayerSetup::Spawn(Vector3::zero(), nullptr);
        world.gm->currentPlayer = player;
        world.Steps(1);
        const int before = player->chainControll->LiveWeaponCount();
        GameObject* go = Instantiate(WeaponFactory::WeaponModel(1), c.dropAt, Quaternion::identity());
        // Without this the drop held 2.5 above the player would fall toward them during the steps
        // and the case would test something else.
        go->GetComponent<Rigidbody>()->SetIsKinematic(true);  // held where it is
        auto* drop = go->AddComponent<ItemDrop>();
        drop->ID = 1;
        Ref<GameObject> object = go;
        // The contact is reported twice before any step runs; the weapon count below must still
        // rise by only one.
        if (c.touch) {
            drop->OnTriggerEnter(player->GetComponent<CharacterController>());
            drop->OnTriggerEnter(player->GetComponent<CharacterController>());
        }
        world.Steps(2);
        EXPECT_EQ(!object, c.taken) << c.name;
        EXPECT_EQ(player->chainControll->LiveWeaponCount(), before + (c.taken ? 1 : 0)) << c.name << ": taken once";
    }
}

}  // namespace
