// Whole levels, headless, with no frame rendered: the autopilot taps play, fights through one
// level of each mode and goes on from the end screen, as `ringfall --headless --autoplay` does.
// Reported: game seconds simulated per wall second (the goal is at least 300 on one core), and
// the cost of a frame with 200 live enemies against one with 20 (the goal is at most 11 times).
//
//   cmake --build build --target bench_level && build/bench/bench_level
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/Autopilot.h"
#include "content/GameContent.h"
#include "content/GamePlayScene.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/PlayerData.h"
#include "game/progress/PlayerDataJson.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/SpawnController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/persist/Paths.h"
#include "platform/window/Screen.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kLevelCap = 240.f;  // game seconds; a level still running then is cut short

using WallClock = std::chrono::steady_clock;

// The game in this process: its own data folder, the game's scenes, a fixed seed, no window,
// no renderer, quiet log.
class Game {
public:
    explicit Game(const PlayerData& record) {
        char tmpl[] = "/tmp/ringfall-bench-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        std::string err;
        Paths::Init(dir_, dir_ / "cache", &err);
        KeyValueStore::Load(dir_ / "prefs.json");
        Log::SetQuiet(true);
        Screen::SetSize(540, 960);
        std::filesystem::create_directories(SaveSystem::SavePath().parent_path());
        std::ofstream(SaveSystem::SavePath()) << PlayerDataJson::Write(record).dump(4);
        GameManager::GameState = GameState::Menu;
        engine_ = std::make_unique<Engine>();
        engine_->SetSimulatedClock(true);
        Random::InitState(1234);
        GameContent::Register(AppOptions{});
        InputSystem::Get().AddFeeder(&pilot_);
        auto& reg = engine_->SceneRegistry();
        for (size_t i = 0; i < reg.size(); ++i)
            if (reg[i].name == GamePlayScene::kName) engine_->LoadSceneNow(static_cast<int>(i));
    }
    ~Game() {
        InputSystem::Get().RemoveFeeder(&pilot_);
        engine_.reset();
        KeyValueStore::Reset();
        GameManager::GameState = GameState::Menu;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Engine& engine() { return *engine_; }
    void Frame() { engine_->RunFrame(kFrame); }
    // Frames until the autopilot has started the level (or a few seconds have gone).
    void Start() {
        for (int i = 0; i < 600 && GameManager::GameState != GameState::Gameplay; ++i) Frame();
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    Autopilot pilot_;
};

PlayerData RecordAt(int level, GameMode mode) {
    Random::InitState(99);
    PlayerData d;
    d.Init();
    d.IsTutorial = false;
    d.IsFirstPlay = false;
    d.LevelMap = level;
    d.gameMode = mode;
    d.MapNum = level % 6;
    return d;
}

// One level of `mode` from the menu to its settlement on the end screen.
void BM_Level(benchmark::State& state, int level, GameMode mode) {
    double gameSeconds = 0, wallSeconds = 0;
    int levels = 0, unfinished = 0;
    for (auto _ : state) {
        Game game(RecordAt(level, mode));
        game.Start();
        const float t0 = Time::time();
        const auto w0 = WallClock::now();
        while (game.engine().levelsEnded() == 0 && Time::time() - t0 < kLevelCap) game.Frame();
        wallSeconds += std::chrono::duration<double>(WallClock::now() - w0).count();
        gameSeconds += Time::time() - t0;
        ++levels;
        if (game.engine().levelsEnded() == 0) ++unfinished;
    }
    state.counters["game_s"] = gameSeconds / levels;
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["unfinished"] = unfinished;
}
BENCHMARK_CAPTURE(BM_Level, KillEnemy, 6, GameMode::KillEnemy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, Survival, 4, GameMode::Survival)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, CollectDiamond, 3, GameMode::CollectDiamond)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, KillBoss, 5, GameMode::KillBoss)->Unit(benchmark::kMillisecond)->Iterations(1);

// Live enemies topped up to `count` round the player, then frames timed while they chase and
// fight it (the player is kept alive so the level does not end under the measurement).
double FrameSeconds(int count, int frames) {
    Game game(RecordAt(6, GameMode::KillEnemy));
    game.Start();
    SpawnController* spawn = SpawnController::Instance();
    std::vector<Enemy*> kinds;
    if (spawn)
        for (const Ref<Enemy>& kind : spawn->EnemyOb)
            if (kind) kinds.push_back(kind.get());
    int alive = spawn ? static_cast<int>(spawn->Enemies.size()) : 0;
    for (int i = 0; alive < count && !kinds.empty(); ++i, ++alive) {
        const float a = i * 2.39996f;  // golden angle: an even spread over the disc
        const float r = 3.f + 6.f * std::sqrt((i % 97) / 97.f);
        Enemy* copy = Instantiate(kinds[static_cast<size_t>(i) % std::min<size_t>(kinds.size(), 2)],
                                  Vector3{r * std::cos(a), 0.1f, r * std::sin(a)}, Quaternion::identity());
        if (spawn && copy) spawn->Enemies.push_back(copy);
    }
    GameManager* gm = GameManager::Instance();
    auto keepAlive = [gm] {
        if (gm && gm->currentPlayer) gm->currentPlayer->HP = 1e9f;
    };
    for (int i = 0; i < 60; ++i) {
        keepAlive();
        game.Frame();
    }
    const auto w0 = WallClock::now();
    for (int i = 0; i < frames; ++i) {
        keepAlive();
        game.Frame();
    }
    return std::chrono::duration<double>(WallClock::now() - w0).count() / frames;
}

void BM_EnemyScaling(benchmark::State& state) {
    double few = 0, many = 0;
    for (auto _ : state) {
        few = FrameSeconds(20, 300);
        many = FrameSeconds(200, 300);
    }
    state.counters["frame_ms_20"] = few * 1e3;
    state.counters["frame_ms_200"] = many * 1e3;
    state.counters["ratio"] = few > 0 ? many / few : 0;
}
BENCHMARK(BM_EnemyScaling)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
