#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "HudWorld.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/progress/SpawnController.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

// The game scene at its first frame, with level spawning's enemies replaced by plain stand-ins
// that neither walk nor strike (kind k is named "Kind<k>"; kinds 2-4 are rangers, as in the
// game) and bosses "Boss0" … "Boss6", so a test decides the level and watches what appears.
struct LevelWorld : HudWorld {
    SpawnController* spawn = nullptr;
    GameController* mission = nullptr;

    explicit LevelWorld(const std::string& save = "", int bosses = 7) : HudWorld(save) {
        spawn = SpawnController::Instance();
        mission = world.gm()->gameController;
        spawn->EnemyOb.clear();
        for (int k = 0; k < 5; ++k) spawn->EnemyOb.push_back(StandIn("Kind" + std::to_string(k), k >= 2, false));
        spawn->BossOb.clear();
        for (int k = 0; k < bosses; ++k) spawn->BossOb.push_back(StandIn("Boss" + std::to_string(k), false, true));
    }

    static Enemy* StandIn(const std::string& name, bool ranger, bool boss) {
        GameObject* t = GameObject::CreateTemplate(name);
        if (boss) t->transform()->SetPosition({0, 0, 8});
        auto* e = t->AddComponent<Enemy>();
        e->IsRanger = ranger;
        if (boss) e->characterType = CharacterType::Boss;
        return e;
    }

    // Starts the level at `level` in `mode` as the play button does.
    void Play(int level, GameMode mode, bool tutorial = false) {
        record().LevelMap = level;
        record().IsTutorial = tutorial;
        world.gm()->gameModeTemp = mode;
        world.gm()->PlayGame();
    }
    // Advances game time by `seconds` in frames of 1/50 s.
    void Run(float seconds) {
        const double until = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < until - 1e-6) world.Frames(1, 0.02f);
    }

    // The ring's live enemies, in the order they came.
    std::vector<Enemy*> Alive() const {
        std::vector<Enemy*> out;
        for (const Ref<Enemy>& e : spawn->Enemies)
            if (e && e->isAlive) out.push_back(e.get());
        return out;
    }
    static std::vector<Enemy*> Named(const std::string& prefix) {
        std::vector<Enemy*> out;
        for (Enemy* e : FindObjectsOfType<Enemy>())
            if (e->gameObject()->name.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    static int KindOf(const Enemy* e) { return e->gameObject()->name[4] - '0'; }
    // The ring angle an enemy stands at, in degrees from +z toward +x (0-360).
    static float RingAngle(const Enemy* e) {
        const Vector3 p = e->transform()->position();
        float a = std::atan2(p.x, p.z) * Mathf::Rad2Deg;
        return a < 0 ? a + 360.f : a;
    }
    static void Kill(Enemy* e) {
        e->HP = 0;
        e->Die();
    }
};
