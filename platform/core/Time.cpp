/*
 * Holds the static state behind the game's clocks, puts it back to its starting values for a new
 * engine, and reads real time from either the simulated counter or a steady clock.
 */
#include "platform/core/Time.h"

#include <chrono>

double Time::time_ = 0, Time::fixedTime_ = 0, Time::unscaledTime_ = 0;
float Time::deltaTime_ = 0, Time::unscaledDeltaTime_ = 0, Time::timeScale_ = 1;
uint64_t Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;
bool Time::suspended_ = false;
int Time::targetFrameRate_ = -1;
bool Time::simulatedClock_ = false;
double Time::simulatedReal_ = 0;

namespace {
const auto g_start = std::chrono::steady_clock::now();
}

float Time::realtimeSinceStartup() {
    if (simulatedClock_) return static_cast<float>(simulatedReal_);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - g_start).count();
}

// Leaves g_start alone, so real time on the steady clock runs on from one engine to the next.
void Time::Reset() {
    time_ = fixedTime_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    suspended_ = false;
    frameCount_ = 0;
    inFixedStep_ = false;
    targetFrameRate_ = -1;
    simulatedReal_ = 0;
    simulatedClock_ = false;  // each engine chooses its clock anew
}
