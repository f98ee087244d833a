// The save file: its exact form, reading it back, and what happens to files that are damaged,
// incomplete or from another state of the game.
#include <gtest/gtest.h>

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
    Random::InitState(5);
    PlayerData d;
    d.Init();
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
    d.WeaponUsed = {2, 99, 21, 5};
    d.dailyItems[1].Count = 4;
    d.ListGameTypeCanPlay = {GameMode::CollectDiamond};
    return d;
}

TEST(SaveFile, WritesOneObjectInTheDeclaredOrder) {
    GameWorld world;
    PlayerData d = RichRecord();
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
    const std::string text = ReadText(world.savePath());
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

    EXPECT_EQ(j["gameMode"], 1);
    EXPECT_EQ(j["IsTutorial"], false);
    EXPECT_EQ(j["PlayerListItem"][0]["itemType"], 2);
    EXPECT_EQ(j["PlayerListItem"][0]["weaponEffect2"], 2);
    EXPECT_EQ(j["PlayerListItem"][0]["icon"], json({{"instanceID", 0}}));
    EXPECT_EQ(j["PlayerListItem"][0]["ob"], json({{"instanceID", 0}}));
    EXPECT_EQ(j["PlayerListItem"][0]["mesh"], json({{"instanceID", 0}}));
    EXPECT_EQ(j["WeaponUsed"], json({2, 99, 21, 5}));
    EXPECT_EQ(j["ListGameTypeCanPlay"], json({2}));
    // Pretty-printed with four spaces, Chinese kept as UTF-8.
    EXPECT_EQ(text.rfind("{\n    \"name\": ", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("\n        {\n            \"Id\": 0,\n"), std::string::npos);
    EXPECT_NE(text.find("\"Description\": \"到达关卡\""), std::string::npos);
}

TEST(SaveFile, RoundTripKeepsEveryFieldAndSavingTwiceIsIdentical) {
    GameWorld world;
    const PlayerData d = RichRecord();
    ASSERT_TRUE(SaveSystem::SavePlayer(d));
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
    EXPECT_TRUE(world.events.empty()) << world.events.front();
}

TEST(SaveFile, UnknownMembersAreIgnoredAndDroppedAtTheNextSave) {
    GameWorld world;
    json j = PlayerDataJson::Write(RichRecord());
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

TEST(SaveFile, AbsentMembersKeepTheConstructorDefaults) {
    GameWorld world;
    world.WriteSave(R"({"coin": 5, "LevelMap": 9})");
    PlayerData back = SaveSystem::LoadPlayer();
    EXPECT_EQ(back.coin, 5);
    EXPECT_EQ(back.LevelMap, 9);
    EXPECT_EQ(back.name, "");
    EXPECT_EQ(back.HatUsed, 99);
    EXPECT_EQ(back.gameMode, GameMode::KillEnemy);
    EXPECT_TRUE(back.IsTutorial && back.IsFirstPlay && back.IsOpenApp);
    EXPECT_EQ(back.WeaponUsed, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(back.PlayerListItem.empty());
    EXPECT_TRUE(back.ListGameTypeCanPlay.empty());
    // A stored achievement keeps its own description; only missing ones come from a new player.
    EXPECT_EQ(back.Achievements.size(), 8u);
    EXPECT_EQ(back.dailyItems.size(), 3u);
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
    EXPECT_EQ(back.ListGameTypeCanPlay.size(), 2u);
}

TEST(SaveFile, MembersOfTheWrongTypeCountAsAbsent) {
    struct Case {
        const char* member;
        json value;
    };
    const Case cases[] = {
        {"coin", "12"},
        {"coin", 1.5},
        {"coin", 3000000000LL},
        {"coin", nullptr},
        {"name", 7},
        {"gameMode", 9},
        {"gameMode", -1},
        {"IsTutorial", 0},
        {"HatUsed", json::array()},
        {"WeaponUsed", json({1, "x", 2, 3})},
        {"WeaponUsed", json::object()},
        {"ListGameTypeCanPlay", json({0, 7})},
        {"PlayerListItem", json({1, 2})},
        {"dailyItems", "none"},
    };
    for (const Case& c : cases) {
        GameWorld world;
        json j = json::object();
        j[c.member] = c.value;
        world.WriteSave(j.dump());
        PlayerData back = SaveSystem::LoadPlayer();
        PlayerData defaults;
        SCOPED_TRACE(std::string(c.member) + " = " + c.value.dump());
        EXPECT_EQ(back.coin, defaults.coin);
        EXPECT_EQ(back.name, defaults.name);
        EXPECT_EQ(back.gameMode, defaults.gameMode);
        EXPECT_EQ(back.IsTutorial, defaults.IsTutorial);
        EXPECT_EQ(back.HatUsed, defaults.HatUsed);
        EXPECT_EQ(back.WeaponUsed, defaults.WeaponUsed);
        EXPECT_TRUE(back.ListGameTypeCanPlay.empty());
        EXPECT_TRUE(back.PlayerListItem.empty());
        EXPECT_TRUE(world.CorruptFiles().empty());
    }
}

TEST(SaveFile, WrongTypesInsideNestedRecordsKeepTheirDefaults) {
    GameWorld world;
    world.WriteSave(R"({"PlayerListItem": [{"itemType": 2, "Level": "3", "value": 9, "weaponEffect": 8}],
                        "dailyItems": [{"itemType": 5, "ID": 4, "Count": true, "Target": 3}]})");
    PlayerData back = SaveSystem::LoadPlayer();
    ASSERT_EQ(back.PlayerListItem.size(), 1u);
    EXPECT_EQ(back.PlayerListItem[0].itemType, ItemType::Weapon);
    EXPECT_EQ(back.PlayerListItem[0].Level, 0);
    EXPECT_EQ(back.PlayerListItem[0].value, 9);
    EXPECT_EQ(back.PlayerListItem[0].weaponEffect, WeaponEffect::None);
    ASSERT_EQ(back.dailyItems.size(), 3u);
    EXPECT_EQ(back.dailyItems[0].itemType, ItemType::None);
    EXPECT_EQ(back.dailyItems[0].ID, 4);
    EXPECT_EQ(back.dailyItems[0].Count, 0);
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
    for (int i = 3; i < 8; ++i) {
        EXPECT_EQ(back.Achievements[i].Id, i);
        EXPECT_EQ(back.Achievements[i].Description, fresh[i].Description);
        EXPECT_EQ(back.Achievements[i].Target, fresh[i].Target);
    }
    ASSERT_EQ(back.dailyItems.size(), 3u);
    EXPECT_EQ(back.dailyItems[0].ID, 7);
    EXPECT_EQ(back.dailyItems[0].Count, 2);
    EXPECT_EQ(back.WeaponUsed, (std::array<int, 4>{6, 99, 99, 99}));
    EXPECT_EQ(back.coin, 1234);
    EXPECT_TRUE(world.Logged("was incomplete"));
    // Every operation that indexes these can now run.
    back.UpgradeAchievement(7);
    EXPECT_EQ(back.Achievements[7].Current, 1);

    j["WeaponUsed"] = {1, 2, 3, 4, 5};
    world.WriteSave(j.dump());
    EXPECT_EQ(SaveSystem::LoadPlayer().WeaponUsed, (std::array<int, 4>{1, 2, 3, 4}));
}

// A save file that cannot be used is kept aside under a name of its own before anything
// replaces it, and the game starts as for a new player.
TEST(SaveFile, UnusableFileIsKeptAsideAndANewRecordStarts) {
    const std::string cases[] = {"", "not json", "{\"coin\": 5", "[1, 2]", "\"a string\"", "null", "\xff\xfe{}"};
    for (const std::string& text : cases) {
        GameWorld world;
        world.WriteSave(text);
        world.RecordSaves();
        world.LoadGame();
        SCOPED_TRACE(::testing::PrintToString(text));
        auto aside = world.CorruptFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), text);
        ASSERT_FALSE(world.events.empty());
        EXPECT_NE(world.events.front().find(aside[0].string()), std::string::npos) << world.events.front();
        EXPECT_EQ(world.events.front().rfind("warning", 0), 0u);
        ASSERT_GE(world.saves.size(), 1u);
        ExpectCompleteRecord(world.SaveJson());
        EXPECT_EQ(world.gm()->playerData.LevelMap, 1);
        EXPECT_FALSE(world.Logged("Save file not found"));
    }
}

