// Level spawning: wave sizes and the kill target, the ring, the ranger cap, the survival
// stream, the bosses, boxes and diamonds, health by level, and scene data that falls short.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "game/world/ObjectCanDamage.h"
#include "platform/trace/Trace.h"
#include "support/LevelWorld.h"

namespace {

// One row of the wave table: the level, the enemy budget and the tutorial flag go in, and `waves`
// is the expected size of each wave in the order they come.
struct WaveCase {
    const char* name;
    int level, budget;
    bool tutorial;
    std::vector<int> waves;
};

// WaveSizes is static and works from its arguments, so no level is built. Outside the tutorial the
// last wave equals the budget in each row. A size of 0 stays in the list as a wave of its own, as
// in {1, 0, 1}, so it still takes its turn in time.
TEST(SpawnWaves, SizesAndKillTargetByLevel) {
    const WaveCase cases[] = {
        {"tutorial level 1", 1, 6, true, {1, 1, 1}},
        {"level 3", 3, 7, false, {1, 2, 7}},
        {"level 5, boss budget 1", 5, 1, false, {1, 0, 1}},
        {"level 8, budget 12", 8, 12, false, {2, 3, 6, 12}},
        {"level 8, budget 14", 8, 14, false, {2, 4, 7, 14}},
        {"level 12", 12, 15, false, {3, 6, 7, 10, 15}},
        {"level 35, boss budget 3", 35, 3, false, {0, 1, 1, 2, 2, 3}},
        // The tutorial's single enemies are only for its first levels.
        {"tutorial level 8", 8, 12, true, {2, 3, 6, 12}},
    };
    for (const WaveCase& c : cases)
        EXPECT_EQ(SpawnController::WaveSizes(c.level, c.budget, c.tutorial), c.waves) << c.name;
}

TEST(SpawnWaves, TheTutorialsFirstLevelIsThreeSingleEarlyEnemiesThreeSecondsApart) {
    LevelWorld w;
    w.Play(1, GameMode::KillEnemy, true);
    EXPECT_EQ(w.mission->KillEnemyCountMax, 3);
    EXPECT_EQ(w.Alive().size(), 1u) << "the first wave is on the field when the level starts";
    // Stops just short of the 3-second mark; the 0.2 that follows steps just past it. Checking on
    // both sides pins the moment the second wave comes.
    w.Run(2.9f);
    EXPECT_EQ(w.Alive().size(), 1u);
    w.Run(0.2f);
    EXPECT_EQ(w.Alive().size(), 2u);
    w.Run(3.f);
    EXPECT_EQ(w.Alive().size(), 3u);
    // Two more wave intervals pass, enough for a fourth and a fifth wave to show if there were
    // any.
    w.Run(6.f);
    EXPECT_EQ(w.Alive().size(), 3u) << "three waves, no more";
    for (Enemy* e : w.Alive()) EXPECT_LE(LevelWorld::KindOf(e), 1);
    EXPECT_EQ(w.spawn->totalSniper, 0);
}

TEST(SpawnWaves, EveryWaveStandsOnTheRingFacingOutward) {
    LevelWorld w;
    w.Play(8, GameMode::KillEnemy);
    // The budget is read back from the spawner once the level has started, so the plan is the one
    // being played. The kill target is its sum: a budget of 12 gives 2 + 3 + 6 + 12 = 23.
    const std::vector<int> waves = SpawnController::WaveSizes(8, w.spawn->MaxEnemyBudget(), false);
    EXPECT_EQ(w.mission->KillEnemyCountMax, std::accumulate(waves.begin(), waves.end(), 0));
    // How many enemies earlier waves brought. Nobody is killed in this test, so whatever follows
    // the first `seen` entries of Alive() is the new wave.
    size_t seen = 0;
    for (size_t i = 0; i < waves.size(); ++i) {
        const int n = waves[i];
        std::vector<Enemy*> all = w.Alive();
        // Must hold before the slice below, which would otherwise start past the end or mix two
        // waves.
        ASSERT_EQ(all.size(), seen + static_cast<size_t>(n)) << "wave " << i;
        // The wave's j-th enemy stands at j x (360 div n) degrees, 10 to 12 out, facing away.
        std::vector<Enemy*> wave(all.begin() + static_cast<long>(seen), all.end());
        for (int j = 0; j < n; ++j) {
            Enemy* e = wave[static_cast<size_t>(j)];
            const Vector3 p = e->transform()->position();
            // The division is in whole numbers on purpose: seven enemies stand 51 degrees apart,
            // the last at 306, not at 308.6. A wave of 0 never gets here, so n is not zero.
            const float expected = static_cast<float>(j * (360 / n));
            EXPECT_NEAR(LevelWorld::RingAngle(e), expected, 0.05f) << "wave of " << n << ", enemy " << j;
            const float d = std::sqrt(p.x * p.x + p.z * p.z);
            EXPECT_GE(d, 10.f - 1e-3f);
            EXPECT_LE(d, 12.f + 1e-3f);
            // Rangers turn to the player from their first frame on; the others keep the pose
            // they were made with.
            const Vector3 f = e->transform()->forward();
            // Height is dropped from the outward direction; 0.999 allows about 2.5 degrees off.
            if (!e->IsRanger)
                EXPECT_GT(Vector3::Dot(f, Vector3{p.x, 0, p.z}.normalized()), 0.999f) << "faces away from the centre";
        }
        seen += static_cast<size_t>(n);
        // Slightly more than one wave interval, so each pass of the loop finds exactly one further
        // wave.
        w.Run(3.05f);
    }
}

TEST(SpawnWaves, SevenLiveRangersLeaveOnlyTheEarlyKinds) {
    LevelWorld w;
    // Set before the level starts, so that the very first wave already meets a full cap.
    w.spawn->totalSniper = SpawnController::kRangerCap;
    w.Play(12, GameMode::KillEnemy);
    for (int wave = 0; wave < 5; ++wave) w.Run(3.f);
    // Without this the loop over the living would pass on an empty field.
    ASSERT_FALSE(w.Alive().empty());
    for (Enemy* e : w.Alive()) EXPECT_LE(LevelWorld::KindOf(e), 1);
    EXPECT_EQ(w.spawn->totalSniper, SpawnController::kRangerCap) << "no ranger came";
}

TEST(SpawnWaves, OnlyTheRangersSpawningCountedLowerTheCount) {
    LevelWorld w;
    w.Play(12, GameMode::KillEnemy);
    for (int wave = 0; wave < 5; ++wave) w.Run(3.f);
    std::vector<Enemy*> rangers;
    for (Enemy* e : w.Alive())
        if (e->IsRanger) rangers.push_back(e);
    ASSERT_FALSE(rangers.empty());
    // Nobody has died yet, so the count must equal the rangers on the field.
    EXPECT_EQ(w.spawn->totalSniper, static_cast<int>(rangers.size()));
    // A ranger let out of a box was never counted.
    Enemy* loose = Instantiate(w.spawn->EnemyOb[3].get(), Vector3{0, 0, 5}, Quaternion::identity());
    // This ranger was instantiated directly and not by a wave, so its death must leave the count
    // as it was.
    LevelWorld::Kill(loose);
    EXPECT_EQ(w.spawn->totalSniper, static_cast<int>(rangers.size()));
    LevelWorld::Kill(rangers[0]);
    // Kill has already taken this ranger off the count. Reporting it again must change nothing, so
    // the total is down by one and not by two.
    w.spawn->UncountRanger(rangers[0]);  // a second report of the same death
    EXPECT_EQ(w.spawn->totalSniper, static_cast<int>(rangers.size()) - 1);
    ASSERT_GE(rangers.size(), 2u);
    // Forces the count out of step with the field: the next ranger to die was counted, yet there
    // is nothing left to subtract.
    w.spawn->totalSniper = 0;
    LevelWorld::Kill(rangers[1]);
    EXPECT_EQ(w.spawn->totalSniper, 0) << "never below 0";
}

TEST(SpawnSurvival, TopsUpTwoAtATimeBelowTheBudget) {
    LevelWorld w;
    w.Play(3, GameMode::Survival);
    // The budget at this level may be anything from 5 to 7, so the rest of the test is written in
    // terms of m.
    const int m = w.spawn->MaxEnemyBudget();
    ASSERT_GE(m, 5);
    ASSERT_LE(m, 7);
    std::vector<Enemy*> first = w.Alive();
    ASSERT_EQ(static_cast<int>(first.size()), m);
    for (int i = 0; i < m; ++i)
        EXPECT_NEAR(LevelWorld::RingAngle(first[static_cast<size_t>(i)]), static_cast<float>(i * (360 / m)), 0.05f);
    // Long enough for two of the two-second steps, both of which must bring nothing.
    w.Run(4.1f);
    EXPECT_EQ(static_cast<int>(w.Alive().size()), m) << "none while the budget is full";

    // One down, and three boxes broken: the next two-second step brings two enemies, straight
    // ahead and straight behind, and the boxes back to seven.
    LevelWorld::Kill(first[0]);
    int broken = 0;
    for (const Ref<Transform>& b : w.spawn->Boxs)
        if (b && broken < 3) {
            Destroy(b->gameObject());
            ++broken;
        }
    // Passes the step at 6 seconds. With m = 6, one death leaves 5, which is below the budget, and
    // the pair brings it to 7: the top-up comes in twos and may overshoot by one.
    w.Run(2.f);
    std::vector<Enemy*> now = w.Alive();
    ASSERT_EQ(static_cast<int>(now.size()), m + 1);
    // A pair is spaced like any wave, 360 / 2 = 180 degrees apart, and the newest two are last in
    // the list.
    EXPECT_NEAR(LevelWorld::RingAngle(now[now.size() - 2]), 0.f, 0.05f);
    EXPECT_NEAR(LevelWorld::RingAngle(now.back()), 180.f, 0.05f);
    // Counts live boxes only; entries that are empty or being destroyed don't stand for a box.
    int boxes = 0;
    for (const Ref<Transform>& b : w.spawn->Boxs)
        if (b && !b->gameObject()->IsDestroying()) ++boxes;
    EXPECT_EQ(boxes, SpawnController::kMaxBoxes);
    // Three more steps at m + 1 enemies, which is over the budget, so the field must stay the
    // same.
    w.Run(6.f);
    EXPECT_EQ(static_cast<int>(w.Alive().size()), m + 1) << "above the budget nothing more comes";
}

TEST(SpawnBosses, TheFirstBossComesNineSecondsIntoLevelFive) {
    LevelWorld w;
    w.Play(5, GameMode::KillBoss);
    EXPECT_EQ(w.spawn->MaxEnemyBudget(), 1);
    EXPECT_EQ(w.Alive().size(), 1u);
    // The level's three waves take 3 seconds each, so the boss is due at 9. The test looks at 8.9
    // and again at 9.1.
    w.Run(8.9f);
    EXPECT_TRUE(LevelWorld::Named("Boss").empty());
    w.Run(0.2f);
    std::vector<Enemy*> bosses = LevelWorld::Named("Boss");
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->gameObject()->name, "Boss0");
    EXPECT_NEAR(Vector3::Distance(bosses[0]->transform()->position(), {0, 0, 8}), 0.f, 1e-3f) << "its stored pose";
    EXPECT_EQ(w.mission->KillBossCountMax, 1);
    // The waves here are 1, 0 and 1, so two ring enemies have come by now.
    EXPECT_EQ(w.Alive().size(), 2u) << "the boss is not among the ring's enemies";
    EXPECT_EQ(w.spawn->AliveBosses(), 1);
}

