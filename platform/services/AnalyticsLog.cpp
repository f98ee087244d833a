/*
 * Opens the log file once, turns each event into a line of JSON stamped with game time and wall
 * time, and closes the file on destruction. A negative fd_ makes LogEvent return at once.
 */
#include "platform/services/AnalyticsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/WallClock.h"

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {
    // O_APPEND puts each write at the current end of the file, O_NOFOLLOW refuses a symbolic link
    // as the last path component, and O_NONBLOCK keeps the open from waiting on a pipe without a
    // reader.
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        Log::Warning("Analytics events cannot be written to " + file_.string() + " (" + std::strerror(errno) +
                     "); they are dropped");
        warned_ = true;
    }
}

AnalyticsLog::~AnalyticsLog() {
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsLog::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    if (fd_ < 0) return;
    nlohmann::ordered_json line{
        {"event", name},
        {"params", parameters.is_object() ? parameters : nlohmann::ordered_json::object()},
        {"gameTime", Time::timeAsDouble()},
        {"wallTime", WallClock::Iso8601(WallClock::Now())},
    };
    // Invalid UTF-8 in a name is replaced rather than throwing from the middle of the game.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        // An interrupted call wrote nothing, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Repeated write failures warn only once per log object.
            if (!warned_) Log::Warning("An analytics event could not be written to " + file_.string());
            warned_ = true;
            return;
        }
        p += n;
        left -= size_t(n);
    }
}