TEST(SaveFile, UnreadableSaveIsKeptAsideToo) {
    GameWorld world;
    std::filesystem::create_directories(world.savePath() / "inside");  // a folder where the file should be
    world.LoadGame();
    auto aside = world.CorruptFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(aside[0] / "inside"));
    ExpectCompleteRecord(world.SaveJson());
}

TEST(SaveFile, TwoDamagedFilesInOneSecondKeepSeparateCopies) {
    GameWorld world;
    world.WriteSave("first");
    SaveSystem::LoadPlayer();
    world.WriteSave("second");
    SaveSystem::LoadPlayer();
    auto aside = world.CorruptFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::set<std::string> kept{ReadText(aside[0]), ReadText(aside[1])};
    EXPECT_EQ(kept, (std::set<std::string>{"first", "second"}));
}

TEST(SaveFile, AFailedWriteIsReportedAndChangesNothing) {
    GameWorld world;
    WriteText(world.dataDir() / "save", "a file where the save folder should be");
    EXPECT_FALSE(SaveSystem::SavePlayer(RichRecord()));
    EXPECT_TRUE(world.Logged("Could not save the player record"));
    EXPECT_EQ(ReadText(world.dataDir() / "save"), "a file where the save folder should be");
}

TEST(SaveFile, EditorTextParsesLikeTheFile) {
    PlayerData d = SaveSystem::LoadEditorMap(R"({"coin": 42, "WeaponUsed": [3, 99, 99, 99]})");
    EXPECT_EQ(d.coin, 42);
    EXPECT_EQ(d.WeaponUsed[0], 3);
    EXPECT_EQ(SaveSystem::LoadEditorMap("oops").coin, 0);
}

}  // namespace
