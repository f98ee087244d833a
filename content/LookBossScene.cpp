#include "content/LookBossScene.h"

#include <cmath>
#include <vector>

#include "content/BossFactory.h"
#include "content/CharacterFactory.h"
#include "content/EffectsFactory.h"
#include "content/HudFactory.h"
#include "content/MapFactory.h"
#include "content/PlayerSetup.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameManager.h"
#include "game/flow/UIManager.h"
#include "game/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace LookBossScene {
namespace {
// Puts each boss of the row through the same little show, each a beat after the one before:
// idle, a short run on the spot, then its attack (the first once the knife rings are full).
class BossShow : public Behaviour {
    RINGFALL_COMPONENT(BossShow)
public:
    std::vector<Ref<Enemy>> bosses;
    float period = 5.f;
    float stagger = 0.45f;
    float firstStrike = 6.5f;  // the knife rings are full by then

    void Update() override {
        const float t = Time::time();
        if (strikes.size() < bosses.size()) strikes.resize(bosses.size(), 0);
        for (size_t i = 0; i < bosses.size(); ++i) {
            Enemy* e = bosses[i].get();
            if (!e || e->IsRagdoll) continue;
            auto* animation = e->GetComponent<EnemyAnimator>();
            Animator* a = animation ? animation->GetAnimator() : nullptr;
            if (!a) continue;
            const float local = t - stagger * static_cast<float>(i);
            const float phase = std::fmod(std::fmax(local, 0.f), period);
            a->SetFloat("Run", phase > 0.4f && phase < 1.8f ? 1.f : 0.f);
            if (local >= static_cast<float>(strikes[i]) * period + firstStrike) {
                ++strikes[i];
                animation->PlayAnimAttack();
            }
        }
    }

private:
    std::vector<int> strikes;  // attacks played so far, per boss
};

// Starts the level's HUD for a boss fight once the UI manager has set its screens up, then lets
// the boss in, so its bar shows on the HUD.
class BossFightStart : public Behaviour {
    RINGFALL_COMPONENT(BossFightStart)
public:
    Ref<Enemy> boss;
    Ref<PlayerController> player;

    void Update() override {
        if (started) return;
        started = true;
        if (UIManager* ui = UIManager::Instance()) ui->StartGame(GameMode::KillBoss);
        GameManager::GameState = GameState::Gameplay;
        if (player) player->StartGame();
        if (boss) Instantiate(boss.get()->gameObject());
    }

private:
    bool started = false;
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
    PlayerController* player = PlayerSetup::Spawn({0, 0.05f, -7.f}, nullptr);
    PlayerSetup::AddWeapon(player, 0);

    std::vector<Enemy*> bosses = BossFactory::BossOb();
    auto* show = GameObject::Create("BossShow")->AddComponent<BossShow>();
    const float n = static_cast<float>(bosses.size());
    for (size_t i = 0; i < bosses.size(); ++i) {
        const float x = (static_cast<float>(i) - (n - 1) * 0.5f) * 3.7f;
        const Vector3 at{x, 0.05f, 1.5f - std::fabs(x) * 0.12f};
        show->bosses.push_back(Instantiate(bosses[i], at, Quaternion::Euler(0, 180, 0)));
    }

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 7.5f, -19.f});
    camGo->transform()->LookAt(Vector3{0, 2.f, 1.f});
    camGo->AddComponent<Camera>()->fieldOfView = 45;
}

void BuildFight(int boss) {
    FlashHolder();
    MapFactory::BuildMap(0);
    EffectsFactory::AddObjectPool();
    HudFactory::Hud hud = HudFactory::Build();
    PlayerController* player = PlayerSetup::Spawn({0, 0.05f, 0}, hud.joystick);
    PlayerSetup::AddWeapon(player, 0);
    // Sturdy enough to stay standing through a long look.
    player->HP = player->maxHP = 100000;
    MapFactory::CreateMainCamera(player->transform());
    std::vector<Enemy*> bosses = BossFactory::BossOb();
    auto* start = GameObject::Create("BossFightStart")->AddComponent<BossFightStart>();
    start->boss = bosses[static_cast<size_t>(boss) % bosses.size()];
    start->player = player;
}

}  // namespace LookBossScene
