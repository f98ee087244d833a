#include <gtest/gtest.h>

#include <vector>

#include "content/ItemCatalogue.h"
#include "content/Layers.h"
#include "content/WeaponFactory.h"
#include "game/flow/GameManager.h"
#include "game/player/ChainControll.h"
#include "game/player/Weapon.h"
#include "game/shared/IDamage.h"
#include "game/world/ObjectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Something that can be hurt, recording every blow.
class Target : public Behaviour, public IDamage {
    RINGFALL_COMPONENT(Target)
public:
    struct Hit {
        float damage;
        Vector3 force, point;
        WeaponEffect e1, e2;
    };
    // Kept in order of arrival, so index 0 is the first blow.
    std::vector<Hit> hits;
    void TakeDamage(float damage, Vector3 force, Vector3 point, WeaponEffect e1, WeaponEffect e2) override {
        hits.push_back({damage, force, point, e1, e2});
    }
};

// Marks copies of an effect template so a test can count the live ones.
class Marker : public Behaviour {
    RINGFALL_COMPONENT(Marker)
};

// Opens the thunder staff's strike to the test.
class ThunderBall : public Weapon {
    RINGFALL_COMPONENT(ThunderBall)
public:
    using Weapon::StrikeLightning;
};

// Neither a template nor a pooled copy still switched off is counted, so tests can expect 0 while
// both exist.
int LiveMarkers() { return static_cast<int>(FindObjectsOfType<Marker>().size()); }

struct WeaponFixture : ::testing::Test {
    Engine engine;
    void SetUp() override { GameManager::GameState = GameState::Gameplay; }
    // The game state and the layer collisions are static and would otherwise carry over into the
    // next test.
    void TearDown() override {
        GameManager::GameState = GameState::Menu;
        Physics::ResetLayerCollisions();
    }

    // A weapon at `at` with a trigger head, as a ring makes one.
    template <class W = Weapon>
    W* MakeWeapon(Vector3 at, int level, float damage, WeaponEffect e1 = WeaponEffect::None) {
        GameObject* go = GameObject::Create("Weapon");
        go->transform()->SetPosition(at);
        go->AddComponent<Rigidbody>();
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({0.4f, 0.4f, 0.4f});
        box->SetIsTrigger(true);
        W* w = go->AddComponent<W>();
        // Integer division: level 5 gives 2, level 12 gives 3 and level 22 gives 4.
        w->Init(level, damage, static_cast<float>(level / 10 + 2), e1, WeaponEffect::None);
        return w;
    }
    static GameObject* MakeTarget(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        // The box reaches 0.25 to each side of `at`, which the expected contact points and
        // distances build on.
        go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        return go;
    }
};

TEST_F(WeaponFixture, AKnockbackWeaponPushesAwayAndUpByItsForceBoostedOrNot) {
    struct Case {
        bool boosted;
        float damage, force;
    };
    // A boost multiplies damage and force alike by 1.5: 44 becomes 66 and 150 becomes 225.
    for (Case c : {Case{false, 44, 150}, Case{true, 66, 225}}) {
        Weapon* w = MakeWeapon({1, 1, 1}, 12, 44, WeaponEffect::Knockback);
        if (c.boosted) w->Boost();
        GameObject* t = MakeTarget("Enemy", {4, 3, 5});
        auto* target = t->AddComponent<Target>();
        w->OnTriggerEnter(t->GetComponent<BoxCollider>());
        ASSERT_EQ(target->hits.size(), 1u);
        const Target::Hit& hit = target->hits[0];
        // From the weapon at (1, 1, 1) to the target at (4, 3, 5) is (3, 2, 4), about 5.385 long.
        // Without the boost this gives a force of about 83.6 along x and 111.4 along z.
        const Vector3 u = Vector3{3, 2, 4}.normalized();
        EXPECT_FLOAT_EQ(hit.damage, c.damage);
        EXPECT_NEAR(hit.force.x, c.force * u.x, 1e-3f);
        EXPECT_NEAR(hit.force.y, c.force, 1e-3f);  // the full force upward, whatever the heights
        EXPECT_NEAR(hit.force.z, c.force * u.z, 1e-3f);
        EXPECT_EQ(hit.e1, WeaponEffect::Knockback);
        // The point of the target's box nearest the weapon: its lower front corner.
        EXPECT_NEAR(Vector3::Distance(hit.point, {3.75f, 2.75f, 4.75f}), 0.f, 1e-4f);
        Destroy(w->gameObject());
        Destroy(t);
        // Lets the destroyed pair go before the next case builds its own, without any game time
        // passing.
        engine.RunFrame(0.f);
    }
}

