// Start-up: the splash scene, its loader and the move to the game scene, in-process and with the
// real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "content/SplashScene.h"
#include "game/flow/GameLoaderStart.h"
#include "support/GameWorld.h"

namespace {

using nlohmann::json;

// Drives start-up twice over: frame by frame inside a GameWorld, and once as a separate process
// whose files are read afterwards. The in-process tests load the splash, run counted frames at 60
// to the second, and compare the active scene and the one GameLoaderStart instance. That loader
// outlives scene changes, so a test can hold its pointer across a load and see whether it was
// replaced.
void LoadSplash(GameWorld& world) {
    auto& reg = world.engine().SceneRegistry();
    for (size_t i = 0; i < reg.size(); ++i)
        if (reg[i].name == SplashScene::kName) world.engine().LoadSceneNow(static_cast<int>(i));
}

std::string ActiveSceneName(GameWorld& world) { return world.engine().ActiveScene()->name(); }

// Adding 0.5 before the cast rounds to the nearest frame, so a float product just under a whole
// number loses none: 7.9 s gives 474 frames, 0.2 s gives 12.
void RunFor(GameWorld& world, float seconds) {
    int frames = static_cast<int>(seconds * 60.f + 0.5f);
    world.Frames(frames);
}

TEST(Startup, SplashShowsEightSecondsThenTheGameSceneRuns) {
    GameWorld world;
    LoadSplash(world);
    ASSERT_EQ(SplashScene::kBuildIndex, world.engine().ActiveScene()->buildIndex());
    RunFor(world, 7.9f);
    EXPECT_EQ(ActiveSceneName(world), SplashScene::kName);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // 474 + 12 = 486 frames, or 8.1 s, so the two checks stand just before and just after the
    // eight-second mark.
    RunFor(world, 0.2f);
    EXPECT_EQ(ActiveSceneName(world), GamePlayScene::kName);
    EXPECT_EQ(world.engine().ActiveScene()->buildIndex(), 1);
    EXPECT_NE(GameManager::Instance(), nullptr);
    // The loader lives on, idle, outside the game scene.
    GameLoaderStart* loader = GameLoaderStart::instance.get();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->gameObject()->scene(), world.engine().PersistentScene());
    RunFor(world, 20.f);
    EXPECT_EQ(ActiveSceneName(world), GamePlayScene::kName);
}

TEST(Startup, ASecondSplashLoadDoesNotStartASecondWait) {
    GameWorld world;
    LoadSplash(world);
    RunFor(world, 8.2f);
    ASSERT_EQ(ActiveSceneName(world), GamePlayScene::kName);
    GameLoaderStart* first = GameLoaderStart::instance.get();
    LoadSplash(world);
    // Ten seconds would be enough for a second eight-second wait to finish, so a splash that is
    // still active shows that none was started.
    RunFor(world, 10.f);
    EXPECT_EQ(ActiveSceneName(world), SplashScene::kName);
    EXPECT_EQ(GameLoaderStart::instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<GameLoaderStart>().size(), 1u);
}

TEST(Startup, LoadingAnUnknownSceneEndsTheRoutineWithoutALoad) {
    GameWorld world;
    LoadSplash(world);
    world.Frames(1);
    GameLoaderStart* loader = GameLoaderStart::instance.get();
    ASSERT_NE(loader, nullptr);
    loader->LoadSceneMenu();  // no scene of that name in this game
    world.Frames(3);
    EXPECT_EQ(ActiveSceneName(world), SplashScene::kName);
    EXPECT_TRUE(world.Logged("Scene 'Menu'"));
}

// The real program on an empty data folder: the splash, the game scene, a new player saved.
TEST(Startup, BinaryStartsANewPlayerInAnEmptyDataFolder) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    const std::filesystem::path out = dir.path() / "stderr.txt";
    // Single quotes keep a path with spaces in one piece. Twelve seconds outlast the splash, and
    // stderr goes to a file so that a failed exit can print it.
    const std::string cmd = std::string("'") + RINGFALL_BINARY + "' --headless --seed 3 --data-dir '" + data.string() +
                            "' --quit-after 12 2>'" + out.string() + "' >/dev/null";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status; the exit code in it means something only after a normal
    // exit.
    ASSERT_TRUE(WIFEXITED(status)) << cmd;
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(out);
    const std::filesystem::path save = data / "save" / "playerDM";
    const std::string log = ReadText(data / "log.txt");
    EXPECT_NE(log.find("Save file not found in " + save.string()), std::string::npos) << log;
    EXPECT_NE(log.find("Loading scene 'GamePlay'"), std::string::npos) << log;

    json j = json::parse(ReadText(save));
    ExpectCompleteRecord(j);
    // On a non-const json object a missing key reads as null, so an absent field fails its
    // comparison.
    EXPECT_EQ(j["LevelMap"], 1);
    EXPECT_EQ(j["gameMode"], 0);
    EXPECT_EQ(j["ListGameTypeCanPlay"], json({0, 2, 1}));
    EXPECT_EQ(j["WeaponUsed"], json({0, 99, 99, 99}));
    EXPECT_EQ(j["HatUsed"], 99);
    EXPECT_EQ(j["Achievements"].size(), 8u);
    EXPECT_EQ(j["dailyItems"].size(), 3u);
    EXPECT_EQ(j["coin"], 0);

    json prefs = json::parse(ReadText(data / "prefs.json"));
    EXPECT_TRUE(prefs.contains("CurrentDay"));
    EXPECT_TRUE(prefs.contains("CurrentDate"));
}

}  // namespace
