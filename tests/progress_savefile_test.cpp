// The save file: its exact form, reading it back, and what happens to files that are damaged,
// incomplete or from another state of the game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <set>

#include "game/progress/PlayerData.h"
#include "game/progress/PlayerDataJson.h"
#include "game/progress/SaveSystem.h"
#include "support/GameWorld.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// A record that uses every field, with values unlike the defaults.
PlayerData RichRecord() {
    // The daily offers that Init draws repeat from call to call because the seed is set first.
    Random::InitState(5);
    PlayerData d;
    d.Init();
    // Chinese text, a space and quotation marks make the writer both keep UTF-8 and escape
    // characters.
    d.name = "小明 \"Ace\"";
    d.coin = 1234;
    d.LevelMap = 17;
    d.MapNum = 4;
    d.HatUsed = 6;
    d.gameMode = GameMode::Survival;
    d.IsFirstPlay = false;
    d.IsTutorial = false;
    d.IsOpenApp = false;
    d.Achievements[6].Current = 77;
    d.Achievements[6].Level = 2;
    d.Achievements[6].Target = 200;
    d.Achievements[5].IsComplete = true;
    Item staff;
    staff.itemType = ItemType::Weapon;
    staff.Level = 21;
    staff.value = 100;
    staff.weaponEffect = WeaponEffect::Slow;
    staff.weaponEffect2 = WeaponEffect::Stun;
    staff.IsSpecialWeapon = true;
    Item hat;
    hat.itemType = ItemType::Hat;
    hat.Level = 3;
    hat.value = 28;
    d.PlayerListItem = {staff, hat};
    // An empty slot lies between worn weapons, so a writer or reader that packed the list would be
    // noticed.
    d.WeaponUsed = {2, 99, 21, 5};
    d.dailyItems[1].Count = 4;
    // One entry, unlike the three of a fresh bag, shows that the bag is stored as it is and not
    // refilled by a round trip.
    d.ListGameTypeCanPlay = {GameMode::CollectDiamond};
    return d;
}

TEST(SaveFile, WritesOneObjectInTheDeclaredOrder) {
    GameWorld world;
    PlayerData d = RichRecord();
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    const std::string text = ReadText(world.savePath());
    // The ordered type keeps members as they stand in the file. Plain json sorts them by name,
    // which would hide the order that is checked here.
    ordered_json j = ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "coin", "LevelMap", "MapNum", "HatUsed", "gameMode",
                                              "IsFirstPlay", "IsTutorial", "IsOpenApp", "Achievements",
                                              "PlayerListItem", "WeaponUsed", "dailyItems", "ListGameTypeCanPlay"}));
    keys.clear();
    for (auto& [k, v] : j["Achievements"][0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Id", "Level", "LevelMax", "Description", "Current", "Target", "CoinEarn",
                                              "IsComplete"}));
    keys.clear();
    for (auto& [k, v] : j["PlayerListItem"][0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"itemType", "Level", "value", "icon", "ob", "mesh", "weaponEffect",
                                              "weaponEffect2", "IsSpecialWeapon"}));
    keys.clear();
    for (auto& [k, v] : j["dailyItems"][0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"itemType", "ID", "Count", "Target"}));

    // Enumerators are stored as numbers: Survival is 1, CollectDiamond 2, Weapon 2 and Stun 2.
    // Renumbering one would change what existing saves mean.
    EXPECT_EQ(j["gameMode"], 1);
    EXPECT_EQ(j["IsTutorial"], false);
    EXPECT_EQ(j["PlayerListItem"][0]["itemType"], 2);
    EXPECT_EQ(j["PlayerListItem"][0]["weaponEffect2"], 2);
    // The three asset members are written as objects that hold an instanceID of 0.
    EXPECT_EQ(j["PlayerListItem"][0]["icon"], json({{"instanceID", 0}}));
    EXPECT_EQ(j["PlayerListItem"][0]["ob"], json({{"instanceID", 0}}));
    EXPECT_EQ(j["PlayerListItem"][0]["mesh"], json({{"instanceID", 0}}));
    EXPECT_EQ(j["WeaponUsed"], json({2, 99, 21, 5}));
    EXPECT_EQ(j["ListGameTypeCanPlay"], json({2}));
    // Pretty-printed with four spaces, Chinese kept as UTF-8.
    EXPECT_EQ(text.rfind("{\n    \"name\": ", 0), 0u) << text.substr(0, 40);
    // Each level of nesting adds four spaces: entries of a top-level list stand at eight, and
    // their members at twelve.
    EXPECT_NE(text.find("\n        {\n            \"Id\": 0,\n"), std::string::npos);
    EXPECT_NE(text.find("\"Description\": \"到达关卡\""), std::string::npos);
}

