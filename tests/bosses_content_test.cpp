// The bosses as scene data: seven in their order, each a giant of its own make whose clips strike
// on their events, standing at the boss point; and level spawning bringing each fifth level's
// boss, with the extra ones from level 31, all counted toward the mission.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <typeinfo>

#include "content/MapFactory.h"
#include "game/enemies/Boss3Attack.h"
#include "game/enemies/Boss4Attack.h"
#include "game/enemies/Boss5Animator.h"
#include "game/enemies/Boss5Attack.h"
#include "game/enemies/Boss6Attack.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyDamage.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/BossTestScene.h"

namespace {

// Level spawning counts on at least seven bosses: one per fifth level up to 35.
static_assert(BossFactory::kBossCount >= 7, "level spawning needs a boss for every fifth level up to 35");

std::string PatternOf(Enemy* boss) {
    EnemyAttack* attack = boss->GetComponent<EnemyAttack>();
    if (!attack) return "none";
    if (dynamic_cast<Boss3Attack*>(attack)) return "knives";
    if (dynamic_cast<Boss4Attack*>(attack)) return "cannon";
    if (dynamic_cast<Boss5Attack*>(attack)) return "leap";
    if (dynamic_cast<Boss6Attack*>(attack)) return "barrage";
    return typeid(*attack) == typeid(EnemyAttack) ? "melee" : "other";
}

// The calls of a clip's events, in time order.
std::vector<std::string> Events(Enemy* boss, const std::string& clip) {
    std::vector<std::string> out;
    Animator* a = boss->GetComponent<Animator>();
    if (auto c = a ? a->FindClip(clip) : nullptr)
        for (const AnimationClip::Event& e : c->events()) out.push_back(e.function);
    return out;
}

TEST(BossContent, SevenBossesInOrderEachAGiantOfItsOwnMakeStrikingOnItsClipsEvents) {
    CharacterTestScene scene;
    const std::vector<Enemy*> bosses = BossFactory::BossOb();
    ASSERT_EQ(static_cast<int>(bosses.size()), BossFactory::kBossCount);
    const struct {
        const char* name;
        const char* pattern;
        std::vector<std::string> attack;  // the events of "Attack"
    } expected[] = {
        {"TrollChief", "melee", {"StartAttackBox", "EndAttackBox"}},
        {"IronWarlord", "leap", {"StartAttackBox", "EndAttackBox"}},
        {"CannonOgre", "cannon", {"StartAttackBox", "EndAttackBox"}},
        {"BladeShade", "knives", {"StartAttackBox", "EndAttackBox"}},
        {"Warlock", "barrage", {"StartAnim", "StartAttackBox", "EndAttackBox"}},
        {"StoneGolem", "melee", {"StartAttackBox", "EndAttackBox"}},
        {"DemonKing", "knives", {"StartAttackBox", "EndAttackBox"}},
    };
    const float playerHeight = CharacterFactory::BuildPlayerTemplate()->GetComponent<CharacterController>()->height();
    std::set<std::string> patterns;
    std::set<std::tuple<int, float, float>> bodies;
    for (size_t i = 0; i < bosses.size(); ++i) {
        Enemy* boss = bosses[i];
        const auto& want = expected[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(boss->gameObject()->name, want.name);
        EXPECT_EQ(BossFactory::Names()[i], want.name);
        EXPECT_EQ(boss->characterType, CharacterType::Boss);
        EXPECT_EQ(PatternOf(boss), want.pattern);
        patterns.insert(PatternOf(boss));
        EXPECT_EQ(Events(boss, "Attack"), want.attack);
        const bool leaps = std::string(want.pattern) == "leap";
        EXPECT_EQ(boss->GetComponent<Boss5Animator>() != nullptr, leaps);
        if (leaps) {
            EXPECT_EQ(Events(boss, "Attack2"), (std::vector<std::string>{"AttackJump", "EndAttackBox"}));
        }
        // The melee kinds strike with volumes that only their attack arms.
        if (std::string(want.pattern) == "melee" || leaps) {
            const auto volumes = boss->GetComponentsInChildren<EnemyDamage>(true);
            EXPECT_FALSE(volumes.empty());
            for (EnemyDamage* v : volumes) EXPECT_FALSE(v->IsEnColliderBegin);
        }

        // A giant: half as tall again as the player at least, on a ragdoll of its own.
        auto* controller = boss->GetComponent<CharacterController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_GT(controller->height(), playerHeight * 1.5f);
        Transform* hips = boss->GetComponent<EnemyAnimator>()->RootBone.get();
        ASSERT_NE(hips, nullptr);
        const auto limbs = hips->GetComponentsInChildren<Rigidbody>(true);
        EXPECT_GE(limbs.size(), 13u);
        for (Rigidbody* rb : limbs) {
            if (rb->transform() == hips) continue;
            EXPECT_NE(rb->GetComponent<CharacterJoint>(), nullptr) << rb->gameObject()->name;
        }
        bodies.insert({static_cast<int>(limbs.size()), controller->height(), controller->radius()});
        // Its glowing accent.
        bool glows = false;
        for (MeshRenderer* r : boss->GetComponentsInChildren<MeshRenderer>(true))
            if (r->sharedMaterial() && r->sharedMaterial()->shader == ShaderKind::Unlit) glows = true;
        EXPECT_TRUE(glows);

        // Where level spawning leaves it: the boss point, facing the island's centre.
        const Vector3 at = boss->transform()->position();
        EXPECT_NEAR(at.x, MapFactory::kBossPoint.x, 1e-4f);
        EXPECT_NEAR(at.z, MapFactory::kBossPoint.z, 1e-4f);
        const Vector3 toCentre = (Vector3::zero() - MapFactory::kBossPoint).normalized();
        EXPECT_GT(Vector3::Dot(boss->transform()->forward(), toCentre), 0.999f);
    }
    EXPECT_EQ(patterns, (std::set<std::string>{"melee", "knives", "cannon", "leap", "barrage"}));
    EXPECT_EQ(bodies.size(), bosses.size()) << "every skeleton is a shape of its own";
}

TEST(BossSpawning, EachFifthLevelBringsItsBossAfterTheWavesAndExtraOnesFromLevel31AllCounted) {
    const struct {
        int level;
        int waves;
        const char* boss;
    } cases[] = {{5, 3, "TrollChief"}, {10, 4, "IronWarlord"}, {15, 5, "CannonOgre"}, {20, 6, "BladeShade"},
                 {25, 6, "Warlock"},   {30, 6, "StoneGolem"},  {35, 6, "DemonKing"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        BossTestScene scene(c.level);
        scene.manager->playerData.IsTutorial = false;
        scene.mission->gameMode = GameMode::KillBoss;
        scene.AddPlayer({0, 0, -20});
        for (Enemy* kind : EnemyFactory::EnemyOb()) scene.spawn->EnemyOb.push_back(kind);
        for (Enemy* boss : BossFactory::BossOb()) scene.spawn->BossOb.push_back(boss);
        scene.spawn->StartGame(GameMode::KillBoss);
        // Three seconds after each wave, the last included, the boss comes.
        scene.Seconds(3.f * static_cast<float>(c.waves) - 0.3f);
        EXPECT_EQ(scene.spawn->AliveBosses(), 0);
        scene.Seconds(0.6f);
        std::vector<std::string> names;
        for (Enemy* e : FindObjectsOfType<Enemy>())
            if (e->characterType == CharacterType::Boss) names.push_back(e->gameObject()->name);
        const int made = scene.spawn->AliveBosses();
        EXPECT_EQ(static_cast<int>(names.size()), made);
        if (c.level < 31) {
            EXPECT_EQ(made, 1);
        } else {
            EXPECT_GE(made, 2);  // 1 or 2 extra ones at level 35
            EXPECT_LE(made, 3);
        }
        EXPECT_NE(std::find(names.begin(), names.end(), c.boss), names.end());
        EXPECT_EQ(scene.mission->KillBossCountMax, made);
        // Bosses are not in the list of ring enemies.
        for (const Ref<Enemy>& e : scene.spawn->Enemies) EXPECT_NE(e->characterType, CharacterType::Boss);
    }
}

}  // namespace
