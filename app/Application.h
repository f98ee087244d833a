#pragma once

#include "app/AppOptions.h"

// Wires the engine, the data folder, the settings, the trace and the game's content together
// and runs frames until asked to stop. Quitting (by the game, --quit-after, --levels, SIGINT or
// SIGTERM) always runs the behaviours' OnApplicationQuit first, where the game saves.
class Application {
public:
    explicit Application(AppOptions options);
    // Returns the process exit code.
    int Run();

private:
    AppOptions options_;
};
