#pragma once

// The enemy test level with the bosses: a boss by its place in the order of appearance, where
// and facing as a test wants it, and the live objects of a name (the shells and knives it makes).

#include <string>
#include <vector>

#include "EnemyTestScene.h"
#include "content/BossFactory.h"

namespace BossIndex {
inline constexpr int kTrollChief = 0;
inline constexpr int kIronWarlord = 1;
inline constexpr int kCannonOgre = 2;
inline constexpr int kBladeShade = 3;
inline constexpr int kWarlock = 4;
inline constexpr int kStoneGolem = 5;
inline constexpr int kDemonKing = 6;
}  // namespace BossIndex

class BossTestScene : public EnemyTestScene {
public:
    explicit BossTestScene(int level = 5, GameState state = GameState::Gameplay) : EnemyTestScene(level, state) {}

    // A copy of boss `index` at `where` facing `yaw` degrees (180: facing -z).
    Enemy* AddBoss(int index, const Vector3& where, float yaw = 180) {
        Enemy* model = BossFactory::BossOb()[static_cast<size_t>(index)];
        return Instantiate(model, where, Quaternion::Euler(0, yaw, 0));
    }

    // The live objects of that name in the scene (not templates).
    static std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        for (Transform* t : FindObjectsOfType<Transform>())
            if (t->gameObject()->name == name && !t->gameObject()->IsDestroying()) out.push_back(t->gameObject());
        return out;
    }
};
