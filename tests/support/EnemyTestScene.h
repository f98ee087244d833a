#pragma once

// A small level for the enemy tests: the character test world (floor, stepping, game state),
// its data folder in a temporary place, a game manager at a chosen level that loads no save, the
// level spawner with its lists, the mission, and the player.

#include <string>

#include "CharacterTestScene.h"
#include "TempDir.h"
#include "content/EnemyFactory.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/flow/GameController.h"
#include "game/flow/InGameManager.h"
#include "game/progress/SpawnController.h"
#include "platform/persist/Paths.h"

// The game manager with the record set by the test: no save is read or written at creation.
class LevelManager : public GameManager {
    RINGFALL_COMPONENT(LevelManager)
public:
    void Start() override {}

protected:
    void Awake() override {}
};

class EnemyTestScene : public CharacterTestScene {
public:
    explicit EnemyTestScene(int level = 0, GameState state = GameState::Gameplay) : CharacterTestScene(state) {
        std::string err;
        Paths::Init(dir_.path(), dir_.path() / "cache", &err);
        GameObject* go = GameObject::Create("GameManager");
        go->SetActive(false);
        manager = go->AddComponent<LevelManager>();
        manager->playerData.LevelMap = level;
        mission = go->AddComponent<GameController>();
        manager->gameController = mission;
        go->SetActive(true);
        spawn = GameObject::Create("SpawnController")->AddComponent<SpawnController>();
        GameObject::Create("InGameManager")->AddComponent<InGameManager>();
        Floor();
        Pool();
    }

    // The player, standing at `where`, known to the game manager.
    PlayerController* AddPlayer(const Vector3& where = Vector3::zero()) {
        player = Player(where);
        manager->currentPlayer = player;
        return player;
    }

    // A copy of enemy kind `kind` at `where`, facing `yaw` degrees; listed and counted the way
    // level spawning lists and counts its ring enemies when `listed`.
    Enemy* AddEnemy(int kind, const Vector3& where, float yaw = 0, bool listed = true) {
        Enemy* e = Instantiate(EnemyFactory::EnemyOb()[static_cast<size_t>(kind)], where, Quaternion::Euler(0, yaw, 0));
        if (listed) Enlist(e);
        return e;
    }
    // What SpawnEnemy does with a new ring enemy, without its ring and gate.
    void Enlist(Enemy* e) {
        spawn->Enemies.push_back(e);
        if (e->IsRanger) ++spawn->totalSniper;
    }

    LevelManager* manager = nullptr;
    GameController* mission = nullptr;
    SpawnController* spawn = nullptr;
    PlayerController* player = nullptr;

private:
    TempDir dir_;
};
