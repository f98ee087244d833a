// Enemy movement: reach and the attack pause, slow and stun, the game states, falling, and the
// arena rivals' choice of victim.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "support/EnemyTestScene.h"

namespace {

constexpr int kImp = 0;

// A target that never moves: a player with no body, so the distance an enemy measures is exact.
PlayerController* StillTarget(EnemyTestScene& scene, const Vector3& where) {
    // The object gets a position and a PlayerController but no collider or rigidbody, so neither
    // gravity nor a push can shift it. It becomes the manager's current player, which is how the
    // enemies come to target it, and 1000 health lets it outlast the blows.
    GameObject* go = GameObject::Create("StillPlayer");
    go->transform()->SetPosition(where);
    auto* p = go->AddComponent<PlayerController>();
    p->HP = p->maxHP = 1000;
    scene.manager->currentPlayer = p;
    return p;
}

// Length along the ground, with height ignored: (3, 5, 4) gives 5. A body settling on the floor
// therefore does not count as walking.
float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

TEST(EnemyMovement, AtReachItAttacksAndStandsBeyondItWalks) {
    struct Case {
        float beyondReach;  // distance minus the reach
        bool attacks;
    };
    // The middle row fixes the boundary: a distance exactly equal to the reach still counts as
    // within it.
    const Case cases[] = {{-0.5f, true}, {0.f, true}, {0.25f, false}};
    for (const Case& c : cases) {
        EnemyTestScene scene;
        Enemy* e = scene.AddEnemy(kImp, {0, 0, 0});
        auto* move = e->GetComponent<CharacterMovement>();
        // The enemy takes one step before its position is read, so the target is placed from where
        // it really stands. A difference in height would lengthen the distance and spoil the row
        // at exactly the reach.
        scene.Steps(1);
        // The target at the enemy's own height, straight ahead.
        const Vector3 at = e->transform()->position();
        StillTarget(scene, at + Vector3{0, 0, move->RangeAttack + c.beyondReach});
        scene.Steps(1);
        EXPECT_EQ(move->IsAttackingNow(), c.attacks) << c.beyondReach;
        EXPECT_EQ(move->CanMoveNow(), !c.attacks) << c.beyondReach;
        // Ten steps are 0.2 s, so walking more than 0.2 means a speed above one unit a second.
        scene.Steps(10);
        const float walked = Flat(e->transform()->position() - at);
        if (c.attacks)
            EXPECT_LT(walked, 1e-3f) << c.beyondReach << ": an enemy at reach stands";
        else
            EXPECT_GT(walked, 0.2f) << c.beyondReach;
    }
}

TEST(EnemyMovement, AnEnemyAttacksAtMostOnceInFourSecondsAndStandsMeanwhile) {
    EnemyTestScene scene;
    Enemy* e = scene.AddEnemy(kImp, {0, 0, 0});
    auto* move = e->GetComponent<CharacterMovement>();
    scene.Steps(1);
    StillTarget(scene, e->transform()->position() + Vector3{0, 0, 1.5f});
    int attacks = 0;
    // At 0.02 s a step the attacks fall on steps 0, 200 and 400; the next would be step 600, past
    // the end.
    for (int i = 0; i < 450; ++i) {  // 9 s
        scene.Steps(1);
        // An attack sets the full pause after that step's count-down.
        if (move->AttackTimeLeft() == CharacterMovement::kAttackPause) ++attacks;
        // The steps on which an attack falls due are left out, since the pause has just run out
        // there. On the others the enemy must stand, although its target stays in reach.
        if (i > 0 && i % 200 != 0) EXPECT_FALSE(move->CanMoveNow()) << "step " << i;
    }
    EXPECT_EQ(attacks, 3);  // at 0, 4 and 8 s
}

TEST(EnemyMovement, TwoSlowsOneSecondApartEndThreeSecondsAfterTheFirst) {
    EnemyTestScene scene;
    Enemy* e = scene.AddEnemy(kImp, {0, 0, 0});
    auto* move = e->GetComponent<CharacterMovement>();
    // At 20 away the target is far out of reach, so the enemy keeps walking and no attack
    // interferes with its speed.
    StillTarget(scene, {0, 0, 20});
    scene.Steps(1);
    const float full = move->CurrentSpeed();
    e->Slow();
    EXPECT_FLOAT_EQ(move->CurrentSpeed(), full * 0.5f);
    EXPECT_FLOAT_EQ(e->animatorController->GetAnimator()->speed(), 0.5f);
    scene.Seconds(1.f);
    e->Slow();
    // This is 3.1 s after the first slow and 2.1 s after the second. Had the second restarted the
    // three seconds, the slow would last until 4 s and the checks below would fail.
    scene.Seconds(2.1f);
    EXPECT_FALSE(move->IsSlowed());
    EXPECT_FLOAT_EQ(move->CurrentSpeed(), full);
    EXPECT_FLOAT_EQ(e->animatorController->GetAnimator()->speed(), 1.f);
}

// Counting from the slow, the stun starts at 1 s with about 3 s of the attack pause left. The slow
// ends at 3 s and the stun at about 4 s. The frozen pause then runs out at about 7 s, so the
// checks at 6.7 s and 7.2 s fall on either side of the next attack.
TEST(EnemyMovement, AStunFreezesTheEnemyAndItsAttackPause) {
    EnemyTestScene scene;
    Enemy* e = scene.AddEnemy(kImp, {0, 0, 0});
    auto* move = e->GetComponent<CharacterMovement>();
    scene.Steps(1);
    StillTarget(scene, e->transform()->position() + Vector3{0, 0, 1.5f});
    scene.Steps(1);
    ASSERT_TRUE(move->IsAttackingNow());
    e->Slow();
    scene.Seconds(1.f);
    // The value is kept so that it can be compared 2.1 s later, when it must not have counted down
    // at all.
    const float left = move->AttackTimeLeft();
    e->Stun();
    EXPECT_FLOAT_EQ(e->animatorController->GetAnimator()->speed(), 0.f);
    // The slow ends 2 s into the stun: the playback is set back while the body stays still.
    scene.Seconds(2.1f);
    EXPECT_TRUE(move->IsStunned());
    EXPECT_FALSE(move->IsSlowed());
    EXPECT_FLOAT_EQ(e->animatorController->GetAnimator()->speed(), 1.f);
    EXPECT_FLOAT_EQ(move->AttackTimeLeft(), left);
    scene.Seconds(1.f);
    EXPECT_FALSE(move->IsStunned());
    // The remaining pause runs on after the stun: about three seconds more.
    scene.Seconds(2.6f);
    EXPECT_TRUE(move->IsAttackingNow());
    scene.Seconds(0.5f);
    // A new attack sets the pause back to four seconds, so more than 3.5 left means it began
    // within the last half second.
    EXPECT_GT(move->AttackTimeLeft(), 3.5f) << "attacked again once the pause ran out";
}

TEST(EnemyMovement, BehindTheEndScreenOnlyRivalsMove) {
    for (bool rival : {false, true}) {
        EnemyTestScene scene(0, GameState::EndGame);
        Enemy* e = scene.AddEnemy(kImp, {0, 0, 0});
        e->GetComponent<CharacterMovement>()->IsSpecialCharacter = rival;
        StillTarget(scene, {0, 0, 10});
        // The first step lets the enemy settle before its position is taken. The ordinary enemy
        // must then not move at all along the ground, hence the comparison with exactly 0.
        scene.Steps(1);
        const Vector3 at = e->transform()->position();
        scene.Seconds(1.f);
        const float walked = Flat(e->transform()->position() - at);
        if (rival)
            EXPECT_GT(walked, 1.f);
        else
            EXPECT_EQ(walked, 0.f);
    }
}

TEST(EnemyMovement, InTheAirAnEnemyOnlyFallsFasterAndFaster) {
    EnemyTestScene scene;
    Enemy* e = scene.AddEnemy(kImp, {0, 6, 0});
    // The target is level with the enemy and 10 away, so there is somewhere to walk to, and the
    // last check shows that it does not try.
    StillTarget(scene, {0, 6, 10});
    scene.Steps(1);
    float y = e->transform()->position().y;
    // Starting from 0 makes the first measured step require a real drop; after that each drop must
    // be larger than the one before, so falling at a constant speed fails.
    float lastDrop = 0;
    for (int i = 0; i < 10; ++i) {
        scene.Steps(1);
        const float now = e->transform()->position().y;
        EXPECT_GT(y - now, lastDrop) << "step " << i;
        lastDrop = y - now;
        y = now;
    }
    EXPECT_LT(Flat(e->transform()->position()), 1e-4f) << "no walking in the air";
}

TEST(EnemyMovement, TheLastRivalAlwaysGoesForThePlayer) {
    // One seed could give the player by luck, so twelve are tried. No other enemy is in the scene,
    // which makes this rival the last one.
    for (int seed = 0; seed < 12; ++seed) {
        EnemyTestScene scene;
        Random::InitState(static_cast<uint32_t>(seed));
        PlayerController* player = StillTarget(scene, {0, 0, 10});
        Enemy* e = scene.AddEnemy(kImp, {0, 0, 0});
        auto* move = e->GetComponent<CharacterMovement>();
        move->IsSpecialCharacter = true;
        // The choice is made by a direct call with no step run, so the flag must already be set
        // and the player already be the manager's current one.
        move->GetTarget();
        EXPECT_EQ(move->CurrentTarget(), player->transform()) << seed;
    }
}

}  // namespace
