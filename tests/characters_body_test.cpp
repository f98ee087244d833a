// The factory's bodies: what each bone carries, the body drawn on the bones of its own copy,
// the hit flash over the whole body, and the second ragdoll switch.
#include <gtest/gtest.h>

#include "game/characters/AnimGettingUp.h"
#include "game/characters/AnimatorController.h"
#include "game/enemies/TakeDamageChangeMaterial.h"
#include "game/flow/InGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/CharacterTestScene.h"

namespace {

using Scene = CharacterTestScene;

// Runs twice, for the player on layer 8 and for another character on layer 9. The scene is
// declared inside the loop, so neither case sees the other's bodies.
TEST(CharacterBody, EveryBoneIsABodyOnTheCharactersLayerJoinedToItsParent) {
    struct Case {
        bool player;
        int layer;
    };
    for (const Case c : {Case{true, 8}, Case{false, 9}}) {
        Scene scene;
        Scene::Floor();
        MyCharacterController* who =
            c.player ? static_cast<MyCharacterController*>(Scene::Player({0, 0, 0})) : Scene::Character({0, 0, 0});
        scene.Steps(1);
        auto* anim = who->GetComponent<AnimatorController>();
        ASSERT_EQ(anim->RootBone->name(), "Hips");
        // An assertion rather than an expectation: with an empty list the loop below would check
        // nothing and still pass. The 13 are the hips and 12 jointed bones.
        ASSERT_EQ(anim->Rigibodies.size(), 13u);
        EXPECT_EQ(who->gameObject()->layer(), c.layer);
        for (const Ref<Rigidbody>& rb : anim->Rigibodies) {
            GameObject* bone = rb->gameObject();
            EXPECT_EQ(bone->layer(), c.layer) << bone->name;
            EXPECT_NE(bone->GetComponent<Collider>(), nullptr) << bone->name;
            EXPECT_TRUE(rb->isKinematic()) << bone->name << " follows the animation";
            auto* joint = bone->GetComponent<CharacterJoint>();
            // The hips are the root of the joint chain and have no parent body to hang on, so the
            // joint checks below apply to the other 12 bones.
            if (bone->transform() == anim->RootBone.get()) {
                EXPECT_EQ(joint, nullptr);
                continue;
            }
            ASSERT_NE(joint, nullptr) << bone->name;
            // The joint must hold the body of the bone's direct parent, so a plain transform put
            // between two bones would break this.
            EXPECT_EQ(joint->connectedBody(), bone->transform()->parent()->gameObject()->GetComponent<Rigidbody>());
            EXPECT_TRUE(joint->enableProjection());
            EXPECT_FALSE(joint->enableCollision());
        }
        // Standing: the controller's capsule holds the body a skin width off the ground.
        EXPECT_GT(who->FootPos->position().y, 0.f);
        EXPECT_LT(who->FootPos->position().y, who->characterController->skinWidth());
    }
}

TEST(CharacterBody, TheBodyIsDrawnOnTheBonesOfItsOwnCopy) {
    Scene scene;
    Scene::Floor();
    GameObject* tpl = CharacterFactory::BuildCharacterTemplate({});
    GameObject* copy = Instantiate(tpl, Vector3{5, 0, 0}, Quaternion::identity());
    auto* body = copy->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->boneParts.size(), 13u);
    for (const auto& part : body->boneParts) {
        ASSERT_NE(part.bone, nullptr);
        // A part still bound to the template's bones would fail here, as those are not under the
        // copy's transform.
        EXPECT_TRUE(part.bone->IsChildOf(copy->transform())) << part.bone->name();
    }
    scene.Steps(1);
    // Taken by value before the hit, as the baseline for the bounds after the fall.
    const Bounds standing = body->worldBounds();
    EXPECT_NEAR(standing.center.x, 5.f, 0.1f);
    EXPECT_GT(standing.size().y, 1.7f);
    auto* anim = copy->GetComponent<AnimatorController>();
    // The vector points towards negative x and up, which is why the lying body is looked for below
    // x = 4.
    anim->TakeDamage({-40, 30, 0}, copy->transform()->position() + Vector3{0, 1, 0}, WeaponEffect::Knockback);
    scene.Seconds(1.5f);
    // The body lies where its bones went, away from the root that stayed behind.
    const Bounds lying = body->worldBounds();
    // From about 5, the body's centre must move at least 0.9 along x and sink by more than 0.4,
    // while the root stays within 0.0001 of 5. Bounds that followed the root would fail.
    EXPECT_LT(lying.center.x, 4.f);
    EXPECT_LT(lying.center.y, standing.center.y - 0.4f);
    EXPECT_NEAR(copy->transform()->position().x, 5.f, 1e-4f);
}

