// Kill volumes in the water finish off enemies whose limbs fall into them.
#include <gtest/gtest.h>

#include "game/enemies/BodyPart.h"
#include "game/enemies/Enemy.h"
#include "game/shared/SceneTags.h"
#include "game/world/DeadZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldTestScene.h"

namespace {

// The enemy sits at a height of 20 and is given no collider here, so in these tests it is a limb
// that has to bring the zone to it.
Enemy* PlainEnemy() {
    GameObject* go = GameObject::Create("Enemy");
    go->transform()->SetPosition({0, 20, 0});
    auto* enemy = go->AddComponent<Enemy>();
    enemy->HP = enemy->maxHP = 50;
    return enemy;
}

// A loose ragdoll limb of `owner`, falling from `at`.
Collider* Limb(Enemy* owner, const Vector3& at) {
    // The limb is not parented to the enemy. The enemy pointer in its BodyPart is the one link the
    // helper sets up between them.
    GameObject* go = GameObject::Create("Limb");
    go->transform()->SetPosition(at);
    go->AddComponent<Rigidbody>();
    auto* ball = go->AddComponent<SphereCollider>();
    ball->SetRadius(0.2f);
    go->AddComponent<BodyPart>()->enemy = owner;
    return ball;
}

TEST(WorldDeadZone, ALimbFallingIntoTheWaterKillsItsEnemy) {
    WorldTestScene world;
    GameObject* volume = GameObject::Create("Water");
    volume->tag = SceneTag::DeadZone;
    // The volume spans y from -4 to -2. The limb starts at y 1 with a radius of 0.2, so it falls
    // 2.8 before touching the surface; at a gravity of 9.81 that takes about 0.76 s, inside the
    // one second simulated.
    volume->transform()->SetPosition({40, -3, 0});
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetSize({6, 2, 6});
    box->SetIsTrigger(true);
    volume->AddComponent<DeadZone>();
    Enemy* enemy = PlainEnemy();
    Limb(enemy, {40, 1, 0});  // over the water, past the floor
    world.Seconds(1.f);
    EXPECT_FALSE(enemy->isAlive);
    EXPECT_LE(enemy->HP, 0.f);
}

// Calls the zone's handler by hand, so the zone needs no collider and the order of contacts is
// fixed.
TEST(WorldDeadZone, OnlyTheFirstLimbCountsAndOtherThingsAreIgnored) {
    WorldTestScene world;
    auto* zone = GameObject::Create("Water")->AddComponent<DeadZone>();
    Enemy* enemy = PlainEnemy();
    world.Steps(1);

    // A collider with no BodyPart leads to no enemy, and the zone has to leave it alone.
    GameObject* stone = GameObject::Create("Stone");
    zone->OnTriggerEnter(stone->AddComponent<SphereCollider>());
    EXPECT_TRUE(enemy->isAlive);

    zone->OnTriggerEnter(Limb(enemy, {0, 5, 0}));
    // A second limb of the enemy that has just died; a repeated kill would show up as a second
    // damage number.
    zone->OnTriggerEnter(Limb(enemy, {0, 5, 0}));
    EXPECT_FALSE(enemy->isAlive);
    EXPECT_EQ(WorldTestScene::Shown(PoolTag::DamageTxt).size(), 1u) << "one death, one number";
}

}  // namespace
