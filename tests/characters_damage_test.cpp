// Health, hits, their numbers and status effects, the invulnerability window, dead zones and the
// death routine of every character.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/CharacterFactory.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/UIHealth.h"
#include "game/flow/InGameManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "support/CharacterTestScene.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A character that writes down the status effects it is given.
class EffectRecorder : public MyCharacterController {
    RINGFALL_COMPONENT(EffectRecorder)
public:
    // Kept in the order the effects are applied, so a test can check both which ones arrived and
    // their sequence.
    std::vector<std::string> effects;
    void Slow() override { effects.push_back("Slow"); }
    void Stun() override { effects.push_back("Stun"); }
    // Burn and bleed share this one call and differ only in the flag, so the recorder turns the
    // flag back into two names.
    void Bleed(bool IsBurn) override { effects.push_back(IsBurn ? "Burn" : "Bleed"); }
};

// Builds a target without a body, an animator or a health bar, for tests that only look at
// numbers, health and effects. `window` is the time in seconds after a hit during which further
// hits are ignored.
EffectRecorder* PlainCharacter(float hp, float window) {
    auto* c = GameObject::Create("Target")->AddComponent<EffectRecorder>();
    c->HP = c->maxHP = hp;
    c->delayTimeTakeDamageBasic = window;
    return c;
}

// The factory's body driven by the recorder, so knock-backs have a real ragdoll to throw.
EffectRecorder* BodiedCharacter(CharacterType type) {
    // The rig is wired up by hand and then copied into the scene. Fields must be set before
    // Instantiate so that the copy starts with them. The pointer returned is the recorder on the
    // copy; `c` stays on the template.
    CharacterFactory::Rig rig = CharacterFactory::BuildRig({});
    auto* c = rig.root->AddComponent<EffectRecorder>();
    c->HP = c->maxHP = 100;
    c->characterType = type;
    c->uIHealth = rig.health;
    auto* anim = rig.root->AddComponent<AnimatorController>();
    anim->RootBone = rig.hips;
    anim->animator = rig.animator;
    return Instantiate(rig.root, Vector3::zero(), Quaternion::identity())->GetComponent<EffectRecorder>();
}

// Strikes 1 unit above the feet with a push up and toward +z. The push matters only when one of
// the effects is a knock-back.
void Hit(MyCharacterController* c, float damage, WeaponEffect e1 = WeaponEffect::None,
         WeaponEffect e2 = WeaponEffect::None) {
    c->TakeDamage(damage, {0, 40, 40}, c->transform()->position() + Vector3{0, 1, 0}, e1, e2);
}

// The last hit also proves that an ignored hit does not extend the window. With 0.3 s, the hit at
// 0.2 s would otherwise keep it open until 0.5 s and the one at 0.32 s would be lost.
TEST(CharacterDamage, AHitOpensAWindowInWhichFurtherHitsAreIgnored) {
    struct Case {
        const char* name;
        bool player;     // the player sets its 2 s window at its first frame
        float window;    // as set on a plain character
        float tooEarly;  // seconds after the first hit: ignored
        float inTime;    // seconds after the first hit: lands
    };
    const Case cases[] = {
        {"enemy, 0.3 s", false, 0.3f, 0.2f, 0.32f},
        {"player, 2 s", true, 0.f, 1.9f, 2.04f},
    };
    for (const Case& c : cases) {
        CharacterTestScene scene;
        scene.Pool();
        MyCharacterController* who;
        if (c.player) {
            auto* p = GameObject::Create("Player")->AddComponent<PlayerController>();
            p->HP = p->maxHP = 100;
            who = p;
        } else {
            who = PlainCharacter(100, c.window);
        }
        // The player's window is set in its first frame, so a step must pass before the first hit.
        scene.Steps(1);
        Hit(who, 10, WeaponEffect::Stun);
        EXPECT_EQ(who->HP, 90.f) << c.name;
        EXPECT_FALSE(who->CanTakeDamage) << c.name;
        scene.Seconds(c.tooEarly);
        Hit(who, 10, WeaponEffect::Stun);
        EXPECT_EQ(who->HP, 90.f) << c.name;
        EXPECT_EQ(scene.ShownNumbers("DamageTxt").size(), 1u) << c.name << ": no number for an ignored hit";
        // The cast gives null for the player, which is not a recorder, so effects are checked for
        // the enemy only.
        if (auto* rec = dynamic_cast<EffectRecorder*>(who)) {
            EXPECT_THAT(rec->effects, ElementsAre("Stun")) << c.name;
        }
        // The clock already stands at `tooEarly`, so only the difference is waited: 0.32 - 0.2 =
        // 0.12 s for the enemy.
        scene.Seconds(c.inTime - c.tooEarly);
        Hit(who, 10, WeaponEffect::Stun);
        EXPECT_EQ(who->HP, 80.f) << c.name;
        if (auto* rec = dynamic_cast<EffectRecorder*>(who)) {
            EXPECT_THAT(rec->effects, ElementsAre("Stun", "Stun")) << c.name;
        }
    }
}

