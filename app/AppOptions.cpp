/*
 * Turns the command line into an AppOptions and checks the values before anything starts. Options
 * whose default can stay in place are bound straight to fields of the result; the seed, the time
 * limit, the level limit and the size go through locals and are copied over only after a
 * successful parse. The return value drives the caller: -1 means carry on, anything else is the
 * exit code.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace {
// NaN passes every range check (each comparison is false) and infinity never ends a run; both
// are refused before the range is looked at.
CLI::Validator FiniteNumber() {
    // An empty string returned from the check accepts the value; other text becomes the error
    // message.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0') return {};  // not a number at all: the conversion says so
            // The value is parsed as a double but ends up in a float, so 1e39, finite as a double,
            // is refused here too.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                return "Value " + text + " is not a finite number";
            return {};
        },
        "FINITE");
}
}  // namespace

// When this returns 2, some fields may already be filled in: a bad --size is found only after the
// other options were stored.
int ParseCommandLine(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Ringfall - a ring of weapons, an island full of enemies."};
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.add_flag("--headless", out.headless, "Run without window or sound, as fast as possible");
    uint32_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator (default: the clock)");
    app.add_option("--frame-dt", out.frameDt, "Seconds per frame in headless runs")
        ->check(FiniteNumber())
        ->check(CLI::Range(0.0001f, 1.0f))
        ->capture_default_str();
    app.add_option("--data-dir", out.dataDir, "Folder of the save, settings and log (default: XDG data folder)");
    app.add_option("--cache-dir", out.cacheDir, "Temporary cache folder (default: XDG cache folder)");
    float quitAfter = 0;
    // Zero is accepted and differs from leaving the option out, which keeps the optional empty and
    // sets no limit.
    auto* quitOpt = app.add_option("--quit-after", quitAfter, "Quit after this many seconds of game clock")
                        ->check(FiniteNumber())
                        ->check(CLI::NonNegativeNumber);
    int levels = 0;
    auto* levelsOpt =
        app.add_option("--levels", levels, "Quit after this many levels have been settled on the end screen")
            ->check(CLI::PositiveNumber);
    app.add_option("--trace", out.tracePath, "Write a JSON line of game state per second of game time to FILE");
    app.add_option("--scene", out.scene, "Start in the named scene instead of the splash");
    app.add_option("--screenshot", out.screenshotPath, "Write the last frame as PNG to FILE at exit");
    std::string size;
    auto* sizeOpt = app.add_option("--size", size, "Window (or headless frame) size, WxH (default 540x960)");
    app.add_option("--script", out.scriptPath, "Play the timed input commands in FILE");
    // The handle is kept so that --pvp can require this flag; --pvp alone is a parse error.
    auto* autoplayOpt = app.add_flag("--autoplay", out.autoplay, "The autopilot plays: menu, levels and end screens");
    app.add_flag("--pvp", out.pvp, "With --autoplay: the autopilot types a name and plays the arena (PvpBtn)")
        ->needs(autoplayOpt);
    app.add_flag("--fps", out.fps, "Show the frame rate in the top left corner");
    app.add_option("--export-sounds", out.exportSoundsDir, "Write every sound of the game as DIR/<name>.wav and exit");
    app.add_option("--remote-config", out.remoteConfigUrl,
                   "Fetch the remote settings from URL (http or https) instead of the data folder's file")
        ->check(CLI::Validator(
            [](std::string& url) -> std::string {
                const std::string lower = url.substr(0, 8);
                if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return {};
                return "--remote-config wants an http:// or https:// address";
            },
            "URL"));
    try {
        // CallForHelp derives from ParseError, so its handler must come first, or --help would end
        // with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "ringfall: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (*sizeOpt) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // The fourth conversion catches trailing text: "540x960" fills three and passes,
        // "540x960p" fills four and "540x" only two, so both fail.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
            h < 16 || w > 8192 || h > 8192) {
            std::cerr << "ringfall: --size wants WxH with each side 16..8192, e.g. 540x960 (got '" << size << "')\n";
            return 2;
        }
        out.width = w;
        out.height = h;
    }
    // Copied only when given, so the caller can tell an explicit 0 from no seed.
    if (*seedOpt) out.seed = seed;
    if (*quitOpt) out.quitAfter = quitAfter;
    if (*levelsOpt) out.levels = levels;
    return -1;
}
