// Whole levels, headless, with no frame rendered: the autopilot taps play, fights through one
// level of each mode and goes on from the end screen, as `ringfall --headless --autoplay` does.
// Reported: game seconds simulated per wall second (the goal is at least 300 on one core), and
// the cost of a frame with 200 live enemies against one with 20 (the goal is at most 11 times).
//
//   cmake --build build --target bench_level && taskset -c 3 build/bench/bench_level
//
// Wall time on a shared machine wanders; instructions do not. A crowd's:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrames*'
//       build/bench/bench_level --benchmark_filter='BM_Crowd/200/60/'   (and BM_Crowd/20/60/)
// and a level's (divide by its game seconds: a change to physics can change how the level goes):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*LevelFrames*'
//       build/bench/bench_level --benchmark_filter='BM_Level/KillEnemy'
// or its physics step alone (divide by the calls of PhysicsWorld::PhysicsStep for a step):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PhysicsWorld::PhysicsStep*'
//       build/bench/bench_level --benchmark_filter='BM_Level/KillEnemy/'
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
#include "game/characters/MyCharacterController.h"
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
#include "platform/render/Camera.h"
#include "platform/window/Screen.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kLevelCap = 240.f;   // game seconds; a level still running then is cut short
constexpr float kFeetDrift = 0.02f;  // m the player's feet may move up or down while a crowd is measured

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
        GameManager::SetLevelEndHook([this] { ++levelsEnded_; });
    }
    ~Game() {
        GameManager::SetLevelEndHook({});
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
    int levelsEnded() const { return levelsEnded_; }
    void Frame() { engine_->RunFrame(kFrame); }
    Autopilot& pilot() { return pilot_; }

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
    int levelsEnded_ = 0;  // levels the end screen has settled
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

// The frames of one level, from the autopilot's first step in it to its settlement on the end
// screen or the cap, kept out of line so that an instruction counter can be switched on for
// exactly these (see the top of this file).
[[gnu::noinline]] void LevelFrames(Game& game, int ended, float t0) {
    while (game.levelsEnded() == ended && Time::time() - t0 < kLevelCap) game.Frame();
}

// One level of `mode` from the menu to its settlement on the end screen.
void BM_Level(benchmark::State& state, int level, GameMode mode) {
    Game& game = Game::Get();
    // No frame is drawn, as in a headless run that captures none: the work done only for a
    // frame's look is left out.
    Camera::SetFramesSeen(false);
    double gameSeconds = 0, wallSeconds = 0;
    int levels = 0, unfinished = 0, won = 0;
    for (auto _ : state) {
        game.StartLevel(RecordAt(level, mode));
        const int ended = game.levelsEnded();
        const float t0 = Time::time();
        const auto w0 = WallClock::now();
        LevelFrames(game, ended, t0);
        wallSeconds += std::chrono::duration<double>(WallClock::now() - w0).count();
        gameSeconds += Time::time() - t0;
        ++levels;
        if (game.levelsEnded() == ended) ++unfinished;
        if (GameManager* gm = GameManager::Instance(); gm && gm->playerData.LevelMap > level) ++won;
    }
    state.counters["game_s"] = gameSeconds / levels;
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["won"] = won;
    state.counters["unfinished"] = unfinished;
    Camera::SetFramesSeen(true);
}
BENCHMARK_CAPTURE(BM_Level, KillEnemy, 6, GameMode::KillEnemy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, Survival, 4, GameMode::Survival)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, CollectDiamond, 3, GameMode::CollectDiamond)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Level, KillBoss, 5, GameMode::KillBoss)->Unit(benchmark::kMillisecond)->Iterations(1);

// Nothing can be hurt while a crowd is measured (the window of invulnerability held open on every
// character), so no hit throws a body, kills it or ends the level: the crowd stays exactly as it
// was placed and every frame does the same kind of work. The characters are gathered once, so
// that holding them costs next to nothing in a frame.
class CrowdHold {
public:
    CrowdHold() {
        for (MyCharacterController* c : FindObjectsOfType<MyCharacterController>()) characters_.emplace_back(c);
    }
    void Apply() const {
        for (const Ref<MyCharacterController>& c : characters_)
            if (c) {
                c->CanTakeDamage = false;
                c->delayTimeTakeDamage = -1;
            }
    }

private:
    std::vector<Ref<MyCharacterController>> characters_;
};

struct CrowdCheck {
    int live = 0;            // enemies in the scene
    int standing = 0;        // of those, alive and not thrown as a ragdoll
    float playerFeet = NAN;  // the player's height
};

