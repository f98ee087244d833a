// Boxes, bushes, pumpkins and chests: their health by level, what breaking one leaves behind,
// and that a broken one stays broken under the blows that land after it in the same step.
#include <gtest/gtest.h>

#include <set>

#include "game/progress/Achievement.h"
#include "game/shared/AchievementId.h"
#include "game/world/Chesh.h"
#include "game/world/ItemDrop.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/render/ParticleSystem.h"
#include "support/WorldTestScene.h"

namespace {

using Loot = ObjectCanDamage::Loot;

// Calls the damage interface directly, so boxes and chests are struck the same way and several
// blows can land with no step between them.
void Hit(IDamage* target, float damage) {
    target->TakeDamage(damage, Vector3::zero(), Vector3::zero(), WeaponEffect::None, WeaponEffect::None);
}

ObjectCanDamage* NewBox(const Vector3& at = {0, 1, 0}) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<ObjectCanDamage>();
    box->objectType = ObjectType::Box;
    return box;
}

// Unlike a box, whose health the tests read after a step, a chest has its health of 10 as soon as
// it is added.
Chesh* NewChest(const Vector3& at = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Chest");
    go->transform()->SetPosition(at);
    return go->AddComponent<Chesh>();
}

// A running total, so tests compare it with a reading taken before the blows.
int Smashed(GameManager* gm) { return gm->playerData.GetAchievement(AchievementId::BreakObject)->Current; }

// Pooled effects switched on so far (the stand-ins never switch themselves off).
int ActiveFx(const std::string& tag) { return WorldTestScene::Count(tag); }

TEST(WorldBreakables, TheDropTableSplitsTheRollsAtTheirEdges) {
    struct Case {
        int a, b;
        bool pvp;
        Loot loot;
    };
    // The first roll decides whether anything drops: up to 30, or up to 50 in PVP. The second
    // picks a weapon up to 30, or up to 60 in PVP, and box content above that. The limits are
    // inclusive, so (30, 30) is a weapon, (30, 31) is content and (31, 0) is nothing.
    const Case cases[] = {
        {0, 0, false, Loot::Weapon},       {30, 30, false, Loot::Weapon},    {30, 31, false, Loot::BoxContent},
        {30, 99, false, Loot::BoxContent}, {31, 0, false, Loot::Nothing},    {99, 0, false, Loot::Nothing},
        {50, 60, true, Loot::Weapon},      {50, 61, true, Loot::BoxContent}, {51, 0, true, Loot::Nothing},
        {31, 45, true, Loot::Weapon},      {0, 99, true, Loot::BoxContent},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectCanDamage::LootFor(c.a, c.b, c.pvp), c.loot) << "a " << c.a << " b " << c.b << " pvp " << c.pvp;
}

TEST(WorldBreakables, HealthGrowsWithTheLevelAndTheKindsBonus) {
    struct Case {
        int level, bonus;
        float hp;
    };
    // The expected values follow 3 x (level + 1) x bonus: level 4 with bonus 2 gives 3 x 5 x 2 =
    // 30, and level 9 with bonus 3 gives 90.
    for (const Case& c : {Case{0, 1, 3}, Case{4, 1, 15}, Case{4, 2, 30}, Case{9, 3, 90}}) {
        WorldTestScene world(c.level);
        ObjectCanDamage* box = NewBox();
        // Has to be set before the first step, after which the health already includes it.
        box->HpBonus = c.bonus;
        world.Steps(1);
        EXPECT_FLOAT_EQ(box->HP, c.hp) << "level " << c.level << " bonus " << c.bonus;
    }
    // A save with an absurd level: the health stays a large positive number.
    WorldTestScene world(2000000000);
    ObjectCanDamage* box = NewBox();
    box->HpBonus = 3;
    world.Steps(1);
    // Three points per level would be about 6,000,000,000 here, beyond a 32-bit int. The bonus is
    // multiplied in after the cast to float, so the expected value cannot wrap at that point.
    EXPECT_FLOAT_EQ(box->HP, static_cast<float>(world.spawn->GetHPEnemy(3)) * 3);
    EXPECT_GT(box->HP, 0.f);
}