TEST(SaveFile, RoundTripKeepsEveryFieldAndSavingTwiceIsIdentical) {
    GameWorld world;
    const PlayerData d = RichRecord();
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    // Comparing the whole text covers every written member at once, including those that have no
    // check of their own below.
    const std::string first = ReadText(world.savePath());
    PlayerData back = SaveSystem::LoadPlayer();
    ASSERT_TRUE(SaveSystem::SavePlayer(back));
    EXPECT_EQ(ReadText(world.savePath()), first);
    ASSERT_TRUE(SaveSystem::SavePlayer(back));
    EXPECT_EQ(ReadText(world.savePath()), first);
    EXPECT_EQ(back.name, d.name);
    EXPECT_EQ(back.PlayerListItem[0].IsSpecialWeapon, true);
    EXPECT_EQ(back.PlayerListItem[0].weaponEffect2, WeaponEffect::Stun);
    EXPECT_EQ(back.Achievements[6].Current, 77);
    EXPECT_EQ(back.WeaponUsed, d.WeaponUsed);
    EXPECT_EQ(back.ListGameTypeCanPlay, d.ListGameTypeCanPlay);
    // A sound file must load without a single message. The streamed text is only evaluated when
    // the check fails, so front is not called on an empty list.
    EXPECT_TRUE(world.events.empty()) << world.events.front();
}

TEST(SaveFile, UnknownMembersAreIgnoredAndDroppedAtTheNextSave) {
    GameWorld world;
    json j = PlayerDataJson::Write(RichRecord());
    // Unknown members are placed at the top level, in an achievement and in an item, because each
    // of these objects is read separately.
    j["version"] = 3;
    j["Achievements"][2]["badge"] = "gold";
    j["PlayerListItem"][1]["colour"] = {1, 2, 3};
    world.WriteSave(j.dump(2));
    PlayerData back = SaveSystem::LoadPlayer();
    EXPECT_EQ(back.coin, 1234);
    ASSERT_TRUE(SaveSystem::SavePlayer(back));
    const std::string text = ReadText(world.savePath());
    EXPECT_EQ(text.find("version"), std::string::npos);
    EXPECT_EQ(text.find("badge"), std::string::npos);
    EXPECT_EQ(text.find("colour"), std::string::npos);
}

TEST(SaveFile, AbsentMembersTakeANewPlayersValues) {
    GameWorld world;
    world.WriteSave(R"({"coin": 5, "MapNum": 2})");
    PlayerData back = SaveSystem::LoadPlayer();
    EXPECT_EQ(back.coin, 5);
    EXPECT_EQ(back.MapNum, 2);
    EXPECT_EQ(back.LevelMap, 1);
    EXPECT_EQ(back.name, "");
    EXPECT_EQ(back.HatUsed, 99);
    EXPECT_EQ(back.gameMode, GameMode::KillEnemy);
    EXPECT_TRUE(back.IsTutorial && back.IsFirstPlay && back.IsOpenApp);
    EXPECT_EQ(back.WeaponUsed, (std::array<int, 4>{0, 99, 99, 99})) << "one weapon on the ring, not four";
    EXPECT_TRUE(back.PlayerListItem.empty());
    // The bag is the exception among the lists: it stays empty after loading, while achievements
    // and offers are filled up at once.
    EXPECT_TRUE(back.ListGameTypeCanPlay.empty());
    EXPECT_EQ(back.Achievements.size(), 8u);
    EXPECT_EQ(back.dailyItems.size(), 3u);
    // A missing member is not damage. It gives neither a warning nor a copy, unlike a member whose
    // value cannot be used.
    EXPECT_TRUE(world.CorruptFiles().empty()) << "nothing was in the file to lose";
    EXPECT_FALSE(world.Logged("cannot use"));
}

