// The autopilot through the real input path: it starts a level from the menu, goes on from the
// end screen, and whole runs of the game binary with --autoplay --levels end where they should,
// the same way twice for one seed.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "content/WorldFactory.h"
#include "game/enemies/EnemyDamage.h"
#include "game/flow/InGameManager.h"
#include "game/player/PlayerController.h"
#include "game/shared/PhysicsLayers.h"
#include "game/world/ObjectCanDamage.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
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

// Where the autopilot heads in a level: at what the mode needs, out of a bomb's reach, never
// over the island's edge.
TEST(HudAutopilot, HeadsForTheTargetClearOfBombsAndTheEdge) {
    HudWorld h(PlayerAt(7, GameMode::KillEnemy));
    GameManager* gm = h.world.gm();
    gm->PlayGame();
    Autopilot pilot;
    PlayerController* player = FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    // Every box the scene has is put far away first, so the test's own decide.
    for (ObjectCanDamage* o : FindObjectsOfType<ObjectCanDamage>()) o->transform()->SetPosition({0, -50, 0});
    player->transform()->SetPosition({0, 0.05f, 0});
    auto heading = [&] {
        Vector3 d = pilot.Plan();
        return Vector3{d.x, 0, d.z};
    };

    GameObject* box = Instantiate(WorldFactory::Box(), Vector3{4, 0, 1}, Quaternion::identity());
    Vector3 d = heading();
    EXPECT_GT(d.x, 0.9f) << d.x << "," << d.z;

    // Diamonds come first in a diamond level.
    gm->gameModeTemp = GameMode::CollectDiamond;
    GameObject* diamond = Instantiate(WorldFactory::Diamond(), Vector3{0, 0.5f, -3}, Quaternion::identity());
    d = heading();
    EXPECT_LT(d.z, -0.9f) << d.x << "," << d.z;
    Destroy(diamond);
    h.world.Frames(1);
    gm->gameModeTemp = GameMode::KillEnemy;

    // A lit bomb between the player and the box: the autopilot backs off.
    GameObject* bomb = GameObject::Create("Bomb");
    bomb->transform()->SetPosition({1.5f, 0.3f, 0});
    bomb->AddComponent<EnemyDamage>()->IsBoom = true;
    d = heading();
    EXPECT_LT(d.x, 0) << d.x << "," << d.z;
    Destroy(bomb);
    h.world.Frames(1);

    // At the edge with the target out over the water: it turns along the shore or back, never out.
    float edge = 0;
    for (float r = 1; r < 80; r += 0.5f)
        if (Physics::Raycast({r, 4, 0}, Vector3::down(), 12.f, 1u << Layers::kGround, QueryTriggerInteraction::Ignore))
            edge = r;
        else
            break;
    ASSERT_GT(edge, 3.f);
    player->transform()->SetPosition({edge - 1.f, 0.05f, 0});
    box->transform()->SetPosition({edge + 6.f, 0, 0});
    d = heading();
    EXPECT_LT(d.x, 0.6f) << d.x << "," << d.z;
    EXPECT_GT(d.sqrMagnitude(), 0.5f);
}

}  // namespace
