#pragma once

// A small level for the world-object tests: a data folder of its own (the record is saved), the
// game manager with its mission, the in-game coin tally, level spawning with stand-in box
// contents, a key and a drop glow, the pool with every number label, the catalogue, and a floor.

#include <memory>
#include <string>
#include <vector>

#include "CharacterTestScene.h"
#include "TempDir.h"
#include "app/AppOptions.h"
#include "content/GameContent.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/progress/SpawnController.h"
#include "game/shared/PoolTags.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/persist/Paths.h"

class WorldTestScene {
public:
    static constexpr int kContents = 5;

    explicit WorldTestScene(int level = 1, GameMode mode = GameMode::KillEnemy) {
        std::string err;
        EXPECT_TRUE(Paths::Init(dir_.path(), dir_.path() / "cache", &err)) << err;
        KeyValueStore::Load(dir_.path() / "prefs.json");
        scene_ = std::make_unique<CharacterTestScene>(GameState::Gameplay);
        GameContent::Register(AppOptions{});

        GameObject* manager = GameObject::Create("GameManager");
        manager->SetActive(false);
        gm = manager->AddComponent<GameManager>();
        mission = manager->AddComponent<GameController>();
        inGame = GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        manager->SetActive(true);
        gm->playerData.LevelMap = level;
        gm->gameModeTemp = mode;
        mission->gameMode = mode;

        spawn = GameObject::Create("SpawnController")->AddComponent<SpawnController>();
        // Named stand-ins: entries 0 and 1 are the ones that release an enemy or a bomb.
        for (int i = 0; i < kContents; ++i)
            spawn->SomthingInBoxs.push_back(GameObject::CreateTemplate("Content" + std::to_string(i)));
        spawn->KeyOb = GameObject::CreateTemplate("KeyOb");
        spawn->fxWeaponDrop = GameObject::CreateTemplate("FxWeaponDrop");

        pool = CharacterTestScene::Pool();
        GameObject* cash = GameObject::CreateTemplate(PoolTag::CashText);
        cash->AddComponent<TextMesh>();
        pool->AddPool(PoolTag::CashText, cash, 8);
        CharacterTestScene::Floor();
    }
    ~WorldTestScene() {
        scene_.reset();
        KeyValueStore::Reset();
    }
    WorldTestScene(const WorldTestScene&) = delete;
    WorldTestScene& operator=(const WorldTestScene&) = delete;

    void Steps(int n) { scene_->Steps(n); }
    void Seconds(float s) { scene_->Seconds(s); }

    // Live copies of a template, found by name.
    static int Count(const std::string& name) {
        int n = 0;
        GameObject::ForEachLoadedObject(false, [&](GameObject* g) {
            if (g->name == name && !g->IsTemplate()) ++n;
            return false;
        });
        return n;
    }
    static std::vector<std::string> Shown(const std::string& tag) { return CharacterTestScene::ShownNumbers(tag); }

    GameManager* gm = nullptr;
    GameController* mission = nullptr;
    InGameManager* inGame = nullptr;
    SpawnController* spawn = nullptr;
    ObjectPool* pool = nullptr;

private:
    TempDir dir_;
    std::unique_ptr<CharacterTestScene> scene_;
};