TEST(SpawnBosses, FromLevel31ExtraBossesAllCountTowardTheTarget) {
    std::set<int> extras;
    // The number of extra bosses is drawn at random. Several seeds are played so that both
    // outcomes, one and two, turn up in `extras`.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        LevelWorld w;
        // Seeded after the world is built and right before the level starts, so random numbers
        // used while building it don't shift the draw.
        Random::InitState(seed);
        w.Play(35, GameMode::KillBoss);
        EXPECT_EQ(w.spawn->MaxEnemyBudget(), 3);
        // Six waves at 3 seconds each, and half a second more for the bosses to arrive.
        w.Run(6 * 3.f + 0.5f);
        std::vector<Enemy*> bosses = LevelWorld::Named("Boss");
        // Also guards the use of bosses[0] below.
        ASSERT_GE(bosses.size(), 2u);
        ASSERT_LE(bosses.size(), 3u);
        // One boss belongs to each fifth level, counted from 0: 35 / 5 - 1 = 6.
        EXPECT_EQ(bosses[0]->gameObject()->name, "Boss6") << "the boss of level 35 is entry 6";
        EXPECT_EQ(w.mission->KillBossCountMax, static_cast<int>(bosses.size()));
        extras.insert(static_cast<int>(bosses.size()) - 1);
        // Winning needs every one of them.
        for (size_t i = 0; i + 1 < bosses.size(); ++i) {
            // Reports all bosses but the last, and the level must go on after each.
            w.mission->UpdateKillBoss();
            w.mission->CheckMission();
            EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
        }
        w.mission->UpdateKillBoss();
        w.mission->CheckMission();
        EXPECT_EQ(GameManager::GameState, GameState::EndGame);
    }
    EXPECT_EQ(extras, (std::set<int>{1, 2}));
}