TEST(CharacterBody, AHitFlashesTheWholeBodyForOneFrame) {
    // Health already gone before the hit (a drowning player, still alive for its last second):
    // the body keeps the flash.
    for (bool emptyBefore : {false, true}) {
        Scene scene;
        auto flash = CharacterFactory::CreateFlashMaterial();
        // The manager holds the flash before the character is made; the character's component is
        // then expected to hold this same material, compared by pointer.
        GameObject::Create("InGameManager")->AddComponent<InGameManager>()->mTakeDamage = flash;
        MyCharacterController* who = Scene::Character({0, 0, 0});
        auto* body = who->transform()->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
        auto* change = who->GetComponent<TakeDamageChangeMaterial>();
        ASSERT_EQ(change->skinnedMesh.get(), body);
        ASSERT_EQ(change->mChange, flash);
        // Kept as a shared pointer so that the material put back after the flash can be compared
        // by identity.
        const std::shared_ptr<Material> own = body->sharedMaterial();
        EXPECT_EQ(own, change->mDefault);
        scene.Steps(1);
        // Set directly, not by an earlier hit, so the body still wears its own material when the
        // one hit lands.
        if (emptyBefore) who->HP = 0;
        who->TakeDamage(10, {}, who->transform()->position(), WeaponEffect::None, WeaponEffect::None);
        EXPECT_EQ(body->sharedMaterial(), flash);
        scene.Steps(1);
        // The same single step separates the cases: with health left before the hit the own
        // material is back, with health at 0 the flash stays.
        EXPECT_EQ(body->sharedMaterial(), emptyBefore ? flash : own);
    }
}

TEST(CharacterBody, TheSecondRagdollSwitchTurnsCollidersAndJointCollisionsTogether) {
    Scene scene;
    GameObject* tpl = CharacterFactory::BuildPlayerTemplate();
    // Added to the template with its root already set, so the copy is made with the component in
    // place.
    tpl->AddComponent<AnimGettingUp>()->Root = tpl->transform()->Find("Hips");
    GameObject* go = Instantiate(tpl, Vector3::zero(), Quaternion::identity());
    auto* player = go->GetComponent<PlayerController>();
    auto* sw = go->GetComponent<AnimGettingUp>();
    scene.Steps(1);
    EXPECT_EQ(sw->Rigibodies.size(), 13u);
    // One fewer than the 13 bodies, because the hips have no joint.
    EXPECT_EQ(sw->Joints.size(), 12u);
    EXPECT_EQ(sw->Colliders.size(), 14u) << "every bone's and the controller's";
    EXPECT_EQ(sw->Bones.size(), sw->standUpBoneTransforms.size());
    sw->EnableRagdollMode(true);
    EXPECT_TRUE(player->IsRagdoll);
    // An animator left on would compete with the physics for the poses of the bones.
    EXPECT_FALSE(sw->animator->enabled());
    for (const auto& j : sw->Joints) EXPECT_TRUE(j->enableCollision());
    sw->TurnOffRagdoll();
    for (const auto& c : sw->Colliders) EXPECT_FALSE(c->enabled());
    for (const auto& rb : sw->Rigibodies) EXPECT_FALSE(rb->detectCollisions());
    sw->EnableRagdollMode(false);
    EXPECT_TRUE(sw->animator->enabled());
    // Leaving ragdoll mode after the turn-off gives the animator back, but the colliders, the
    // controller's among them, are still disabled.
    for (const auto& c : sw->Colliders) EXPECT_FALSE(c->enabled());
}

}  // namespace
