// The world objects as content builds them: every template carries what its behaviour needs,
// the box contents keep their order, and a real ring smashes a real box.
#include <gtest/gtest.h>

#include "content/PlayerSetup.h"
#include "content/WorldFactory.h"
#include "game/world/Chesh.h"
#include "game/world/Coin.h"
#include "game/world/Goal.h"
#include "game/world/Heart.h"
#include "game/world/ItemInGame.h"
#include "game/world/Key.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "support/WorldTestScene.h"

namespace {

// Works on the templates themselves, with nothing instantiated. Each row pairs a template with the
// kind its ObjectCanDamage must report and the height content places it at. The lockbox template
// reports ObjectType::Chest, while WorldFactory::Chest() is a different object, checked after the
// loop.
TEST(WorldContent, EveryBreakableIsSolidHasItsKindAndItsBurst) {
    WorldTestScene world;
    struct Case {
        const char* name;
        GameObject* templ;
        ObjectType type;
        float placedAt;  // the height it is placed at to stand on the ground
    };
    const Case cases[] = {
        {"box", WorldFactory::Box(), ObjectType::Box, 1.f},
        {"bush", WorldFactory::Bush(), ObjectType::Bush, 0.f},
        {"pumpkin", WorldFactory::Pumpkin(), ObjectType::Pumpkin, 0.f},
        {"lockbox", WorldFactory::Lockbox(), ObjectType::Chest, 0.f},
    };
    for (const Case& c : cases) {
        // The pointer checks are ASSERTs because the following lines dereference the result; the
        // first null ends the whole test, so later rows are then not tried.
        ASSERT_NE(c.templ, nullptr) << c.name;
        auto* breakable = c.templ->GetComponent<ObjectCanDamage>();
        ASSERT_NE(breakable, nullptr) << c.name;
        EXPECT_EQ(breakable->objectType, c.type) << c.name;
        EXPECT_GE(breakable->HpBonus, 1) << c.name;
        ASSERT_TRUE(breakable->fx) << c.name;
        EXPECT_FALSE(breakable->fx->playOnAwake) << c.name << ": bursts only when struck";
        auto* solid = c.templ->GetComponent<BoxCollider>();
        ASSERT_NE(solid, nullptr) << c.name;
        EXPECT_FALSE(solid->isTrigger()) << c.name;
        // The collider's bottom is its placed height plus its centre minus half its height, and it
        // has to come out at 0. The box is placed at 1, so its collider must reach exactly 1 below
        // its origin; the other three are placed at 0 and must have their bottom at the origin.
        EXPECT_NEAR(c.placedAt + solid->center().y - solid->size().y / 2, 0.f, 1e-4f)
            << c.name << " stands on the ground";
    }
    // The chest stays out of the table because it is looked up by Chesh, not by ObjectCanDamage,
    // and no kind or burst is asked of it.
    GameObject* chest = WorldFactory::Chest();
    ASSERT_NE(chest->GetComponent<Chesh>(), nullptr);
    ASSERT_NE(chest->GetComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(chest->GetComponent<BoxCollider>()->isTrigger());
}

TEST(WorldContent, BoxContentsKeepTheirOrderAndAreAllThere) {
    WorldTestScene world;
    GameObject* enemy = GameObject::CreateTemplate("ReleasedEnemy");
    GameObject* bomb = GameObject::CreateTemplate("Bomb");
    const std::vector<GameObject*> contents = WorldFactory::SomthingInBoxs(enemy, bomb);
    ASSERT_EQ(contents.size(), static_cast<size_t>(WorldFactory::kSomthingInBoxsCount));
    // Without this bound the loop below, which starts at index 2, could run zero times and pass
    // without checking an entry.
    ASSERT_GE(contents.size(), 3u) << "level spawning draws from index 2 on";
    EXPECT_EQ(contents[0], enemy);
    EXPECT_EQ(contents[1], bomb);
    // The first two slots belong to the enemy and the bomb, in that order. Everything after them
    // has to be a pickup with a positive value and a trigger collider.
    for (size_t i = 2; i < contents.size(); ++i) {
        ASSERT_NE(contents[i], nullptr);
        auto* pickup = contents[i]->GetComponent<ItemInGame>();
        ASSERT_NE(pickup, nullptr) << "entry " << i;
        EXPECT_GT(pickup->value, 0) << "entry " << i;
        auto* trigger = contents[i]->GetComponent<Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
    }
    // Without the enemies' templates the list keeps its shape with harmless entries.
    for (GameObject* g : WorldFactory::SomthingInBoxs(nullptr, nullptr)) EXPECT_NE(g, nullptr);
}

TEST(WorldContent, PickupsTheGoalAndTheDropGlowCarryTheirBehaviour) {
    WorldTestScene world;
    // Asking for two different coin amounts rules out a value fixed inside the factory.
    EXPECT_EQ(WorldFactory::Coin(10)->GetComponent<Coin>()->value, 10);
    EXPECT_EQ(WorldFactory::Coin(30)->GetComponent<Coin>()->value, 30);
    EXPECT_EQ(WorldFactory::Heart(20)->GetComponent<Heart>()->value, 20);
    GameObject* diamond = WorldFactory::Diamond();
    ASSERT_NE(diamond->GetComponent<Key>(), nullptr);
    // The loop at the end indexes the first kLooks children of the copy, so the template has to
    // have at least that many.
    ASSERT_GE(diamond->children().size(), static_cast<size_t>(Key::kLooks));
    EXPECT_TRUE(diamond->GetComponent<Collider>()->isTrigger());
    EXPECT_NE(WorldFactory::Goal()->GetComponent<Goal>(), nullptr);
    EXPECT_TRUE(WorldFactory::Goal()->GetComponent<Collider>()->isTrigger());
    EXPECT_NE(WorldFactory::WeaponDropFx()->GetComponent<ParticleSystem>(), nullptr);

    // A copied diamond shows exactly one look.
    GameObject* copy = Instantiate(diamond, Vector3::zero(), Quaternion::identity());
    // activeSelf() adds 1 for a child that is switched on and 0 otherwise, so the sum is the
    // number of looks visible.
    int shown = 0;
    for (int k = 0; k < Key::kLooks; ++k) shown += copy->children()[static_cast<size_t>(k)]->activeSelf();
    EXPECT_EQ(shown, 1);
}

TEST(WorldContent, ThePlayersRingSmashesABox) {
    WorldTestScene world(0);
    PlayerController* player = PlayerSetup::Spawn({0, 0.05f, 0}, nullptr);
    world.gm->currentPlayer = player;
    PlayerSetup::AddWeapon(player, 5);
    ParticleSystem* pickupFx = WorldFactory::GivePickupFx(player);
    ASSERT_NE(pickupFx, nullptr);
    EXPECT_EQ(player->fxPickup.get(), pickupFx);
    // The height of 1 is the one the table above gives for a box standing on the ground. On the
    // ground plane it lies about 1.97 from the player (1.8 and 0.8 along the axes). The Ref turns
    // false once the box is destroyed.
    Ref<GameObject> box = Instantiate(WorldFactory::Box(), {1.8f, 1, 0.8f}, Quaternion::identity());
    // Read before the run so the final check is relative; exactly one more also means the smash is
    // not counted twice.
    const int smashed = world.gm->playerData.GetAchievement(AchievementId::BreakObject)->Current;
    world.Seconds(6.f);
    EXPECT_FALSE(box) << "the spinning ring breaks it";
    EXPECT_EQ(world.gm->playerData.GetAchievement(AchievementId::BreakObject)->Current, smashed + 1);
}

}  // namespace