TEST(SaveFile, AbsentModeBagIsRefilledByTheNextDraw) {
    GameWorld world;
    json j = PlayerDataJson::Write(RichRecord());
    j.erase("ListGameTypeCanPlay");
    j["LevelMap"] = 6;
    world.WriteSave(j.dump());
    PlayerData back = SaveSystem::LoadPlayer();
    EXPECT_TRUE(back.ListGameTypeCanPlay.empty());
    GameMode m = back.CreateNewGameType();  // level 7 draws from the refilled bag
    EXPECT_NE(m, GameMode::KillBoss);
    // The empty bag is filled with three modes and one of them is drawn for level 7.
    EXPECT_EQ(back.ListGameTypeCanPlay.size(), 2u);
}

// One value the record cannot take as it stands costs that value alone: the member or entry is
// mended, every other member keeps what the file held, one warning names it, and when the
// record holds less than the file did, the file as loaded is kept before any save replaces it.
TEST(SaveFile, EachUnusableValueIsMendedAloneNamedAndTheFileKept) {
    const PlayerData rich = RichRecord();
    const json full = PlayerDataJson::Write(rich);
    json achievements = full["Achievements"];
    achievements[3] = "broken";
    json tooMany = json::array();
    // Twelve entries are made by running through the eight again, so the first eight are the
    // genuine ones in their own order.
    for (int i = 0; i < 12; ++i) tooMany.push_back(full["Achievements"][i % 8]);
    // A bad entry between two good ones shows whether the reader drops only that one and goes on
    // to the next.
    const json owned = json::array({full["PlayerListItem"][0], 1, full["PlayerListItem"][1]});
    const json offers = json::array({full["dailyItems"][0], "bad", full["dailyItems"][2]});
    struct Case {
        const char* member;
        json value;         // discarded: the member is left out
        const char* named;  // the path the one warning names; empty: no warning
        bool kept;          // a copy of the file is kept
        std::function<void(const PlayerData&)> check;
    };
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const std::array<int, 4> newPlayerWeapons{0, 99, 99, 99};
    // Numbers out of range go to the nearest int: 2147483648, one above the largest, becomes
    // 2147483647. The largest unsigned 64-bit value must end there too and not turn negative. The
    // text "500" becomes 500 with nothing lost, so it is named but no copy is kept, while 12.75
    // becomes 12 and loses its fraction, so the file is kept.
    const Case cases[] = {
        {"coin", 99999999999LL, "coin", true, [&](auto& d) { EXPECT_EQ(d.coin, kMax); }},
        {"coin", 2147483648LL, "coin", true, [&](auto& d) { EXPECT_EQ(d.coin, kMax); }},
        {"coin", -3000000000LL, "coin", true, [&](auto& d) { EXPECT_EQ(d.coin, kMin); }},
        {"coin", 18446744073709551615ULL, "coin", true, [&](auto& d) { EXPECT_EQ(d.coin, kMax); }},
        {"coin", "500", "coin", false, [&](auto& d) { EXPECT_EQ(d.coin, 500); }},
        {"coin", 12.75, "coin", true, [&](auto& d) { EXPECT_EQ(d.coin, 12); }},
        {"coin", 1e300, "coin", true, [&](auto& d) { EXPECT_EQ(d.coin, kMax); }},
        {"coin", nullptr, "coin", true, [&](auto& d) { EXPECT_EQ(d.coin, 0); }},
        {"coin", "nan", "coin", true, [&](auto& d) { EXPECT_EQ(d.coin, 0); }},
        {"LevelMap", json::array(), "LevelMap", true, [&](auto& d) { EXPECT_EQ(d.LevelMap, 1); }},
        {"name", 7, "name", true, [&](auto& d) { EXPECT_EQ(d.name, ""); }},
        {"gameMode", 9, "gameMode", true, [&](auto& d) { EXPECT_EQ(d.gameMode, GameMode::KillEnemy); }},
        {"gameMode", "2", "gameMode", false, [&](auto& d) { EXPECT_EQ(d.gameMode, GameMode::CollectDiamond); }},
        {"IsTutorial", 0, "IsTutorial", true, [&](auto& d) { EXPECT_TRUE(d.IsTutorial); }},
        {"WeaponUsed", json(json::value_t::discarded), "", false,
         [&](auto& d) { EXPECT_EQ(d.WeaponUsed, newPlayerWeapons); }},
        {"WeaponUsed", json({"a"}), "WeaponUsed[0]", true, [&](auto& d) { EXPECT_EQ(d.WeaponUsed, newPlayerWeapons); }},
        {"WeaponUsed", json({1, "x", 2, 3}), "WeaponUsed[1]", true,
         [&](auto& d) {
             // A bad slot takes what a new player has in that place, which is 99 for slot 1. The
             // row above fits the same rule: its bad slot 0 becomes weapon 0.
             EXPECT_EQ(d.WeaponUsed, (std::array<int, 4>{1, 99, 2, 3}));
         }},
        {"WeaponUsed", json({1, 2, 3, 4, 5}), "WeaponUsed", true,
         [&](auto& d) {
             // The extra fifth weapon is cut off and the first four keep their places.
             EXPECT_EQ(d.WeaponUsed, (std::array<int, 4>{1, 2, 3, 4}));
         }},
        {"WeaponUsed", json::object(), "WeaponUsed", true, [&](auto& d) { EXPECT_EQ(d.WeaponUsed, newPlayerWeapons); }},
        {"ListGameTypeCanPlay", json({0, 7}), "ListGameTypeCanPlay[1]", true,
         [&](auto& d) { EXPECT_EQ(d.ListGameTypeCanPlay, std::vector<GameMode>{GameMode::KillEnemy}); }},
        {"PlayerListItem", owned, "PlayerListItem[1]", true,
         [&](auto& d) {
             ASSERT_EQ(d.PlayerListItem.size(), 2u) << "only the bad entry is dropped";
             EXPECT_EQ(d.PlayerListItem[0].Level, 21);
             // The hat was third in the file and is second now, so later items close the gap.
             EXPECT_EQ(d.PlayerListItem[1].itemType, ItemType::Hat);
         }},
        {"Achievements", achievements, "Achievements[3]", true,
         [&](auto& d) {
             ASSERT_EQ(d.Achievements.size(), 8u);
             EXPECT_EQ(d.Achievements[6].Current, 77) << "the others keep their progress";
             EXPECT_TRUE(d.Achievements[5].IsComplete);
             // The broken entry is replaced by a new player's achievement for the same place, so
             // index and Id stay in step.
             EXPECT_EQ(d.Achievements[3].Description, PlayerData::NewPlayerAchievements()[3].Description);
         }},
        {"Achievements", tooMany, "Achievements", true,
         [&](auto& d) {
             ASSERT_EQ(d.Achievements.size(), 8u);
             EXPECT_EQ(d.Achievements[6].Current, 77);
         }},
        {"dailyItems", offers, "dailyItems[1]", true,
         [&](auto& d) {
             ASSERT_EQ(d.dailyItems.size(), 3u);
             // The good offers keep places 0 and 2, and the new one is drawn into the gap between
             // them.
             EXPECT_EQ(d.dailyItems[0].ID, rich.dailyItems[0].ID);
             EXPECT_EQ(d.dailyItems[2].ID, rich.dailyItems[2].ID);
             // Which item is drawn is open, but 3 is the lowest target of any item level.
             EXPECT_GE(d.dailyItems[1].Target, 3) << "a freshly drawn offer";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + (c.value.is_discarded() ? "(absent)" : c.value.dump()));
        // Each case has a world of its own, so the messages and copies counted below come from
        // this case alone.
        GameWorld world;
        json j = full;
        if (c.value.is_discarded())
            j.erase(c.member);
        else
            j[c.member] = c.value;
        // The exact text is kept because the copy and the untouched save are both compared with it
        // byte for byte.
        const std::string text = j.dump(4);
        world.WriteSave(text);
        PlayerData back = SaveSystem::LoadPlayer();
        // A failed ASSERT inside check leaves only the lambda, so the comparisons below still run
        // for this case.
        c.check(back);

        // Every other member is as the file held it.
        ordered_json mine = PlayerDataJson::Write(back), theirs = PlayerDataJson::Write(rich);
        // The member under test may rightly differ, so it is taken out of both sides and all the
        // rest must match.
        mine.erase(c.member);
        theirs.erase(c.member);
        EXPECT_EQ(mine, theirs);

        int warnings = 0;
        for (const std::string& e : world.events)
            if (e.find("cannot use as they stand") != std::string::npos) {
                ++warnings;
                // The opening bracket after the path marks its end, so a warning about
                // WeaponUsed[1] does not pass for one about WeaponUsed as a whole.
                EXPECT_NE(e.find(std::string(c.named) + " ("), std::string::npos) << e;
            }
        EXPECT_EQ(warnings, *c.named ? 1 : 0);
        auto copies = world.CorruptFiles();
        // The size must be right before copies[0] is read below.
        ASSERT_EQ(copies.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(ReadText(copies[0]), text) << "the file as it was loaded";
            EXPECT_TRUE(world.Logged(copies[0].string()));
        }
        EXPECT_EQ(ReadText(world.savePath()), text) << "loading alone writes nothing";
    }
}

TEST(SaveFile, BadFieldsInsideAnEntryTakeTheirDefaultsAlone) {
    GameWorld world;
    // Only an unusable kind costs a whole item: itemType 5 names none and the third entry has
    // none. The bad weaponEffect of the first costs that field alone, and its Level given as text
    // is still read as 3.
    world.WriteSave(R"({"PlayerListItem": [{"itemType": 2, "Level": "3", "value": 9, "weaponEffect": 8},
                                           {"itemType": 5, "Level": 1}, {"Level": 2}],
                        "dailyItems": [{"itemType": 1, "ID": 4, "Count": true, "Target": 3}],
                        "Achievements": [{"Id": 0, "Current": 12, "Target": "lots"}]})");
    PlayerData back = SaveSystem::LoadPlayer();
    ASSERT_EQ(back.PlayerListItem.size(), 1u) << "entries without a usable kind are dropped";
    EXPECT_EQ(back.PlayerListItem[0].itemType, ItemType::Weapon);
    EXPECT_EQ(back.PlayerListItem[0].Level, 3);
    EXPECT_EQ(back.PlayerListItem[0].value, 9);
    EXPECT_EQ(back.PlayerListItem[0].weaponEffect, WeaponEffect::None);
    // The file holds one offer, so the other two places are filled.
    ASSERT_EQ(back.dailyItems.size(), 3u);
    EXPECT_EQ(back.dailyItems[0].itemType, ItemType::Hat);
    EXPECT_EQ(back.dailyItems[0].ID, 4);
    // A boolean is not taken as a number, so true becomes 0 and not 1.
    EXPECT_EQ(back.dailyItems[0].Count, 0);
    EXPECT_EQ(back.dailyItems[0].Target, 3);
    EXPECT_EQ(back.Achievements[0].Current, 12);
    // The target falls back to a new player's, while the progress of 12 beside it is kept.
    EXPECT_EQ(back.Achievements[0].Target, PlayerData::NewPlayerAchievements()[0].Target);
    // Paths give the place in the file, not in the loaded list. PlayerListItem[2] is named
    // although only one item was kept.
    for (const char* path : {"PlayerListItem[0].weaponEffect (", "PlayerListItem[1] (", "PlayerListItem[2] (",
                             "dailyItems[0].Count (", "Achievements[0].Target ("})
        EXPECT_TRUE(world.Logged(path)) << path;
    // Five faults in one load still make a single copy, since the copy is of the whole file.
    EXPECT_EQ(world.CorruptFiles().size(), 1u);
}

