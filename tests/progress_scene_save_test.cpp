// Only the game's own scenes touch the player's save: every other scene (the training ground,
// the sandbox, the look scenes) plays on a throwaway record and leaves the save file and the
// day kept in the settings exactly as they were, quitting included.
#include <gtest/gtest.h>

#include "content/SplashScene.h"
#include "game/progress/PlayerDataJson.h"
#include "support/GameWorld.h"

namespace {

TEST(SceneSave, ScenesOtherThanTheGamesOwnNeverWriteTheSaveOrTheDay) {
    std::vector<std::string> scenes;
    {
        GameWorld world;
        for (auto& e : world.engine().SceneRegistry())
            if (e.name != SplashScene::kName && e.name != GamePlayScene::kName) scenes.push_back(e.name);
    }
    ASSERT_GE(scenes.size(), 2u);
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        GameWorld world({2024, 3, 6});
        Random::InitState(3);
        PlayerData record;
        record.Init();
        record.coin = 777;
        record.IsOpenApp = false;
        world.WriteSave(PlayerDataJson::Dump(record));
        KeyValueStore::SetInt("CurrentDay", 5);
        KeyValueStore::SetInt("CurrentDate", 20240305);  // yesterday: the game would draw new offers
        const std::string save = ReadText(world.savePath());

        auto& reg = world.engine().SceneRegistry();
        for (size_t i = 0; i < reg.size(); ++i)
            if (reg[i].name == name) world.engine().LoadSceneNow(static_cast<int>(i));
        world.Frames(20);
        world.engine().NotifyApplicationQuit();

        EXPECT_EQ(ReadText(world.savePath()), save);
        KeyValueStore::Load(world.dataDir() / "prefs.json");
        EXPECT_EQ(KeyValueStore::GetInt("CurrentDay"), 5);
        EXPECT_EQ(KeyValueStore::GetInt("CurrentDate"), 20240305);
        if (GameManager* gm = world.gm()) EXPECT_NE(gm->playerData.coin, 777) << "the player's record was read";
    }
}

}  // namespace
