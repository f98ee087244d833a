/*
 * Writes trace snapshots to a file, at most one per frame, when game time enters a new whole
 * second. A frame that jumps from second 3 to 6 yields a single line.
 */
#include "platform/trace/TraceSystem.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/trace/Trace.h"

TraceSystem::~TraceSystem() { Close(); }

bool TraceSystem::Open(const std::filesystem::path& file, std::string* error) {
    Close();
    file_ = std::fopen(file.c_str(), "w");
    lastSecond_ = static_cast<long long>(std::floor(Time::timeAsDouble()));
    lastLineMs_ = -1;
    if (!file_ && error) *error = "cannot open the trace file " + file.string();
    return file_ != nullptr;
}

void TraceSystem::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void TraceSystem::FrameEnd() {
    if (!file_) return;
    // The small addition lets a summed time just short of a second count: 2.9999999995 floors to
    // 3.
    long long second = static_cast<long long>(std::floor(Time::timeAsDouble() + 1e-9));
    if (second <= lastSecond_) return;
    lastSecond_ = second;
    WriteLine();
}

void TraceSystem::WriteLast() {
    if (!file_ || std::llround(Time::timeAsDouble() * 1000.0) == lastLineMs_) return;
    WriteLine();
}

void TraceSystem::WriteLine() {
    lastLineMs_ = std::llround(Time::timeAsDouble() * 1000.0);
    std::string s = Trace::Snapshot().dump();
    std::fprintf(file_, "%s\n", s.c_str());
    // Flushed per line, so lines already written do not wait in the buffer.
    std::fflush(file_);
}