// A list far longer than the game uses: within the size limit it is cut, beyond it the file is
// kept aside unread.
TEST(SaveFile, HugeListsAreCutAndHugeFilesKeptAside) {
    auto withAchievements = [](int n) {
        json j = PlayerDataJson::Write(RichRecord());
        const std::string one = j["Achievements"][6].dump();
        // A short marker stands in for the list and is replaced in the finished text, so the long
        // list never has to be built as a JSON tree.
        j["Achievements"] = "@list@";
        std::string list = "[";
        for (int i = 0; i < n; ++i) list += (i ? "," : "") + one;
        std::string text = j.dump();
        // The marker with its two quotation marks is eight characters long. The quotes have to go
        // as well, or the list would end up inside a string.
        return text.replace(text.find("\"@list@\""), 8, list + "]");
    };
    {
        GameWorld world;
        world.WriteSave(withAchievements(10000));
        PlayerData back = SaveSystem::LoadPlayer();
        EXPECT_EQ(back.Achievements.size(), 8u);
        // Every entry is a copy of the seventh achievement, with 77 as its progress. Finding 77 in
        // the first place shows that entries are taken by position.
        EXPECT_EQ(back.Achievements[0].Current, 77);
        EXPECT_EQ(back.coin, 1234);
        EXPECT_TRUE(world.Logged("Achievements (10000 entries; the game uses the first 8)"));
        EXPECT_EQ(world.CorruptFiles().size(), 1u);
    }
    {
        GameWorld world;
        const std::string text = withAchievements(100000);
        // Without this guard, a higher read limit would turn the case into another list that is
        // merely cut.
        ASSERT_GT(text.size(), AtomicFile::kReadLimit);
        world.WriteSave(text);
        PlayerData back = SaveSystem::LoadPlayer();
        EXPECT_EQ(back.LevelMap, 1) << "a new player";
        ASSERT_EQ(world.CorruptFiles().size(), 1u);
        // The copy has the full length, so the file is kept whole even though it is too large to
        // be read.
        EXPECT_EQ(std::filesystem::file_size(world.CorruptFiles()[0]), text.size());
        EXPECT_TRUE(world.Logged("is larger than"));
    }
}