// Rounding would turn -2.7 into -3 and 3.6 into 4; cutting the fraction gives -2 and 3. The sign
// of the change picks the tag, and -0.5 must read "0" without a minus.
TEST(CharacterDamage, NumbersShowTheChangeTruncatedTowardZero) {
    struct Case {
        float change;
        const char* tag;
        const char* shown;
    };
    const Case cases[] = {
        {-2.7f, "DamageTxt", "-2"},
        {-0.5f, "DamageTxt", "0"},
        {3.6f, "HealingTxt", "3"},
        {-9999999.f, "DamageTxt", "-9999999"},
    };
    for (const Case& c : cases) {
        CharacterTestScene scene;
        scene.Pool();
        EffectRecorder* who = PlainCharacter(50, 0.3f);
        scene.Steps(1);
        // The change goes straight to UpdateHP. The number is the change asked for, not the health
        // lost: a target with 50 points still shows -9999999.
        who->UpdateHP(c.change);
        EXPECT_THAT(scene.ShownNumbers(c.tag), ElementsAre(c.shown)) << c.change;
    }
}

TEST(CharacterDamage, HalfAPointOfDamageShowsZeroButStillCountsAndOpensTheWindow) {
    CharacterTestScene scene;
    scene.Pool();
    EffectRecorder* who = PlainCharacter(10, 0.3f);
    scene.Steps(1);
    Hit(who, 0.5f);
    EXPECT_FLOAT_EQ(who->HP, 9.5f);
    EXPECT_THAT(scene.ShownNumbers("DamageTxt"), ElementsAre("0"));
    // This hit would leave 4.5 if it landed. Health staying at 9.5 shows that the window depends
    // on the hit itself, not on the number displayed.
    Hit(who, 5);
    EXPECT_FLOAT_EQ(who->HP, 9.5f);
}

TEST(CharacterDamage, HitsOutsideGameplayOrAfterDeathAreDropped) {
    CharacterTestScene scene(GameState::Menu);
    scene.Pool();
    // A window of 0 keeps the invulnerability time out of the way, so the state and death are what
    // drop the hits here.
    EffectRecorder* who = PlainCharacter(10, 0.f);
    scene.Steps(1);
    Hit(who, 5, WeaponEffect::Slow);
    EXPECT_EQ(who->HP, 10.f);
    GameManager::GameState = GameState::Gameplay;
    Hit(who, 50, WeaponEffect::Slow);
    EXPECT_EQ(who->HP, 0.f) << "health stops at 0";
    EXPECT_FALSE(who->isAlive);
    scene.Steps(1);
    Hit(who, 5, WeaponEffect::Slow);
    // Three hits carried Slow. One entry means that neither the hit in the menu nor the one after
    // death got through.
    EXPECT_THAT(who->effects, ElementsAre("Slow")) << "the killing hit still applies its effect";
    // The full 50 is shown although only 10 points were left.
    EXPECT_THAT(scene.ShownNumbers("DamageTxt"), ElementsAre("-50"));
}

TEST(CharacterDamage, HealingGoesAboveTheMaximumAndTheBarReadsFull) {
    CharacterTestScene scene;
    MyCharacterController* who = scene.Character({0, 0, 0});
    scene.Steps(1);
    ASSERT_EQ(who->HP, 100.f);
    who->UpdateHP(30);
    EXPECT_EQ(who->HP, 130.f);
    EXPECT_EQ(who->uIHealth->healthImg->fillAmount(), 1.f);
    // Counts down from 130, leaving 35 of 100 and a fill of 0.35. Had healing been capped at 100,
    // 5 points and a fill of 0.05 would remain.
    who->UpdateHP(-95);
    EXPECT_NEAR(who->uIHealth->healthImg->fillAmount(), 0.35f, 1e-6f);
}