TEST(SpawnBosses, PastTheListOrWithTooFewBossesAnyBossComes) {
    {
        // The second argument limits the boss list, here to three entries. Level 35 asks for entry
        // 6, which is past its end, and must still get bosses.
        LevelWorld w("", 3);
        w.Play(35, GameMode::KillBoss);
        w.Run(6 * 3.f + 0.5f);
        EXPECT_GE(LevelWorld::Named("Boss").size(), 2u);
    }
    // A boss level reached before level 5 (only a hand-edited save gets there) takes any boss.
    {
        LevelWorld w("", 3);
        w.Play(3, GameMode::KillBoss);
        // By the same count level 3 would ask for entry 3 / 5 - 1 = -1, so the index has to be
        // caught at the low end too.
        w.Run(3 * 3.f + 0.5f);
        EXPECT_EQ(LevelWorld::Named("Boss").size(), 1u);
    }
    // No boss at all is bad scene data: nothing comes, one warning, nothing breaks.
    LevelWorld none("", 0);
    none.Play(10, GameMode::KillBoss);
    none.Run(4 * 3.f + 0.5f);
    EXPECT_TRUE(LevelWorld::Named("Boss").empty());
    // The empty list must be reported in the log and not pass in silence.
    EXPECT_TRUE(none.world.Logged("no bosses"));
}