// Valid JSON that a plain parser cannot hold. A number beyond any machine type costs only
// itself; nesting thousands deep is no player record and is kept aside before it is parsed.
TEST(SaveFile, NumbersBeyondAnyTypeCostOnlyThemselvesAndDeepNestingIsKeptAside) {
    {
        GameWorld world;
        std::string text = PlayerDataJson::Write(RichRecord()).dump();
        // The replaced text is eleven characters long. It is found because dump without an indent
        // puts no space after the colon. 1e400 is beyond a double, whose largest value is about
        // 1.8e308.
        text.replace(text.find("\"coin\":1234"), 11, "\"coin\":1e400");
        world.WriteSave(text);
        PlayerData back = SaveSystem::LoadPlayer();
        EXPECT_EQ(back.coin, std::numeric_limits<int>::max());
        EXPECT_EQ(back.LevelMap, 17);
        EXPECT_TRUE(world.Logged("coin ("));
        ASSERT_EQ(world.CorruptFiles().size(), 1u);
        EXPECT_EQ(ReadText(world.CorruptFiles()[0]), text);
    }
    {
        GameWorld world;
        // This makes 1048576 lists inside one another. Code that calls itself once per level could
        // run out of stack on it.
        const std::string text = "{\"coin\": " + std::string(1 << 20, '[') + std::string(1 << 20, ']') + "}";
        world.WriteSave(text);
        PlayerData back = SaveSystem::LoadPlayer();
        EXPECT_EQ(back.LevelMap, 1);
        // The message shows that the depth was the reason, not the size of about two megabytes.
        EXPECT_TRUE(world.Logged("nested deeper"));
        ASSERT_EQ(world.CorruptFiles().size(), 1u);
    }
}

