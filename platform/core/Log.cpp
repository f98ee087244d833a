#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Log {
namespace {
std::FILE* g_file = nullptr;
bool g_quiet = false;
std::function<void(Level, const std::string&)> g_listener;
// Signal handlers and the audio thread may log; lines never interleave.
std::mutex g_mutex;
}  // namespace

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

void Write(Level level, const std::string& message) {
    std::function<void(Level, const std::string&)> listener;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_quiet) std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
        if (g_file) {
            std::fprintf(g_file, "[%s] %s\n", LevelName(level), message.c_str());
            std::fflush(g_file);
        }
        listener = g_listener;
    }
    if (listener) listener(level, message);
}

void Info(const std::string& message) { Write(Level::Info, message); }
void Warning(const std::string& message) { Write(Level::Warning, message); }
void Error(const std::string& message) { Write(Level::Error, message); }

bool OpenFile(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = std::fopen(file.c_str(), "a");
    return g_file != nullptr;
}

void CloseFile() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void SetQuiet(bool quiet) { g_quiet = quiet; }

void SetListener(std::function<void(Level, const std::string&)> listener) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_listener = std::move(listener);
}

}  // namespace Log
