// The arena's rivals: how they arm themselves by the level, their health from the hat, the
// arena they are placed in, whom they go for, their chain (its spin, its cap, their own blows)
// and what their death takes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/Palette.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/UIHealth.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/EnemyChainControl.h"
#include "game/enemies/EnemySpecial.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGun.h"
#include "game/player/Weapon.h"
#include "game/progress/ItemBase.h"
#include "game/progress/MapInfo.h"
#include "game/shared/PhysicsLayers.h"
#include "game/world/ItemDrop.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Image.h"
#include "support/LevelWorld.h"

namespace {

// Keeps the order of the spawner's list, so front() is the first rival still listed. A null entry
// casts to null and is skipped. A dead rival leaves the list, and the pointers are plain ones, so
// call this again after frames in which a rival may have died.
std::vector<EnemySpecial*> Rivals(LevelWorld& w) {
    std::vector<EnemySpecial*> out;
    for (const Ref<Enemy>& e : w.spawn->Enemies)
        if (auto* r = dynamic_cast<EnemySpecial*>(e.get())) out.push_back(r);
    return out;
}

EnemyChainControl* ChainOf(EnemySpecial* r) { return r->GetComponent<EnemyChainControl>(); }

// The arena at `level` as the PvP button starts it, its rivals past their first frame and the
// countdown still running (nothing fights yet).
struct Arena : LevelWorld {
    // The seed and the level have to be set before PvpPlay, because the rivals' random draws and
    // their level-dependent arms follow from them. The 0.1 s run stays well inside the countdown.
    explicit Arena(int level = 3, uint32_t seed = 5) {
        Random::InitState(seed);
        record().LevelMap = level;
        world.gm()->PvpPlay();
        Run(0.1f);
    }
};

TEST(RivalArming, WeaponsAndHatFollowTheLevelUpToTheirCaps) {
    // Both caps are the level plus one up to a fixed top: min(level + 1, 23) for weapons and
    // min(level + 1, 19) for hats. Level 21 therefore gives 22 and 19, and level 500 gives 23 and
    // 19.
    struct Case {
        int level;
        int highestWeapon;  // the highest level that may be drawn
        int highestHat;
    } cases[] = {{0, 1, 1}, {1, 2, 2}, {10, 11, 11}, {21, 22, 19}, {30, 23, 19}, {500, 23, 19}};
    for (const Case& c : cases) {
        // A fixed seed for each level makes the frequency checks below repeatable.
        Random::InitState(static_cast<uint32_t>(c.level) + 1);
        std::map<int, int> counts;
        int topWeapon = -1, topHat = -1;
        const int draws = 1800;
        for (int i = 0; i < draws; ++i) {
            const EnemyChainControl::Arms arms = EnemyChainControl::DrawArms(c.level);
            // Keyed by the number of weapons drawn, so the map's size tells how many different
            // numbers came up.
            ++counts[static_cast<int>(arms.weapons.size())];
            for (int lv : arms.weapons) {
                EXPECT_GE(lv, 0);
                EXPECT_LE(lv, c.highestWeapon) << "level " << c.level;
                topWeapon = std::max(topWeapon, lv);
            }
            EXPECT_GE(arms.hat, 0);
            EXPECT_LE(arms.hat, c.highestHat) << "level " << c.level;
            topHat = std::max(topHat, arms.hat);
        }
        EXPECT_EQ(topWeapon, c.highestWeapon) << "level " << c.level << ": the top of the range is reached";
        EXPECT_EQ(topHat, c.highestHat) << "level " << c.level;
        // One weapon 6 times in 9, two, three or four once in 9 each; never none or five.
        EXPECT_EQ(counts.size(), 4u);
        // 6/9 of 1800 draws is 1200, and the tolerance of 0.04 allows 72 either way. These reads
        // have to follow the size check, since operator[] would add a missing key.
        EXPECT_NEAR(counts[1] / double(draws), 6.0 / 9, 0.04) << "level " << c.level;
        for (int n : {2, 3, 4}) EXPECT_NEAR(counts[n] / double(draws), 1.0 / 9, 0.025) << n;
    }
}

TEST(RivalArena, EightNumberedTintedRivalsAndThePlayerOnTheStartPoints) {
    Arena w;
    EXPECT_TRUE(w.spawn->CurrentMap == nullptr) << "the arena took the map's place";
    EXPECT_NE(GameObject::Find("MapPvp0"), nullptr);
    const std::vector<EnemySpecial*> rivals = Rivals(w);
    ASSERT_EQ(rivals.size(), 8u);
    EXPECT_EQ(w.mission->KillEnemyCountMax, 8);
    EXPECT_EQ(w.TextOf("KillEnemyTxt"), "8/8");

    std::set<int> ids;
    std::vector<Vector3> places;
    for (EnemySpecial* r : rivals) {
        ids.insert(r->Id);
        // Ids start at 1 and the palette at 0, so rival 1 wears kRivalColors[0].
        EXPECT_EQ(r->bodyMesh->sharedMaterial()->color(), Palette::kRivalColors[r->Id - 1]) << r->Id;
        places.push_back(r->transform()->position());
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The player joins the list after the eight rivals, which makes nine places to match.
    places.push_back(w.world.gm()->currentPlayer->transform()->position());
    // Everyone started on a start point of their own (they have walked a little since).
    std::set<size_t> taken;
    for (const Vector3& p : places) {
        size_t nearest = 0;
        float best = 1e9f;
        const auto& points = w.spawn->mapInfo->characterPos;
        for (size_t i = 0; i < points.size(); ++i) {
            const float d = Vector3::Distance(p, points[i]->position());
            if (d < best) best = d, nearest = i;
        }
        // The bound leaves room for the steps taken in the first 0.1 s.
        EXPECT_LT(best, 2.f);
        taken.insert(nearest);
    }
    // Two characters nearest to the same point would add one index between them, leaving fewer
    // than nine.
    EXPECT_EQ(taken.size(), 9u);
    // No two rivals share a colour.
    std::set<uint32_t> colours;
    for (const Color& c : Palette::kRivalColors)
        colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
    EXPECT_EQ(colours.size(), 8u);
}

TEST(RivalArena, HealthIsTheHatsValuePlusFiveWithAFullBar) {
    // These levels allow hats up to 1, 8 and 19, so the last one runs into the cap.
    for (int level : {0, 7, 40}) {
        Arena w(level);
        const std::vector<ItemSO> hats = ItemBase::listHatBase();
        for (EnemySpecial* r : Rivals(w)) {
            EXPECT_EQ(r->HP, r->maxHP);
            EXPECT_EQ(r->HP, r->HatHP());
            // Whatever the level's formula gives, a worn hat decides.
            bool fromAHat = false;
            // Health and mesh have to match the same hat. Checking the health alone would accept a
            // rival wearing one hat with the health of another.
            for (const ItemSO& h : hats)
                if (h.Lv <= std::min(level + 1, 19) && r->maxHP == h.value + 5.f && r->skinnedMeshHat->mesh == h.mesh)
                    fromAHat = true;
            EXPECT_TRUE(fromAHat) << "level " << level << " rival " << r->Id << " health " << r->maxHP;
            EXPECT_FLOAT_EQ(r->uIHealth->healthImg->fillAmount(), 1.f);
        }
        // The other order of the two first-frame steps: the level's health after the hat.
        EnemySpecial* r = Rivals(w).front();
        // A hat value of 20 must give 20 + 5 = 25, and Start, running afterwards, must not replace
        // it with the level's own figure.
        r->SetHat(nullptr, 20);
        r->Start();
        EXPECT_EQ(r->HP, 25.f) << "level " << level;
        EXPECT_EQ(r->maxHP, 25.f);
    }
}

TEST(RivalArena, ARivalNeverGoesForItselfAndSomeGoForEachOther) {
    // Counted over six seeds, because a single arena need not contain both kinds of target.
    int atRivals = 0, atPlayer = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Arena w(3, seed);
        Transform* player = w.world.gm()->currentPlayer->transform();
        for (EnemySpecial* r : Rivals(w)) {
            const Transform* t = r->characterMovement->CurrentTarget();
            ASSERT_NE(t, nullptr);
            EXPECT_NE(t, r->transform()) << "seed " << seed << " rival " << r->Id;
            if (t == player)
                ++atPlayer;
            else if (t->gameObject()->GetComponent<EnemySpecial>())
                ++atRivals;
        }
    }
    EXPECT_GT(atRivals, 0);
    EXPECT_GT(atPlayer, 0);
}

TEST(RivalChain, ArmsAtTheFirstFrameLetsGoOfItsHubAndSpinsUpWhileTheRivalLives) {
    Arena w;
    for (EnemySpecial* r : Rivals(w)) {
        EnemyChainControl* chain = ChainOf(r);
        EXPECT_GE(chain->LiveWeaponCount(), 1);
        EXPECT_LE(chain->LiveWeaponCount(), 4);
        EXPECT_EQ(chain->ChainStart->transform()->parent(), nullptr) << "the hub spins on its own";
        for (const Ref<Weapon>& wpn : chain->WeaponsUse) {
            EXPECT_EQ(wpn->owner.get(), r->gameObject());
            // The layer is checked on the weapon's direct children, not on the weapon object
            // itself.
            for (const auto& child : wpn->gameObject()->children()) EXPECT_EQ(child->layer(), Layers::kRivalWeapon);
        }
    }
    // A hundred physics steps take any chain to full spin and fully out.
    w.Run(2.05f);
    for (EnemySpecial* r : Rivals(w)) {
        EnemyChainControl* chain = ChainOf(r);
        EXPECT_FLOAT_EQ(chain->speed, chain->SpinLimit());
        EXPECT_FLOAT_EQ(chain->Extension(), 1.f);
        // Having no parent, the hub does not inherit the rival's movement, so it has to be brought
        // to WeaponPos as the rival walks. This distance shows that it keeps up.
        EXPECT_LT(Vector3::Distance(chain->ChainStart->position(), chain->WeaponPos->position()), 0.05f);
    }
    // A dead rival's chain no longer moves (it is gone); a living one with no hub does nothing.
    EnemySpecial* r = Rivals(w).front();
    EnemyChainControl* chain = ChainOf(r);
    // Writing HP directly skips the death handling that UpdateHP sets off, so the hub still exists
    // and its rotation can be compared around the Move call.
    r->HP = 0;
    const Quaternion before = chain->ChainStart->rotation();
    chain->Move();
    EXPECT_EQ(chain->ChainStart->rotation(), before);
}

TEST(RivalChain, TwentyOneWeaponsAtMostAndADropIsTakenEvenWhenFull) {
    Arena w;
    EnemySpecial* r = Rivals(w).front();
    EnemyChainControl* chain = ChainOf(r);
    const std::vector<ItemSO> weapons = ItemBase::listWeaponBase();
    // Builds a drop from the weapon's own object, with its index in the weapon list as the ID. The
    // tests call OnTriggerEnter themselves, so a pickup needs no physics step.
    auto dropAt = [&](int id) {
        GameObject* go =
            Instantiate(weapons[static_cast<size_t>(id)].ob.get(), r->transform()->position(), Quaternion::identity());
        auto* drop = go->AddComponent<ItemDrop>();
        drop->ID = id;
        return drop;
    };
    Collider* body = r->GetComponent<Collider>();
    ASSERT_NE(body, nullptr);

    const int before = chain->LiveWeaponCount();
    ItemDrop* first = dropAt(5);
    first->OnTriggerEnter(body);
    EXPECT_EQ(chain->LiveWeaponCount(), before + 1) << "a rival takes a dropped weapon by touch";
    EXPECT_EQ(chain->WeaponsUse.back()->lv, 5);
    EXPECT_TRUE(first->IsTaken());

    while (chain->WeaponsUse.size() < 21) chain->CreateWeapon(0, weapons[0].ob.get());
    // The loop above stops at exactly 21 weapons, so this call is the one over the cap.
    chain->CreateWeapon(0, weapons[0].ob.get());
    EXPECT_EQ(chain->WeaponsUse.size(), 21u) << "a 22nd weapon is refused";
    ItemDrop* second = dropAt(7);
    second->OnTriggerEnter(body);
    EXPECT_EQ(chain->WeaponsUse.size(), 21u);
    EXPECT_TRUE(second->IsTaken()) << "the drop is consumed all the same";
    w.world.Frames(1);
    // Checked after a frame: there must be one start position for each weapon held, and none for
    // the refused weapon or the second drop.
    EXPECT_EQ(chain->StartPosWeapon.size(), 21u);
}

TEST(RivalChain, ItsBlowsLandOnOthersButNeverOnItself) {
    Arena w;
    const std::vector<EnemySpecial*> rivals = Rivals(w);
    EnemySpecial* a = rivals[0];
    EnemySpecial* b = rivals[1];
    // Sets play directly instead of waiting out the countdown. No frame runs after this, so only
    // the contacts made below can change anyone's health.
    GameManager::GameState = GameState::Gameplay;
    Weapon* blade = ChainOf(a)->WeaponsUse.front().get();
    const float ownBefore = a->HP, otherBefore = b->HP;
    // The blade is tried on the rival's main collider and then on each bone's collider, since
    // either could meet its own swinging chain.
    blade->OnTriggerEnter(a->GetComponent<Collider>());
    for (const Ref<Rigidbody>& bone : a->animatorController->Rigibodies)
        blade->OnTriggerEnter(bone->GetComponent<Collider>());
    EXPECT_EQ(a->HP, ownBefore);
    // The same blade must hurt the other rival, which shows that it spared its owner by choice and
    // not because it does no damage at all.
    blade->OnTriggerEnter(b->GetComponent<Collider>());
    EXPECT_LT(b->HP, otherBefore);
}

// A staff on a rival's chain hands the rival to its balls, so a thunder ball's strike round the
// rival spares it (the chain's hub hangs free of the body, so nothing else could tell).
TEST(RivalChain, AStaffOnTheChainKnowsItsRival) {
    Arena w;
    EnemySpecial* r = Rivals(w).front();
    EnemyChainControl* chain = ChainOf(r);
    const std::vector<ItemSO> weapons = ItemBase::listWeaponBase();
    int staffs = 0;
    for (int lv = 0; lv < static_cast<int>(weapons.size()); ++lv) {
        // Entries without an object are passed over before GetComponent is called on them; those
        // without a PlayerGun are not staffs.
        if (!weapons[static_cast<size_t>(lv)].ob || !weapons[static_cast<size_t>(lv)].ob->GetComponent<PlayerGun>()) continue;
        chain->CreateWeapon(lv, weapons[static_cast<size_t>(lv)].ob.get());
        // The last entry is the staff just made only while the chain is below its cap of 21; a
        // refused weapon would leave an older one here.
        auto* gun = chain->WeaponsUse.back()->GetComponent<PlayerGun>();
        ASSERT_NE(gun, nullptr) << "level " << lv;
        EXPECT_EQ(gun->owner.get(), r->gameObject()) << "level " << lv;
        ++staffs;
    }
    // Without this the test would pass even if the loop had skipped every entry.
    EXPECT_GT(staffs, 0) << "the catalogue holds staffs";
}

TEST(RivalDeath, TheChainGoesAtOnceTheBodyAfterTwoSecondsAndTheLabelCountsDown) {
    Arena w;
    EnemySpecial* r = Rivals(w).front();
    EnemyChainControl* chain = ChainOf(r);
    // The Refs are taken before the kill because they compare equal to null once their object is
    // destroyed, whereas a plain pointer would dangle.
    Ref<GameObject> hub = chain->ChainStart->gameObject();
    Ref<GameObject> holder = r->Weapon;
    std::vector<Ref<GameObject>> weapons;
    for (const Ref<Weapon>& wpn : chain->WeaponsUse) weapons.push_back(wpn->gameObject());
    Ref<EnemySpecial> body = r;
    const int id = r->Id;

    // Far more damage than any rival's health, so one call kills.
    r->UpdateHP(-1e6f);
    w.world.Frames(1);
    EXPECT_TRUE(hub == nullptr) << "no ring left spinning in the arena";
    EXPECT_TRUE(holder == nullptr);
    for (const Ref<GameObject>& wpn : weapons) EXPECT_TRUE(wpn == nullptr);
    ASSERT_TRUE(body != nullptr) << "the body lies for two seconds";
    // The dead rival leaves the enemy list at once, although its body is still in the scene.
    EXPECT_EQ(Rivals(w).size(), 7u);
    w.Run(2.2f);
    EXPECT_TRUE(body == nullptr);
    // The label reads "8/8" at the start but shows the remaining number alone after a death.
    EXPECT_EQ(w.TextOf("KillEnemyTxt"), "7");
    const auto trace = Trace::Snapshot()["rivals"];
    EXPECT_EQ(trace["alive"], 7);
    // The survivors keep their ids, so the dead rival's number must not turn up again.
    for (const auto& each : trace["each"]) EXPECT_NE(each["id"], id);
}

TEST(RivalDeath, TheLastRivalsDeathWinsTheArenaWithoutRaisingTheLevel) {
    Arena w(6);
    w.Run(4.f);  // the countdown
    ASSERT_EQ(GameManager::GameState, GameState::Gameplay);
    // Rivals returns a vector of its own, so deaths that shorten the spawner's list cannot upset
    // this loop.
    for (EnemySpecial* r : Rivals(w)) r->UpdateHP(-1e6f);
    w.Run(2.5f);
    EXPECT_EQ(GameManager::GameState, GameState::EndGame);
    EXPECT_EQ(w.TextOf("KillEnemyTxt"), "0");
    // The level is settled with the end screen, 2 s after the game ends. Reading LevelMap sooner
    // would prove nothing, since even an ordinary victory would not have raised it yet.
    w.Run(2.5f);
    EXPECT_EQ(w.record().LevelMap, 6) << "an arena won does not raise the level";
}

}  // namespace