// A record from an older or damaged state of the game is completed from a new player's values;
// what it holds is kept.
TEST(SaveFile, IncompleteRecordIsCompletedAndKeepsWhatItHad) {
    GameWorld world;
    json j = PlayerDataJson::Write(RichRecord());
    j["Achievements"] = json::array();
    for (int i = 0; i < 3; ++i)
        j["Achievements"].push_back({{"Id", i},
                                     {"Level", 2},
                                     {"LevelMax", 5},
                                     {"Description", "旧"},
                                     {"Current", 40 + i},
                                     {"Target", 45},
                                     {"CoinEarn", 100},
                                     {"IsComplete", false}});
    // One offer of three and, below, one weapon of four: each list is short, so each has to be
    // filled up after what it holds.
    j["dailyItems"] = json::array({{{"itemType", 1}, {"ID", 7}, {"Count", 2}, {"Target", 5}}});
    j["WeaponUsed"] = {6};
    world.WriteSave(j.dump());
    PlayerData back = SaveSystem::LoadPlayer();
    ASSERT_EQ(back.Achievements.size(), 8u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Achievements[i].Current, 40 + i);
        EXPECT_EQ(back.Achievements[i].Description, "旧");
    }
    const auto fresh = PlayerData::NewPlayerAchievements();
    // The five missing achievements come from a new player's list at the same index, so their Ids
    // go on from 3 to 7.
    for (int i = 3; i < 8; ++i) {
        EXPECT_EQ(back.Achievements[i].Id, i);
        EXPECT_EQ(back.Achievements[i].Description, fresh[i].Description);
        EXPECT_EQ(back.Achievements[i].Target, fresh[i].Target);
    }
    ASSERT_EQ(back.dailyItems.size(), 3u);
    EXPECT_EQ(back.dailyItems[0].ID, 7);
    EXPECT_EQ(back.dailyItems[0].Count, 2);
    // Missing slots become empty ones. The single weapon stays in the first slot.
    EXPECT_EQ(back.WeaponUsed, (std::array<int, 4>{6, 99, 99, 99}));
    EXPECT_EQ(back.coin, 1234);
    EXPECT_TRUE(world.Logged("was incomplete"));
    // Every operation that indexes these can now run.
    back.UpgradeAchievement(7);
    // Achievement 7 was not in the file. It starts at 0 when it is filled in, so one step makes 1.
    EXPECT_EQ(back.Achievements[7].Current, 1);

    j["WeaponUsed"] = {1, 2, 3, 4, 5};
    world.WriteSave(j.dump());
    EXPECT_EQ(SaveSystem::LoadPlayer().WeaponUsed, (std::array<int, 4>{1, 2, 3, 4}));
}

