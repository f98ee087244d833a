#pragma once

#include <cmath>
#include <limits>

// Scalar helpers with the game's conventions: angles in degrees, smoothing that is critically
// damped, repeats that wrap into [0, length).
namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// Wraps t into [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Critically damped approach of current toward target. currentVelocity is the caller's running
// state. The step never passes the target: a result beyond it is replaced by the target and the
// velocity by 0. deltaTime <= 0 leaves current and velocity as they are.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}
// SmoothDamp toward target taken the short way round (target = current + DeltaAngle); the
// result is not wrapped, so a yaw may grow past 360.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);
inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

}  // namespace Mathf
