#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Where the game's analytics events go. The desktop build writes them to a file
// (AnalyticsLog); a phone build puts its analytics SDK behind the same call.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // `parameters` is an object whose members keep the order they were given in.
    virtual void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) = 0;
};
