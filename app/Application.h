#pragma once

#include "app/AppOptions.h"

// Wires the engine, the data folder, the settings, the trace and the game's content together
// and runs frames until asked to stop, holding the data folder's lock all the while. Quitting
// (by the game, --quit-after, --levels, SIGINT, SIGTERM or SIGHUP) always runs the behaviours'
// OnApplicationQuit first, where the game saves; when that save fails the exit code is 1.
class Application {
public:
    explicit Application(AppOptions options);
    // Returns the process exit code.
    int Run();

private:
    AppOptions options_;
};
