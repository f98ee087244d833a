#include "app/Application.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

#include "content/GameContent.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/persist/Paths.h"
#include "platform/scene/SceneManager.h"
#include "platform/trace/Trace.h"

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int sig) { g_stopSignal = sig; }

void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}
}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

int Application::Run() {
    std::string error;
    if (!Paths::Init(options_.dataDir, options_.cacheDir, &error)) {
        Log::Error(error);
        return 1;
    }
    Log::OpenFile(Paths::PersistentDataPath() / "log.txt");
    KeyValueStore::Load(Paths::PersistentDataPath() / "prefs.json");

    Engine engine;
    engine.SetSimulatedClock(options_.headless);
    uint32_t seed = options_.seed ? *options_.seed : static_cast<uint32_t>(std::time(nullptr));
    Random::InitState(seed);
    Log::Info("Ringfall starting (seed " + std::to_string(seed) + (options_.headless ? ", headless)" : ")"));
    AudioSystem::Configure(options_.headless);
    engine.GetOrCreateSystem<AudioSystem>();

    if (!options_.tracePath.empty() && !Trace::Open(options_.tracePath, &error)) {
        Log::Error(error);
        return 1;
    }

    GameContent::Register(options_);

    int first = -1;
    auto& reg = engine.SceneRegistry();
    for (size_t i = 0; i < reg.size(); ++i) {
        if (options_.scene.empty() ? reg[i].buildIndex == 0 : reg[i].name == options_.scene) first = static_cast<int>(i);
    }
    if (first < 0 && !options_.scene.empty()) {
        std::string names;
        for (auto& e : reg) names += (names.empty() ? "" : ", ") + e.name;
        Log::Error("Unknown scene '" + options_.scene + "' (known: " + names + ")");
        return 2;
    }
    if (first >= 0) engine.LoadSceneNow(first);

    InstallSignalHandlers();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine.quitRequested() && !g_stopSignal) {
        float dt;
        if (options_.headless) {
            dt = options_.frameDt;
        } else {
            // Until a window paces frames with vsync, hold roughly 60 frames a second.
            auto target = last + std::chrono::microseconds(16667);
            std::this_thread::sleep_until(target);
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.RunFrame(dt);
        if (options_.quitAfter && Time::unscaledTime() >= *options_.quitAfter) break;
        if (options_.levels && engine.levelsEnded() >= *options_.levels) break;
    }
    if (g_stopSignal) Log::Info(std::string("Stopping on ") + (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));

    engine.NotifyApplicationQuit();
    engine.Shutdown();
    Trace::Close();
    Log::Info("Ringfall stopped");
    Log::CloseFile();
    return 0;
}