TEST(WorldBreakables, ALevelZeroBoxBreaksOnItsThirdPointWithOneCountAndItsNumbers) {
    WorldTestScene world(0);
    ObjectCanDamage* box = NewBox({2, 1, 3});
    // The Ref does not keep the object alive; it tests false once the object is destroyed.
    Ref<GameObject> object = box->gameObject();
    world.Steps(1);
    const int before = Smashed(world.gm);

    // The health is 3, so 2.5 leaves 0.5 and the box holds. The number shown is cut to a whole 2.
    // The later 0.5 brings the health to exactly 0, which is enough to break a box but not a
    // chest.
    Hit(box, 2.5f);
    EXPECT_FALSE(box->IsBroken());
    EXPECT_EQ(WorldTestScene::Shown(PoolTag::DamageTxt), std::vector<std::string>{"2"});
    world.Steps(1);
    EXPECT_TRUE(object);

    Hit(box, 0.5f);
    EXPECT_TRUE(box->IsBroken());
    // The broken flag and the count change within the blow itself, while the object goes only with
    // the next step.
    EXPECT_EQ(Smashed(world.gm), before + 1);
    world.Steps(1);
    EXPECT_FALSE(object) << "a broken box is gone by the next frame";
}

TEST(WorldBreakables, BlowsAfterTheBreakingOneInTheSameStepChangeNothing) {
    WorldTestScene world(1);
    ObjectCanDamage* box = NewBox();
    // The key makes the drop certain, so a second drop would show as a second key whatever the
    // rolls.
    box->IsHasKey = true;
    world.Steps(1);
    const int before = Smashed(world.gm);

    // Two weapons of the ring land in one physics step.
    Hit(box, 100);
    Hit(box, 100);
    Hit(box, 100);
    // The broken box exists until the next step, so the later blows do reach it. One count, one
    // number and one puff show that they were ignored.
    EXPECT_EQ(Smashed(world.gm), before + 1);
    EXPECT_EQ(WorldTestScene::Shown(PoolTag::DamageTxt).size(), 1u);
    EXPECT_EQ(ActiveFx(PoolTag::FxDie), 1);
    world.Steps(1);
    EXPECT_EQ(WorldTestScene::Count("KeyOb"), 1);
    for (int i = 0; i < WorldTestScene::kContents; ++i)
        EXPECT_EQ(WorldTestScene::Count("Content" + std::to_string(i)), 0);
    EXPECT_TRUE(FindObjectsOfType<ItemDrop>().empty());
}

TEST(WorldBreakables, ABoxHoldingTheKeyAlwaysGivesTheKeyAndNothingElse) {
    WorldTestScene world(3);
    const size_t owned = world.gm->playerData.PlayerListItem.size();
    // Ordinary rolls give a drop for about 31 boxes in 100, or 51 in PVP, so some of these 60
    // would show a weapon or content if the key did not bypass the table.
    for (int i = 0; i < 60; ++i) {
        ObjectCanDamage* box = NewBox({static_cast<float>(i % 10) * 2, 1, static_cast<float>(i / 10) * 2});
        box->IsHasKey = true;
        Hit(box, 1000);
        EXPECT_FALSE(box->IsHasKey);
    }
    world.Steps(1);
    EXPECT_EQ(WorldTestScene::Count("KeyOb"), 60);
    for (int i = 0; i < WorldTestScene::kContents; ++i)
        EXPECT_EQ(WorldTestScene::Count("Content" + std::to_string(i)), 0);
    EXPECT_TRUE(FindObjectsOfType<ItemDrop>().empty());
    EXPECT_EQ(world.gm->playerData.PlayerListItem.size(), owned);
}

