/*
 * Builds two scenes from the same base: flash material, map, object pool, then a player with
 * weapon 0. Build lines up one enemy of each kind and lets EnemyShow play their run and attack
 * animations on a clock. BuildFight rings the player with two of each kind, then sets the gameplay
 * state and starts the player, with no scripted show.
 */
#include "content/LookEnemyScene.h"

#include <cmath>
#include <vector>

#include "content/CharacterFactory.h"
#include "content/EffectsFactory.h"
#include "content/EnemyFactory.h"
#include "content/MapFactory.h"
#include "content/PlayerSetup.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace LookEnemyScene {
namespace {
// Puts each enemy of the row through the same little show, each a beat after the one before:
// idle, a short run on the spot, then its attack; one of them is knocked over.
class EnemyShow : public Behaviour {
    RINGFALL_COMPONENT(EnemyShow)
public:
    std::vector<Ref<Enemy>> enemies;
    Ref<Enemy> knockTarget;
    float knockAt = 3.2f;
    float period = 4.f;
    float stagger = 0.35f;

    void Update() override {
        const float t = Time::time();
        for (size_t i = 0; i < enemies.size(); ++i) {
            Enemy* e = enemies[i].get();
            if (!e || e->IsRagdoll) continue;
            auto* animation = e->GetComponent<EnemyAnimator>();
            Animator* a = animation ? animation->GetAnimator() : nullptr;
            if (!a) continue;
            // Enemy i lives i x 0.35 s behind the clock; before its turn local is negative, and
            // the clamp below holds it at phase 0, idle.
            const float local = t - stagger * static_cast<float>(i);
            const float phase = std::fmod(std::fmax(local, 0.f), period);
            a->SetFloat("Run", phase > 0.4f && phase < 1.6f ? 1.f : 0.f);
            // One attack per cycle, at the same beat of it.
            if (strikes.size() < enemies.size()) strikes.resize(enemies.size(), 0);
            // Attack k is due at local time 4k + 1.7 (1.7, 5.7, 9.7), just after the run ends at
            // 1.6. Counting attacks instead of testing the phase gives one per cycle however the
            // frames fall; overdue ones follow one per frame.
            if (local >= static_cast<float>(strikes[i]) * period + 1.7f) {
                ++strikes[i];
                animation->PlayAnimAttack();
            }
        }
        if (knockTarget && knockAt >= 0 && t >= knockAt) {
            // A negative time marks the blow as done, so it is struck once.
            knockAt = -1;
            if (auto* a = knockTarget->GetComponent<EnemyAnimator>()) {
                const Vector3 at = knockTarget->transform()->position() + Vector3{0.2f, 1.f, 0.3f};
                a->TakeDamage({8, 38, -26}, at, WeaponEffect::Knockback);
            }
        }
    }

private:
    std::vector<int> strikes;  // attacks played so far, per enemy
};

void FlashHolder() {
    GameObject* go = GameObject::Create("InGameManager");
    go->AddComponent<InGameManager>()->mTakeDamage = CharacterFactory::CreateFlashMaterial();
}
}  // namespace

void Build() {
    FlashHolder();
    MapFactory::BuildMap(0);
    EffectsFactory::AddObjectPool();
    PlayerController* player = PlayerSetup::Spawn({-2.6f, 0.05f, -5.2f}, nullptr);
    PlayerSetup::AddWeapon(player, 0);

    std::vector<Enemy*> kinds = EnemyFactory::EnemyOb();
    auto* show = GameObject::Create("EnemyShow")->AddComponent<EnemyShow>();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Subtracting 2 centres a row of five: x runs -3.8, -1.9, 0, 1.9, 3.8. The ends stand
        // nearer the camera, at z 0.85 against 1.8 in the middle.
        const float x = (static_cast<float>(i) - 2.f) * 1.9f;
        const Vector3 at{x, 0.05f, 1.8f - std::fabs(x) * 0.25f};
        Enemy* e = Instantiate(kinds[i], at, Quaternion::Euler(0, 180, 0));
        show->enemies.push_back(e);
        // The second enemy first attacks at 0.35 + 1.7 = 2.05 s, so it is seen striking before the
        // blow at 3.2 s.
        if (i == 1) show->knockTarget = e;
    }

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 4.4f, -8.f});
    camGo->transform()->LookAt(Vector3{0, 0.9f, 1.f});
    camGo->AddComponent<Camera>()->fieldOfView = 45;
}

void BuildFight() {
    FlashHolder();
    MapFactory::BuildMap(0);
    EffectsFactory::AddObjectPool();
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    PlayerController* player =
        PlayerSetup::Spawn({0, 0.05f, 0}, UIFactory::CreateJoystick(canvas->transform(), "Joystick", {0, -250}));
    PlayerSetup::AddWeapon(player, 0);
    // A wave of every kind on a ring round the player, facing away as spawned waves do.
    std::vector<Enemy*> kinds = EnemyFactory::EnemyOb();
    // Five kinds give 10 enemies, 360 / 10 = 36 degrees apart. The division is in whole numbers,
    // so the ring closes evenly only when n divides 360. An empty list skips the loop, and with it
    // the division and the modulo by zero.
    const int n = static_cast<int>(kinds.size()) * 2;
    for (int j = 0; j < n; ++j) {
        const float a = static_cast<float>(j * (360 / n));
        // Distances cycle through 7.5, 8.5 and 9.5, which breaks up the circle.
        const float r = 7.5f + static_cast<float>(j % 3);
        const float rad = a * 3.14159265f / 180.f;
        // Sine goes to x and cosine to z, so angle 0 lies on +z and a yaw of the same angle points
        // outwards: j = 1 stands at about (5.0, 6.9), turned 36 degrees.
        Instantiate(kinds[static_cast<size_t>(j) % kinds.size()], Vector3{std::sin(rad) * r, 0.05f, std::cos(rad) * r},
                    Quaternion::Euler(0, a, 0));
    }
    MapFactory::CreateMainCamera(player->transform());
    GameManager::GameState = GameState::Gameplay;
    player->StartGame();
}

}  // namespace LookEnemyScene
