// The enemy character: health and damage by level, bleeding, falling out of the world, and what
// a death changes at once (the enemy list, the count of rangers).
#include <gtest/gtest.h>

#include "game/characters/PlayerAnimator.h"
#include "game/characters/UIHealth.h"
#include "game/enemies/EnemyAttack.h"
#include "support/EnemyTestScene.h"

namespace {

constexpr int kImp = 0;
constexpr int kBrute = 1;
constexpr int kSniper = 3;

TEST(EnemyCharacter, HealthAndDamageFollowTheLevel) {
    struct Case {
        int level;
        bool boss;
        float hp;
        float damage;
    };
    const Case cases[] = {
        {0, false, 3, 1},  {0, true, 50, 2},   {4, false, 15, 1},  {5, false, 18, 2},
        {5, true, 300, 4}, {12, false, 39, 3}, {12, true, 650, 6},
    };
    for (const Case& c : cases) {
        EnemyTestScene scene(c.level);
        scene.AddPlayer();
        if (c.boss) EnemyFactory::EnemyOb()[kBrute]->characterType = CharacterType::Boss;
        Enemy* e = scene.AddEnemy(kBrute, {0, 0, 8});
        scene.Steps(1);
        EXPECT_EQ(e->HP, c.hp) << c.level << (c.boss ? " boss" : "");
        EXPECT_EQ(e->maxHP, c.hp) << c.level;
        EXPECT_EQ(e->damage, c.damage) << c.level;
        // The attack carries the enemy's damage and aims at the player's hips.
        ASSERT_NE(e->enemyAttack, nullptr);
        EXPECT_EQ(e->enemyAttack->damage, c.damage) << c.level;
        EXPECT_EQ(e->enemyAttack->target.get(), scene.player->controllAnimator->RootBone.get()) << c.level;
        // A boss shows its health on the HUD, not over its head.
        EXPECT_EQ(e->uIHealth->gameObject()->activeSelf(), !c.boss) << c.level;
    }
}

TEST(EnemyCharacter, BleedingTakesATenthOfMaxHealthOverFiveSecondsOrThreePointsOnWeakEnemies) {
    struct Case {
        float maxHP;
        int bleeds;   // hits started together
        float after;  // seconds after the hits
        float lost;   // health lost by then
    };
    const Case cases[] = {
        {50, 1, 1.3f, 2},                        // 1 a second: ticks at 0.2 and 1.2
        {50, 1, 4.f, 3},                         // three ticks in all
        {99, 1, 4.f, 3},                         // still below 1 a tick
        {100, 1, 6.f, 10},                       // exactly 1 a tick counts as not below 1: ten ticks
        {400, 1, 1.3f, 12},                      // 4 a tick every 0.5 s: 0.2, 0.7, 1.2
        {400, 1, 6.f, 40},  {400, 2, 1.3f, 24},  // two at once bleed twice as fast
    };
    for (const Case& c : cases) {
        EnemyTestScene scene;
        scene.AddPlayer();
        Enemy* e = scene.AddEnemy(kImp, {0, 0, 15});
        scene.Steps(1);
        e->HP = e->maxHP = c.maxHP;
        for (int i = 0; i < c.bleeds; ++i) e->Bleed(i % 2 == 1);
        scene.Seconds(c.after);
        EXPECT_FLOAT_EQ(c.maxHP - e->HP, c.lost) << c.maxHP << " x" << c.bleeds << " after " << c.after;
    }
}

TEST(EnemyCharacter, ARagdollWithNothingUnderItDiesOnceAndOneOnTheGroundLives) {
    struct Case {
        const char* name;
        Vector3 where;
        bool dies;
    };
    const Case cases[] = {
        {"thrown past the edge", {40, 0.5f, 0}, true},
        {"knocked down on the ground", {0, 0, 5}, false},
    };
    for (const Case& c : cases) {
        EnemyTestScene scene;
        scene.mission->gameMode = GameMode::KillEnemy;
        scene.AddPlayer({0, 0, -5});
        Ref<Enemy> e = scene.AddEnemy(kImp, c.where);
        scene.Steps(2);
        e->animatorController->EnemyEnableRagdoll();
        scene.Steps(3);
        EXPECT_EQ(!e->isAlive, c.dies) << c.name;
        if (!c.dies) {
            EXPECT_GT(e->HP, 0.f) << c.name;
            continue;
        }
        EXPECT_EQ(e->HP, 0.f) << c.name;
        EXPECT_TRUE(scene.ShownNumbers("DamageTxt").empty()) << c.name << ": a fall shows no number";
        EXPECT_TRUE(scene.spawn->Enemies.empty()) << c.name;
        // The death runs once: one kill, one enemy's coins, then the body goes.
        scene.Seconds(2.2f);
        EXPECT_EQ(scene.mission->currentKill, 1) << c.name;
        EXPECT_EQ(InGameManager::Instance()->CoinInGame, 10) << c.name;
        EXPECT_EQ(e, nullptr);
    }
}

TEST(EnemyCharacter, ADeadEnemyLeavesTheListAtOnceAndOnlyCountedRangersLowerTheCount) {
    EnemyTestScene scene(6);
    scene.manager->playerData.IsTutorial = false;
    scene.AddPlayer();
    // Every kind a sniper, so the first wave is all rangers that spawning counts.
    scene.spawn->EnemyOb.assign(5, EnemyFactory::EnemyOb()[kSniper]);
    scene.spawn->StartGame(GameMode::KillEnemy);
    scene.Steps(1);
    const int counted = scene.spawn->totalSniper;
    ASSERT_GE(counted, 2);
    ASSERT_EQ(static_cast<int>(scene.spawn->Enemies.size()), counted);

    Ref<Enemy> first = scene.spawn->Enemies[0];
    first->UpdateHP(-1000);
    EXPECT_EQ(scene.spawn->totalSniper, counted - 1);
    EXPECT_EQ(static_cast<int>(scene.spawn->Enemies.size()), counted - 1);
    for (const Ref<Enemy>& e : scene.spawn->Enemies) EXPECT_NE(e, first);
    // Dying again, or a fall while lying dead, changes nothing.
    first->Die();
    EXPECT_EQ(scene.spawn->totalSniper, counted - 1);

    // A sniper that spawning did not count (one let out of a box, a ranged boss) lowers nothing.
    Enemy* loose = scene.AddEnemy(kSniper, {3, 0, 3}, 0, false);
    scene.Steps(1);
    loose->UpdateHP(-1000);
    EXPECT_EQ(scene.spawn->totalSniper, counted - 1);
    // The body lies for two seconds out of the list, then goes.
    scene.Seconds(1.f);
    EXPECT_NE(first, nullptr);
    scene.Seconds(1.2f);
    EXPECT_EQ(first, nullptr);
}

}  // namespace