// A save file that cannot be used is kept aside under a name of its own before anything
// replaces it, and the game starts as for a new player.
TEST(SaveFile, UnusableFileIsKeptAsideAndANewRecordStarts) {
    // The first three are empty, not JSON, or cut off. The next three are valid JSON but not an
    // object, and the last begins with bytes that are not valid UTF-8.
    const std::string cases[] = {"", "not json", "{\"coin\": 5", "[1, 2]", "\"a string\"", "null", "\xff\xfe{}"};
    for (const std::string& text : cases) {
        GameWorld world;
        world.WriteSave(text);
        // Recording has to begin before the game loads, because the saves to be examined happen
        // during the start.
        world.RecordSaves();
        world.LoadGame();
        SCOPED_TRACE(::testing::PrintToString(text));
        auto aside = world.CorruptFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), text);
        ASSERT_FALSE(world.events.empty());
        // The first message already names the kept file, so nothing else is reported ahead of it.
        EXPECT_NE(world.events.front().find(aside[0].string()), std::string::npos) << world.events.front();
        EXPECT_EQ(world.events.front().rfind("warning", 0), 0u);
        ASSERT_GE(world.saves.size(), 1u);
        ExpectCompleteRecord(world.SaveJson());
        EXPECT_EQ(world.gm()->playerData.LevelMap, 1);
        // A damaged save must not be reported as a missing one, although both lead to a new
        // record.
        EXPECT_FALSE(world.Logged("Save file not found"));
    }
}

TEST(SaveFile, UnreadableSaveIsKeptAsideToo) {
    GameWorld world;
    std::filesystem::create_directories(world.savePath() / "inside");  // a folder where the file should be
    world.LoadGame();
    auto aside = world.CorruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The folder is moved as a whole with its contents, which leaves the name free for the new
    // save file.
    EXPECT_TRUE(std::filesystem::is_directory(aside[0] / "inside"));
    ExpectCompleteRecord(world.SaveJson());
}

// Whatever stands at the save's name, the start neither blocks nor reads more than a save can
// be: a pipe, a device behind a link and a folder are kept aside unread.
TEST(SaveFile, ASaveThatIsNoRegularFileIsKeptAsideUnread) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Opening a pipe for reading normally waits for a writer, and /dev/zero never comes to an end.
    // What stands at the name must therefore be known before it is read.
    const Case cases[] = {
        {"a pipe", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to an endless device", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld world;
        // Neither mkfifo nor a link can be made in a folder that does not exist yet.
        std::filesystem::create_directories(world.savePath().parent_path());
        c.make(world.savePath());
        world.LoadGame();
        auto aside = world.CorruptFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(world.Logged("not a regular file"));
        ExpectCompleteRecord(world.SaveJson());
        EXPECT_EQ(world.gm()->playerData.LevelMap, 1);
    }
}

TEST(SaveFile, ALinkedSaveIsWrittenThroughAndStaysALink) {
    GameWorld world;
    const std::filesystem::path target = world.dataDir() / "elsewhere" / "record.json";
    std::filesystem::create_directories(target.parent_path());
    // Saving first creates both the folder and a genuine file, which is then moved away and
    // replaced by a link.
    ASSERT_TRUE(SaveSystem::SavePlayer(RichRecord()));
    std::filesystem::rename(world.savePath(), target);
    // A relative link is resolved from the folder that holds it, not from the working directory,
    // so the writer has to follow it from the save folder.
    std::filesystem::create_symlink("../elsewhere/record.json", world.savePath());
    ::chmod(target.c_str(), 0600);

    PlayerData back = SaveSystem::LoadPlayer();
    EXPECT_EQ(back.coin, 1234);
    back.coin = 99;
    ASSERT_TRUE(SaveSystem::SavePlayer(back));
    // Renaming a new file onto the link's own name would replace the link and leave the target
    // with the old record.
    EXPECT_TRUE(std::filesystem::is_symlink(world.savePath()));
    EXPECT_EQ(nlohmann::json::parse(ReadText(target))["coin"], 99);
    // A newly created file gets default permissions, so the 0600 of the target has to be carried
    // over when its content is replaced.
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    for (auto& e : std::filesystem::directory_iterator(target.parent_path()))
        EXPECT_EQ(e.path().filename(), "record.json") << "no temporary file is left beside the target";
}

