#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <optional>
#include <thread>

#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "content/AdsFactory.h"
#include "content/GameContent.h"
#include "content/GameIcons.h"
#include "content/GameSounds.h"
#include "content/MenuFactory.h"
#include "game/ads/DeploymentSettings.h"
#include "game/flow/GameManager.h"
#include "game/progress/SaveSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/persist/AtomicFile.h"
#include "platform/persist/InstanceLock.h"
#include "platform/persist/KeyValueStore.h"
#include "platform/persist/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Utf8.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalConsentService.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"
#include "platform/trace/TraceSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISprites.h"
#include "platform/window/GlDriverWarmup.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int sig) { g_stopSignal = sig; }

// --export-sounds: the clips exactly as the game makes them, to listen to with any player.
int ExportSounds(const std::string& dir) {
    std::string error;
    if (!GameSounds::Export(dir, &error)) {
        Log::Error("Cannot export the sounds: " + error);
        return 1;
    }
    Log::Info("Wrote " + std::to_string(GameSounds::Clips().size()) + " sounds to " + dir);
    return 0;
}

// The desktop's stand-ins for the phone's ad, consent, analytics and remote-settings SDKs, with
// their settings and records in the data and cache folders. Headless runs open no browser and
// measure time away on the simulated clock, so they repeat.
void InstallServices(const AppOptions& options, const std::filesystem::path& data) {
    for (const std::string& field : DeploymentSettings::Get().FormProblems())
        Log::Warning("The deployment setting " + field + " is not in its form");
    Services::SetAds(std::make_unique<LocalAdNetwork>(LocalAdNetwork::LoadSettings(data / "ads.json")));
    Services::SetConsent(std::make_unique<LocalConsentService>(DeploymentSettings::Get().consentRegionNeedsChoice));
    Services::SetAnalytics(std::make_unique<AnalyticsLog>(data / "analytics.jsonl"));
    Services::SetRemoteSettings(std::make_unique<RemoteConfig>(options.remoteConfigUrl, data / "remote_config.json",
                                                               Paths::TemporaryCachePath() / "remote_config.json"));
    AdsFactory::InstallLooks();
    Services::AttachToEngine();
    if (options.headless) {
        const double startedAt = WallClock::Now();
        WallClock::SetSource([startedAt] { return startedAt + Time::realtimeSinceStartup(); });
        LinkOpener::SetHandler(
            [](const std::string& url) { Log::Info("Headless: the link " + url + " is not opened"); });
    }
}

// The glyphs of the texts a scene shows at its start are made on helper threads while its
// first frame is prepared, instead of one by one as the frame lays the texts out.
void RenderGlyphsAhead(Scene&) {
    for (Text* text : FindObjectsOfType<Text>())
        if (Font* font = text->font ? text->font : Font::Default()) font->RenderAhead(Utf8::Decode(text->text));
}

void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A closed terminal: the same saving way out.
    sigaction(SIGHUP, &sa, nullptr);
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "SIGTERM";
    }
}
}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

