// The bosses' attacks: the knife ring's growth, spread and throw, the cannon's three rolls, the
// slam-and-leap boss's two attacks and volumes, the barrage, every boss's first attack on the
// player, and that nothing they throw stays behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "content/BossProjectiles.h"
#include "game/characters/PlayerAnimator.h"
#include "game/enemies/Boss3Attack.h"
#include "game/enemies/Boss4Attack.h"
#include "game/enemies/Boss5Animator.h"
#include "game/enemies/Boss5Attack.h"
#include "game/enemies/Boss6Attack.h"
#include "game/enemies/EnemyDamage.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "support/BossTestScene.h"

namespace {
using namespace BossIndex;

constexpr float kLevelFiveBossDamage = 4;  // 2 × (5 div 5) + 2

// A seed under which the next draw of Random::Range(lo, hi) is `want`; the generator is left
// seeded with it, so the code under test makes that very draw.
void SeedSoNextDrawIs(int lo, int hi, int want) {
    for (uint32_t seed = 1; seed < 10000; ++seed) {
        Random::InitState(seed);
        if (Random::Range(lo, hi) != want) continue;
        // The check above has already consumed the wanted draw, so the generator is wound back to
        // just before it.
        Random::InitState(seed);
        return;
    }
    FAIL() << "no seed draws " << want;
}

// The state an animator is in or blending into.
bool PlaysOrEnters(Animator* a, const std::string& state) {
    return a->GetCurrentStateInfo().IsName(state) || a->GetNextStateInfo().IsName(state);
}

// Length along the ground; height is left out.
float Flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Every object of `name` seen so far, with the time it appeared.
class Watch {
public:
    explicit Watch(std::string name) : name_(std::move(name)) {}
    // Has to be called again and again while the scene runs: an object that appears and goes
    // between two looks is never recorded. `now` is the caller's own clock and is only stored.
    void Look(float now) {
        for (GameObject* go : BossTestScene::Named(name_)) {
            bool known = false;
            // The list holds Refs, which read as null once their object is destroyed, so a later
            // object at the same address is not taken for an old one.
            for (const Ref<GameObject>& s : seen)
                if (s.get() == go) known = true;
            if (known) continue;
            seen.push_back(go);
            at.push_back(now);
            where.push_back(go->transform()->position());
            scale.push_back(go->transform()->localScale().x);
        }
    }
    // The four lists run in step: index i is the same object in each. An entry here turns null
    // when its object goes, while its time, place and scale stay as they were at the first look.
    std::vector<Ref<GameObject>> seen;
    std::vector<float> at;
    std::vector<Vector3> where;
    std::vector<float> scale;

private:
    std::string name_;
};

// ---------------------------------------------------------------------------------------------
// The knife ring.

TEST(BossKnifeRing, FourKnivesGrowTwoSecondsApartOnTheRingArmedWithTheBossesBlow) {
    BossTestScene scene(5, GameState::Menu);  // the boss stands still; only its ring works
    scene.AddPlayer({0, 0, -30});
    Enemy* boss = scene.AddBoss(kBladeShade, {0, 0, 0});
    auto* ring = boss->GetComponent<Boss3Attack>();
    ASSERT_NE(ring, nullptr);
    Transform* hub = ring->Parrent.get();
    ASSERT_NE(hub, nullptr);
    // The first knife is made in this step, which is why the timeline begins with one knife at 0
    // s.
    scene.Steps(1);
    const struct {
        float after;  // seconds since the first frame
        int knives;
    } timeline[] = {{0.f, 1}, {1.9f, 1}, {2.1f, 2}, {4.1f, 3}, {6.1f, 4}, {10.f, 4}};
    float t = 0;
    // The times are counted from the start, so each pass runs only the difference: 1.9 s, then 0.2
    // s to reach 2.1, then 2 s to reach 4.1. The last row shows that growth stops at four.
    for (const auto& step : timeline) {
        scene.Seconds(step.after - t);
        t = step.after;
        EXPECT_EQ(hub->childCount(), step.knives) << "after " << step.after << " s";
    }
    ASSERT_EQ(ring->weapons.size(), 4u);
    Transform* hips = scene.player->controllAnimator->RootBone.get();
    for (int j = 0; j < 4; ++j) {
        Transform* knife = hub->GetChild(j);
        EXPECT_EQ(knife, ring->weapons[static_cast<size_t>(j)].get()) << "made in order";
        // Grown and spread: a quarter turn apart, one ring radius out.
        EXPECT_NEAR(knife->localScale().x, 1.f, 1e-4f);
        EXPECT_LT(Quaternion::Angle(knife->localRotation(), Quaternion::Euler(0, 90.f * j, 0)), 0.1f) << j;
        EXPECT_NEAR(knife->localPosition().magnitude(), 1.f, 1e-3f) << j;
        auto* hit = knife->GetComponent<EnemyDamage>();
        EXPECT_EQ(hit->Damage(), kLevelFiveBossDamage) << j;
        EXPECT_EQ(hit->target.get(), hips) << j;
    }
}

TEST(BossKnifeRing, KnivesStandAtWholeDegreesOf360DividedByTheirCount) {
    const struct {
        int before;  // children already on the ring when the first knife is made
        // The division drops its remainder: two spares and a knife give 360 / 3 = 120, six spares
        // and a knife give 360 / 7 = 51, not 51.43. For the seventh child that means 306 degrees
        // instead of 308.6, well outside the 0.1 degree allowed below.
        int step;    // degrees between neighbours
    } cases[] = {{2, 120}, {6, 51}};
    for (const auto& c : cases) {
        BossTestScene scene(5, GameState::Menu);
        scene.AddPlayer({0, 0, -30});
        Enemy* boss = scene.AddBoss(kBladeShade, {0, 0, 0});
        auto* ring = boss->GetComponent<Boss3Attack>();
        // The spares must be on the ring before the first step, because that step makes the knife
        // and lays out the children.
        for (int i = 0; i < c.before; ++i) GameObject::Create("Spare", ring->Parrent.get());
        scene.Steps(1);
        ASSERT_EQ(ring->KnifeCount(), c.before + 1);
        // Runs up to and including `before`, since the knife itself is the last child.
        for (int j = 0; j <= c.before; ++j)
            EXPECT_LT(Quaternion::Angle(ring->Parrent->GetChild(j)->localRotation(),
                                        Quaternion::Euler(0, static_cast<float>(c.step * j), 0)),
                      0.1f)
                << c.before + 1 << " children, child " << j;
    }
}

TEST(BossKnifeRing, AThrowSendsAKnifeEveryPointFourSecondsSkipsTheGoneAndRefillsFiveSecondsLater) {
    BossTestScene scene(5, GameState::Menu);
    scene.AddPlayer({0, 0, -30});
    Enemy* boss = scene.AddBoss(kBladeShade, {0, 0, 0});
    auto* ring = boss->GetComponent<Boss3Attack>();
    Transform* hub = ring->Parrent.get();
    scene.Steps(1);
    // The fourth knife is there by 6.1 s, so the ring is full here.
    scene.Seconds(6.6f);
    ASSERT_EQ(ring->weapons.size(), 4u);
    // A copy, because the throw shortens the ring's own list; the Refs also show when each knife
    // is destroyed.
    std::vector<Ref<Transform>> k(ring->weapons.begin(), ring->weapons.end());
    // The second knife is gone before its turn.
    Destroy(k[1]->gameObject());
    // The destroyed knife reads as null after this step, while its entry in the ring's list is
    // still there for the throw to come upon.
    scene.Steps(1);
    ASSERT_EQ(k[1], nullptr);

    ring->StartAttackBox();
    float t = 0;
    // Runs on to a time counted from the start of the throw, so the times passed in must rise.
    auto until = [&](float at) {
        scene.Seconds(at - t);
        t = at;
    };
    // No step has run since the call, so the first knife is released inside StartAttackBox itself.
    EXPECT_EQ(k[0]->parent(), nullptr) << "the first leaves the ring at once";
    EXPECT_TRUE(k[2]->IsChildOf(hub));
    until(0.25f);
    EXPECT_TRUE(Tween::IsTweening(k[0].get())) << "and is in flight after its aim";
    until(0.6f);
    EXPECT_EQ(ring->weapons.size(), 3u) << "the gone one is dropped from the list";
    EXPECT_TRUE(k[2]->IsChildOf(hub));
    until(0.9f);  // the knife that moved into its place goes in the same pass
    EXPECT_EQ(k[2]->parent(), nullptr);
    EXPECT_TRUE(k[3]->IsChildOf(hub));
    until(1.3f);
    EXPECT_EQ(k[3]->parent(), nullptr);
    EXPECT_EQ(hub->childCount(), 0);
    // Each is gone when its 3 s flight is over.
    until(3.3f);
    // Released at 0 s and flying by 0.25 s, the first knife ends its 3 s flight by 3.25 s. The
    // last, released at about 1.2 s, is likewise over before 4.5 s.
    EXPECT_EQ(k[0], nullptr);
    until(4.5f);
    EXPECT_EQ(k[2], nullptr);
    EXPECT_EQ(k[3], nullptr);
    // The last left at about 1.2 s; four more grow from 5 s after the throw's end on.
    until(6.4f);
    EXPECT_EQ(hub->childCount(), 0);
    // The first new knife comes between 6.4 and 6.9 s. Taking off the 5 s wait puts the end of the
    // throw between 1.4 and 1.9 s, a little after the last knife left.
    until(6.9f);
    EXPECT_EQ(hub->childCount(), 1);
    // With the first back by 6.9 s and the others two seconds apart, the fourth is there by 12.9
    // s.
    until(13.f);
    EXPECT_EQ(hub->childCount(), 4);
}

TEST(BossKnifeRing, AKnifeThrownFromTheFarSideCrossesItsOwnBossAndReachesThePlayer) {
    BossTestScene scene(5);
    PlayerController* player = scene.AddPlayer({0, 0, -8});
    Enemy* boss = scene.AddBoss(kBladeShade, {0, 0, 0});
    auto* ring = boss->GetComponent<Boss3Attack>();
    scene.Steps(1);
    // Set after the first step, and high enough that the player outlives the hit and the loss can
    // be read off exactly.
    player->HP = player->maxHP = 1000;
    // The one knife of the first attack is let go; the player steps behind the boss from it, so
    // the knife's way runs straight through the boss's body.
    Ref<Transform> knife;
    // Stops at the very step in which the first knife in the list loses its parent, before it has
    // gone anywhere. Holding it by Ref lets the end of the test see that it was destroyed.
    for (int i = 0; i < 100 && !knife; ++i) {
        scene.Steps(1);
        if (!ring->weapons.empty() && ring->weapons[0] && !ring->weapons[0]->parent()) knife = ring->weapons[0];
    }
    ASSERT_NE(knife, nullptr);
    const Vector3 centre = boss->transform()->position();
    // Points from the knife through the boss. With the boss at the origin and the knife at z = -1,
    // the player is put at z = 6. The height is dropped so that the player is not lifted or sunk.
    Vector3 away = centre - knife->position();
    away.y = 0;
    player->transform()->SetPosition(centre + away.normalized() * 6.f);
    scene.Seconds(1.5f);
    // Exactly one blow: 1000 - 4 = 996.
    EXPECT_EQ(player->HP, 1000 - kLevelFiveBossDamage);
    // Only 1.5 s have passed, half of a knife's 3 s flight, so it was the hit that removed it.
    EXPECT_EQ(knife, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The cannon.

TEST(BossCannon, EachRollFiresItsShellsAndTheThirdPlaysTheAttackAgain) {
    const struct {
        int roll;
        int shells;
        float scale;
        bool again;
    } cases[] = {{0, 1, Boss4Attack::kBigShell, false}, {1, 3, 1.f, false}, {2, 1, Boss4Attack::kBigShell, true}};
    for (const auto& c : cases) {
        BossTestScene scene(5, GameState::Menu);
        scene.AddPlayer({0, 0, -9});
        Enemy* boss = scene.AddBoss(kCannonOgre, {0, 0, 0});
        auto* cannon = boss->GetComponent<Boss4Attack>();
        Animator* animator = boss->animatorController->GetAnimator();
        scene.Steps(2);
        // Seeded after the steps, so that nothing drawn during them can take the roll.
        SeedSoNextDrawIs(0, 3, c.roll);
        cannon->StartAttackBox();
        // The shells are looked for without a step in between: all of a roll's shells exist when
        // StartAttackBox returns.
        std::vector<GameObject*> shells = BossTestScene::Named("CannonOgreShell");
        ASSERT_EQ(static_cast<int>(shells.size()), c.shells) << "roll " << c.roll;
        for (GameObject* s : shells) {
            EXPECT_FLOAT_EQ(s->transform()->localScale().x, c.scale) << "roll " << c.roll;
            EXPECT_EQ(s->GetComponent<EnemyDamage>()->Damage(), kLevelFiveBossDamage);
        }
        if (c.roll == 1) {
            // Ends spread round the player: the middle through it, the others either side.
            const Vector3 target = cannon->target->position();
            const Vector3 muzzle = cannon->ShotPos->position();
            std::vector<Vector3> ends;
            for (GameObject* s : shells) {
                // Completing the tween puts the shell at the end of its path at once, with no step
                // in which it could hit something.
                Tween::Complete(s->transform());
                ends.push_back(s->transform()->position());
            }
            // The shells are aimed past the player: the middle one stops kOvershoot beyond the
            // target on the line from the muzzle.
            const Vector3 ahead = (target - muzzle).normalized();
            EXPECT_LT(Vector3::Distance(ends[0], target + ahead * Boss4Attack::kOvershoot), 1e-3f);
            // The player stands straight down the z axis from the boss, so the spread to either
            // side shows in x. The two outer ends must lie about equally far from the middle one.
            EXPECT_GT(ends[1].x - ends[0].x, 1.f);
            EXPECT_LT(ends[2].x - ends[0].x, -1.f);
            EXPECT_NEAR(ends[1].x - ends[0].x, ends[0].x - ends[2].x, 0.3f);
        }
        // The animator needs a step to take up the replayed attack before its state can be read.
        scene.Steps(1);
        EXPECT_EQ(PlaysOrEnters(animator, "Attack"), c.again) << "roll " << c.roll;
    }
}

// ---------------------------------------------------------------------------------------------
// The slam and the leap.

TEST(BossSlamAndLeap, TheFirstAttackIsTheBlowAndLaterOnesTheBlowOrTheLeapAtEvenOdds) {
    BossTestScene scene(5, GameState::Menu);
    scene.AddPlayer({0, 0, -30});
    Enemy* boss = scene.AddBoss(kIronWarlord, {0, 0, 0});
    auto* animation = boss->GetComponent<Boss5Animator>();
    ASSERT_NE(animation, nullptr);
    Animator* animator = animation->GetAnimator();
    scene.Steps(2);
    EXPECT_EQ(animation->NextSkill(), 0);
    animation->PlayAnimAttack();
    scene.Steps(1);
    EXPECT_TRUE(PlaysOrEnters(animator, "Attack"));
    EXPECT_FALSE(PlaysOrEnters(animator, "Attack2"));
    scene.Seconds(2.f);

    // The leap plays whenever the draw chose it.
    bool leapt = false;
    for (int i = 0; i < 20 && !leapt; ++i) {
        // Read before the call, because PlayAnimAttack plays the skill already chosen and then
        // draws the one after it. Read afterwards, it would name the next attack.
        const bool leap = animation->NextSkill() == 1;
        animation->PlayAnimAttack();
        scene.Steps(1);
        EXPECT_TRUE(PlaysOrEnters(animator, leap ? "Attack2" : "Attack")) << "attack " << i;
        leapt = leap;
        scene.Seconds(2.f);
    }
    EXPECT_TRUE(leapt);

    std::map<int, int> draws;
    // No steps run here, only the draws are counted. Even odds give about 200 of each with a
    // deviation of 10, so the bound of 150 leaves five deviations for chance.
    for (int i = 0; i < 400; ++i) {
        animation->PlayAnimAttack();
        ++draws[animation->NextSkill()];
    }
    // Checked before the lookups below, since indexing a map adds a missing key. Two entries mean
    // that no skill other than 0 and 1 was drawn.
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_GT(draws[0], 150);
    EXPECT_GT(draws[1], 150);
}

TEST(BossSlamAndLeap, TheBlowArmsTheWeaponAloneAndTheLandingEveryVolume) {
    BossTestScene scene(5, GameState::Menu);
    scene.AddPlayer({0, 0, -30});
    Enemy* boss = scene.AddBoss(kIronWarlord, {0, 0, 0});
    auto* attack = boss->GetComponent<Boss5Attack>();
    auto* animation = boss->GetComponent<EnemyAnimator>();
    scene.Steps(2);
    ASSERT_EQ(animation->AttackBoxOb.size(), 2u);
    // Reads the colliders afresh at each call, so it tells which volumes can hurt at that moment.
    auto armed = [&] {
        std::vector<EnemyDamage*> on;
        for (const Ref<EnemyDamage>& hit : animation->AttackBoxOb)
            if (hit->coll->enabled()) on.push_back(hit.get());
        return on;
    };
    EXPECT_TRUE(armed().empty());
    attack->StartAttackBox();
    // Has to stop the test on failure, because the next lines read the first element.
    ASSERT_EQ(armed().size(), 1u);
    EXPECT_EQ(armed()[0]->transform()->parent()->gameObject()->name, "Hammer");
    EXPECT_EQ(armed()[0]->Damage(), kLevelFiveBossDamage);
    attack->EndAttackBox();
    EXPECT_TRUE(armed().empty());

    ASSERT_NE(attack->fx, nullptr);
    EXPECT_FALSE(attack->fx->isPlaying());
    // Sent by name instead of called directly, so the test also covers the link from the message
    // text to its handler.
    attack->ReceiveMessage("AttackJump");
    EXPECT_EQ(armed().size(), 2u);
    EXPECT_TRUE(attack->fx->isPlaying());
    attack->ReceiveMessage("EndAttackBox");
    EXPECT_TRUE(armed().empty());
}

// ---------------------------------------------------------------------------------------------
// The barrage.

TEST(BossBarrage, OneToNineShellsHalfASecondApartEachBurstingWithinSevenUnitsOfThePlayer) {
    // Both ends of the range and its middle.
    for (int shells : {1, 5, 9}) {
        BossTestScene scene(5, GameState::Menu);
        scene.AddPlayer({0, 0, -9});
        Enemy* boss = scene.AddBoss(kWarlock, {0, 0, 0});
        auto* barrage = boss->GetComponent<Boss6Attack>();
        scene.Steps(2);
        const Vector3 player = scene.player->transform()->position();
        Watch made("WarlockShell");
        Watch bursts("WarlockShellBurst");
        // The upper bound is left out of the draw, hence the + 1 that lets the full nine come up.
        SeedSoNextDrawIs(Boss6Attack::kMinShells, Boss6Attack::kMaxShells + 1, shells);
        barrage->StartAttackBox();
        // The run must outlast the longest barrage: the ninth shell comes 8 × 0.5 = 4 s after the
        // first and still has to fall and burst.
        for (int i = 0; i < 300; ++i) {
            const float now = static_cast<float>(i) * CharacterTestScene::kStep;
            made.Look(now);
            bursts.Look(now);
            scene.Steps(1);
        }
        ASSERT_EQ(static_cast<int>(made.seen.size()), shells);
        for (size_t i = 0; i < made.seen.size(); ++i) {
            if (i > 0) {
                // Times are only known to the step in which a shell was first seen, hence the
                // tolerance.
                EXPECT_NEAR(made.at[i] - made.at[i - 1], Boss6Attack::kShellGap, 0.03f) << i;
            }
            EXPECT_GE(made.scale[i], 1.f);
            EXPECT_LE(made.scale[i], 2.f);
            EXPECT_EQ(made.seen[i], nullptr) << "shell " << i << " is gone after its drop";
        }
        ASSERT_EQ(static_cast<int>(bursts.seen.size()), shells);
        // Measured along the ground from where the player stood at the start, with one unit of
        // slack on top of the scatter.
        for (const Vector3& at : bursts.where) EXPECT_LE(Flat(at - player), Boss6Attack::kScatter + 1.f);
    }
}

TEST(BossBarrage, TheCastingCircleShowsFromTheCastToTheEndOfTheAttack) {
    BossTestScene scene(5, GameState::Menu);
    scene.AddPlayer({0, 0, -9});
    Enemy* boss = scene.AddBoss(kWarlock, {0, 0, 0});
    auto* barrage = boss->GetComponent<Boss6Attack>();
    scene.Steps(2);
    ASSERT_NE(barrage->fxVongPhep, nullptr);
    EXPECT_FALSE(barrage->fxVongPhep->activeSelf());
    // Only the messages are sent and no shell is fired, so the circle is shown to depend on them
    // alone.
    barrage->ReceiveMessage("StartAnim");
    EXPECT_TRUE(barrage->fxVongPhep->activeSelf());
    barrage->ReceiveMessage("EndAttackBox");
    EXPECT_FALSE(barrage->fxVongPhep->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Every boss in a real fight.

TEST(BossFight, EveryBossStrikesThePlayerWithItsFirstAttackForItsLevelsDamage) {
    for (int b = 0; b < BossFactory::kBossCount; ++b) {
        BossTestScene scene(5);
        PlayerController* player = scene.AddPlayer({0, 0, -3});
        Enemy* boss = scene.AddBoss(b, {0, 0, 0});
        scene.Steps(1);
        player->HP = player->maxHP = 1000;
        EXPECT_EQ(boss->HP, 300.f) << BossFactory::Names()[b];
        EXPECT_EQ(boss->damage, kLevelFiveBossDamage) << BossFactory::Names()[b];
        Watch shells("WarlockShell");
        // Ends at the first loss of health, so the damage below comes from a single step.
        for (int i = 0; i < 200 && player->HP == 1000; ++i) {
            // The time is of no interest here, only whether a shell was made at all.
            shells.Look(0);
            scene.Steps(1);
        }
        if (b == kWarlock) {
            // Its shells land at random round the player: the cast itself is what is sure.
            EXPECT_GE(shells.seen.size(), 1u) << BossFactory::Names()[b];
            continue;
        }
        const float lost = 1000 - player->HP;
        EXPECT_GE(lost, kLevelFiveBossDamage) << BossFactory::Names()[b];
        // More than one volume may hit in the same step, so any multiple of a blow passes: 8
        // leaves 0, 6 would leave 2. Zero would pass too, which is why the loss is first checked
        // to be at least one blow.
        EXPECT_EQ(std::fmod(lost, kLevelFiveBossDamage), 0.f) << BossFactory::Names()[b];
    }
}

// ---------------------------------------------------------------------------------------------
// Nothing stays behind.

TEST(BossShells, ShellsGoAtTheEndOfTheirFlightAndStrayOnesAfterAFewSeconds) {
    BossTestScene scene(5, GameState::Menu);
    scene.AddPlayer({0, 0, -30});
    Enemy* boss = scene.AddBoss(kCannonOgre, {0, 0, 0});
    auto* cannon = boss->GetComponent<Boss4Attack>();
    scene.Steps(2);
    // Fired level into the open: it touches nothing on its way.
    cannon->target = nullptr;
    // Roll 0 is the single big shell.
    SeedSoNextDrawIs(0, 3, 0);
    cannon->StartAttackBox();
    std::vector<GameObject*> fired = BossTestScene::Named("CannonOgreShell");
    ASSERT_EQ(fired.size(), 1u);
    Ref<GameObject> shell = fired[0];
    // This wait and the next, 2.9 s and 3.1 s in all, fall just either side of the 3 s flight.
    scene.Seconds(2.9f);
    EXPECT_NE(shell, nullptr);
    scene.Seconds(0.2f);
    EXPECT_EQ(shell, nullptr) << "gone at the end of its 3 s flight";

    // Shells that never fly (one left by anything else) go on their own.
    const struct {
        GameObject* model;
        const char* name;
    } strays[] = {{cannon->Bullet->gameObject(), "cannon"},
                  {BossFactory::BossOb()[kWarlock]->GetComponent<Boss6Attack>()->Bullet->gameObject(), "barrage"}};
    for (const auto& s : strays) {
        // Copied straight from the model without a launch, and high up where nothing touches it,
        // so only its own lifetime can remove it.
        Ref<GameObject> stray = Instantiate(s.model, Vector3{0, 20, 0}, Quaternion::identity());
        // Still there at 4 s and gone at 5 s: the lifetime is longer than the cannon shell's 3 s
        // flight and so cannot cut it short.
        scene.Seconds(4.f);
        EXPECT_NE(stray, nullptr) << s.name;
        scene.Seconds(1.f);
        EXPECT_EQ(stray, nullptr) << s.name;
    }
}

TEST(BossShells, ADeadBossThrowsNoMoreAndItsRingAndUnsentKnivesGoWithItsBody) {
    // The shade's ring turns on its body; the demon king's floats free above its feet.
    for (int b : {kBladeShade, kDemonKing}) {
        SCOPED_TRACE(BossFactory::Names()[b]);
        BossTestScene scene(5);
        scene.AddPlayer({0, 0, -30});
        Enemy* boss = scene.AddBoss(b, {0, 0, 0});
        auto* ring = boss->GetComponent<Boss3Attack>();
        // A Ref, since the ring is destroyed along with the body and is checked for null
        // afterwards.
        Ref<Transform> hub = ring->Parrent;
        scene.Steps(1);
        scene.Seconds(6.2f);
        std::vector<Ref<Transform>> knives(ring->weapons.begin(), ring->weapons.end());
        ASSERT_EQ(knives.size(), 4u);
        ring->StartAttackBox();  // the first knife is let go at once
        // Killed in the same frame as the release, before the knife has been aimed. The blow is
        // far more than the 300 health of a level-five boss.
        boss->UpdateHP(-10000);
        ASSERT_FALSE(boss->isAlive);
        scene.Seconds(1.5f);
        // Only the knife already let go left the ring; it was never sent.
        EXPECT_EQ(hub->childCount(), 3);
        EXPECT_FALSE(Tween::IsTweening(knives[0].get()));
        scene.Seconds(0.7f);  // past the 2 s the body lies
        EXPECT_EQ(hub, nullptr);
        // This includes the first knife, which had already left the ring and so does not go merely
        // as its child.
        for (size_t i = 0; i < knives.size(); ++i) EXPECT_EQ(knives[i], nullptr) << i;
    }
}

TEST(BossKnifeRing, AFloatingRingKeepsOneUnitAboveItsBossWithoutTurningWithIt) {
    BossTestScene scene(5);
    // Off to one side as well as ahead, so the boss has to turn and not just walk.
    scene.AddPlayer({6, 0, -20});
    Enemy* boss = scene.AddBoss(kDemonKing, {0, 0, 0});
    Transform* hub = boss->GetComponent<Boss3Attack>()->Parrent.get();
    scene.Steps(2);
    // The ring is no child of the boss, so it does not inherit the boss's turning and has to be
    // moved along with it.
    EXPECT_FALSE(hub->IsChildOf(boss->transform()));
    scene.Seconds(2.f);  // it walks toward the player and turns to it
    const Vector3 above = hub->position() - boss->transform()->position();
    EXPECT_LT(Vector3::Distance(above, Vector3::up()), 0.1f);
    // Without this the offset check would prove little, as a ring that never moved would also stay
    // above a boss that stood still.
    EXPECT_GT(Flat(boss->transform()->position()), 1.f) << "the boss has walked";
}

}  // namespace
