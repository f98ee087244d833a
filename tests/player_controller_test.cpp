// The player walking by the stick, turning, wearing hats, falling off the island, and its
// label, on the factory's player with real physics.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/characters/AnimatorController.h"
#include "game/characters/UIHealth.h"
#include "game/flow/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/CharacterTestScene.h"
#include "support/GameWorld.h"

namespace {

using Scene = CharacterTestScene;

// Gives the heading in degrees from the forward vector: 0 looks along +z, 90 along +x, and the
// result stays between -180 and 180.
float Yaw(const PlayerController* p) {
    const Vector3 f = p->transform()->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// Drops the height, so that a distance taken afterwards covers movement over the ground alone.
Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

TEST(PlayerMove, TheStickMovesThePlayerByItsDeflectionPastADeadBand) {
    struct Case {
        const char* name;
        GameState state;
        float x, y;  // the stick
        // Equal to the stick's deflection, so even 0.15 inside the dead band shows here although
        // the player stands still. The diagonal gives sqrt(0.36 + 0.64) = 1. In the menu it stays
        // 0.
        float run;   // the animator's "Run"
        // The stick times 6 units per second, with the stick's y going to z: 0.6 and -0.8 give 3.6
        // and -4.8.
        Vector3 velocity;
    };
    const Case cases[] = {
        {"inside the dead band", GameState::Gameplay, 0.15f, 0, 0.15f, {0, 0, 0}},
        {"half right", GameState::Gameplay, 0.5f, 0, 0.5f, {3, 0, 0}},
        {"full ahead", GameState::Gameplay, 0, 1, 1, {0, 0, 6}},
        {"full, diagonal", GameState::Gameplay, 0.6f, -0.8f, 1, {3.6f, 0, -4.8f}},
        {"in the menu", GameState::Menu, 1, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Scene scene(c.state);
        Scene::Floor();
        PlayerController* player = Scene::Player({0, 0, 0}, Scene::Stick());
        Scene::Tilt(c.x, c.y);
        // These steps come before the start position is read, so the measured second leaves out
        // the player's first moments on the floor.
        scene.Steps(5);
        const Vector3 from = player->transform()->position();
        scene.Seconds(1.f);
        const Vector3 moved = Flat(player->transform()->position() - from);
        // Exactly one second has passed, so the distance moved can be compared with the velocity
        // directly.
        EXPECT_LT(Vector3::Distance(moved, c.velocity), 0.02f) << c.name << ": moved " << moved.x << ", " << moved.z;
        EXPECT_FLOAT_EQ(player->animator->GetFloat("Run"), c.run) << c.name;
        // The flag must be set in just those cases where the player walks.
        EXPECT_EQ(player->IsFirstClick, c.velocity != Vector3::zero()) << c.name;
        if (c.velocity == Vector3::zero()) {
            EXPECT_NEAR(Yaw(player), 0.f, 1e-3f) << c.name << " turned";
        }
        EXPECT_LT(std::fabs(player->transform()->position().y), 0.01f) << c.name << " left the ground";
    }
}

// Straight back is 180 degrees away by either side, so the test fixes the side: the yaw has to
// climb from 0 through 90 and never fall.
TEST(PlayerMove, PullingBackTurnsSmoothlyThroughTheRight) {
    Scene scene;
    Scene::Floor();
    PlayerController* player = Scene::Player({0, 0, 0}, Scene::Stick());
    scene.Steps(2);
    Scene::Tilt(0, -1);
    float previous = 0, biggestStep = 0;
    bool passedRight = false;
    for (int i = 0; i < 40; ++i) {
        scene.Steps(1);
        // Read from the Euler angles and not from Yaw, whose sign flips at 180, just where this
        // turn ends.
        const float yaw = player->transform()->eulerAngles().y;
        EXPECT_GE(yaw + 1e-3f, previous) << "turns one way only";
        biggestStep = std::max(biggestStep, yaw - previous);
        // The window from 75 to 105 is 30 degrees wide, so a turn whose steps all stay below 30
        // cannot jump over it.
        passedRight = passedRight || std::fabs(yaw - 90) < 15;
        previous = yaw;
    }
    EXPECT_TRUE(passedRight);
    EXPECT_NEAR(previous, 180.f, 0.5f);
    EXPECT_LT(biggestStep, 30.f) << "no jumps";
}

// The hat's 20 comes on top of the 5 the player has without one.
TEST(PlayerMove, HatsSetHealth) {
    Scene scene;
    PlayerController* player = Scene::Player({0, 0, 0});
    scene.Steps(1);
    auto hat = MeshBuilder::CreateBox({0.4f, 0.2f, 0.4f});
    player->SetHat(hat, 20);
    EXPECT_EQ(player->HP, 25.f);
    EXPECT_EQ(player->MaxHP(), 25.f);
    EXPECT_EQ(player->skinnedMeshHat->mesh, hat);
    // Leaves 15 of 25. Taking the hat off must then give 5, the bare maximum, and not 15 - 20 =
    // -5.
    player->UpdateHP(-10);
    player->RemoveHat();
    EXPECT_EQ(player->HP, 5.f);
    EXPECT_EQ(player->MaxHP(), 5.f);
    EXPECT_EQ(player->skinnedMeshHat->mesh, nullptr);
    // The bar shows health against the new maximum, 5 of 5, so it is full in spite of the damage.
    EXPECT_EQ(player->uIHealth->healthImg->fillAmount(), 1.f);
}

// The game scene's manager, for the end of the level and the name.
GameManager* Manager(GameWorld& world) {
    GameManager* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // A player without a saved name gets one of these, which the label test relies on.
    gm->danhSachTenNhanVat = {"Ann", "Bo"};
    // The manager has its first frame here, before the callers set the game state, the mode or the
    // saved name.
    world.Frames(1);
    return gm;
}

TEST(PlayerFall, WalkingOffTheIslandDrownsThePlayerAndLosesTheLevelASecondLater) {
    GameWorld world;
    Manager(world);
    // The end screen, bare: it settles the level that the fall loses.
    GameObject::Create("UIManager")->AddComponent<UIManager>();
    GameManager::GameState = GameState::Gameplay;
    Scene::Floor(2.f);
    Scene::Pool();
    PlayerController* player = Scene::Player({0, 0, 0}, Scene::Stick());
    // A hat without a mesh still counts for health, hence the maximum of 25 in the trace below.
    player->SetHat(nullptr, 20);
    auto* anim = player->GetComponent<AnimatorController>();
    Scene::Tilt(0, 1);
    int steps = 0;
    // The walk to the edge takes about a third of a second. The limit of 100 steps ends the loop
    // if the player never drowns.
    while (player->HP > 0 && steps < 100) {
        world.engine().RunFrame(Scene::kStep);
        ++steps;
    }
    ASSERT_EQ(player->HP, 0.f);
    const float fellAt = Time::time();
    // Over the water as soon as the feet leave the ground: 2 units at 6 per second.
    EXPECT_NEAR(player->FootPos->position().z, 2.f, 0.15f);
    EXPECT_THAT(Scene::ShownNumbers("DamageTxt"), ::testing::IsEmpty()) << "no number for drowning";
    EXPECT_FALSE(player->uIHealth->gameObject()->activeSelf());
    EXPECT_TRUE(player->IsRagdoll);
    EXPECT_FALSE(anim->Rigibodies[0]->isKinematic()) << "the body goes limp";
    // Losing all health and being dead are separate stages: the body is limp at once, but this
    // flag drops only when the level ends.
    EXPECT_TRUE(player->isAlive);
    const nlohmann::ordered_json trace = Trace::Snapshot()["player"];
    EXPECT_EQ(trace["hp"], 0);
    EXPECT_EQ(trace["maxHp"], 25);
    EXPECT_EQ(trace["ragdoll"], true);
    ASSERT_EQ(trace["pos"].size(), 3u);

    // Waits at most three seconds, so a level that never ends fails the check below instead of
    // hanging the test.
    while (GameManager::GameState == GameState::Gameplay && Time::time() < fellAt + 3)
        world.engine().RunFrame(Scene::kStep);
    EXPECT_EQ(GameManager::GameState, GameState::EndGame);
    // The state is looked at once per step, so the end can be seen up to one step late.
    EXPECT_NEAR(Time::time() - fellAt, 1.f, Scene::kStep + 1e-4f);
    EXPECT_FALSE(player->isAlive);
    // The level counts as ended once the end screen has settled it, 2 s of real time later.
    EXPECT_EQ(world.levelsEnded, 0);
    world.Frames(60 * 3);
    EXPECT_EQ(world.levelsEnded, 1);
    // Further frames after the end would raise the count if the fall were settled again.
    world.Frames(60);
    EXPECT_EQ(world.levelsEnded, 1) << "the fall ends the level once";
    EXPECT_NE(player->gameObject(), nullptr) << "the player's body stays";
    Scene::Tilt(0, 0);
}

TEST(PlayerStart, TheNameShowsOverTheHeadOnlyInPvp) {
    struct Case {
        const char* name;
        GameMode mode;
        std::string saved;
        bool shown;
    };
    const Case cases[] = {
        {"pvp, named", GameMode::PVP, "Mei", true},
        {"pvp, no name", GameMode::PVP, "", true},
        {"ordinary level", GameMode::KillEnemy, "Mei", false},
    };
    for (const Case& c : cases) {
        GameWorld world;
        GameManager* gm = Manager(world);
        // Mode and name have to be in place before StartGame, after which the label is checked.
        gm->gameModeTemp = c.mode;
        gm->playerData.name = c.saved;
        PlayerController* player = Scene::Player({0, 0, 0});
        world.Frames(1);
        player->StartGame();
        Text* label = player->uIHealth->nameTxt;
        EXPECT_EQ(label->gameObject()->activeSelf(), c.shown) << c.name;
        // A hidden label's text does not matter, so only the PVP cases go on to compare names.
        if (!c.shown) continue;
        if (c.saved.empty())
            EXPECT_THAT(label->text, ::testing::AnyOf("Ann", "Bo")) << c.name;
        else
            EXPECT_EQ(label->text, c.saved) << c.name;
    }
}

}  // namespace
