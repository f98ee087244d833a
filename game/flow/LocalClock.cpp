/*
 * Answers each query from a replaceable source when one is set, and from the system's local time
 * otherwise. The date and the time of day have separate sources, so a test can fix one and leave
 * the other running.
 */
#include "game/flow/LocalClock.h"

#include <ctime>

namespace {
std::function<LocalClock::Date()>& Source() {
    static std::function<LocalClock::Date()> source;
    return source;
}
std::function<LocalClock::TimeOfDay()>& TimeSource() {
    static std::function<LocalClock::TimeOfDay()> source;
    return source;
}
std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
}  // namespace

LocalClock::Date LocalClock::Today() {
    if (Source()) return Source()();
    const std::tm local = LocalNow();
    // tm_year counts from 1900 and tm_mon from 0: 124, 2, 5 becomes year 2024, month 3, day 5.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void LocalClock::SetSource(std::function<Date()> source) { Source() = std::move(source); }

LocalClock::TimeOfDay LocalClock::Now() {
    if (TimeSource()) return TimeSource()();
    const std::tm local = LocalNow();
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

void LocalClock::SetTimeSource(std::function<TimeOfDay()> source) { TimeSource() = std::move(source); }
