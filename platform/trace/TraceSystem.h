#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"

// Writes the --trace file (see Trace): at the end of every frame, after its deferred destroys,
// a line of Trace::Snapshot each time game time passes a whole second, and one more when the run
// quits, so that the state it quit in is the file's last word. The app adds it only when a trace
// is asked for; the file is closed when the engine goes.
class TraceSystem : public EngineSystem {
public:
    TraceSystem() = default;
    ~TraceSystem() override;
    TraceSystem(const TraceSystem&) = delete;
    TraceSystem& operator=(const TraceSystem&) = delete;

    // Starts a new file (truncated); its first line is written when the next whole second of
    // game time is passed.
    bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    void Close();

    void FrameEnd() override;
    // The run's last line, written while its scene still stands; none when a line was already
    // written at this moment of game time.
    void WriteLast();

private:
    void WriteLine();

    std::FILE* file_ = nullptr;
    long long lastSecond_ = 0;
    long long lastLineMs_ = -1;  // game time of the last line written, as the line gives it
};
