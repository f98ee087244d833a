#include "game/flow/LocalClock.h"

#include <ctime>

namespace {
std::function<LocalClock::Date()>& Source() {
    static std::function<LocalClock::Date()> source;
    return source;
}
}  // namespace

LocalClock::Date LocalClock::Today() {
    if (Source()) return Source()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void LocalClock::SetSource(std::function<Date()> source) { Source() = std::move(source); }
