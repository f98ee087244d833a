#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"

// The game's one random generator (32-bit Mersenne twister), seeded from --seed or the clock.
// The mapping from raw numbers to ranges is our own, so a seed gives the same run with any
// standard library.
class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t seed();
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Real in [min, max], both ends reachable.
    static float Range(float min, float max);
    // Real in [0, 1].
    static float value();
    // Uniform inside or on the unit circle / ball; on the unit sphere.
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static uint32_t NextUInt();
};