int Application::Run() {
    // First of all, so a signal during start-up still ends the run the clean way.
    InstallSignalHandlers();
    if (!options_.exportSoundsDir.empty()) return ExportSounds(options_.exportSoundsDir);
    std::string error;
    if (!Paths::Init(options_.dataDir, options_.cacheDir, &error)) {
        Log::Error(error);
        return 1;
    }
    const std::filesystem::path data = Paths::PersistentDataPath();
    // One game per data folder: a second one would race the first one's saves.
    InstanceLock lock;
    switch (lock.Acquire(data / "instance.lock", &error)) {
        case InstanceLock::Result::Held:
            break;
        case InstanceLock::Result::HeldElsewhere:
            Log::Error("Ringfall is already running with the data folder " + data.string() +
                       "; quit that game first, or give this one another folder with --data-dir");
            return 1;
        case InstanceLock::Result::Failed:
            Log::Error("Cannot lock the data folder " + data.string() + ": " + error);
            return 1;
    }
    if (!Log::OpenFile(data / "log.txt", &error))
        Log::Warning("The log file cannot be used (" + error + "); the log goes to the terminal only");
    // What killed saves left behind; the lock says no other game is writing here.
    AtomicFile::RemoveLeftovers(SaveSystem::SavePath());
    KeyValueStore::Load(data / "prefs.json");

    // The files the options name, before anything runs: a bad one is a bad option value (2),
    // except a screenshot path where something other than a regular file stands, which the
    // game refuses to replace (1).
    if (!options_.screenshotPath.empty()) {
        switch (AtomicFile::Check(options_.screenshotPath, &error)) {
            case AtomicFile::Target::Usable:
                break;
            case AtomicFile::Target::NotAFile:
                Log::Error("Cannot write the screenshot: " + error + " (only a new or a regular file is replaced)");
                return 1;
            case AtomicFile::Target::Unwritable:
                Log::Error("Cannot write the screenshot: " + error);
                return 2;
        }
    }

    Engine engine;
    engine.SetSimulatedClock(options_.headless);
    uint32_t seed = options_.seed ? *options_.seed : static_cast<uint32_t>(std::time(nullptr));
    Random::InitState(seed);
    Log::Info("Ringfall starting (seed " + std::to_string(seed) + (options_.headless ? ", headless)" : ")"));
    // The sounds are made in the background while the window opens and the first scenes start.
    GameSounds::Prepare();
    // So are the UI's pictures, all of them at once, on half the cores: the window and the GL
    // context take long enough to cover them.
    GameIcons::Register();
    UISprites::PaintAhead(static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2)));
    AudioSystem::Configure(options_.headless);
    engine.GetOrCreateSystem<AudioSystem>();

    if (!options_.tracePath.empty() && !engine.GetOrCreateSystem<TraceSystem>().Open(options_.tracePath, &error)) {
        Log::Error(error);
        return 2;
    }

    // The screen: a window, or with --headless a hidden one on SDL's offscreen driver, which
    // still gives a real GL context so captured frames are drawn exactly as on screen. It opens
    // once the first scene is built (nothing is drawn before), while the GL driver loads meanwhile.
    Window window;
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.headless = options_.headless;
    Screen::SetSize(options_.width, options_.height);
    if (!window.StartVideo(wo, &error)) {
        Log::Error(error);
        return 1;
    }
    if (!options_.headless && !window.onDisplay()) {
        Log::Error("No display was found to open the game's window on; to run without one, start with --headless");
        return 1;
    }
    // Headless, the offscreen surface and its context are made on a helper thread while the first
    // scene is built. A window on a display is made on the main thread, as display systems want,
    // and only the GL driver's libraries load on a helper meanwhile. Both start after the video
    // system set its environment: the driver's libraries read theirs as they load.
    bool created = false;
    std::string createError;
    std::thread creator;
    std::optional<GlDriverWarmup> driverWarmup;
    if (options_.headless)
        creator = std::thread([&] {
            created = window.Create(wo, &createError);
            Window::EndHelperThread();
        });
    else
        driverWarmup.emplace();
    // Whatever way out the start takes, the helper is done first.
    struct JoinFirst {
        std::thread& t;
        ~JoinFirst() {
            if (t.joinable()) t.join();
        }
    } joinCreator{creator};
    if (!Font::EnsureDefault(&error)) {
        Log::Error(error);
        return 1;
    }
    Renderer& renderer = engine.GetOrCreateSystem<Renderer>();
    // The render world's per-frame work keeps its place among the systems, next to the renderer,
    // though the renderer starts only once the window is open.
    RenderWorld::Get();
    // A headless run that captures nothing draws no frame at all.
    Camera::SetFramesSeen(!options_.headless || !options_.screenshotPath.empty() || !options_.scriptPath.empty());
    InputSystem::Get().AddFeeder(&window);
    EventSystem::Get();
    engine.SceneLoadedListeners().push_back(RenderGlyphsAhead);

    std::unique_ptr<InputScript> script;
    if (!options_.scriptPath.empty()) {
        script = InputScript::Load(options_.scriptPath, &error);
        if (!script) {
            Log::Error(error);
            return 2;
        }
        InputSystem::Get().AddFeeder(script.get());
    }

    std::unique_ptr<Autopilot> autopilot;
    if (options_.autoplay) {
        autopilot = std::make_unique<Autopilot>(options_.pvp);
        InputSystem::Get().AddFeeder(autopilot.get());
    }

    GameContent::Register(options_);
    MenuFactory::SetFpsShown(options_.fps);
    InstallServices(options_, data);

    int first = -1;
    auto& reg = engine.SceneRegistry();
    for (size_t i = 0; i < reg.size(); ++i) {
        if (options_.scene.empty() ? reg[i].buildIndex == 0 : reg[i].name == options_.scene)
            first = static_cast<int>(i);
    }
    if (first < 0 && !options_.scene.empty()) {
        std::string names;
        for (auto& e : reg) names += (names.empty() ? "" : ", ") + e.name;
        Log::Error("Unknown scene '" + options_.scene + "' (known: " + names + ")");
        return 2;
    }
    int levelsEnded = 0;
    GameManager::SetLevelEndHook([&levelsEnded] { ++levelsEnded; });
    if (first >= 0) engine.LoadSceneNow(first);

    if (creator.joinable()) {
        creator.join();
        if (!created) {
            Log::Error(createError);
            return 1;
        }
        window.Adopt(wo);
    } else {
        driverWarmup.reset();
        if (!window.Open(wo, &error)) {
            Log::Error(error);
            return 1;
        }
    }
    if (!renderer.Init(&error)) {
        Log::Error("The renderer cannot start: " + error);
        return 1;
    }
    // Headless runs draw only the frames that are captured, so they simulate at full speed.
    if (!options_.headless) renderer.SetPresent([&window] { window.Swap(); });

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine.quitRequested() && !g_stopSignal) {
        float dt;
        if (options_.headless) {
            dt = options_.frameDt;
        } else {
            // Vsync paces a windowed game (the buffer swap waits); without it, hold the frame rate
            // the game asked for, ~60 fps when it asked for none.
            if (!window.vsync()) {
                const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
                std::this_thread::sleep_until(last + std::chrono::microseconds(1000000 / fps));
            }
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.RunFrame(dt);
        if (options_.quitAfter && Time::unscaledTime() >= *options_.quitAfter) break;
        // Levels count once the end screen has settled them.
        if (options_.levels && levelsEnded >= *options_.levels) break;
    }
    if (g_stopSignal) Log::Info(std::string("Stopping on ") + SignalName(g_stopSignal));
    // However the run ends, its trace shows where it ended, though that fell between two seconds.
    if (TraceSystem* trace = engine.FindSystem<TraceSystem>()) trace->WriteLast();

    int exitCode = 0;
    if (script && script->failed()) exitCode = 2;
    if (script && script->screenshotFailed() && exitCode == 0) exitCode = 1;
    if (!options_.screenshotPath.empty()) {
        if (ScreenCapture::CaptureScreenshot(options_.screenshotPath))
            Log::Info("Screenshot written to " + options_.screenshotPath);
        else if (exitCode == 0)
            exitCode = 1;
    }

    engine.NotifyApplicationQuit();
    // The quit callbacks made the last save; a player must hear when it did not land.
    if (SaveSystem::LastSaveFailed()) {
        Log::Error("The player's progress could not be saved before quitting; the save file " +
                   SaveSystem::SavePath().string() + " lacks the latest progress");
        if (exitCode == 0) exitCode = 1;
    }
    if (KeyValueStore::HasUnsavedChanges() && !KeyValueStore::Save()) {
        Log::Error("The settings could not be saved before quitting");
        if (exitCode == 0) exitCode = 1;
    }
    if (script) InputSystem::Get().RemoveFeeder(script.get());
    if (autopilot) InputSystem::Get().RemoveFeeder(autopilot.get());
    InputSystem::Get().RemoveFeeder(&window);
    engine.Shutdown();
    Services::Reset();
    LinkOpener::SetHandler({});
    WallClock::SetSource({});
    GameManager::SetLevelEndHook({});
    Log::Info("Ringfall stopped");
    Log::CloseFile();
    return exitCode;
}
