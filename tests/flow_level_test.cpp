// A level from the menu: what the play and PvP buttons start, the camera's layers, the player
// as saved, and saves whose numbers are out of range.
#include <gtest/gtest.h>

#include "content/ItemCatalogue.h"
#include "game/flow/CameraFollow.h"
#include "game/flow/UIManager.h"
#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "game/player/Weapon.h"
#include "game/progress/ItemBase.h"
#include "game/progress/PlayerDataJson.h"
#include "game/shared/PhysicsLayers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/InputField.h"
#include "support/LevelWorld.h"

namespace {

bool WeaponsShown(PlayerController* p) {
    ChainControll* ring = p->chainControll;
    if (!ring || ring->WeaponsUse.empty()) return false;
    for (const Ref<Weapon>& w : ring->WeaponsUse)
        if (!w || !w->gameObject()->activeInHierarchy()) return false;
    return true;
}

TEST(LevelStart, PlayStartsSpawningThePlayerTheMissionAndTheLevelsLayers) {
    LevelWorld w(PlayerAt(6, GameMode::KillEnemy));
    GameManager* gm = w.world.gm();
    Camera* cam = gm->CameraMain;
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->cullingMask, gm->LayerMaskMenu);
    EXPECT_EQ(cam->cullingMask & (1u << Layers::kUI), 0u) << "no bars over heads in the menu";
    ASSERT_NE(w.spawn->CurrentMap, nullptr) << "the next level's map is in place at the first frame";
    EXPECT_EQ(w.spawn->CurrentMap->gameObject()->name, "Map2");

    gm->PlayGame();
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
    EXPECT_EQ(cam->cullingMask, gm->layerMaskGamePlay);
    EXPECT_NE(cam->cullingMask & (1u << Layers::kUI), 0u);
    EXPECT_EQ(cam->cullingMask & (1u << Layers::kIconStage), 0u);
    EXPECT_TRUE(WeaponsShown(gm->currentPlayer)) << "the player starts with its ring";
    EXPECT_FALSE(w.Alive().empty()) << "the first wave";
    EXPECT_EQ(w.spawn->Boxs.size(), 7u);
    EXPECT_GT(w.mission->KillEnemyCountMax, 0);
    EXPECT_EQ(w.TextOf("KillEnemyTxt"), "0/" + std::to_string(w.mission->KillEnemyCountMax));
    EXPECT_TRUE(w.Shown("UIInGame"));
    EXPECT_FALSE(w.Shown("UIMenu"));
}

TEST(LevelStart, PvpTakesTheTypedNameAndFliesTheCameraIn) {
    LevelWorld w;
    GameManager* gm = w.world.gm();
    gm->inputField->SetText("Kai");
    gm->PvpPlay();
    EXPECT_EQ(gm->playerData.name, "Kai");
    EXPECT_EQ(w.world.SaveJson()["name"], "Kai");
    EXPECT_EQ(GameManager::GameState, GameState::Menu) << "frozen until the countdown ends";
    Transform* cam = gm->CameraMain->transform();
    EXPECT_NEAR(Vector3::Distance(cam->position(), {0, 43.5f, -48.4f}), 0.f, 1e-3f);
    // The level is played in the arena, which takes the map's place, on ground all the same.
    w.Run(4.5f);
    EXPECT_EQ(GameManager::GameState, GameState::Gameplay);
    const Vector3 player = gm->currentPlayer->transform()->position();
    EXPECT_LT(Vector3::Distance(cam->position(), player + cam->GetComponent<CameraFollow>()->offset()), 0.5f);
    EXPECT_EQ(w.spawn->CurrentMap, nullptr);
    EXPECT_NE(GameObject::Find("MapPvp0"), nullptr);
    EXPECT_TRUE(Physics::Raycast(player + Vector3{0, 1, 0}, Vector3::down(), 3.f, 1u << Layers::kGround))
        << "the player stands on the arena's ground";
}

TEST(LevelStart, TheWornHatSetsThePlayersHealth) {
    ItemCatalogue::Register();  // the table the game scene registers, read before any scene is up
    const std::vector<ItemSO> hats = ItemBase::listHatBase();
    ASSERT_GT(hats.size(), 5u);
    struct Case {
        int hat;
        float maxHP;
        bool worn;
    } cases[] = {{5, static_cast<float>(hats[5].value) + 5, true}, {99, 5, false}, {77, 5, false}, {-4, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hat);
        Random::InitState(3);
        PlayerData d;
        d.Init();
        d.IsFirstPlay = false;  // a new player's first start wears the first weapon only
        d.HatUsed = c.hat;
        LevelWorld w(PlayerDataJson::Write(d).dump());
        PlayerController* p = w.world.gm()->currentPlayer;
        EXPECT_EQ(p->maxHP, c.maxHP);
        EXPECT_EQ(p->HP, c.maxHP);
        ASSERT_NE(p->skinnedMeshHat, nullptr);
        EXPECT_EQ(p->skinnedMeshHat->mesh != nullptr, c.worn);
    }
}

TEST(LevelStart, AnOutOfRangeSaveIsPlayedAtTheNearestValidValuesWithOneWarning) {
    struct Case {
        int level, map, mode;
        int wantLevel, wantMap;
        GameMode wantMode;
    } cases[] = {
        {-3, 42, 9, 1, 5, GameMode::KillEnemy},  // the loader refuses a mode it does not know
        {0, -1, -2, 1, 0, GameMode::KillEnemy},
        {2000000000, 3, 4, GameManager::kHighestLevel, 3, GameMode::KillBoss},  // PvP is no next mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        nlohmann::json j = nlohmann::json::parse(PlayerAt(5, GameMode::KillEnemy));
        j["LevelMap"] = c.level;
        j["MapNum"] = c.map;
        j["gameMode"] = c.mode;
        j["ListGameTypeCanPlay"] = {4, 0};  // PvP has no place in the rotation
        j["WeaponUsed"] = {-5, 500, 99, 3};
        j["HatUsed"] = 4000;
        LevelWorld w(j.dump(4));
        const PlayerData& d = w.record();
        EXPECT_EQ(d.LevelMap, c.wantLevel);
        EXPECT_EQ(d.MapNum, c.wantMap);
        EXPECT_EQ(d.gameMode, c.wantMode);
        EXPECT_EQ(d.ListGameTypeCanPlay, std::vector<GameMode>{GameMode::KillEnemy});
        int warnings = 0;
        for (const std::string& e : w.world.events) warnings += e.find("out of range") != std::string::npos;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(w.spawn->CurrentMap->gameObject()->name, "Map" + std::to_string(c.wantMap));
        // Worn items the catalogue does not have are left off; the bare head gives 5.
        EXPECT_EQ(w.world.gm()->currentPlayer->chainControll->WeaponsUse.size(), 1u);
        EXPECT_EQ(w.world.gm()->currentPlayer->maxHP, 5.f);
        // The level plays.
        w.world.gm()->PlayGame();
        w.Run(10.f);
        EXPECT_EQ(w.world.SaveJson()["LevelMap"], c.wantLevel) << "the file is mended too";
        // The next load finds nothing to mend.
        w.world.events.clear();
        w.world.gm()->ResetBtn();
        w.world.Frames(2);
        EXPECT_FALSE(w.world.Logged("out of range"));
    }
}

}  // namespace