TEST(SaveFile, AReadOnlySaveIsReportedAndLeftAlone) {
    GameWorld world;
    ASSERT_TRUE(SaveSystem::SavePlayer(RichRecord()));
    const std::string before = ReadText(world.savePath());
    ::chmod(world.savePath().c_str(), 0444);
    PlayerData d = RichRecord();
    d.coin = 5;
    // Renaming a finished file over this one would succeed despite mode 0444, as a rename needs
    // write permission on the folder only. The refusal has to come from the file's own mode.
    EXPECT_FALSE(SaveSystem::SavePlayer(d));
    EXPECT_TRUE(SaveSystem::LastSaveFailed());
    EXPECT_TRUE(world.Logged("is read-only"));
    EXPECT_EQ(ReadText(world.savePath()), before);
    // The mode is still 0444, so the attempt did not lift the protection either.
    EXPECT_EQ(
        std::filesystem::status(world.savePath()).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    ::chmod(world.savePath().c_str(), 0644);
    EXPECT_TRUE(SaveSystem::SavePlayer(d));
    // The flag speaks of the latest attempt only, so one successful save clears it.
    EXPECT_FALSE(SaveSystem::LastSaveFailed());
}

TEST(SaveFile, TemporaryFilesOfKilledSavesAreRemovedAtTheNextLoad) {
    GameWorld world;
    ASSERT_TRUE(SaveSystem::SavePlayer(RichRecord()));
    const std::filesystem::path dir = world.savePath().parent_path();
    // Only the save's own name followed by tmp and two numbers counts as a leftover. The last two
    // names differ in the ending or in the file they belong to and must stay.
    for (const char* name : {"playerDM.tmp-123-0", "playerDM.tmp-9-41", "playerDM.tmp-x", "notes.tmp-1-1"})
        WriteText(dir / name, "left");
    // The returned record does not matter here. Loading is what clears the leftovers away.
    SaveSystem::LoadPlayer();
    std::set<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(dir)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"playerDM", "playerDM.tmp-x", "notes.tmp-1-1"}));
}

TEST(SaveFile, TwoDamagedFilesInOneSecondKeepSeparateCopies) {
    GameWorld world;
    world.WriteSave("first");
    SaveSystem::LoadPlayer();
    world.WriteSave("second");
    // The second copy is made right after the first, so a name built from the time in seconds
    // alone would overwrite it.
    SaveSystem::LoadPlayer();
    auto aside = world.CorruptFiles();
    ASSERT_EQ(aside.size(), 2u);
    // A set is compared because the order in which the copies are listed does not matter.
    std::set<std::string> kept{ReadText(aside[0]), ReadText(aside[1])};
    EXPECT_EQ(kept, (std::set<std::string>{"first", "second"}));
}

TEST(SaveFile, AFailedWriteIsReportedAndChangesNothing) {
    GameWorld world;
    // A regular file under the folder's name makes it impossible to create the folder or anything
    // in it. This fails for every user, whereas permissions do not bind a superuser.
    WriteText(world.dataDir() / "save", "a file where the save folder should be");
    EXPECT_FALSE(SaveSystem::SavePlayer(RichRecord()));
    EXPECT_TRUE(world.Logged("Could not save the player record"));
    EXPECT_EQ(ReadText(world.dataDir() / "save"), "a file where the save folder should be");
}

TEST(SaveFile, EditorTextParsesLikeTheFile) {
    // The text comes straight from memory, so no world and no save folder is needed.
    PlayerData d = SaveSystem::LoadEditorMap(R"({"coin": 42, "WeaponUsed": [3, 99, 99, 99]})");
    EXPECT_EQ(d.coin, 42);
    EXPECT_EQ(d.WeaponUsed[0], 3);
    // Text that cannot be parsed still gives a usable record, with the 0 coins of a new player.
    EXPECT_EQ(SaveSystem::LoadEditorMap("oops").coin, 0);
}

}  // namespace