// Breaks `n` boxes and reports the share that dropped anything, the share of those drops that
// were weapons, and whether the two contents that release an enemy came up.
struct Odds {
    // `any` is a share of all boxes, `weaponShare` only of those that dropped something.
    double any = 0, weaponShare = 0;
    bool firstTwo = false;
};
Odds BreakBoxes(WorldTestScene& world, int n) {
    // The boxes fill a 20 by 20 grid 1.5 apart, from -15 to 13.5, and box 400 starts again at the
    // first place. The step after every 50 boxes has removed the earlier ones by then.
    for (int i = 0; i < n; ++i) {
        Hit(NewBox({static_cast<float>(i % 20) * 1.5f - 15, 1, static_cast<float>(i / 20 % 20) * 1.5f - 15}), 1000);
        if (i % 50 == 49) world.Steps(1);
    }
    world.Steps(1);
    int contents = 0;
    for (int i = 0; i < WorldTestScene::kContents; ++i)
        contents += WorldTestScene::Count("Content" + std::to_string(i));
    const int weapons = static_cast<int>(FindObjectsOfType<ItemDrop>().size());
    Odds o;
    o.any = static_cast<double>(contents + weapons) / n;
    // With no drops at all the share is 0 rather than a division by zero.
    o.weaponShare = contents + weapons ? static_cast<double>(weapons) / (contents + weapons) : 0;
    o.firstTwo = WorldTestScene::Count("Content0") + WorldTestScene::Count("Content1") > 0;
    return o;
}

TEST(WorldBreakables, BoxesDropMoreInPvpAndTheirContentsMayReleaseAnEnemy) {
    {
        WorldTestScene world(2, GameMode::KillEnemy);
        const Odds o = BreakBoxes(world, 500);
        // Rolls 0 to 30 are 31 of 100, hence 0.31 for both shares. The weapon share rests on only
        // about 155 drops out of 500 boxes, so it gets the wider margin.
        EXPECT_NEAR(o.any, 0.31, 0.05);
        EXPECT_NEAR(o.weaponShare, 0.31, 0.08);
        EXPECT_TRUE(o.firstTwo);
    }
    {
        WorldTestScene world(2, GameMode::PVP);
        const Odds o = BreakBoxes(world, 500);
        // In PVP the limits 50 and 60 give 51 and 61 rolls of 100.
        EXPECT_NEAR(o.any, 0.51, 0.05);
        EXPECT_NEAR(o.weaponShare, 0.61, 0.07);
    }
}

TEST(WorldBreakables, AnObjectShowsItsOwnEffectOrElseThePooledPuff) {
    WorldTestScene world(0);
    // Its own effect: played on every hit when asked, and copied loose where it broke.
    ObjectCanDamage* bush = NewBox({3, 0, 0});
    // A child of the bush goes when the bush does, so what is left after the break has to be a
    // separate copy.
    GameObject* fx = GameObject::Create("Leaves", bush->transform());
    auto* leaves = fx->AddComponent<ParticleSystem>();
    // Without this the effect could be playing already, and the check after the first hit would
    // prove nothing.
    leaves->playOnAwake = false;
    leaves->bursts = {{0.f, 5}};
    bush->fx = leaves;
    bush->FxTakeDamage = true;
    world.Steps(1);
    Hit(bush, 1);
    EXPECT_TRUE(leaves->isPlaying());
    // The first hit left 2 of the 3 health points, so this one breaks the bush.
    Hit(bush, 5);
    world.Steps(1);
    EXPECT_EQ(WorldTestScene::Count("Leaves"), 1) << "the loose copy outlives the bush";
    // An object with an effect of its own must not also take a puff from the pool.
    EXPECT_EQ(ActiveFx(PoolTag::FxDie), 0);

    ObjectCanDamage* box = NewBox({-3, 1, 0});
    world.Steps(1);
    Hit(box, 5);
    EXPECT_EQ(ActiveFx(PoolTag::FxDie), 1);
    world.Seconds(3);
    EXPECT_EQ(WorldTestScene::Count("Leaves"), 0) << "the loose copy goes away once played";
}

TEST(WorldBreakables, AnObjectPopsUpWhenItAppears) {
    WorldTestScene world(0);
    ObjectCanDamage* box = NewBox();
    EXPECT_LT(box->transform()->localScale().magnitude(), 0.01f) << "it starts from (almost) nothing";
    world.Seconds(0.8f);
    // An exact comparison: the growth has to end on full size, not merely close to it.
    EXPECT_EQ(box->transform()->localScale(), Vector3::one());
}

