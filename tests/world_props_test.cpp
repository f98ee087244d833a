#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/MapDecor.h"
#include "content/MapFactory.h"
#include "game/player/PlayerController.h"
#include "game/world/BoomExploreAnim.h"
#include "game/world/DecoMap.h"
#include "game/world/ObjectFade.h"
#include "game/world/Push.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

class Deco : public Behaviour {
    RINGFALL_COMPONENT(Deco)
};

struct PropsFixture : ::testing::Test {
    Engine engine;
};

TEST_F(PropsFixture, DecoMapScattersFiveCopiesRoundItsCentreEachTimeTheMapIsSwitchedOn) {
    Random::InitState(7);
    GameObject* flower = GameObject::CreateTemplate("Flower");
    flower->AddComponent<Deco>();
    flower->transform()->SetLocalEulerAngles({0, 45, 0});
    GameObject* map = GameObject::Create("Map");
    map->SetActive(false);
    GameObject* centre = GameObject::Create("Centre", map->transform());
    centre->transform()->SetPosition({3, 1.5f, -2});
    auto* deco = map->AddComponent<DecoMap>();
    deco->Objects = {flower->transform()};
    deco->CenterPos = centre->transform();

    map->SetActive(true);
    std::vector<Deco*> copies = FindObjectsOfType<Deco>();
    ASSERT_EQ(copies.size(), 5u);
    for (Deco* d : copies) {
        Transform* t = d->transform();
        EXPECT_EQ(t->parent(), nullptr);
        EXPECT_FLOAT_EQ(t->position().y, 1.5f);
        EXPECT_LE(std::fabs(t->position().x - 3 - 1), 10.f + 1e-4f);
        EXPECT_LE(std::fabs(t->position().z + 2 - 1), 10.f + 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::identity()), 0.f, 1e-3f);
    }
    map->SetActive(false);
    map->SetActive(true);
    EXPECT_EQ(FindObjectsOfType<Deco>().size(), 10u);
}

// A player turned by `heading` degrees is shifted 0.1 a step against its right, measured in its
// own axes: the push turns twice as far as the player.
TEST_F(PropsFixture, PushShovesThePlayerByTwiceItsHeading) {
    GameObject* zone = GameObject::Create("Zone");
    auto* push = zone->AddComponent<Push>();
    struct Case {
        float heading;
        Vector3 shift;
    };
    const float s = 0.1f * std::sqrt(0.5f);
    const Case cases[] = {{0, {-0.1f, 0, 0}},  {90, {0.1f, 0, 0}}, {180, {-0.1f, 0, 0}},
                          {-90, {0.1f, 0, 0}}, {45, {0, 0, 0.1f}}, {22.5f, {-s, 0, s}}};
    for (const Case& c : cases) {
        GameObject* player = GameObject::Create("Player");
        player->AddComponent<CapsuleCollider>();
        player->AddComponent<PlayerController>();
        player->transform()->SetEulerAngles({0, c.heading, 0});
        push->OnTriggerStay(player->GetComponent<CapsuleCollider>());
        const Vector3 moved = player->transform()->position();
        EXPECT_NEAR(Vector3::Distance(moved, c.shift), 0.f, 1e-5f) << c.heading;
        Destroy(player);
    }
    // Anything else in the zone stays where it is.
    GameObject* crate = GameObject::Create("Crate");
    push->OnTriggerStay(crate->AddComponent<CapsuleCollider>());
    EXPECT_EQ(crate->transform()->position(), Vector3::zero());
}

TEST_F(PropsFixture, BombsSharingAMaterialBlinkInStepUntilOneGoes) {
    auto material = std::make_shared<Material>(ShaderKind::Lit, Color::White());
    GameObject* a = GameObject::Create("BombA");
    GameObject* b = GameObject::Create("BombB");
    for (GameObject* bomb : {a, b}) {
        bomb->SetActive(false);
        bomb->AddComponent<BoomExploreAnim>()->material = material;
    }
    a->SetActive(true);
    EXPECT_EQ(material->color(), Color(1, 0, 0, 1));  // red at once
    engine.RunFrame(0.15f);
    const Color half = material->color();
    EXPECT_FLOAT_EQ(half.r, 1.f);
    EXPECT_GT(half.g, 0.f);
    EXPECT_LT(half.g, 1.f);
    EXPECT_FLOAT_EQ(half.g, half.b);
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.015f);  // 0.3 s: white
    EXPECT_NEAR(material->color().g, 1.f, 1e-3f);
    for (int i = 0; i < 20; ++i) engine.RunFrame(0.015f);  // and back to red
    EXPECT_NEAR(material->color().g, 0.f, 1e-3f);

    b->SetActive(true);  // a second bomb blinks the very material the first does
    engine.RunFrame(0.1f);
    const Color now = material->color();
    Destroy(b);
    engine.RunFrame(0.f);
    engine.RunFrame(0.1f);
    // Its going stops every blink of the material.
    EXPECT_EQ(material->color(), now);
}

// The maps' own scenery: every normal map has scenery that fades, the meadow its scatter, the
// farm a wind zone and the mesa bombs that share one blinking material.
TEST_F(PropsFixture, TheMapsCarryTheirFadingSceneryAndProps) {
    for (int map = 0; map < MapFactory::kMapCount; ++map) {
        GameObject* t = MapFactory::MapTemplate(map);
        EXPECT_GE(t->GetComponentsInChildren<ObjectFade>(true).size(), 2u) << map;
    }
    EXPECT_NE(MapFactory::MapTemplate(2)->GetComponentInChildren<DecoMap>(true), nullptr);
    EXPECT_NE(MapFactory::MapTemplate(1)->GetComponentInChildren<Push>(true), nullptr);
    std::vector<BoomExploreAnim*> bombs = MapFactory::MapTemplate(3)->GetComponentsInChildren<BoomExploreAnim>(true);
    ASSERT_GE(bombs.size(), 2u);
    for (BoomExploreAnim* bomb : bombs) EXPECT_EQ(bomb->material, MapDecor::BombMaterial());
}

}  // namespace

namespace {

// Built straight into a scene (look scenes, tests), not copied from a template: the behaviours
// that act when switched on must already hold their data then.
TEST_F(PropsFixture, AMapBuiltInTheSceneScattersItsDecorationsAndBlinksItsBombsAtOnce) {
    MapFactory::BuildMap(2);
    int scattered = 0;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
        scattered += r->transform()->parent() == nullptr && r->gameObject()->name.rfind("Deco", 0) == 0;
    EXPECT_EQ(scattered, 5);

    MapFactory::BuildMap(3);
    const Color before = MapDecor::BombMaterial()->color();
    EXPECT_EQ(before, Color(1, 0, 0, 1));
    engine.RunFrame(0.1f);
    EXPECT_GT(MapDecor::BombMaterial()->color().g, 0.f);
}

}  // namespace
