/*
 * Computes eased progress from linear progress, a curve type and two parameters. Evaluate clamps
 * the progress to [0, 1] and picks a formula; the four flash curves share one wave function and
 * differ only in the shape of a swing. Everything here is stateless, so calls can come in any
 * order.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Easing {
namespace {

constexpr float kBackOvershoot = 1.70158f;

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return -t * (t - 2.f); }
float InOutQuad(float t) { return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t; }

// Triangular wave of `count` swings with the swing shape `shape` (a map of [0, 1] onto itself).
template <class Shape>
float FlashWave(float t, float overshoot, float period, Shape shape) {
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 swings, and 0.2 is
    // raised to 1.
    const int count = std::max(1, static_cast<int>(std::lround(overshoot)));
    const float scaled = t * static_cast<float>(count);
    // At t = 1 the floor equals count, one past the last swing; the limit keeps the last swing, so
    // local comes out as 1.
    const int swing = std::min(count - 1, std::max(0, static_cast<int>(std::floor(scaled))));
    const float local = Mathf::Clamp01(scaled - static_cast<float>(swing));
    float wave = shape(local);
    // Odd swings run back down. With 3 linear swings at t = 0.4, scaled is 1.2, swing 1 and local
    // 0.2, so the wave is 0.8.
    if (swing % 2 == 1) wave = 1.f - wave;
    const float decay = Mathf::Clamp(period, -1.f, 1.f);
    // Shrinks the distance from 1: with decay 1, a wave of 0 at t = 0.5 is lifted to 0.5.
    if (decay > 0) return 1.f - (1.f - wave) * (1.f - decay * t);
    if (decay < 0) return wave * (1.f + decay * t);
    return wave;
}

}  // namespace

float DefaultOvershoot(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return kBackOvershoot;
        default:
            return 1.f;
    }
}

float Evaluate(Ease ease, float t, float overshoot, float period) {
    t = Mathf::Clamp01(t);
    constexpr float halfPi = Mathf::PI * 0.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        case Ease::InBack:
            // Still 1 at t = 1 for any overshoot; with the default it stays below 0 until t is
            // about 0.63.
            return t * t * ((overshoot + 1.f) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1.f;
            return u * u * ((overshoot + 1.f) * u + overshoot) + 1.f;
        }
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            float u = t * 2.f;
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Ease::InSine:
            return 1.f - std::cos(t * halfPi);
        case Ease::OutSine:
            return std::sin(t * halfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.f);
        case Ease::Flash:
            return FlashWave(t, overshoot, period, [](float u) { return u; });
        case Ease::InFlash:
            return FlashWave(t, overshoot, period, InQuad);
        case Ease::OutFlash:
            return FlashWave(t, overshoot, period, OutQuad);
        case Ease::InOutFlash:
            return FlashWave(t, overshoot, period, InOutQuad);
    }
    return OutQuad(t);
}

}  // namespace Easing
