// Coins, hearts, diamonds and the goal: only the player collects them, each gives once, and a
// heart heals whole percent of whole points.
#include <gtest/gtest.h>

#include <set>

#include "content/PlayerSetup.h"
#include "game/world/Coin.h"
#include "game/world/Goal.h"
#include "game/world/Heart.h"
#include "game/world/Key.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldTestScene.h"

namespace {

// Builds a bare pickup around a trigger sphere that reaches from just below the ground (-0.05) to
// 1.45 above it. The value is assigned only when T derives from ItemInGame; the constexpr branch
// lets the helper compile for types without that field, and for those the argument is dropped.
template <class T>
T* Pickup(const std::string& name, const Vector3& at, int value = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->SetRadius(0.75f);
    trigger->SetCenter({0, 0.7f, 0});
    trigger->SetIsTrigger(true);
    T* item = go->AddComponent<T>();
    if constexpr (std::is_base_of_v<ItemInGame, T>) item->value = value;
    return item;
}

PlayerController* Player(WorldTestScene& world, const Vector3& at = Vector3::zero()) {
    PlayerController* player = CharacterTestScene::Player(at);
    world.gm->currentPlayer = player;
    return player;
}

// The collider the pickups accept as the player's; tests hand it to OnTriggerEnter to play a
// contact without moving anything.
Collider* BodyOf(MyCharacterController* c) { return c->GetComponent<CharacterController>(); }

// The result is rounded down: 20 % of 7 is 1.4 and heals 1, 20 % of 4 is 0.8 and heals nothing, 50
// % of 99.9 heals 49. It is not capped at the maximum, as 200 % of 50 gives 100. In the last row
// 100 times 2e9 no longer fits 32 bits, although the final result does.
TEST(WorldPickups, AHeartHealsWholePercentOfTheWholeMaximum) {
    struct Case {
        int value;
        float maxHP;
        int healed;
    };
    const Case cases[] = {
        {20, 7, 1},     {20, 4, 0},  {20, 7.9f, 1}, {50, 99.9f, 49},         {100, 10, 10},
        {200, 50, 100}, {0, 100, 0}, {35, 0.5f, 0}, {100, 2e9f, 2000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Heart::HealAmount(c.value, c.maxHP), c.healed) << c.value << " % of " << c.maxHP;
    // A result too big for an int stops at the largest int, and a maximum that is not a number
    // heals 0.
    EXPECT_EQ(Heart::HealAmount(100, 1e30f), 2147483647) << "no overflow";
    EXPECT_EQ(Heart::HealAmount(20, std::nanf("")), 0);
}

TEST(WorldPickups, AHeartHealsThePlayerAndShowsANumberOnlyWhenItHeals) {
    WorldTestScene world;
    PlayerController* player = Player(world);
    world.Steps(1);
    // Set after the first step, so nothing that runs in that step can overwrite these numbers.
    player->maxHP = 7;
    player->HP = 3;
    Pickup<Heart>("Heart", Vector3::zero(), 20)->OnTriggerEnter(BodyOf(player));
    EXPECT_FLOAT_EQ(player->HP, 4);
    EXPECT_EQ(WorldTestScene::Shown(PoolTag::HealingTxt), std::vector<std::string>{"1"});

    // With a maximum of 4 the heart is worth 0.8, rounded down to 0. HP is already at the maximum,
    // so the unchanged count of healing texts is what shows that no second number appeared.
    player->maxHP = 4;
    Pickup<Heart>("Heart", Vector3::zero(), 20)->OnTriggerEnter(BodyOf(player));
    EXPECT_FLOAT_EQ(player->HP, 4);
    EXPECT_EQ(WorldTestScene::Shown(PoolTag::HealingTxt).size(), 1u);
}

TEST(WorldPickups, OnlyThePlayersOwnColliderCollectsAndOnlyOnce) {
    WorldTestScene world;
    // The player stands about 7 away from the coin, so the contacts made by hand below are the
    // ones being tested.
    PlayerController* player = Player(world, {5, 0, 5});
    Coin* coin = Pickup<Coin>("Coin", Vector3::zero(), 10);
    // Keeps track of the object past its destruction, when the coin pointer itself must no longer
    // be used.
    Ref<GameObject> object = coin->gameObject();

    // A limb of the player's ragdoll, an enemy's body: ignored.
    GameObject* other = GameObject::Create("Enemy");
    coin->OnTriggerEnter(other->AddComponent<SphereCollider>());
    world.Steps(1);
    EXPECT_TRUE(object);
    EXPECT_EQ(world.inGame->CoinInGame, 0);

    // Two contacts before the pickup goes away at the end of the frame.
    coin->OnTriggerEnter(BodyOf(player));
    // The object still exists at this point, so the coin has to remember it was taken: a second
    // payment would make 20 and add another text.
    coin->OnTriggerEnter(BodyOf(player));
    EXPECT_TRUE(coin->IsTaken());
    EXPECT_EQ(world.inGame->CoinInGame, 10);
    EXPECT_EQ(WorldTestScene::Shown(PoolTag::CashText), std::vector<std::string>{"10"});
    world.Steps(1);
    EXPECT_FALSE(object);
}

// Here the contact comes from the simulation: the joystick moves the player along z toward the
// coin, and OnTriggerEnter is not called by hand.
TEST(WorldPickups, ThePlayerWalkingIntoACoinCollectsIt) {
    WorldTestScene world;
    FloatingJoystick* stick = CharacterTestScene::Stick();
    PlayerController* player = Player(world, {0, 0.05f, 0});
    player->SetJoystick(stick);
    Ref<GameObject> coin = Pickup<Coin>("Coin", {0, 0, 3}, 25)->gameObject();
    world.Steps(2);
    CharacterTestScene::Tilt(0, 1);
    world.Seconds(1.5f);
    EXPECT_FALSE(coin);
    EXPECT_EQ(world.inGame->CoinInGame, 25);
}

TEST(WorldPickups, ADiamondShowsOneOfItsFiveLooks) {
    WorldTestScene world;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::Create("Diamond");
        // The object stays off while its children are made, so all the looks exist by the time it
        // is switched on with its Key.
        go->SetActive(false);
        for (int k = 0; k < Key::kLooks; ++k) GameObject::Create("Look" + std::to_string(k), go->transform());
        go->AddComponent<Key>();
        go->SetActive(true);
        int shown = 0;
        for (int k = 0; k < Key::kLooks; ++k)
            if (go->children()[static_cast<size_t>(k)]->activeSelf()) {
                ++shown;
                seen.insert(k);
            }
        EXPECT_EQ(shown, 1);
        // Switched on again, it still shows one look.
        go->SetActive(false);
        // Switching on again must also hide the earlier look, otherwise a different choice would
        // leave two visible.
        go->SetActive(true);
        shown = 0;
        for (int k = 0; k < Key::kLooks; ++k) shown += go->children()[static_cast<size_t>(k)]->activeSelf();
        EXPECT_EQ(shown, 1);
        Destroy(go);
    }
    // Forty diamonds give each look ample chance to turn up. The 5 is written out here, so a
    // change of Key::kLooks needs this line changed too.
    EXPECT_EQ(seen.size(), 5u);
}

// Each mode gets its own block, so the first scene is gone before the second is built.
TEST(WorldPickups, ADiamondCountsTowardTheDiamondMissionOnly) {
    {
        WorldTestScene world(3, GameMode::CollectDiamond);
        PlayerController* player = Player(world);
        // With a target of 2 the first diamond must leave the game running and the second must end
        // it, which checks both sides of the limit.
        world.mission->DiamonCountMax = 2;
        Pickup<Key>("Diamond", Vector3::zero())->OnTriggerEnter(BodyOf(player));
        EXPECT_EQ(world.mission->DiamonCurrent, 1);
        EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
        Pickup<Key>("Diamond", Vector3::zero())->OnTriggerEnter(BodyOf(player));
        EXPECT_EQ(world.mission->DiamonCurrent, 2);
        EXPECT_EQ(GameManager::GameState, GameState::EndGame) << "the second diamond wins";
    }
    {
        // The same contact in another mode must leave the diamond count at 0.
        WorldTestScene world(3, GameMode::KillEnemy);
        PlayerController* player = Player(world);
        Pickup<Key>("Diamond", Vector3::zero())->OnTriggerEnter(BodyOf(player));
        EXPECT_EQ(world.mission->DiamonCurrent, 0);
    }
}

TEST(WorldPickups, TheGoalMarksThePlayersArrival) {
    WorldTestScene world;
    PlayerController* player = Player(world);
    auto* goal = GameObject::Create("Goal")->AddComponent<Goal>();
    // The stranger's collider comes first, because once the player has set IsGoal a wrong reaction
    // to it could not be seen.
    goal->OnTriggerEnter(GameObject::Create("Enemy")->AddComponent<SphereCollider>());
    EXPECT_FALSE(world.mission->IsGoal);
    goal->OnTriggerEnter(BodyOf(player));
    EXPECT_TRUE(world.mission->IsGoal);
}

}  // namespace
