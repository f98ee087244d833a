#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    std::optional<uint32_t> seed;
    float frameDt = 1.f / 60.f;  // seconds per frame in headless runs
    std::string dataDir;         // empty: the XDG default
    std::string cacheDir;
    std::optional<float> quitAfter;  // seconds of game clock (unscaled)
    std::optional<int> levels;       // quit after this many level ends
    std::string tracePath;
    std::string scene;                  // start scene by name; empty: build index 0
    std::string screenshotPath;         // PNG of the last frame, written at exit
    int width = 540, height = 960;      // window size (--size WxH)
    std::string scriptPath;             // timed input commands
    bool autoplay = false;              // the autopilot plays through the real input path
    bool pvp = false;                   // with autoplay: it plays the arena (PvpBtn) instead
    std::string exportSoundsDir;        // write every sound as a WAV file there, then exit
    bool fps = false;                   // the frame-rate display in a corner
    std::string remoteConfigUrl;        // fetch the remote settings from here (http or https)
};

// Parses argv. Returns -1 to go on, or the exit code to stop with (0 after --help, 2 after a
// bad option, with the usage text printed).
int ParseCommandLine(int argc, char** argv, AppOptions& out);
