#pragma once

#include <functional>
#include <string>

// The date and time of the outside world, for what the game measures in it (how long the app
// was away) and stamps with it (analytics). Headless runs give it the engine's simulated clock
// so that they repeat; tests give it a clock of their own.
namespace WallClock {
// Seconds since 1970-01-01 UTC.
double Now();
// Replaces the source; an empty function brings the system clock back.
void SetSource(std::function<double()> source);
// "2026-12-25T05:34:34.120Z".
std::string Iso8601(double secondsSinceEpoch);
}  // namespace WallClock