TEST_F(WeaponFixture, ABoneWithoutDamageHurtsTheCharacterItBelongsTo) {
    Weapon* w = MakeWeapon({0, 0, 0}, 0, 4);
    GameObject* root = GameObject::Create("Enemy");
    auto* character = root->AddComponent<Target>();
    GameObject* spine = GameObject::Create("Spine", root->transform());
    // The arm sits two levels below the character, so the search has to climb past a spine that
    // has no damage entry either.
    GameObject* arm = MakeTarget("Arm", {1, 0, 0}, spine->transform());
    w->OnTriggerEnter(arm->GetComponent<BoxCollider>());
    EXPECT_EQ(character->hits.size(), 1u);
    // Nearest first: a damage entry on the bone itself takes the blow instead.
    auto* bone = arm->AddComponent<Target>();
    w->OnTriggerEnter(arm->GetComponent<BoxCollider>());
    EXPECT_EQ(bone->hits.size(), 1u);
    EXPECT_EQ(character->hits.size(), 1u);
}

TEST_F(WeaponFixture, OutsideGameplayATouchDoesNothing) {
    GameObject* fx = GameObject::CreateTemplate("Spark");
    fx->AddComponent<Marker>();
    for (GameState s : {GameState::Menu, GameState::EndGame}) {
        GameManager::GameState = s;
        Weapon* w = MakeWeapon({0, 0, 0}, 5, 11);
        // With an effect set, a count of 0 means the touch was ignored, not that there was nothing
        // to show.
        w->fxImpact = fx;
        GameObject* t = MakeTarget("Box", {0.5f, 0, 0});
        auto* target = t->AddComponent<Target>();
        w->OnTriggerEnter(t->GetComponent<BoxCollider>());
        EXPECT_TRUE(target->hits.empty());
        EXPECT_EQ(LiveMarkers(), 0);
    }
}

TEST_F(WeaponFixture, TheImpactEffectShowsOncePerEnabling) {
    GameObject* fx = GameObject::CreateTemplate("Spark");
    fx->AddComponent<Marker>();
    Weapon* w = MakeWeapon({0, 2, 0}, 1, 5);
    w->fxImpact = fx;
    GameObject* t = MakeTarget("Enemy", {1, 2, 0});
    auto* target = t->AddComponent<Target>();
    // Every touch hurts; only the effect is held back after the first.
    for (int i = 0; i < 3; ++i) w->OnTriggerEnter(t->GetComponent<BoxCollider>());
    EXPECT_EQ(target->hits.size(), 3u);
    ASSERT_EQ(LiveMarkers(), 1);
    // The effect appears one unit above the weapon at (0, 2, 0), not at the point of contact.
    EXPECT_NEAR(Vector3::Distance(FindObjectOfType<Marker>()->transform()->position(), {0, 3, 0}), 0.f, 1e-5f);
    // Switching the weapon off and on arms the effect again. Two more touches then add a single
    // copy, which makes 2 with the first still alive.
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    for (int i = 0; i < 2; ++i) w->OnTriggerEnter(t->GetComponent<BoxCollider>());
    EXPECT_EQ(LiveMarkers(), 2);
    // Something without a damage entry is no hit and shows nothing.
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    // The weapon has just been armed again, so a wrongly accepted touch would raise the count to
    // 3.
    GameObject* rock = MakeTarget("Rock", {-1, 2, 0});
    w->OnTriggerEnter(rock->GetComponent<BoxCollider>());
    EXPECT_EQ(LiveMarkers(), 2);
}

