// Enemy attacks: the blow played by the clip's events, melee volumes, the knock-back that cuts a
// swing short, bombs, orbs, sniper shots, and bosses' heavier limbs.
#include <gtest/gtest.h>

#include <cmath>

#include "content/EnemyProjectiles.h"
#include "game/enemies/BulletMage.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/SniperAttack.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EnemyTestScene.h"

namespace {

// These are positions in EnemyFactory::EnemyOb(), and AddEnemy takes the same numbers, so
// reordering that list changes what the tests below spawn.
constexpr int kImp = 0;
constexpr int kBrute = 1;
constexpr int kSniper = 3;

// The player with plenty of health and no window after a hit, so every hit that lands counts.
PlayerController* SoftPlayer(EnemyTestScene& scene, const Vector3& where) {
    // One step runs before the health is set, so nothing the player sets up in that first step can
    // overwrite the 100. The tests compare against exactly that number.
    PlayerController* p = scene.AddPlayer(where);
    scene.Steps(1);
    p->HP = p->maxHP = 100;
    p->delayTimeTakeDamageBasic = 0;
    return p;
}

// The yaw that turns something at `from` to face `to`.
float Facing(const Vector3& from, const Vector3& to) { return std::atan2(to.x - from.x, to.z - from.z) * 57.29578f; }

// Armed means that a collider in AttackBoxOb is enabled at this moment. Empty slots and volumes
// without a collider are skipped, so a kind with no volumes counts as unarmed.
bool AnyArmed(Enemy* e) {
    for (const Ref<EnemyDamage>& hit : e->GetComponent<EnemyAnimator>()->AttackBoxOb)
        if (hit && hit->coll && hit->coll->enabled()) return true;
    return false;
}

// The player is within reach but down. The enemy still enters its attack pause, yet the clip must
// not play and no volume may switch on. The loop covers 60 steps of 0.02 s, or 1.2 s, well inside
// the four-second pause, which is why IsAttackingNow still holds after it.
TEST(EnemyAttack, NoBlowAtAPlayerLyingDownButThePauseStillRuns) {
    EnemyTestScene scene;
    PlayerController* p = SoftPlayer(scene, {0, 0, 0});
    p->IsRagdoll = true;
    Enemy* e = scene.AddEnemy(kImp, {0, 0, 1.5f}, 180);
    auto* move = e->GetComponent<CharacterMovement>();
    scene.Steps(2);
    EXPECT_TRUE(move->IsAttackingNow());
    for (int i = 0; i < 60; ++i) {
        scene.Steps(1);
        EXPECT_FALSE(e->animatorController->GetAnimator()->GetCurrentStateInfo().IsName("Attack"));
        EXPECT_FALSE(AnyArmed(e));
    }
    EXPECT_TRUE(move->IsAttackingNow());
    EXPECT_EQ(p->HP, 100.f);
}

// At level 5 a blow costs 2 health. The checks fall at 1.5 s, 3.9 s and 5.4 s: the first swing has
// landed by 1.5 s, the four-second pause still holds at 3.9 s, and the second swing has landed by
// 5.4 s, so health reads 98, 98, then 96. A volume that hit on several steps of one swing would
// fail the first check.
TEST(EnemyAttack, AMeleeSwingHurtsThePlayerOnceAtItsBlow) {
    for (int kind : {kImp, kBrute}) {
        EnemyTestScene scene(5);
        PlayerController* p = SoftPlayer(scene, {0, 0, 0});
        const Vector3 at{0, 0, 1.6f};
        // Facing gives 180 here: from z 1.6 to the origin is atan2(0, -1.6), half a turn.
        Enemy* e = scene.AddEnemy(kind, at, Facing(at, Vector3::zero()));
        scene.Seconds(1.5f);
        EXPECT_EQ(p->HP, 100.f - 2.f) << kind << ": one blow of the level-5 damage";
        EXPECT_FALSE(AnyArmed(e)) << kind;
        scene.Seconds(2.4f);
        EXPECT_EQ(p->HP, 100.f - 2.f) << kind << ": no second blow inside the pause";
        scene.Seconds(1.5f);
        EXPECT_EQ(p->HP, 100.f - 4.f) << kind;
    }
}

TEST(EnemyAttack, AKnockBackMidSwingLeavesNothingArmed) {
    EnemyTestScene scene;
    PlayerController* p = SoftPlayer(scene, {0, 0, 0});
    const Vector3 at{0, 0, 6};
    Enemy* e = scene.AddEnemy(kBrute, at, Facing(at, Vector3::zero()));
    e->GetComponent<CharacterMovement>()->RangeAttack = 8;  // it swings at the air, out of reach
    // The wait is capped at 100 steps, two seconds, so a swing that never arms fails the assertion
    // below instead of hanging the test.
    int steps = 0;
    while (!AnyArmed(e) && steps++ < 100) scene.Steps(1);
    ASSERT_TRUE(AnyArmed(e)) << "the swing reaches its blow";
    // The position is copied before the hit, because the knock-back moves the body and the fist
    // with it.
    const Vector3 fist = e->GetComponent<EnemyAnimator>()->AttackBoxOb[0]->transform()->position();
    e->animatorController->TakeDamage({0, 60, 60}, fist, WeaponEffect::Knockback);
    // No step runs between the hit and this check, so TakeDamage itself has to disarm the volumes.
    // Leaving that to the clip's end event would not do, since the swing is cut short before it.
    EXPECT_FALSE(AnyArmed(e));
    // Where the fist was is harmless now.
    p->transform()->SetPosition({fist.x, 0, fist.z});
    scene.Seconds(1.f);
    EXPECT_EQ(p->HP, 100.f);
}

// A bomb on a kinematic body, armed from the start, as a bomber's.
EnemyDamage* ArmedBomb(const Vector3& where) {
    GameObject* go = Instantiate(EnemyProjectiles::RollingBomb(), where, Quaternion::identity());
    return go->GetComponent<EnemyDamage>();
}

// The bomb appears inside the near brute and goes off on it. The damage comes from the health of
// the enemy that set it off: 40 / 4 = 10, so the brute drops to 30 and the player, 3 away, from
// 100 to 90. The other brute stands 7 away, outside the blast.
TEST(EnemyAttack, ABombSetOffByAnEnemyTakesAQuarterOfItsHealthFromEveryoneNear) {
    EnemyTestScene scene;
    PlayerController* p = SoftPlayer(scene, {3, 0, 0});
    Enemy* near = scene.AddEnemy(kBrute, {0, 0, 0});
    Enemy* far = scene.AddEnemy(kBrute, {0, 0, 7});
    scene.Steps(1);
    // Health is set after the step, because an enemy's first step gives it the health of its
    // level.
    near->HP = near->maxHP = 40;
    far->HP = far->maxHP = 40;
    // The bomb is held in a Ref, which reads as null once the object is destroyed; a plain pointer
    // would dangle at the last check.
    Ref<EnemyDamage> bomb = ArmedBomb({0, 0.8f, 0.2f});
    scene.Steps(3);
    EXPECT_EQ(near->HP, 30.f);
    EXPECT_EQ(p->HP, 90.f) << "a quarter of the brute's 40, whatever the player's own health";
    EXPECT_EQ(far->HP, 40.f);
    EXPECT_EQ(bomb, nullptr) << "a bomb that bursts on a touch is gone";
}

// The player stands 1.2 from the bomb throughout, so being near it is harmless by itself. Nothing
// is lost at 1.9 s and 25 of 100 at 2.1 s, which places the burst about two seconds after the bomb
// appears. By 2.6 s the bomb is gone.
TEST(EnemyAttack, ABoxBombHurtsOnlyWhenItsFuseIsOut) {
    EnemyTestScene scene;
    PlayerController* p = SoftPlayer(scene, {0, 0, 0});
    Ref<GameObject> bomb = Instantiate(EnemyFactory::Bomb(), Vector3{1.2f, 0, 0}, Quaternion::identity());
    scene.Seconds(1.9f);
    EXPECT_EQ(p->HP, 100.f);
    scene.Seconds(0.2f);
    EXPECT_EQ(p->HP, 75.f);
    scene.Seconds(0.5f);
    EXPECT_EQ(bomb, nullptr);
}

TEST(EnemyAttack, AnOrbHomesLevelUntilItArrivesThenBurstsTwoSecondsLater) {
    struct Case {
        const char* name;
        float targetHeight;  // above the orb: out of reach when 1 or more
        bool arrives;
    };
    const Case cases[] = {{"reachable", 0.f, true}, {"above it", 3.f, false}};
    for (const Case& c : cases) {
        EnemyTestScene scene;
        GameObject* mark = GameObject::Create("Mark");
        mark->transform()->SetPosition({0, 1 + c.targetHeight, 6});
        Ref<BulletMage> orb =
            Instantiate(EnemyProjectiles::Orb(), Vector3{0, 1, 0}, Quaternion::identity())->GetComponent<BulletMage>();
        orb->SetDamage(1, 1, mark->transform(), WeaponEffect::None);
        auto* sphere = orb->GetComponent<SphereCollider>();
        // The built radius is read first because the burst doubles it, and the checks below
        // compare against both sizes.
        const float radius = sphere->radius();
        // The wait ends on arrival or after 250 steps, five seconds. The orb below its target uses
        // up the whole wait and still has to exist afterwards.
        int steps = 0;
        while (orb && !orb->Exploding() && steps++ < 250) scene.Steps(1);
        EXPECT_EQ(orb && orb->Exploding(), c.arrives) << c.name;
        ASSERT_NE(orb, nullptr) << c.name;
        EXPECT_FLOAT_EQ(orb->transform()->position().y, 1.f) << c.name << ": never changes height";
        if (!c.arrives) {
            // It keeps homing, under the target, until its time is up.
            EXPECT_LT(std::fabs(orb->transform()->position().z - 6.f), 0.2f) << c.name;
            scene.Seconds(5.f);
            EXPECT_EQ(orb, nullptr) << c.name << ": an orb that never arrives does not stay";
            continue;
        }
        // Exploding is already true on arrival, while the burst follows later: the radius is
        // unchanged after 1.9 s, doubled after 2.1 s, and the orb is gone by 2.6 s.
        scene.Seconds(1.9f);
        EXPECT_FLOAT_EQ(sphere->radius(), radius) << c.name;
        scene.Seconds(0.2f);
        EXPECT_FLOAT_EQ(sphere->radius(), 2 * radius) << c.name;
        EXPECT_TRUE(sphere->enabled()) << c.name;
        scene.Seconds(0.5f);
        EXPECT_EQ(orb, nullptr) << c.name;
    }
}

TEST(EnemyAttack, ASniperShotIsGoneAtTheEndOfItsFlight) {
    EnemyTestScene scene;
    SoftPlayer(scene, {0, 0, -40});
    Enemy* e = scene.AddEnemy(kSniper, {0, 0, 0});
    // With movement off the sniper neither walks nor starts an attack of its own, so the one shot
    // in the scene comes from the direct call to StartAttackBox, which the clip's event would
    // otherwise make.
    e->GetComponent<CharacterMovement>()->SetEnabled(false);
    scene.Steps(1);
    auto* gun = e->GetComponent<SniperAttack>();
    gun->target = nullptr;  // fired straight ahead, at nothing
    const size_t before = FindObjectsOfType<EnemyDamage>().size();
    gun->StartAttackBox();
    std::vector<EnemyDamage*> all = FindObjectsOfType<EnemyDamage>();
    ASSERT_EQ(all.size(), before + 1);
    // The new shot is taken to be the last object listed; the size check before this shows that
    // exactly one was added.
    Ref<EnemyDamage> shot = all.back();
    // The shot must survive 14.5 s and be gone by 15.2 s. Being more than 90 away by then means it
    // averaged over 6 units a second and was not stopped on the way.
    scene.Seconds(14.5f);
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(Vector3::Distance(shot->transform()->position(), e->transform()->position()), 90.f);
    scene.Seconds(0.7f);
    EXPECT_EQ(shot, nullptr);
}

TEST(EnemyAttack, ABossesLimbsAreFiftyTimesTheirBuiltWeight) {
    EnemyTestScene scene;
    Enemy* kind = EnemyFactory::EnemyOb()[kBrute];
    // The built masses are read from the template before anything is spawned, as the boss's own
    // bodies are already heavier after its first step.
    std::vector<float> built;
    for (Rigidbody* rb : kind->GetComponentsInChildren<Rigidbody>(true)) built.push_back(rb->mass());
    // The type is set on the template so that the spawned copy is a boss from its first step.
    kind->characterType = CharacterType::Boss;
    Enemy* boss = scene.AddEnemy(kBrute, {0, 0, 0});
    scene.Steps(1);
    std::vector<Rigidbody*> bodies = boss->GetComponentsInChildren<Rigidbody>(true);
    // The masses are matched by position in the two lists, so the sizes must agree before
    // indexing.
    ASSERT_EQ(bodies.size(), built.size());
    for (size_t i = 0; i < bodies.size(); ++i) EXPECT_FLOAT_EQ(bodies[i]->mass(), built[i] * 50.f) << i;
}

}  // namespace
