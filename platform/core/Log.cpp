/*
 * Formats each message once for stderr and once for an optional log file, then hands it to an
 * optional listener. Info, Warning and Error all funnel into Write, which reads the file and
 * listener under the one mutex that OpenFile, CloseFile and SetListener take to replace them.
 * Before OpenFile succeeds, lines reach only stderr and the listener.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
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
            // Flushed per line, so text already logged is not lost in the stdio buffer if the
            // process dies.
            std::fflush(g_file);
        }
        listener = g_listener;
    }
    // Called on a copy after the lock is released: the mutex is not recursive, so a listener that
    // called back into the log would otherwise deadlock.
    if (listener) listener(level, message);
}

void Info(const std::string& message) { Write(Level::Info, message); }
void Warning(const std::string& message) { Write(Level::Warning, message); }
void Error(const std::string& message) { Write(Level::Error, message); }

bool OpenFile(const std::filesystem::path& file, std::string* error) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    // Opened without blocking, so a pipe put in the log's place cannot hold up the start, and
    // kept only when it is a regular file.
    struct stat st {};
    // A failed stat, as for a file that does not exist yet, falls through to open, which creates
    // it.
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = file.string() + " is not a regular file";
        return false;
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = file.string() + ": " + std::strerror(errno);
        return false;
    }
    // Checked again on the descriptor, since the path may have come to name something else after
    // the stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = file.string() + " is not a regular file";
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    // On success the stream owns fd, and fclose closes both.
    g_file = ::fdopen(fd, "a");
    if (!g_file) {
        if (error) *error = file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    return true;
}

void CloseFile() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void SetQuiet(bool quiet) { g_quiet = quiet; }

void SetListener(std::function<void(Level, const std::string&)> listener) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // An empty function turns listening off. A Write that has already taken its copy may still
    // call the old listener after this returns.
    g_listener = std::move(listener);
}

}  // namespace Log