// Both effect slots are handled independently of each other. The value 9 stands for no effect the
// recorder knows: it must add nothing, while the damage and the Bleed beside it still count.
TEST(CharacterDamage, EveryEffectOfAHitIsApplied) {
    struct Case {
        CharacterType type;
        WeaponEffect e1, e2;
        std::vector<std::string> effects;
        bool thrown;
    };
    const Case cases[] = {
        {CharacterType::Minion, WeaponEffect::Slow, WeaponEffect::None, {"Slow"}, false},
        {CharacterType::Minion, WeaponEffect::Stun, WeaponEffect::Burn, {"Stun", "Burn"}, false},
        {CharacterType::Minion, WeaponEffect::Bleed, static_cast<WeaponEffect>(9), {"Bleed"}, false},
        {CharacterType::Minion, WeaponEffect::Knockback, WeaponEffect::None, {}, true},
        // Bosses take the damage and the other effect, but are never thrown.
        {CharacterType::Boss, WeaponEffect::Knockback, WeaponEffect::Stun, {"Stun"}, false},
    };
    for (const Case& c : cases) {
        CharacterTestScene scene;
        scene.Floor();
        EffectRecorder* who = BodiedCharacter(c.type);
        scene.Steps(2);
        Hit(who, 10, c.e1, c.e2);
        EXPECT_EQ(who->HP, 90.f);
        EXPECT_EQ(who->effects, c.effects) << static_cast<int>(c.e1) << "+" << static_cast<int>(c.e2);
        EXPECT_EQ(who->IsRagdoll, c.thrown) << static_cast<int>(c.type);
        // An animated body has kinematic parts and a thrown one does not, so this confirms that
        // the physics agrees with the IsRagdoll flag.
        const Rigidbody* hips = who->animatorController->Rigibodies[0].get();
        EXPECT_EQ(hips->isKinematic(), !c.thrown);
    }
}

class DeadZoneFixture {
public:
    // Declared first so that the scene exists before the constructor body puts the floor, the pool
    // and the manager into it.
    CharacterTestScene scene{GameState::Gameplay};
    InGameManager* coins;
    ObjectPool* pool;
    DeadZoneFixture() {
        scene.Floor();
        pool = scene.Pool();
        coins = GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    }
    // The tag marks the zone as deadly. The trigger box reaches 2 units from its centre on each
    // axis, enough to cover a character standing at the origin when placed at {0, 1, 0}.
    GameObject* DeadZone(const Vector3& at) {
        GameObject* zone = GameObject::Create("Water");
        zone->tag = "DeadZone";
        zone->transform()->SetPosition(at);
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 4, 4});
        return zone;
    }
};

TEST(CharacterDamage, ADeadZoneKillsWhateverTheStateAndTheWindow) {
    struct Case {
        CharacterType type;
        int coins;  // paid into the level's count by the death routine
    };
    for (const Case c : {Case{CharacterType::Minion, 10}, Case{CharacterType::Boss, 200}}) {
        DeadZoneFixture f;
        CharacterLook look;
        look.characterType = c.type;
        MyCharacterController* who = f.scene.Character({0, 0, 0}, look);
        // This reference reads as null once the object is destroyed, which is how the end of the
        // body is detected below. `who` must not be used after that point.
        Ref<GameObject> body = who->gameObject();
        f.scene.Steps(2);
        // Opens the invulnerability window. Together with the menu state set next, it would make
        // an ordinary hit fail twice over, yet the zone must still kill.
        Hit(who, 10);
        GameManager::GameState = GameState::Menu;
        f.DeadZone({0, 1, 0});
        f.scene.Steps(1);
        EXPECT_EQ(who->HP, 0.f);
        EXPECT_FALSE(who->isAlive);
        EXPECT_TRUE(who->IsRagdoll);
        EXPECT_FALSE(who->uIHealth->gameObject()->activeSelf());
        // The body lies for 2 s, then goes in a puff where it lies, paying the level's coins.
        f.scene.Seconds(1.9f);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(f.coins->CoinInGame, 0);
        // Saved while the body exists, because the puff is compared with it after the body is
        // gone. The two waits, 1.9 s and then 0.2 s, put the 2 s limit between them.
        const Vector3 lies = who->animatorController->RootBone->position();
        f.scene.Seconds(0.2f);
        EXPECT_EQ(body, nullptr);
        EXPECT_EQ(f.coins->CoinInGame, c.coins);
        std::vector<GameObject*> puffs;
        // The rfind call with position 0 is a "starts with" test, so a longer name beginning with
        // FxDie also counts.
        for (Transform* t : FindObjectsOfType<Transform>())
            if (t->gameObject()->name.rfind("FxDie", 0) == 0) puffs.push_back(t->gameObject());
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_LT(Vector3::Distance(puffs[0]->transform()->position(), lies), 0.05f);
    }
}

TEST(CharacterDamage, TheBarHoversOverTheHipsFacingTheCamera) {
    CharacterTestScene scene;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 10, -8});
    cam->AddComponent<Camera>();
    // Standing away from the origin, so a bar left at the origin would be noticed.
    MyCharacterController* who = scene.Character({2, 0, 3});
    scene.Steps(2);
    Transform* bar = who->uIHealth->transform();
    const Vector3 hips = who->animatorController->RootBone->position();
    EXPECT_LT(Vector3::Distance(bar->position(), hips + Vector3{0, 1.5f, 0}), 1e-4f);
    const Vector3 toCamera = (cam->transform()->position() - bar->position()).normalized();
    // A dot product above 0.9999 allows less than about 0.8 degrees between the bar's forward and
    // the direction to the camera.
    EXPECT_GT(Vector3::Dot(bar->forward(), toCamera), 0.9999f);
}

}  // namespace
