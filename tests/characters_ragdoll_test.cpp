// Knock-backs, the limp body and standing up again, on the factory's characters with real
// physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/characters/AnimatorController.h"
#include "game/characters/MyCharacterController.h"
#include "game/characters/PlayerAnimator.h"
#include "game/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "support/CharacterTestScene.h"

namespace {

// Drops the height and scales to length 1, so directions can be compared on the ground plane
// alone.
Vector3 Flat(Vector3 v) { return Vector3{v.x, 0, v.z}.normalized(); }

// An empty list also gives true, so this says something only when the character has bodies. The
// first test checks the count before relying on it.
bool AllKinematic(const AnimatorController* a) {
    return std::all_of(a->Rigibodies.begin(), a->Rigibodies.end(),
                       [](const Ref<Rigidbody>& rb) { return rb->isKinematic(); });
}

// A knock-back from a weapon hitting the chest from `from` (a horizontal direction).
void Knock(MyCharacterController* c, Vector3 from, float strength = 60.f) {
    const Vector3 chest = c->transform()->position() + Vector3{0, 1.f, 0};
    // The push goes away from the attacker and equally far upward. From {0, 0, 1} with strength 60
    // it is {0, 60, -60}, applied 0.3 units in front of the chest.
    const Vector3 push = Flat(-1.f * from) * strength + Vector3{0, strength, 0};
    c->TakeDamage(1, push, chest + from * 0.3f, WeaponEffect::Knockback, WeaponEffect::None);
}

// Follows one knock-back through its stages: limp, blending back to the standing pose, then
// animated again. The blow from the front and the one from behind must choose opposite headings
// along the lying body.
TEST(CharacterRagdoll, KnockedDownStandsUpWhereTheBodyLiesFacingAlongIt) {
    struct Case {
        const char* name;
        Vector3 hitFrom;  // where the blow comes from, for a character facing +z
        bool faceUp;      // a blow on the chest throws it on its back
    };
    const Case cases[] = {
        {"hit in the chest", {0, 0, 1}, true},
        {"hit in the back", {0, 0, -1}, false},
    };
    for (const Case& c : cases) {
        CharacterTestScene scene;
        scene.Floor();
        PlayerController* player = scene.Player({0, 0, 0});
        auto* anim = player->GetComponent<PlayerAnimator>();
        scene.Steps(2);
        ASSERT_EQ(anim->Rigibodies.size(), 13u);
        ASSERT_TRUE(AllKinematic(anim));
        // Copied before the knock, as the reference for where the hand has to be once the player
        // is up again.
        const BoneTransform handAtRest = player->HandTransform;

        Knock(player, c.hitFrom);
        // Read from the animator because it varies; the test fixes only its range, 2.5 to 4 s, and
        // then holds the body to the value found.
        const float wait = anim->TimeToWakeUp;
        EXPECT_GE(wait, 2.5f) << c.name;
        EXPECT_LE(wait, 4.f) << c.name;
        EXPECT_TRUE(player->IsRagdoll) << c.name;
        EXPECT_FALSE(player->characterController->enabled()) << c.name;

        // Lying until the wait is over; the body's pose just before the blend is what it faces.
        int steps = 0;
        Quaternion hipsLying;
        Vector3 hipsAt;
        // The blend timer stays at 0 while the body lies, so its first other value marks the start
        // of getting up. The step limit keeps the test from hanging if that never comes.
        while (anim->elapsedResetBonesTime == 0 && steps < 300) {
            // Taken before each step, so that after the loop these hold the last pose before the
            // blend. Read afterwards, they could already show the realigned body.
            hipsLying = anim->RootBone->rotation();
            hipsAt = anim->RootBone->position();
            scene.Steps(1);
            ++steps;
        }
        EXPECT_NEAR(steps * CharacterTestScene::kStep, wait, CharacterTestScene::kStep + 1e-4f) << c.name;
        EXPECT_LT(hipsAt.y, 0.45f) << c.name << " should lie on the ground";
        EXPECT_EQ(anim->isFacingUp, c.faceUp) << c.name;
        // Face up it turns toward its feet, face down toward its head: either way along the body.
        const Vector3 feet = Flat(hipsLying * Vector3::right());
        const Vector3 facing = Flat(player->transform()->forward());
        EXPECT_GT(Vector3::Dot(facing, c.faceUp ? feet : -1.f * feet), 0.99f) << c.name;
        // The character's root has to move to where the hips came to rest, or the body would stand
        // up somewhere else. Only x and z are compared.
        EXPECT_NEAR(player->transform()->position().x, hipsAt.x, 1e-3f) << c.name;
        EXPECT_NEAR(player->transform()->position().z, hipsAt.z, 1e-3f) << c.name;
        EXPECT_TRUE(AllKinematic(anim)) << c.name;

        // Half a second of blending, then animated again in the idle pose, the hand at rest.
        int blend = 1;
        while (player->IsRagdoll && blend < 100) {
            scene.Steps(1);
            ++blend;
        }
        EXPECT_GE(blend * CharacterTestScene::kStep, 0.48f) << c.name;
        EXPECT_LE(blend * CharacterTestScene::kStep, 0.54f) << c.name;
        EXPECT_FALSE(anim->GetingUp()) << c.name;
        EXPECT_TRUE(player->characterController->enabled()) << c.name;
        EXPECT_TRUE(anim->GetAnimator()->enabled()) << c.name;
        EXPECT_TRUE(anim->GetAnimator()->GetCurrentStateInfo().IsName("PoseIdle")) << c.name;
        // `bones` and `StandUpBoneTransforms` run in parallel: entry i of one is the target pose
        // of entry i of the other.
        for (size_t i = 0; i < anim->bones.size(); ++i) {
            const Transform* b = anim->bones[i].get();
            EXPECT_LT(Vector3::Distance(b->localPosition(), anim->StandUpBoneTransforms[i].Position), 0.02f)
                << c.name << " " << b->name();
            EXPECT_LT(Quaternion::Angle(b->localRotation(), anim->StandUpBoneTransforms[i].Rotation), 3.f)
                << c.name << " " << b->name();
        }
        // Compared exactly, unlike the bones: the hand must be put back to its stored transform,
        // not merely come close to it.
        EXPECT_EQ(player->Hand->transform()->localPosition(), handAtRest.Position) << c.name;
        EXPECT_EQ(player->Hand->transform()->localRotation(), handAtRest.Rotation) << c.name;
        EXPECT_NEAR(player->transform()->position().x, hipsAt.x, 0.05f) << c.name;
        EXPECT_NEAR(player->transform()->position().z, hipsAt.z, 0.05f) << c.name;
    }
}

TEST(CharacterRagdoll, ASecondKnockWhileDownRestartsTheWait) {
    CharacterTestScene scene;
    scene.Floor();
    MyCharacterController* target = scene.Character({0, 0, 0});
    auto* anim = target->GetComponent<AnimatorController>();
    scene.Steps(2);
    Knock(target, {0, 0, 1});
    // Less than the shortest possible wait of 2.5 s, so the body is sure to be lying still.
    scene.Seconds(2.4f);
    ASSERT_EQ(anim->elapsedResetBonesTime, 0.f);
    scene.Seconds(0.4f);  // past the window of 0.3 s
    // At 2.8 s the first wait may or may not be over. Either way this knock has to set the blend
    // timer back to 0 and start a wait of its own.
    Knock(target, {1, 0, 0}, 30.f);
    const float second = anim->TimeToWakeUp;
    EXPECT_GE(second, 2.5f);
    EXPECT_LE(second, 4.f);
    // Checks from both sides: 0.1 s before the second wait ends the timer is still 0, and 0.1 s
    // after it the blend is running.
    scene.Seconds(second - 0.1f);
    EXPECT_EQ(anim->elapsedResetBonesTime, 0.f) << "still lying from the second knock";
    scene.Seconds(0.2f);
    EXPECT_GT(anim->elapsedResetBonesTime, 0.f);
}

TEST(CharacterRagdoll, ACharacterThatDiesWhileDownNeverStandsUp) {
    for (bool isPlayer : {true, false}) {
        CharacterTestScene scene;
        scene.Floor();
        MyCharacterController* c =
            isPlayer ? static_cast<MyCharacterController*>(scene.Player({0, 0, 0})) : scene.Character({0, 0, 0});
        auto* anim = c->GetComponent<AnimatorController>();
        scene.Steps(2);
        Knock(c, {0, 0, 1});
        scene.Seconds(1.f);
        // Goes around TakeDamage on purpose: one second after the knock the player's 2 s window is
        // still open and would swallow a hit.
        c->UpdateHP(-1000);
        EXPECT_FALSE(c->isAlive);
        EXPECT_EQ(c->HP, 0.f);
        // Stops short of the 2 s after which a dead enemy's body is removed, since `anim` and `c`
        // are still read below.
        scene.Seconds(1.9f);
        EXPECT_EQ(anim->elapsedResetBonesTime, 0.f);
        EXPECT_TRUE(c->IsRagdoll);
        EXPECT_FALSE(AllKinematic(anim)) << "the body stays limp";
        if (isPlayer) {
            // Makes 6.9 s since the knock, well beyond the longest wait of 4 s, so a wake-up that
            // was still pending would have shown.
            scene.Seconds(4.f);
            EXPECT_EQ(anim->elapsedResetBonesTime, 0.f);
            EXPECT_TRUE(c->IsRagdoll) << "the dead player lies for good";
        }
    }
}

TEST(CharacterRagdoll, TheImpulseGoesToTheNearestBodyPartWithinTenUnits) {
    struct Case {
        const char* name;
        Vector3 hit;          // from the character's feet
        const char* fastest;  // the part that takes the blow; empty: none does
    };
    const Case cases[] = {
        {"on the head", {0, 1.5f, 0.4f}, "Head"},
        {"on the left shin", {-0.2f, 0.2f, 0.1f}, "LowerLeg.L"},
        {"out of reach", {0, 1.f, 10.5f}, ""},
    };
    for (const Case& c : cases) {
        CharacterTestScene scene;
        scene.Floor();
        MyCharacterController* target = scene.Character({0, 0, 0});
        auto* anim = target->GetComponent<AnimatorController>();
        scene.Steps(2);
        // Calls the animator directly with a push along +z only. The character stands at the
        // origin, so the offset from its feet is also the world position of the hit.
        anim->TakeDamage({0, 0, 20}, c.hit, WeaponEffect::Knockback);
        EXPECT_TRUE(target->IsRagdoll) << c.name;
        scene.Steps(1);
        const Rigidbody* fastest = nullptr;
        // Starting from 0 means only parts moving toward +z can win. The part struck should be the
        // fastest, even though its joints drag others along.
        float fastestZ = 0;
        for (const Ref<Rigidbody>& rb : anim->Rigibodies)
            if (rb->velocity().z > fastestZ) {
                fastestZ = rb->velocity().z;
                fastest = rb.get();
            }
        if (*c.fastest) {
            ASSERT_NE(fastest, nullptr) << c.name;
            EXPECT_EQ(fastest->gameObject()->name, c.fastest) << c.name;
        } else {
            // The character still goes limp, but no part receives the push, so there is next to no
            // speed along z.
            EXPECT_LT(fastestZ, 0.05f) << c.name << " only falls";
        }
    }
}

TEST(CharacterRagdoll, OtherEffectsDoNotThrowAndBossesAreTenTimesHeavier) {
    CharacterTestScene scene;
    scene.Floor();
    CharacterLook bossLook;
    bossLook.characterType = CharacterType::Boss;
    MyCharacterController* boss = scene.Character({0, 0, 0}, bossLook);
    MyCharacterController* minion = scene.Character({3, 0, 0});
    auto* bossAnim = boss->GetComponent<AnimatorController>();
    auto* minionAnim = minion->GetComponent<AnimatorController>();
    scene.Steps(2);
    // Compares the two bodies part by part, which relies on both listing their parts in the same
    // order.
    for (size_t i = 0; i < bossAnim->Rigibodies.size(); ++i)
        EXPECT_FLOAT_EQ(bossAnim->Rigibodies[i]->mass(), minionAnim->Rigibodies[i]->mass() * 10.f);
    // The push is strong enough to notice, so staying kinematic shows that the kind of effect
    // decides, not the force.
    minionAnim->TakeDamage({0, 50, 0}, minion->transform()->position(), WeaponEffect::Stun);
    EXPECT_FALSE(minion->IsRagdoll);
    EXPECT_TRUE(AllKinematic(minionAnim));
}

TEST(CharacterRagdoll, VictoryPlaysOneOfTheWinStates) {
    CharacterTestScene scene;
    scene.Floor();
    PlayerController* player = scene.Player({0, 0, 0});
    auto* anim = player->GetComponent<PlayerAnimator>();
    scene.Steps(2);
    ASSERT_EQ(anim->animWin.size(), 2u);
    anim->Win();
    scene.Steps(1);
    const AnimatorStateInfo state = anim->GetAnimator()->GetCurrentStateInfo();
    // Either state is accepted because the choice between the two is left open.
    EXPECT_TRUE(state.IsName(anim->animWin[0]) || state.IsName(anim->animWin[1])) << state.name;
}

}  // namespace
