// Missions: the counter and label of every mode, when a level is won, the survival countdown,
// and the deaths that come after the level is over.
#include <gtest/gtest.h>

#include "game/characters/PlayerAnimator.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "game/player/Weapon.h"
#include "platform/trace/Trace.h"
#include "support/LevelWorld.h"

namespace {

// A level of `mode` under way with the given target, its label showing: what the play button
// does, without the spawning, so the counters alone decide.
struct MissionWorld : LevelWorld {
    // The order matters: the targets are set before SelectGameMode, which puts up the label that
    // must already read "0/12". `target` covers kills, rivals and diamonds; the boss target is not
    // touched, so a boss test sets its own.
    explicit MissionWorld(GameMode mode, int target = 12) {
        record().LevelMap = 6;
        GameManager::GameState = GameState::Gameplay;
        world.gm()->gameModeTemp = mode;
        player()->StartGame();
        mission->KillEnemyCountMax = target;
        mission->DiamonCountMax = target;
        mission->SelectGameMode(mode);
    }
    std::string Label() { return mission->KillEnemyTxt ? mission->KillEnemyTxt->text : "<none>"; }
    PlayerController* player() { return world.gm()->currentPlayer; }
    // The victory pose puts the ring away.
    bool WinPose() {
        // An empty ring returns false, since a player who never had weapons would otherwise look
        // like a winner. Only the first weapon is looked at, by its own active flag.
        ChainControll* ring = player()->chainControll;
        return !ring->WeaponsUse.empty() && !ring->WeaponsUse[0]->gameObject()->activeSelf();
    }
};

TEST(Mission, TheTwelfthKillWinsAndLaterKillsChangeNothing) {
    MissionWorld w(GameMode::KillEnemy);
    EXPECT_EQ(w.Label(), "0/12");
    for (int i = 0; i < 11; ++i) {
        // The tests count first and check second: the update moves the counter, and the check then
        // compares it with the target.
        w.mission->UpdateEnemyKill();
        w.mission->CheckMission();
    }
    EXPECT_EQ(w.Label(), "11/12");
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
    w.mission->UpdateEnemyKill();
    w.mission->CheckMission();
    EXPECT_EQ(GameManager::GameState, GameState::EndGame);
    EXPECT_TRUE(w.WinPose());
    // An enemy still bleeding to death counts but ends nothing again.
    w.mission->UpdateEnemyKill();
    // The target is still met at 13 of 12, so only the ended state keeps this check from winning a
    // second time.
    w.mission->CheckMission();
    EXPECT_EQ(w.Label(), "13/12");
    // Time for the end screen to come up, and for a wrongly repeated ending to show in the
    // engine's count.
    w.world.Frames(200);
    EXPECT_EQ(w.world.engine().levelsEnded(), 1);
    EXPECT_TRUE(GameObject::Find("WinUI"));
}

TEST(Mission, AKillAfterTheDefeatWinsNothing) {
    MissionWorld w(GameMode::KillEnemy, 3);
    // The level is lost before any kill. The three kills then reach the target of 3, so the result
    // depends on the state and not on the counters.
    w.world.gm()->EndGame(false);
    for (int i = 0; i < 3; ++i) {
        w.mission->UpdateEnemyKill();
        w.mission->CheckMission();
    }
    EXPECT_FALSE(w.WinPose()) << "no victory pose over the defeat";
    w.world.Frames(200);
    EXPECT_TRUE(GameObject::Find("LoseUI"));
    EXPECT_EQ(GameObject::Find("WinUI"), nullptr);
    EXPECT_EQ(w.world.engine().levelsEnded(), 1);
}

TEST(Mission, EachModeCountsOnlyItsOwnEvents) {
    struct Case {
        GameMode mode;
        // Expected counters after one event of each kind. `rivalsLeft` is KillEnemyCountMax, which
        // PvP lowers from 12 to 11 while the other modes leave it alone.
        int kills, rivalsLeft, diamonds;
    } cases[] = {
        {GameMode::KillEnemy, 1, 12, 0}, {GameMode::PVP, 0, 11, 0},      {GameMode::CollectDiamond, 0, 12, 1},
        {GameMode::Survival, 0, 12, 0},  {GameMode::KillBoss, 0, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameModeName(c.mode));
        MissionWorld w(c.mode);
        // All three events are sent in every mode, so a counter that ignores the mode shows up at
        // once. Survival and boss levels must ignore all of them.
        w.mission->UpdateEnemyKill();
        w.mission->UpdateEnemyKillPVP();
        w.mission->UpdateDiamonPicked();
        EXPECT_EQ(w.mission->currentKill, c.kills);
        EXPECT_EQ(w.mission->KillEnemyCountMax, c.rivalsLeft);
        EXPECT_EQ(w.mission->DiamonCurrent, c.diamonds);
    }
}

TEST(Mission, ALoweredDiamondTargetWinsAtTheNextCheck) {
    MissionWorld w(GameMode::CollectDiamond, 3);
    EXPECT_EQ(w.Label(), "0/3");
    w.mission->UpdateDiamonPicked();
    w.mission->UpdateDiamonPicked();
    w.mission->CheckMission();
    EXPECT_EQ(w.Label(), "2/3");
    // Two diamonds are already held, so lowering the target from 3 to 2 meets it without another
    // pickup; the win must come from the check alone.
    w.mission->DiamonCountMax = 2;  // spawning redraws it every 10 s
    EXPECT_EQ(w.Label(), "2/3") << "the label shows the new target from the next pickup on";
    w.mission->CheckMission();
    EXPECT_EQ(GameManager::GameState, GameState::EndGame);
}

TEST(Mission, PvpCountsTheRivalsDown) {
    MissionWorld w(GameMode::PVP, 8);
    EXPECT_EQ(w.Label(), "8/8");
    // The opening label is "8/8", but after a kill it is the bare number left. Seven kills bring
    // it to "1" with the level still running, and the eighth wins.
    for (int left = 7; left >= 1; --left) {
        w.mission->UpdateEnemyKillPVP();
        w.mission->CheckMission();
        EXPECT_EQ(w.Label(), std::to_string(left));
    }
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
    w.mission->UpdateEnemyKillPVP();
    w.mission->CheckMission();
    EXPECT_EQ(GameManager::GameState, GameState::EndGame);
}

TEST(Mission, ABossLevelLeftWithNoTargetIsWonByTheFirstBoss) {
    MissionWorld w(GameMode::KillBoss);
    // With a target of 0 and no kills, a plain comparison of count and target would already be
    // met. The first check below must therefore not win; it takes one dead boss.
    w.mission->KillBossCountMax = 0;
    EXPECT_EQ(w.mission->KillEnemyTxt->gameObject()->activeSelf(), false) << "no label";
    w.mission->CheckMission();
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
    w.mission->UpdateKillBoss();
    w.mission->CheckMission();
    EXPECT_EQ(GameManager::GameState, GameState::EndGame);
}

TEST(Mission, SurvivalCountsDown44To0AndWinsAt45Seconds) {
    MissionWorld w(GameMode::Survival);
    Text* label = w.mission->timeSurvivalTxt;
    ASSERT_NE(label, nullptr);
    const double start = Time::timeAsDouble();
    // Holds each text once, when it changes. Comparing the whole list catches a skipped, repeated
    // or misplaced second, which looking at the final text would not.
    std::vector<std::string> shown{label->text};
    double wonAt = -1;
    // Runs 5 seconds past the expected win, so a label that goes on changing after the end is
    // caught as well.
    while (Time::timeAsDouble() - start < 50) {
        w.world.Frames(1, 0.02f);
        if (label->text != shown.back()) shown.push_back(label->text);
        // The test on `wonAt` keeps the first moment of the win; later frames are still in EndGame
        // and would overwrite it.
        if (wonAt < 0 && GameManager::GameState == GameState::EndGame) wonAt = Time::timeAsDouble() - start;
    }
    std::vector<std::string> expected;
    // 45 numbers, 44 down to 0, each shown for a second, which is why the win falls at 45 and not
    // at 44.
    for (int s = 44; s >= 0; --s) expected.push_back(std::to_string(s));
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(wonAt, 45.0, 0.05);
    EXPECT_TRUE(w.WinPose());
}

TEST(Mission, SurvivalStopsWhenThePlayerDies) {
    MissionWorld w(GameMode::Survival);
    while (w.mission->timeSurvivalTxt->text != "20") w.world.Frames(1, 0.02f);
    w.world.gm()->EndGame(false);
    // Longer than the 20 seconds left, so a countdown that kept running would have reached 0 and
    // won.
    w.Run(30.f);
    EXPECT_EQ(w.mission->timeSurvivalTxt->text, "20");
    EXPECT_FALSE(w.WinPose());
    EXPECT_TRUE(GameObject::Find("LoseUI"));
}

TEST(Mission, TraceShowsTheModeProgressTargetAndTimeLeft) {
    {
        // The braces end this world before the survival one is built, so the two never exist
        // together.
        MissionWorld w(GameMode::KillEnemy, 12);
        w.mission->UpdateEnemyKill();
        const auto t = Trace::Snapshot()["mission"];
        EXPECT_EQ(t["mode"], "KillEnemy");
        EXPECT_EQ(t["progress"], 1);
        EXPECT_EQ(t["target"], 12);
        // Null, not 0, marks a mode without a clock.
        EXPECT_TRUE(t["timeLeft"].is_null());
    }
    MissionWorld w(GameMode::Survival);
    w.Run(3.5f);
    const auto t = Trace::Snapshot()["mission"];
    EXPECT_EQ(t["mode"], "Survival");
    // The clock starts at 44 and has dropped three times after 3.5 seconds, giving 41. Progress is
    // what is gone from the target: 45 - 41 = 4.
    EXPECT_EQ(t["timeLeft"], 41);
    EXPECT_EQ(t["target"], 45);
    EXPECT_EQ(t["progress"], 4);
}

}  // namespace