TEST_F(WeaponFixture, LightningStrikesEveryDamageableColliderInReachOnce) {
    GameObject* pool = GameObject::Create("ObjectPool");
    GameObject* thunder = GameObject::CreateTemplate("FxThunder");
    thunder->AddComponent<ParticleSystem>();
    thunder->AddComponent<Marker>();
    // The pool must be given its template before the frame below, when it makes its copies.
    pool->AddComponent<ObjectPool>()->AddPool("FxThunder", thunder, 8);
    engine.RunFrame(0.02f);  // the pool fills its rings at its first frame
    ASSERT_EQ(LiveMarkers(), 0);

    ThunderBall* ball = MakeWeapon<ThunderBall>({0, 1, 0}, 22, 110);
    ball->gameObject()->AddComponent<SphereCollider>()->SetRadius(3.f);
    ball->colliders = {ball->GetComponent<SphereCollider>()};
    ball->transform()->SetLocalScale({2, 2, 2});  // the reach stays the stored radius
    std::vector<Target*> inReach;
    // Measured from the ball at (0, 1, 0), these stand 2, 2.5 and about 2.35 away, inside the
    // radius of 3. The far target at 4.5 would be reached only if the scale of 2 stretched the
    // radius to 6.
    for (Vector3 p : {Vector3{2, 1, 0}, Vector3{0, 1, -2.5f}, Vector3{-1.5f, 2, 1.5f}})
        inReach.push_back(MakeTarget("Enemy", p)->AddComponent<Target>());
    auto* far = MakeTarget("Far", {4.5f, 1, 0})->AddComponent<Target>();
    // The bone is about 1.41 from the ball, well in reach. Unlike a touch, lightning does not
    // climb to an ancestor's damage entry, so the root must stay unhurt.
    GameObject* root = GameObject::Create("Ragdoll");
    auto* byAncestor = root->AddComponent<Target>();
    MakeTarget("Bone", {1, 1, 1}, root->transform());  // no entry of its own: not struck
    MakeTarget("Crate", {-1, 1, -1});                  // nothing to hurt

    ball->StrikeLightning();
    for (Target* t : inReach) {
        ASSERT_EQ(t->hits.size(), 1u);
        EXPECT_FLOAT_EQ(t->hits[0].damage, 110.f);
        // The upward force is 200 with 4 as Init's third value, against 150 with 3 for the level
        // 12 weapon.
        EXPECT_FLOAT_EQ(t->hits[0].force.y, 200.f);
    }
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(byAncestor->hits.empty());
    // One effect for each target struck, and none for the far one, the bone or the crate.
    EXPECT_EQ(LiveMarkers(), 3);
}

// The ring as the game runs it: a hub turned by real physics steps carries its weapon's trigger
// head round through a character standing in its path.
TEST_F(WeaponFixture, TheSpinningHubCarriesItsWeaponsThroughATarget) {
    ConfigureLayers();
    ItemCatalogue::Register();
    Rigidbody* hub = WeaponFactory::CreateHub();
    hub->transform()->SetPosition({0, 1, 0});
    auto* ring = GameObject::Create("Ring")->AddComponent<ChainControll>();
    // The ring gets its hub, weapon position and starting direction by hand, before it is asked
    // for a weapon.
    ring->ChainStart = hub;
    ring->WeaponPos = hub->transform();
    ring->standInDir = {1, 0, 0};
    ring->CreateWeapon(12, WeaponFactory::WeaponModel(12), 0);

    // Enemy and owner stand 1.9 from the hub on opposite sides, so the head sweeps past both. Only
    // their layers tell them apart, and the owner's must keep it unhurt.
    GameObject* enemy = MakeTarget("Enemy", {0, 1, 1.9f});
    enemy->SetLayer(Layers::kCharacterBody);
    auto* target = enemy->AddComponent<Target>();
    GameObject* self = MakeTarget("Owner", {0, 1, -1.9f});
    self->SetLayer(Layers::kPlayerBody);
    auto* owner = self->AddComponent<Target>();

    // 3 s spinning up from 100 to 400 degrees per second: a little over two turns.
    for (int i = 0; i < 150; ++i) engine.RunFrame(0.02f);
    // If the speed rises evenly, 3 s at a mean of 250 degrees per second is 750 degrees. Starting
    // along x, the head passes the enemy at 90 and 450 degrees, or at 270 and 630 if it turns the
    // other way. A third pass would need at least 810.
    EXPECT_EQ(target->hits.size(), 2u);
    EXPECT_TRUE(owner->hits.empty());
    ASSERT_FALSE(target->hits.empty());
    EXPECT_FLOAT_EQ(target->hits[0].force.y, 150.f);
}

}  // namespace