TEST(SpawnObjects, TopsTheBoxesUpToSevenOnTheSpawnSquare) {
    LevelWorld w;
    w.Play(6, GameMode::KillEnemy);
    ASSERT_EQ(w.spawn->Boxs.size(), 7u);
    for (const Ref<Transform>& b : w.spawn->Boxs) {
        const Vector3 p = b->position();
        // Equal to its own floor means a whole number.
        EXPECT_EQ(p.x, std::floor(p.x));
        EXPECT_GE(p.x, -12.f);
        EXPECT_LE(p.x, 11.f);
        EXPECT_GE(p.z, -12.f);
        EXPECT_LE(p.z, 11.f);
        EXPECT_EQ(p.y, 1.f);
    }
    w.spawn->SpawnObjects();
    EXPECT_EQ(w.spawn->Boxs.size(), 7u) << "seven live boxes: nothing to do";
    // The frame that follows lets the destroyed boxes go before spawning counts again. The size
    // must come back to 7: if dead entries were kept and new ones added, it would be 10.
    for (int i = 0; i < 3; ++i) Destroy(w.spawn->Boxs[static_cast<size_t>(i)]->gameObject());
    w.world.Frames(1);
    w.spawn->SpawnObjects();
    EXPECT_EQ(w.spawn->Boxs.size(), 7u);
}

