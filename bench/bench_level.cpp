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
#include "game/world/ObjectCanDamage.h"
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

// The game in this process, as the app runs it: its own data folder, the game's scenes, a fixed
// seed, the autopilot on the input, no window, no renderer, quiet log. One engine serves every
// measurement; each starts from a reload of the game scene with the record it asks for, as going
// on from an end screen does.
class Game {
public:
    Game() {
        char tmpl[] = "/tmp/ringfall-bench-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        std::string err;
        Paths::Init(dir_, dir_ / "cache", &err);
        KeyValueStore::Load(dir_ / "prefs.json");
        Log::SetQuiet(true);
        Screen::SetSize(540, 960);
        GameManager::GameState = GameState::Menu;
        engine_ = std::make_unique<Engine>();
        engine_->SetSimulatedClock(true);
        Random::InitState(1234);
        GameContent::Register(AppOptions{});
        InputSystem::Get().AddFeeder(&pilot_);
    }
    ~Game() {
        InputSystem::Get().RemoveFeeder(&pilot_);
        engine_->Shutdown();
        engine_.reset();
        KeyValueStore::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static Game& Get() {
        static Game game;
        return game;
    }
    Engine& engine() { return *engine_; }
    void Frame() { engine_->RunFrame(kFrame); }

    // The game scene loaded anew with `record` saved, then frames until the autopilot has
    // pressed play.
    void StartLevel(const PlayerData& record) {
        std::filesystem::create_directories(SaveSystem::SavePath().parent_path());
        std::ofstream(SaveSystem::SavePath(), std::ios::trunc) << PlayerDataJson::Write(record).dump(4);
        GameManager::GameState = GameState::Menu;
        auto& reg = engine_->SceneRegistry();
        for (size_t i = 0; i < reg.size(); ++i)
            if (reg[i].name == GamePlayScene::kName) engine_->LoadSceneNow(static_cast<int>(i));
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
    Game& game = Game::Get();
    double gameSeconds = 0, wallSeconds = 0;
    int levels = 0, unfinished = 0, won = 0;
    for (auto _ : state) {
        game.StartLevel(RecordAt(level, mode));
        const int ended = game.engine().levelsEnded();
        const float t0 = Time::time();
        const auto w0 = WallClock::now();
        while (game.engine().levelsEnded() == ended && Time::time() - t0 < kLevelCap) game.Frame();
        wallSeconds += std::chrono::duration<double>(WallClock::now() - w0).count();
        gameSeconds += Time::time() - t0;
        ++levels;
        if (game.engine().levelsEnded() == ended) ++unfinished;
        if (GameManager* gm = GameManager::Instance(); gm && gm->playerData.LevelMap > level) ++won;
    }
    state.counters["game_s"] = gameSeconds / levels;
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["won"] = won;
    state.counters["unfinished"] = unfinished;
}
BENCHMARK_CAPTURE(BM_Level, KillEnemy, 6, GameMode::KillEnemy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, Survival, 4, GameMode::Survival)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, CollectDiamond, 3, GameMode::CollectDiamond)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, KillBoss, 5, GameMode::KillBoss)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every live enemy made too tough to die, so the crowd stays as it is while it is measured.
void Harden() {
    for (Enemy* e : FindObjectsOfType<Enemy>()) {
        e->SetMaxHP(1e9f);
        e->HP = 1e9f;
    }
}

void KeepPlayerAlive() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->currentPlayer) gm->currentPlayer->HP = 1e9f;
}

struct CrowdFrame {
    double seconds = 0;  // wall time of one frame
    int liveBefore = 0, liveAfter = 0;
};

// `count` enemies spread over the island round the player of a diamond level (which sends no
// waves of its own, and whose boxes are cleared away so that it does not end), then frames timed
// while they chase and fight it.
CrowdFrame FrameSeconds(int count, int frames) {
    Game& game = Game::Get();
    game.StartLevel(RecordAt(6, GameMode::CollectDiamond));
    for (ObjectCanDamage* o : FindObjectsOfType<ObjectCanDamage>()) Destroy(o->gameObject());
    SpawnController* spawn = SpawnController::Instance();
    std::vector<Enemy*> kinds;
    if (spawn)
        for (const Ref<Enemy>& kind : spawn->EnemyOb)
            if (kind) kinds.push_back(kind.get());
    for (int i = 0; i < count && !kinds.empty(); ++i) {
        // A sunflower spread from 3 to 13 units out: even spacing, nobody on top of anybody.
        const float a = i * 2.39996f;
        const float r = std::sqrt(9.f + (169.f - 9.f) * (i + 0.5f) / count);
        Enemy* copy = Instantiate(kinds[static_cast<size_t>(i) % kinds.size()],
                                  Vector3{r * std::cos(a), 0.1f, r * std::sin(a)}, Quaternion::identity());
        if (spawn && copy) spawn->Enemies.push_back(copy);
    }
    game.Frame();
    Harden();
    for (int i = 0; i < 60; ++i) {
        KeepPlayerAlive();
        game.Frame();
    }
    CrowdFrame out;
    out.liveBefore = static_cast<int>(FindObjectsOfType<Enemy>().size());
    const auto w0 = WallClock::now();
    for (int i = 0; i < frames; ++i) {
        KeepPlayerAlive();
        game.Frame();
    }
    out.seconds = std::chrono::duration<double>(WallClock::now() - w0).count() / frames;
    out.liveAfter = static_cast<int>(FindObjectsOfType<Enemy>().size());
    return out;
}

void BM_EnemyScaling(benchmark::State& state) {
    CrowdFrame few, many;
    for (auto _ : state) {
        few = FrameSeconds(20, 300);
        many = FrameSeconds(200, 300);
    }
    state.counters["live_20"] = few.liveAfter;
    state.counters["live_200"] = many.liveAfter;
    state.counters["frame_ms_20"] = few.seconds * 1e3;
    state.counters["frame_ms_200"] = many.seconds * 1e3;
    state.counters["ratio"] = few.seconds > 0 ? many.seconds / few.seconds : 0;
}
BENCHMARK(BM_EnemyScaling)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
