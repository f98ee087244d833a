#pragma once

#include <filesystem>
#include <string>

#include "platform/services/AnalyticsService.h"

// The desktop analytics sink: every event is appended to a file (analytics.jsonl in the data
// folder) as one JSON line {"event", "params", "gameTime", "wallTime"}, with one write of the
// whole line to a file opened for appending, so a crash loses no event that was logged and
// never leaves half a line. A file that cannot be opened costs one warning; events then go
// nowhere and the game plays on.
class AnalyticsLog : public AnalyticsService {
public:
    explicit AnalyticsLog(std::filesystem::path file);
    ~AnalyticsLog() override;
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    bool warned_ = false;
};