TEST(SpawnDiamonds, DiamondBoxesComeEveryTenSecondsAndRedrawTheTarget) {
    LevelWorld w;
    w.Play(3, GameMode::CollectDiamond);
    EXPECT_TRUE(w.Alive().empty()) << "a diamond level has no enemies";
    EXPECT_GE(w.mission->DiamonCountMax, 2);
    EXPECT_LE(w.mission->DiamonCountMax, 3);
    // Counts diamond boxes over the whole scene and not from the spawner's list, so boxes from
    // earlier rounds are included.
    auto keyed = [] {
        int n = 0;
        for (ObjectCanDamage* o : FindObjectsOfType<ObjectCanDamage>()) n += o->IsHasKey ? 1 : 0;
        return n;
    };
    // At the start there are seven ordinary boxes plus as many as the target asks for, so a target
    // of 3 makes 10.
    const size_t plain = FindObjectsOfType<ObjectCanDamage>().size();
    EXPECT_EQ(plain, 7u + static_cast<size_t>(w.mission->DiamonCountMax)) << "the first boxes hold no diamond";
    EXPECT_EQ(keyed(), 0);
    w.Run(9.9f);
    EXPECT_EQ(keyed(), 0);
    w.Run(0.2f);
    const int first = keyed();
    // As many diamonds are laid out as the target needs, so the level can be won from this round
    // on.
    EXPECT_EQ(first, w.mission->DiamonCountMax);
    std::set<int> targets;
    // Eight more rounds, each drawing the target again; between them both possible values have to
    // appear.
    for (int i = 0; i < 8; ++i) {
        w.Run(10.f);
        targets.insert(w.mission->DiamonCountMax);
    }
    EXPECT_EQ(targets, (std::set<int>{2, 3}));
    EXPECT_GT(keyed(), first) << "earlier diamond boxes stay";
}

TEST(SpawnRules, HealthByLevelAndTheBoxContents) {
    LevelWorld w;
    struct {
        // Health is base x (level + 1): 3 x 5 = 15 at level 4 and 10 x 10 = 100 at level 9. The
        // last row would give 3,000,000,000, which does not fit an int, and must stop at the
        // largest int instead of turning negative.
        int level, base, hp;
    } cases[] = {{4, 3, 15}, {1, 10, 20}, {9, 10, 100}, {999, 3000000, 2147483647}};
    for (auto c : cases) {
        // GetHPEnemy takes the level from the player's record and not as an argument, so it is set
        // there first.
        w.record().LevelMap = c.level;
        EXPECT_EQ(w.spawn->GetHPEnemy(c.base), c.hp) << "level " << c.level;
    }
    // Replaces the scene's list with five known entries, so that each draw can be told by its
    // index.
    w.spawn->SomthingInBoxs.clear();
    for (int i = 0; i < 5; ++i)
        w.spawn->SomthingInBoxs.push_back(GameObject::CreateTemplate("Thing" + std::to_string(i)));
    std::set<GameObject*> seen;
    // With three entries allowed, 200 draws miss one of them with a chance too small to matter, so
    // the set shows exactly what can come out.
    for (int i = 0; i < 200; ++i) seen.insert(w.spawn->GetSomthingOb(false));
    EXPECT_EQ(seen.count(w.spawn->SomthingInBoxs[0].get()), 0u) << "no enemy where none may come out";
    EXPECT_EQ(seen.count(w.spawn->SomthingInBoxs[1].get()), 0u);
    EXPECT_EQ(seen.size(), 3u);
    // With `false` only entries from index 2 on may be drawn; a list of two has none, and the call
    // must return null without reading past the end.
    w.spawn->SomthingInBoxs.resize(2);
    EXPECT_EQ(w.spawn->GetSomthingOb(false), nullptr) << "too short a list gives nothing";
    w.spawn->SomthingInBoxs.clear();
    EXPECT_EQ(w.spawn->GetSomthingOb(true), nullptr);
}

TEST(SpawnTrace, CountsTheLiveEnemiesRangersAndBosses) {
    LevelWorld w;
    w.Play(12, GameMode::KillEnemy);
    w.Run(1.f);
    const auto t = Trace::Snapshot()["enemies"];
    // The trace is compared with the field and the spawner's own count, so the test holds whatever
    // kinds the random draw brought.
    EXPECT_EQ(t["alive"], static_cast<int>(w.Alive().size()));
    EXPECT_EQ(t["rangers"], w.spawn->totalSniper);
    // Zero bosses are reported as a number; the entry is not left out.
    EXPECT_EQ(t["bosses"], 0);
}

}  // namespace
