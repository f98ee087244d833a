// The enemy templates: five kinds in level spawning's order, each complete and of its own
// build, attacks whose clips strike on their events, projectiles that leave clear of their
// thrower, and every kind able to hurt a player standing within its reach.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/enemies/BodyPart.h"
#include "game/enemies/BulletMage.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/MageAttack.h"
#include "game/enemies/SniperAttack.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EnemyTestScene.h"

namespace {

// The style follows the attack component rather than the look of the projectile: Orb means a
// MageAttack, which the bomber uses too, Shot means a SniperAttack, and Melee means neither, with
// damage volumes on the body instead.
enum class Style { Melee, Orb, Shot };

// Row i describes entry i of EnemyFactory::EnemyOb(). The tests use one index for both, so a new
// kind needs its row at the same position.
struct KindCase {
    const char* name;
    bool ranger;
    Style style;
    float reach;  // a distance inside its attack range at which it hurts the player
};
const KindCase kKinds[] = {
    {"Imp", false, Style::Melee, 1.6f}, {"Brute", false, Style::Melee, 1.8f}, {"Mage", true, Style::Orb, 6.f},
    {"Sniper", true, Style::Shot, 7.5f}, {"Bomber", true, Style::Orb, 4.5f},
};

// Returns the first event that calls the named function, or null when the clip has none, so
// callers must check before reading its time.
const AnimationClip::Event* FindEvent(const AnimationClip& clip, const std::string& name) {
    for (const AnimationClip::Event& e : clip.events())
        if (e.function == name) return &e;
    return nullptr;
}

TEST(EnemyContent, FiveKindsInSpawningOrderEachComplete) {
    EnemyTestScene scene;
    std::vector<Enemy*> kinds = EnemyFactory::EnemyOb();
    // This has to stop the test, because the loop indexes kKinds by the position of the kind.
    ASSERT_EQ(kinds.size(), std::size(kKinds));
    for (size_t i = 0; i < kinds.size(); ++i) {
        const KindCase& c = kKinds[i];
        Enemy* e = kinds[i];
        ASSERT_NE(e, nullptr) << i;
        EXPECT_TRUE(e->gameObject()->IsTemplate()) << c.name;
        EXPECT_EQ(e->gameObject()->name, c.name);
        EXPECT_EQ(e->IsRanger, c.ranger) << c.name;
        EXPECT_EQ(e->characterType, CharacterType::Minion) << c.name;
        EXPECT_NE(e->FootPos, nullptr) << c.name;
        ASSERT_NE(e->GetComponent<CharacterMovement>(), nullptr) << c.name;
        // The range must be strictly greater than the table's distance: an enemy placed at that
        // distance then attacks from where it stands, which the test of hurting the player relies
        // on.
        EXPECT_GT(e->GetComponent<CharacterMovement>()->RangeAttack, c.reach) << c.name;
        auto* animation = e->GetComponent<EnemyAnimator>();
        ASSERT_NE(animation, nullptr) << c.name;
        EXPECT_NE(animation->RootBone, nullptr) << c.name;
        auto* attack = e->GetComponent<EnemyAttack>();
        ASSERT_NE(attack, nullptr) << c.name;
        // Both casts give null for a melee kind, and the switch below expects exactly that; a
        // ranged kind must match the cast of its style.
        auto* cast = dynamic_cast<MageAttack*>(attack);
        auto* gun = dynamic_cast<SniperAttack*>(attack);
        switch (c.style) {
            case Style::Melee: {
                EXPECT_TRUE(!cast && !gun) << c.name;
                // Inactive children are included, so a volume that is switched off in the template
                // is still checked.
                const auto volumes = e->GetComponentsInChildren<EnemyDamage>(true);
                EXPECT_FALSE(volumes.empty()) << c.name;
                for (EnemyDamage* v : volumes) EXPECT_FALSE(v->IsEnColliderBegin) << c.name << ": armed only by a blow";
                break;
            }
            case Style::Orb:
                ASSERT_NE(cast, nullptr) << c.name;
                EXPECT_NE(cast->Bullet, nullptr) << c.name;
                EXPECT_NE(cast->ShotPos, nullptr) << c.name;
                break;
            case Style::Shot:
                ASSERT_NE(gun, nullptr) << c.name;
                EXPECT_NE(gun->Bullet, nullptr) << c.name;
                EXPECT_NE(gun->ShotPos, nullptr) << c.name;
                break;
        }
        // Idle, run and an attack that strikes on its events, in order, inside the clip.
        Animator* a = e->GetComponent<Animator>();
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_NE(a->FindClip("PoseIdle"), nullptr) << c.name;
        EXPECT_NE(a->FindClip("Run"), nullptr) << c.name;
        auto clip = a->FindClip("Attack");
        ASSERT_NE(clip, nullptr) << c.name;
        const AnimationClip::Event* start = FindEvent(*clip, "StartAttackBox");
        const AnimationClip::Event* end = FindEvent(*clip, "EndAttackBox");
        // Both events must exist before their times are compared. The required order is 0 < start
        // < end <= length: a wind-up comes before the blow, and the volumes are disarmed again
        // before the clip runs out.
        ASSERT_TRUE(start && end) << c.name;
        EXPECT_GT(start->time, 0.f) << c.name;
        EXPECT_LT(start->time, end->time) << c.name;
        EXPECT_LE(end->time, clip->length()) << c.name;
    }
}

// A build is written as text from the ragdoll's bodies, each adding its name and its height in
// hundredths. A body at height 0.934 adds its name and "@93". Two kinds with the same names at the
// same rounded heights give equal text, and the set's insert then reports false. Only names and
// heights count, so kinds that differ just in width or mass would be taken as sharing a skeleton.
TEST(EnemyContent, EachKindHasABuildOfItsOwn) {
    EnemyTestScene scene;
    std::set<std::string> builds;
    for (Enemy* e : EnemyFactory::EnemyOb()) {
        auto* animation = e->GetComponent<EnemyAnimator>();
        std::string build;
        for (Rigidbody* rb : animation->RootBone->GetComponentsInChildren<Rigidbody>(true))
            build +=
                rb->gameObject()->name + "@" + std::to_string(std::lround(rb->transform()->position().y * 100)) + " ";
        EXPECT_TRUE(builds.insert(build).second) << e->gameObject()->name << " shares its skeleton";
    }
}

// This checks spawned copies, not templates: the link in each BodyPart has to lead to the copy it
// belongs to. A link still pointing at the template would be non-null and yet fail the comparison.
TEST(EnemyContent, EveryLimbOfARagdollKnowsItsEnemy) {
    EnemyTestScene scene;
    for (size_t k = 0; k < EnemyFactory::EnemyOb().size(); ++k) {
        // The kinds are placed 3 apart so that their bodies do not start inside one another.
        Enemy* e = scene.AddEnemy(static_cast<int>(k), {static_cast<float>(k) * 3, 0, 0});
        const auto bodies = e->GetComponent<EnemyAnimator>()->Rigibodies;
        EXPECT_GE(bodies.size(), 13u) << k;
        for (const Ref<Rigidbody>& rb : bodies) {
            auto* part = rb->GetComponent<BodyPart>();
            ASSERT_NE(part, nullptr) << k << " " << rb->gameObject()->name;
            EXPECT_EQ(part->enemy.get(), e) << k;
        }
    }
}

// A projectile that touched its own thrower as it appeared would stop at once (a shot) or go off
// in its hand (a bomb): their muzzles at the moment of the blow lie clear of every collider of
// the body, by more than the projectile's radius. (An orb minds nothing but the player, so it may
// well appear inside its staff's crystal.)
TEST(EnemyContent, ProjectilesLeaveClearOfTheirThrower) {
    EnemyTestScene scene;
    for (size_t k = 0; k < EnemyFactory::EnemyOb().size(); ++k) {
        if (!kKinds[k].ranger) continue;
        Enemy* e = scene.AddEnemy(static_cast<int>(k), {static_cast<float>(k) * 4, 0, 0});
        // Both ranged attacks have a muzzle and a projectile but are asked for by their own types,
        // so the two are gathered here and the rest of the loop treats them alike.
        Transform* muzzle = nullptr;
        Transform* bullet = nullptr;
        if (auto* cast = e->GetComponent<MageAttack>()) {
            muzzle = cast->ShotPos;
            bullet = cast->Bullet;
        } else if (auto* gun = e->GetComponent<SniperAttack>()) {
            muzzle = gun->ShotPos;
            bullet = gun->Bullet;
        }
        ASSERT_TRUE(muzzle && bullet) << k;
        auto* hit = bullet->GetComponent<EnemyDamage>();
        ASSERT_NE(hit, nullptr) << k;
        // Plain orbs are left out, while anything flagged IsBoom is still measured, even if it is
        // a BulletMage as well.
        if (!hit->IsBoom && dynamic_cast<BulletMage*>(hit)) continue;
        auto clip = e->GetComponent<Animator>()->FindClip("Attack");
        // No step is run in this test, so the pose comes from sampling the clip at the time of its
        // blow. The muzzle has to be read after this line; before it, the arm would still be in
        // its resting pose.
        clip->SampleAnimation(e->gameObject(), FindEvent(*clip, "StartAttackBox")->time);
        const Vector3 at = muzzle->position();
        // The radius is read from the projectile's template, as nothing is fired here.
        const float radius = bullet->GetComponent<SphereCollider>()->radius();
        for (Collider* c : e->GetComponentsInChildren<Collider>(true)) {
            // Triggers are passed over; the check concerns the solid colliders of the body.
            if (c->isTrigger()) continue;
            // The gap runs from the muzzle to the nearest point of the collider. It must exceed
            // the radius, so with a radius of 0.1 a gap of 0.1 already fails, being a touch.
            const float gap = Vector3::Distance(c->ClosestPoint(at), at);
            EXPECT_GT(gap, radius) << kKinds[k].name << ": touches " << c->gameObject()->name;
        }
    }
}

// This runs the whole chain for each kind: noticing the player, playing the clip, its event, then
// the volume or projectile landing. The enemy stands on the z axis at its reach, turned 180
// degrees to face the player at the origin.
TEST(EnemyContent, EveryKindHurtsAPlayerStandingWithinItsReach) {
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        EnemyTestScene scene(5);
        PlayerController* p = scene.AddPlayer({0, 0, 0});
        scene.Steps(1);
        // The health is set after the player's first step and is exactly 100 until something
        // lands, so the loop below can compare it for equality.
        p->HP = p->maxHP = 100;
        p->delayTimeTakeDamageBasic = 0;
        const Vector3 at{0, 0, kKinds[k].reach};
        scene.AddEnemy(static_cast<int>(k), at, 180);
        // The limit of 250 steps is five seconds, which leaves time for the wind-up and for a
        // projectile to cross up to 7.5 units.
        int steps = 0;
        while (p->HP == 100.f && steps++ < 250) scene.Steps(1);
        EXPECT_LT(p->HP, 100.f) << kKinds[k].name << " never hurt the player from " << kKinds[k].reach;
    }
}

TEST(EnemyContent, BoxesLetOutAnEnemyOrALitBomb) {
    EnemyTestScene scene;
    // The templates themselves are inspected and nothing is spawned, so no fuse runs during this
    // test.
    GameObject* released = EnemyFactory::ReleasedEnemy();
    ASSERT_NE(released, nullptr);
    EXPECT_NE(released->GetComponent<Enemy>(), nullptr);
    GameObject* bomb = EnemyFactory::Bomb();
    ASSERT_NE(bomb, nullptr);
    auto* hit = bomb->GetComponent<EnemyDamage>();
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsBoom);
    // The bomb does damage but starts unarmed, unlike the rolling bomb, which goes off on a touch.
    EXPECT_FALSE(hit->IsEnColliderBegin) << "harmless until its fuse is out";
}

}  // namespace
