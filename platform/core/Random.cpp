#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace {
std::mt19937 g_rng(5489u);
uint32_t g_seed = 5489u;
}  // namespace

void Random::InitState(uint32_t seed) {
    g_seed = seed;
    g_rng.seed(seed);
}

uint32_t Random::seed() { return g_seed; }

uint32_t Random::NextUInt() { return static_cast<uint32_t>(g_rng()); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the bias below 2^-32 for any span the game uses.
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1: both 0 and 1 are reachable, as the game's ranges need.
    return static_cast<float>(NextUInt() >> 8) / 16777215.f;
}

float Random::Range(float min, float max) {
    float t = value();
    float r = min + (max - min) * t;
    // Rounding can step a hair outside; keep the documented bounds.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        float x = Range(-1.f, 1.f), y = Range(-1.f, 1.f);
        if (x * x + y * y <= 1.f) return {x, y};
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        float m = v.magnitude();
        if (m > 1e-3f) return v / m;
    }
}