CrowdCheck CheckCrowd() {
    CrowdCheck c;
    if (GameManager* gm = GameManager::Instance(); gm && gm->currentPlayer)
        c.playerFeet = gm->currentPlayer->transform()->position().y;
    for (Enemy* e : FindObjectsOfType<Enemy>()) {
        ++c.live;
        if (e->isAlive && e->HP > 0 && !e->IsRagdoll) ++c.standing;
    }
    return c;
}

void CrowdFrame(Game& game, const CrowdHold& hold) {
    hold.Apply();
    game.Frame();
}

// The frames measured, kept out of line so that an instruction counter can be switched on for
// exactly these (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrames*').
// They are a crowd's frames as a player's game plays them, the look-only work included (only the
// drawing itself is left out), so that the crowd's figure compares like with like across builds.
[[gnu::noinline]] void MeasuredFrames(Game& game, const CrowdHold& hold, int frames) {
    for (int i = 0; i < frames; ++i) CrowdFrame(game, hold);
}

struct CrowdFigures {
    double seconds = 0;  // wall time of one frame
    CrowdCheck before, after;
    bool playing = false;  // the level was still being played at the end
};

// `count` enemies spread over the island round the player of a diamond level (which sends no
// waves of its own, and whose boxes are cleared away so that it does not end), then frames timed
// while they chase the player and swing at it. The player stands still (the autopilot is taken
// off the input), so the crowd gathers round it and stays there; it stays on its feet, on the
// ground, however hard the crowd presses.
CrowdFigures FrameSeconds(Autopilot& pilot, int count, int frames) {
    Game& game = Game::Get();
    game.StartLevel(RecordAt(6, GameMode::CollectDiamond));
    InputSystem::Get().RemoveFeeder(&pilot);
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
    // Long enough for the farthest to reach the player: what is measured is the gathered crowd.
    CrowdFigures out;
    {
        const CrowdHold hold;
        for (int i = 0; i < 180; ++i) CrowdFrame(game, hold);
        out.before = CheckCrowd();
        const auto w0 = WallClock::now();
        MeasuredFrames(game, hold, frames);
        out.seconds = std::chrono::duration<double>(WallClock::now() - w0).count() / frames;
        out.after = CheckCrowd();
        out.playing = GameManager::GameState == GameState::Gameplay;
    }
    InputSystem::Get().AddFeeder(&pilot);
    return out;
}

// A crowd that is not the one asked for makes the figure meaningless, so it is an error.
bool Steady(benchmark::State& state, const CrowdFigures& f, int count) {
    // The crowd pressing round the player must not shove it into the ground.
    const bool feet = std::fabs(f.after.playerFeet - f.before.playerFeet) <= kFeetDrift;
    const bool ok = f.playing && f.before.live == count && f.after.live == count && f.before.standing == count &&
                    f.after.standing == count && feet;
    if (!ok)
        state.SkipWithError(("the crowd of " + std::to_string(count) +
                             " did not hold: " + std::to_string(f.after.standing) + " standing of " +
                             std::to_string(f.after.live) + (f.playing ? "" : ", level over") +
                             (feet ? ""
                                   : ", the player's feet moved from " + std::to_string(f.before.playerFeet) + " to " +
                                         std::to_string(f.after.playerFeet)))
                                .c_str());
    return ok;
}

// One crowd: {enemies, frames measured}.
void BM_Crowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(state.range(1));
    CrowdFigures f;
    for (auto _ : state) f = FrameSeconds(Game::Get().pilot(), count, frames);
    if (!Steady(state, f, count)) return;
    state.counters["live"] = f.after.live;
    state.counters["frame_ms"] = f.seconds * 1e3;
}
BENCHMARK(BM_Crowd)
    ->Args({20, 300})
    ->Args({200, 300})
    ->Args({20, 60})
    ->Args({200, 60})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_EnemyScaling(benchmark::State& state) {
    CrowdFigures few, many;
    for (auto _ : state) {
        few = FrameSeconds(Game::Get().pilot(), 20, 300);
        many = FrameSeconds(Game::Get().pilot(), 200, 300);
    }
    if (!Steady(state, few, 20) || !Steady(state, many, 200)) return;
    state.counters["live_20"] = few.after.live;
    state.counters["live_200"] = many.after.live;
    state.counters["frame_ms_20"] = few.seconds * 1e3;
    state.counters["frame_ms_200"] = many.seconds * 1e3;
    state.counters["ratio"] = few.seconds > 0 ? many.seconds / few.seconds : 0;
}
BENCHMARK(BM_EnemyScaling)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
