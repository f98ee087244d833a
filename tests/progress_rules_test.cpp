// The rules of the player record that need no scene: rotation, achievements, daily offers and
// the item operations. Without a game manager the operations change the record only.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "game/progress/PlayerData.h"
#include "platform/core/Random.h"

namespace {

using GM = GameMode;

// The seed is set before Init, so whatever Init draws at random comes out the same on every call
// and a failure can be repeated.
PlayerData NewPlayer() {
    Random::InitState(11);
    PlayerData d;
    d.Init();
    return d;
}

TEST(NewPlayer, InitGivesTheStartingRecord) {
    PlayerData d = NewPlayer();
    EXPECT_EQ(d.LevelMap, 1);
    EXPECT_EQ(d.gameMode, GM::KillEnemy);
    // These are the three ordinary modes. KillBoss and PVP are not in the bag, so a draw from it
    // cannot give either of them.
    EXPECT_EQ(d.ListGameTypeCanPlay, (std::vector<GM>{GM::KillEnemy, GM::CollectDiamond, GM::Survival}));
    // 99 marks an empty slot, because 0 is itself a weapon. A new player therefore wears weapon 0
    // in the first slot and nothing in the other three.
    EXPECT_EQ(d.WeaponUsed, (std::array<int, 4>{0, 99, 99, 99}));
    EXPECT_EQ(d.HatUsed, 99);
    // The size must stop the test when it is wrong, since the loop below indexes eight entries.
    ASSERT_EQ(d.Achievements.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(d.Achievements[i].Id, i);
        EXPECT_EQ(d.Achievements[i].Level, 1);
        EXPECT_EQ(d.Achievements[i].Current, 0);
    }
    EXPECT_EQ(d.dailyItems.size(), 3u);
    EXPECT_TRUE(d.IsTutorial && d.IsFirstPlay && d.IsOpenApp);
    EXPECT_EQ(d.coin, 0);
    EXPECT_TRUE(d.PlayerListItem.empty());
}

// ---------------------------------------------------------------------------------------------
// Game-type rotation

TEST(Rotation, WinningEveryLevelFollowsTheSchedule) {
    PlayerData d = NewPlayer();
    // During the tutorial every draw returns KillEnemy, so the schedule only shows once the flag
    // is off.
    d.IsTutorial = false;
    std::vector<GM> modes{d.gameMode};  // level 1
    // Both lists start with the entry for level 1, so the values for a level stand at index level
    // - 1 in all the checks below.
    std::vector<size_t> bagAfter{d.ListGameTypeCanPlay.size()};
    for (int level = 2; level <= 40; ++level) {
        // One call raises LevelMap by one, stores the mode of that new level in gameMode and
        // returns the same mode.
        modes.push_back(d.CreateNewGameType());
        bagAfter.push_back(d.ListGameTypeCanPlay.size());
        ASSERT_EQ(d.LevelMap, level);
        ASSERT_EQ(d.gameMode, modes.back());
    }
    EXPECT_EQ(std::vector<GM>(modes.begin(), modes.begin() + 5),
              (std::vector<GM>{GM::KillEnemy, GM::KillEnemy, GM::CollectDiamond, GM::Survival, GM::KillBoss}));
    // The first five levels are fixed, so none of them takes an entry out of the bag.
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(bagAfter[level - 1], 3u) << "level " << level;
    for (int level = 5; level <= 40; level += 5) EXPECT_EQ(modes[level - 1], GM::KillBoss) << "level " << level;
    // Between refills every ordinary mode comes once: levels 6-8, then 9 and 11-12, 13-14 and 16...
    std::multiset<GM> round;
    for (int level = 6; level <= 40; ++level) {
        GM m = modes[level - 1];
        if (level % 5 == 0) {
            // A boss level takes nothing from the bag but refills an empty one. Levels 6 to 8
            // leave 2, 1 and 0 entries, level 9 refills and leaves 2, and level 10 keeps those 2.
            // Levels 17 to 19 empty the bag again, so level 20 brings it back to 3.
            EXPECT_EQ(bagAfter[level - 1], bagAfter[level - 2] == 0 ? 3u : bagAfter[level - 2]) << "level " << level;
            continue;
        }
        ASSERT_NE(m, GM::KillBoss);
        ASSERT_NE(m, GM::PVP);
        EXPECT_EQ(round.count(m), 0u) << "level " << level << " repeats a mode within a round";
        round.insert(m);
        // Three different modes make a full round. Boss levels were skipped above, so a round may
        // stretch across one, as 9, 11 and 12 do.
        if (round.size() == 3) round.clear();
    }
    EXPECT_NE(modes[5], modes[6]);
}

TEST(Rotation, LastBagEntryThenRefillBeforeTheBossLevel) {
    PlayerData d = NewPlayer();
    d.IsTutorial = false;
    // The next call moves to level 9, an ordinary level, which takes the single entry left.
    d.LevelMap = 8;
    d.ListGameTypeCanPlay = {GM::Survival};
    EXPECT_EQ(d.CreateNewGameType(), GM::Survival);
    // Taking the last entry does not refill the bag at once. The refill waits for the next call,
    // here the one for the boss level.
    EXPECT_TRUE(d.ListGameTypeCanPlay.empty());
    EXPECT_EQ(d.CreateNewGameType(), GM::KillBoss);  // level 10
    EXPECT_EQ(d.ListGameTypeCanPlay.size(), 3u);
    GM eleven = d.CreateNewGameType();
    EXPECT_NE(eleven, GM::KillBoss);
    // Level 10 has already refilled the bag to three, so level 11 only takes one out.
    EXPECT_EQ(d.ListGameTypeCanPlay.size(), 2u);
}

TEST(Rotation, TutorialAlwaysGivesKillEnemyButStillUsesTheBag) {
    PlayerData d = NewPlayer();
    for (int level = 2; level <= 12; ++level) {
        // An empty bag is refilled before the draw, so it counts as three here: a draw from it
        // leaves two.
        size_t before = d.ListGameTypeCanPlay.empty() ? 3 : d.ListGameTypeCanPlay.size();
        EXPECT_EQ(d.CreateNewGameType(), GM::KillEnemy) << "level " << level;
        // Levels 2 to 5 and every fifth level leave the bag alone. Levels 5 and 10 still return
        // KillEnemy here, so the tutorial overrides the boss as well.
        if (level >= 6 && level % 5 != 0) {
            EXPECT_EQ(d.ListGameTypeCanPlay.size(), before - 1) << "level " << level;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Achievements

// Claims stage after stage with enough progress and records each stage's target.
std::vector<int> ClaimEveryStage(Achievement a, int& finalLevel, bool& rewardsKept) {
    std::vector<int> targets;
    const int reward = a.CoinEarn;
    rewardsKept = true;
    // This is above every target in the tables and still fits a 32-bit int, so only completion can
    // make IsReached false and end the loop.
    a.Current = 2000000000;
    while (a.IsReached()) {
        // The target has to be read before the claim, because EarnCoin replaces it with the one of
        // the next stage.
        targets.push_back(a.Target);
        a.EarnCoin();
        rewardsKept = rewardsKept && a.CoinEarn == reward;
    }
    finalLevel = a.Level;
    EXPECT_TRUE(a.IsComplete);
    return targets;
}

TEST(Achievements, EveryStageHasItsTargetUntilComplete) {
    auto seq = [](std::initializer_list<int> v) { return std::vector<int>(v); };
    // The first list runs 10, 20 up to 1000 in a hundred stages and the merge lists run 1 to 19.
    // The video list starts irregularly and then rises by five from 15 to 55, which makes 4 + 9 =
    // 13 stages.
    std::vector<int> levels(100), merges(19), videos{1, 3, 5, 10};
    for (int i = 0; i < 100; ++i) levels[i] = 10 * (i + 1);
    for (int i = 0; i < 19; ++i) merges[i] = i + 1;
    for (int t = 15; t <= 55; t += 5) videos.push_back(t);
    const std::vector<std::vector<int>> expected = {
        levels,
        merges,
        merges,
        seq({5, 20, 50, 100, 200, 300, 500, 1000}),
        seq({10, 10, 100, 500, 1000, 2000, 5000}),
        videos,
        seq({50, 200, 500, 1000, 2000, 3000, 5000, 10000}),
        seq({10000, 50000, 100000, 200000, 300000, 500000, 1000000}),
    };
    std::vector<Achievement> all = PlayerData::NewPlayerAchievements();
    for (int id = 0; id < 8; ++id) {
        int finalLevel = 0;
        bool rewardsKept = false;
        EXPECT_EQ(ClaimEveryStage(all[id], finalLevel, rewardsKept), expected[id]) << "achievement " << id;
        // The helper works on a copy, so all[id] still holds its starting values. Level begins at
        // 1 and each claim adds one, the last included: 13 video stages end at level 14.
        EXPECT_EQ(finalLevel, all[id].LevelMax + 1) << "achievement " << id;
        EXPECT_TRUE(rewardsKept) << "achievement " << id;
    }
    EXPECT_EQ(all[5].CoinEarn, 500);
}

TEST(Achievements, KillsTurnTheBadgeOnAndAClaimMovesToTheNextStage) {
    PlayerData d = NewPlayer();
    // The first target is 50, so 49 kills stop one short of it and the next one reaches it
    // exactly.
    for (int i = 0; i < 49; ++i) d.UpgradeAchievement(6);
    EXPECT_FALSE(d.CheckAchievement());
    d.UpgradeAchievement(6);
    EXPECT_TRUE(d.CheckAchievement());
    // The pointer leads into the record itself, so the claim made through it is what
    // CheckAchievement sees afterwards.
    Achievement* kills = d.GetAchievement(6);
    ASSERT_NE(kills, nullptr);
    EXPECT_EQ(kills->CoinEarn, 100);
    kills->EarnCoin();
    EXPECT_EQ(kills->Level, 2);
    EXPECT_EQ(kills->Target, 200);
    // A claim keeps the progress: 50 kills remain, which is below the new target of 200.
    EXPECT_FALSE(d.CheckAchievement());
    // Progress beyond the next target makes the next stage claimable at once.
    kills->Current = 250;
    EXPECT_TRUE(kills->IsReached());
}

TEST(Achievements, MergeStageTwoRepeatsTenSoItIsClaimableAtOnce) {
    Achievement merge = PlayerData::NewPlayerAchievements()[4];
    // Stages one and two both ask for 10. The claim does not use up the 12, so the second stage is
    // already reached when it begins.
    merge.Current = 12;
    ASSERT_TRUE(merge.IsReached());
    merge.EarnCoin();
    EXPECT_EQ(merge.Level, 2);
    EXPECT_EQ(merge.Target, 10);
    EXPECT_TRUE(merge.IsReached());
}

TEST(Achievements, LastVideoStageCompletesAndKeepsItsTarget) {
    Achievement video = PlayerData::NewPlayerAchievements()[5];
    // Level, target and progress are set straight to the thirteenth and last stage, so a single
    // claim completes the achievement.
    video.Level = 13;
    video.Target = 55;
    video.Current = 55;
    video.EarnCoin();
    EXPECT_EQ(video.Level, 14);
    EXPECT_TRUE(video.IsComplete);
    EXPECT_EQ(video.Target, 55);
    EXPECT_EQ(video.CoinEarn, 500);
    video.Current = 1000;
    // Completion outweighs progress. Without that, 1000 against a target of 55 would let the last
    // reward be claimed again and again.
    EXPECT_FALSE(video.IsReached());
}

TEST(Achievements, CompleteOnesStillCountAndUnknownIdsAreIgnored) {
    PlayerData d = NewPlayer();
    d.Achievements[3].IsComplete = true;
    d.UpgradeAchievement(3);
    EXPECT_EQ(d.Achievements[3].Current, 1);
    // 8 is one past the last id and -1 lies before the first. Both must leave the list alone, not
    // index outside it.
    d.UpgradeAchievement(8);
    d.UpgradeAchievement(-1);
    EXPECT_EQ(d.GetAchievement(8), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Daily offers

TEST(DailyOffers, TargetByItemLevel) {
    PlayerData d;
    // The cases are the two ends of each band: 0 to 5 asks for 3, 6 to 10 for 5, 11 to 15 for 10,
    // 16 and 17 for 20, and 18 to 23 for 30.
    const std::pair<int, int> cases[] = {{0, 3},   {5, 3},   {6, 5},   {10, 5},  {11, 10},
                                         {15, 10}, {16, 20}, {17, 20}, {18, 30}, {23, 30}};
    for (auto [id, target] : cases) EXPECT_EQ(d.GetTargetDaily(id), target) << "ID " << id;
}

TEST(DailyOffers, AllCompleteOnlyWhenEveryCountReachesItsTarget) {
    PlayerData d;
    // A record without offers counts as complete, since no offer falls short of its target.
    EXPECT_TRUE(d.CheckDailyOfferFullComplete());
    // The last two numbers of an offer are its count and its target. Only the third falls short,
    // with 9 of 10.
    d.dailyItems = {{ItemType::Hat, 0, 3, 3}, {ItemType::Weapon, 6, 5, 5}, {ItemType::Weapon, 11, 9, 10}};
    EXPECT_FALSE(d.CheckDailyOfferFullComplete());
    // Going past the target is as good as meeting it: 12 of 10 is complete.
    d.dailyItems[2].Count = 12;
    EXPECT_TRUE(d.CheckDailyOfferFullComplete());
}

TEST(DailyOffers, ADrawIsThreeFreshOffersOfValidItems) {
    Random::InitState(3);
    PlayerData d;
    int hats = 0, offers = 0, maxHat = 0, maxWeapon = 0;
    for (int round = 0; round < 1000; ++round) {
        d.CreateDailyItem();
        // The size stays three in every round, so a draw replaces the earlier offers and does not
        // add to them.
        ASSERT_EQ(d.dailyItems.size(), 3u);
        for (const DailyItem& o : d.dailyItems) {
            ++offers;
            EXPECT_EQ(o.Count, 0);
            EXPECT_EQ(o.Target, d.GetTargetDaily(o.ID));
            ASSERT_TRUE(o.itemType == ItemType::Hat || o.itemType == ItemType::Weapon);
            ASSERT_GE(o.ID, 0);
            if (o.itemType == ItemType::Hat) {
                ++hats;
                // Hats end at level 19 and weapons at 23, so the limit depends on the kind that
                // was drawn.
                ASSERT_LE(o.ID, 19);
                maxHat = std::max(maxHat, o.ID);
            } else {
                ASSERT_LE(o.ID, 23);
                maxWeapon = std::max(maxWeapon, o.ID);
            }
        }
    }
    EXPECT_EQ(maxHat, 19);
    EXPECT_EQ(maxWeapon, 23);
    // A thousand rounds give 3000 offers. If they are independent, a share of one third strays by
    // about 0.009, so the margin of 0.04 is more than four times that.
    EXPECT_NEAR(static_cast<double>(hats) / offers, 1.0 / 3.0, 0.04);
}

// ---------------------------------------------------------------------------------------------
// Items

Item I(ItemType t, int level) {
    // All other fields keep their defaults, so items made here differ only in kind and level.
    Item i;
    i.itemType = t;
    i.Level = level;
    return i;
}
constexpr ItemType H = ItemType::Hat;
constexpr ItemType W = ItemType::Weapon;

// Keeps the order but drops value and effects, so two lists with equal shapes may still hold
// different items.
std::vector<std::pair<ItemType, int>> Shape(const std::vector<Item>& items) {
    std::vector<std::pair<ItemType, int>> out;
    for (auto& i : items) out.emplace_back(i.itemType, i.Level);
    return out;
}

TEST(AutoMerge, MergesPairsInPlaceAndStopsAtLevelNineteen) {
    struct Case {
        const char* what;
        std::vector<std::pair<ItemType, int>> owned, merged;
    };
    // In the chain row the first 0 takes the second and becomes 1. The third 0 moves into the
    // place just handled and is passed over, then the 1 behind it is absorbed, which leaves 2 and
    // 0.
    const Case cases[] = {
        {"empty", {}, {}},
        {"chain absorbs a level it reaches", {{W, 0}, {W, 0}, {W, 0}, {W, 1}}, {{W, 2}, {W, 0}}},
        {"two 18s make a 19", {{H, 18}, {H, 18}}, {{H, 19}}},
        {"19s never merge", {{H, 19}, {H, 19}}, {{H, 19}, {H, 19}}},
        {"kinds never mix", {{H, 4}, {W, 4}}, {{H, 4}, {W, 4}}},
        {"staffs are above the merge limit", {{W, 20}, {W, 20}}, {{W, 20}, {W, 20}}},
        // The merge before the surviving entry moves it one place down; it must not then be
        // compared with itself and merged away.
        {"merge in front of the survivor", {{W, 0}, {W, 7}, {W, 1}, {W, 0}}, {{W, 7}, {W, 2}}},
        // Place i is skipped even when the survivor has moved off it, so the 2 that moved there
        // is not absorbed in that pass.
        {"the place the survivor left is skipped", {{W, 0}, {W, 0}, {W, 1}, {W, 2}}, {{W, 2}, {W, 2}}},
    };
    for (const Case& c : cases) {
        PlayerData d;
        for (auto [t, l] : c.owned) d.PlayerListItem.push_back(I(t, l));
        d.AutoMerge();
        EXPECT_EQ(Shape(d.PlayerListItem), c.merged) << c.what;
    }
}

// The merge pass exactly as the rules write it, with entries as shared records: A is the record
// at place i when its pass begins, and nothing stops the pass from reaching A itself after a
// removal in front of it moved A down. Returns whether the pass ever merged A with itself.
bool RulesAutoMerge(std::vector<std::pair<ItemType, int>>& list) {
    // Shared pointers let A stay the same record when an erase moves it to another place. With
    // plain values, A and the entry in the list would drift apart.
    std::vector<std::shared_ptr<std::pair<ItemType, int>>> records;
    for (auto& e : list) records.push_back(std::make_shared<std::pair<ItemType, int>>(e));
    bool selfMerged = false;
    for (size_t i = 0; i < records.size(); ++i) {
        auto A = records[i];
        for (size_t j = 0; j < records.size(); ++j) {
            auto B = records[j];
            // The test j == i compares places, not records, so it stops guarding A once A has
            // moved. The limit is read again for each j because A rises during the pass: an 18
            // that becomes 19 takes nothing more.
            if (j == i || B->second != A->second || B->first != A->first || A->second > 18) continue;
            selfMerged = selfMerged || B == A;
            A->second += 1;
            // Later records move down one place while j still goes up, so the one that lands at j
            // is not compared in this pass. For W 0, 7, 1, 0 the pass at place 2 removes place 0,
            // meets A at place 1 and erases it, leaving only the 7: worth 128 instead of 132.
            records.erase(records.begin() + static_cast<long>(j));
        }
    }
    list.clear();
    for (auto& r : records) list.push_back(*r);
    return selfMerged;
}

// What a list is worth in level-0 items of each kind: a merge of two equal items keeps it.
std::map<ItemType, long> Worth(const std::vector<std::pair<ItemType, int>>& list) {
    std::map<ItemType, long> w;
    // Two items of level n make one of level n + 1, so an item counts as 2 to the power of its
    // level. Level 18 is worth 262144, well within a long.
    for (auto [t, l] : list) w[t] += 1L << l;
    return w;
}

// Every sequence of up to six items over two kinds and three levels (plus one at the merge
// limit): where the rules' pass loses nothing, the game's merge gives exactly its result; where
// the pass merges an item with itself, the game's merge keeps every item's worth instead.
TEST(AutoMerge, EveryShortSequenceMatchesTheRulesWhereTheyLoseNothing) {
    const std::vector<std::pair<ItemType, int>> alphabet = {{W, 0}, {W, 1}, {W, 2}, {H, 0}, {H, 1}, {W, 18}};
    int same = 0, mended = 0;
    std::vector<size_t> digits;
    // With six choices per place, the lengths 0 to 6 give 1 + 6 + 36 and so on up to 46656, which
    // is 55987 sequences in all.
    for (size_t length = 0; length <= 6; ++length) {
        digits.assign(length, 0);
        for (;;) {
            std::vector<std::pair<ItemType, int>> owned;
            for (size_t d : digits) owned.push_back(alphabet[d]);
            // The rules' pass changes its argument, so it gets a copy and owned stays as the
            // measure for both results.
            std::vector<std::pair<ItemType, int>> rules = owned;
            const bool rulesLose = RulesAutoMerge(rules);
            PlayerData data;
            for (auto [t, l] : owned) data.PlayerListItem.push_back(I(t, l));
            data.AutoMerge();
            const auto game = Shape(data.PlayerListItem);
            // A self-merge must be exactly what costs worth. This ties the flag to the loss before
            // the flag decides which comparison applies.
            ASSERT_EQ(rulesLose, Worth(rules) != Worth(owned)) << ::testing::PrintToString(owned);
            if (!rulesLose) {
                ASSERT_EQ(game, rules) << ::testing::PrintToString(owned);
                ++same;
            } else {
                ASSERT_EQ(Worth(game), Worth(owned)) << ::testing::PrintToString(owned);
                ++mended;
            }
            // The digits count up like an odometer with the lowest place first: 5, 0 becomes 0, 1.
            // When every place has wrapped, k equals length and this length is done. At length 0
            // that holds at once, so the empty list is tried once.
            size_t k = 0;
            while (k < length && ++digits[k] == alphabet.size()) digits[k++] = 0;
            if (k == length) break;
        }
    }
    // Both branches must have been taken, otherwise one of the two comparisons would pass without
    // ever having run.
    EXPECT_GT(same, 0);
    EXPECT_GT(mended, 0) << "some sequence must show the loss the game mends";
}

TEST(AutoMerge, OnlyTheLevelOfTheSurvivorChanges) {
    PlayerData d;
    // The earlier item has the unusual value and effect. It is the one that survives, so both must
    // still be there after the merge.
    Item a = I(W, 3);
    a.value = 7;
    a.weaponEffect = WeaponEffect::Bleed;
    d.PlayerListItem = {a, I(W, 3)};
    d.AutoMerge();
    ASSERT_EQ(d.PlayerListItem.size(), 1u);
    EXPECT_EQ(d.PlayerListItem[0].Level, 4);
    EXPECT_EQ(d.PlayerListItem[0].value, 7);
    EXPECT_EQ(d.PlayerListItem[0].weaponEffect, WeaponEffect::Bleed);
}

TEST(CheckCanMerge, NeedsTwoEqualItemsBelowLevelNineteen) {
    struct Case {
        std::vector<std::pair<ItemType, int>> owned;
        bool canMerge;
    };
    // Equal items need not be neighbours, as in the row with a hat between two weapons. Level 18
    // is the highest that still merges, so two 18s can and two 19s cannot.
    const Case cases[] = {
        {{}, false},
        {{{W, 3}}, false},
        {{{W, 19}, {W, 19}}, false},
        {{{H, 4}, {W, 4}}, false},
        {{{W, 3}, {H, 5}, {W, 3}}, true},
        {{{H, 18}, {H, 18}}, true},
    };
    for (const Case& c : cases) {
        PlayerData d;
        for (auto [t, l] : c.owned) d.PlayerListItem.push_back(I(t, l));
        EXPECT_EQ(d.CheckCanMerge(), c.canMerge) << ::testing::PrintToString(Shape(d.PlayerListItem));
    }
}

TEST(OwnedItems, RemoveItemTakesTheFirstOfTheSameKindAndLevel) {
    PlayerData d;
    Item first = I(W, 3);
    first.value = 1;
    Item second = I(W, 3);
    second.value = 2;
    // The hat of the same level stands first, so a match by level alone would remove the wrong
    // item.
    d.PlayerListItem = {I(H, 3), first, second};
    Item passed = I(W, 3);
    passed.value = 99;  // a different record: matching is by kind and level
    d.RemoveItem(passed);
    ASSERT_EQ(d.PlayerListItem.size(), 2u);
    EXPECT_EQ(d.PlayerListItem[0].itemType, H);
    EXPECT_EQ(d.PlayerListItem[1].value, 2);
    d.RemoveItem(I(W, 4));
    EXPECT_EQ(d.PlayerListItem.size(), 2u);
}

TEST(OwnedItems, WornWeaponsAndSlots) {
    PlayerData d;
    d.WeaponUsed = {0, 99, 99, 99};
    // Weapon 0 counts as worn. Only 99 is left out.
    EXPECT_EQ(d.GetLengthWeaponUsed(), 1);
    d.WeaponUsed = {5, 2, 99, 7};
    // Empty slots may lie between worn ones, so the count has to look at all four places and not
    // stop at the first 99.
    EXPECT_EQ(d.GetLengthWeaponUsed(), 3);
    d.SetWeapon(2, 21);
    d.RemoveItemUse(0, W);
    EXPECT_EQ(d.WeaponUsed, (std::array<int, 4>{99, 2, 21, 7}));
    // Slots run from 0 to 3. A slot on either side of that range must change nothing.
    d.SetWeapon(4, 1);  // no such slot
    d.RemoveItemUse(-1, W);
    EXPECT_EQ(d.WeaponUsed, (std::array<int, 4>{99, 2, 21, 7}));
    d.SetHat(6);
    EXPECT_EQ(d.HatUsed, 6);
    d.RemoveItemUse(0, H);
    EXPECT_EQ(d.HatUsed, 99);
}

}  // namespace
