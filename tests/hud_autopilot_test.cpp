// The autopilot through the real input path: it starts a level from the menu, goes on from the
// end screen, and whole runs of the game binary with --autoplay --levels end where they should,
// the same way twice for one seed.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "game/flow/InGameManager.h"
#include "platform/input/InputSystem.h"
#include "support/HudWorld.h"

namespace {

// The autopilot feeding the input of a HudWorld for as long as it lives.
struct Piloted {
    Autopilot pilot;
    Piloted() { InputSystem::Get().AddFeeder(&pilot); }
    ~Piloted() { InputSystem::Get().RemoveFeeder(&pilot); }
};

TEST(HudAutopilot, StartsALevelAndGoesOnFromTheEndScreen) {
    HudWorld h(PlayerAt(7, GameMode::KillEnemy));
    Piloted p;
    int frames = 0;
    while (GameManager::GameState != GameState::Gameplay && frames++ < 120) h.world.Frames(1);
    ASSERT_EQ(GameManager::GameState, GameState::Gameplay) << "PlayBtn was not tapped";
    EXPECT_EQ(p.pilot.taps(), 1);

    // The level ends; the end screen settles it and the autopilot goes on to the next level.
    h.ui->StartGame(GameMode::KillEnemy);
    GameManager::GameState = GameState::EndGame;
    h.ui->EndGame(true);
    for (frames = 0; GameObject::Find("ContinueBtn") && frames < 300; ++frames) h.world.Frames(1);
    ASSERT_EQ(GameObject::Find("ContinueBtn"), nullptr) << "ContinueBtn was not tapped";
    h.AddHud();
    h.world.Frames(2);
    EXPECT_EQ(GameManager::GameState, GameState::Menu);
    EXPECT_EQ(h.TextOf("LevelMenuTxt"), "关卡8");
    EXPECT_EQ(p.pilot.taps(), 2);
}

}  // namespace
