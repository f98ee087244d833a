#pragma once

#include <cstdint>

// The clocks of the running game. Values are those of the frame being run:
// - time: scaled game time at the start of the frame (the fixed time inside a physics step);
// - deltaTime: scaled frame time clamped to maximumDeltaTime, 0.02 inside a physics step and 0
//   while the time scale is 0;
// - unscaledTime / unscaledDeltaTime: the same without the scale;
// - realtimeSinceStartup: the live clock (in headless runs the simulated clock, so runs repeat).
class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return deltaTime_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    // The scale the game has set. While the application is suspended game time stands still
    // whatever it is, and a scale set meanwhile applies when the suspension ends.
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Suspended: the application is not in front (its window lost focus or was minimised).
    // Game time, fixed steps and scaled waits stand still as at time scale 0; unscaled and
    // real time go on. The game's own time scale is kept, so a game the player paused stays
    // paused when the application comes back, and one that ran runs again.
    static bool suspended() { return suspended_; }
    static void SetSuspended(bool suspended) { suspended_ = suspended; }
    static float realtimeSinceStartup();
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Frames a second a windowed run without vsync holds; 0 or less: the platform's own pace.
    // Headless runs ignore it (each frame lasts the simulated frame time).
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

private:
    friend class Engine;
    static void Reset();
    static double time_, fixedTime_, unscaledTime_;
    static float deltaTime_, unscaledDeltaTime_, timeScale_;
    static bool suspended_;
    static uint64_t frameCount_;
    static bool inFixedStep_;
    static int targetFrameRate_;
    static bool simulatedClock_;
    static double simulatedReal_;
};
