/*
 * Checks how the camera trails the player, by moving the player and reading the camera's position
 * after chosen frames. The rig has to place the camera before its first frame, which measures the
 * offset kept from then on. During play the camera closes part of the remaining gap each frame,
 * while PvpMode puts it at a fixed overview point and later brings it back to its offset from the
 * player.
 */
#include <gtest/gtest.h>

#include "game/flow/CameraFollow.h"
#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

struct CameraRig {
    Engine engine;
    GameObject* player = GameObject::Create("Player");
    GameObject* cam = GameObject::Create("Main Camera");
    CameraFollow* follow = nullptr;
    CameraRig() {
        cam->transform()->SetPosition({0, 12, -10});
        follow = cam->AddComponent<CameraFollow>();
        follow->Player = player->transform();
        engine.RunFrame(1.f / 60);  // first frame measures the offset
    }
    // GameState is static and outlives the rig, so it is put back for the next test.
    ~CameraRig() { GameManager::GameState = GameState::Menu; }
};

TEST(CameraFollow, ClosesHalfTheGapEachFrameOnlyDuringPlay) {
    CameraRig rig;
    EXPECT_EQ(rig.follow->offset(), (Vector3{0, 12, -10}));
    rig.player->transform()->SetPosition({8, 0, 0});
    for (GameState s : {GameState::Menu, GameState::EndGame}) {
        GameManager::GameState = s;
        rig.engine.RunFrame(1.f / 60);
        EXPECT_FLOAT_EQ(rig.cam->transform()->position().x, 0.f) << "the camera stands still outside play";
    }
    GameManager::GameState = GameState::Gameplay;
    rig.engine.RunFrame(1.f / 60);
    // The gap of 8 halves to 4, and the next frame halves that again, giving 6.
    EXPECT_FLOAT_EQ(rig.cam->transform()->position().x, 4.f);
    rig.engine.RunFrame(0.2f);  // a long frame still closes only half
    EXPECT_FLOAT_EQ(rig.cam->transform()->position().x, 6.f);
    EXPECT_FLOAT_EQ(rig.cam->transform()->position().y, 12.f);
}

TEST(CameraFollow, PvpOverviewThenGlideEndsWithTheCountdown) {
    CameraRig rig;
    rig.player->transform()->SetPosition({2, 0, 3});
    rig.follow->PvpMode();
    EXPECT_EQ(rig.cam->transform()->position(), (Vector3{0, 43.5f, -48.4f}));
    for (int i = 0; i < 50; ++i) rig.engine.RunFrame(0.02f);  // 1 s: still waiting
    EXPECT_NEAR(rig.cam->transform()->position().y, 43.5f, 1e-3f);
    for (int i = 0; i < 151; ++i) rig.engine.RunFrame(0.02f);  // 3 s more
    Vector3 p = rig.cam->transform()->position();
    // The end point is the player's place plus the offset: (2, 0, 3) + (0, 12, -10) = (2, 12, -7).
    EXPECT_NEAR(p.x, 2.f, 1e-3f);
    EXPECT_NEAR(p.y, 12.f, 1e-3f);
    EXPECT_NEAR(p.z, -7.f, 1e-3f);
}

}  // namespace