TEST(WorldChest, OpensOnlyWhenItsHealthGoesBelowZero) {
    WorldTestScene world(0);
    Chesh* chest = NewChest({4, 0, -2});
    EXPECT_EQ(chest->HP, 10);

    // A blow of 10 takes the health to exactly 0 and the chest stays shut; the later blow of 1
    // takes it to -1 and opens it.
    Hit(chest, 10);
    EXPECT_EQ(chest->HP, 0);
    EXPECT_FALSE(chest->IsBroken());
    Hit(chest, 0.9f);  // truncated to nothing, still shown
    EXPECT_EQ(chest->HP, 0);
    EXPECT_EQ(WorldTestScene::Shown(PoolTag::DamageTxt), (std::vector<std::string>{"10", "0"}));
    world.Steps(1);

    Ref<GameObject> object = chest->gameObject();
    Hit(chest, 1);
    EXPECT_TRUE(chest->IsBroken());
    EXPECT_EQ(ActiveFx(PoolTag::FxDie), 1);
    world.Steps(1);
    EXPECT_FALSE(object);
    int spilled = 0;
    // The callback returns false throughout so that the walk goes on to the next object. Searching
    // from position 0 with rfind matches the name's beginning only.
    GameObject::ForEachLoadedObject(false, [&](GameObject* g) {
        if (g->name.rfind("Content", 0) != 0) return false;
        ++spilled;
        const Vector3 p = g->transform()->position();
        EXPECT_NEAR(p.y, 0.5f, 1e-5f);
        EXPECT_NEAR(p.z, -2.f, 1e-5f);
        // The contents are spread along x alone, here between -1 and 9.
        EXPECT_LE(std::fabs(p.x - 4.f), 5.f);
        return false;
    });
    EXPECT_GE(spilled, 2);
    EXPECT_LE(spilled, 4);
}

TEST(WorldChest, SpillsOnceEvenUnderTwoBlowsInOneStep) {
    WorldTestScene world(0);
    Chesh* chest = NewChest();
    // The first 50 already takes the health of 10 below zero, so the second blow meets an open
    // chest that has not yet been removed.
    Hit(chest, 50);
    Hit(chest, 50);
    EXPECT_EQ(WorldTestScene::Shown(PoolTag::DamageTxt).size(), 1u);
    EXPECT_EQ(ActiveFx(PoolTag::FxDie), 1);
    world.Steps(1);
    int spilled = 0;
    for (int i = 0; i < WorldTestScene::kContents; ++i) spilled += WorldTestScene::Count("Content" + std::to_string(i));
    EXPECT_GE(spilled, 2);
    EXPECT_LE(spilled, 4);
}

TEST(WorldChest, SpillsTwoToFourContentsButNeverTheTwoThatReleaseAnEnemy) {
    WorldTestScene world(2);
    // Gathers the different amounts seen. If 2, 3 and 4 are equally likely, 40 chests miss one of
    // them less than once in a million runs.
    std::set<int> counts;
    for (int i = 0; i < 40; ++i) {
        int before = 0;
        // Contents of earlier chests stay in the world, so each chest is measured by the
        // difference. Counting starts at 2 to leave out the pair that release an enemy.
        for (int k = 2; k < WorldTestScene::kContents; ++k)
            before += WorldTestScene::Count("Content" + std::to_string(k));
        Hit(NewChest({0, 0, static_cast<float>(i) * 3}), 1000);
        world.Steps(1);
        int after = 0;
        for (int k = 2; k < WorldTestScene::kContents; ++k)
            after += WorldTestScene::Count("Content" + std::to_string(k));
        counts.insert(after - before);
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));
    // Checked once at the end, as anything spilled by any of the 40 chests would still be counted.
    EXPECT_EQ(WorldTestScene::Count("Content0") + WorldTestScene::Count("Content1"), 0);
}

}  // namespace
