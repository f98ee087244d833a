/*
 * Gives the time as seconds since 1970, from a replaceable source if one is set, and formats such
 * times as UTC text.
 */
#include "platform/services/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}
}  // namespace

double WallClock::Now() {
    if (Source()) return Source()();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<double()> source) { Source() = std::move(source); }

std::string WallClock::Iso8601(double t) {
    // Rounding down keeps the milliseconds positive before 1970: -0.25 gives second -1 and 750 ms.
    const double whole = std::floor(t);
    const std::time_t s = static_cast<std::time_t>(whole);
    // A tiny negative time can round to a full 1000 ms; the cap keeps three digits.
    const int ms = std::min(999, static_cast<int>((t - whole) * 1000.0));
    std::tm tm{};
    gmtime_r(&s, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}
