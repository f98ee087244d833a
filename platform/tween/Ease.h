#pragma once

// Easing curves of the tweens: each maps the linear progress t in [0, 1] of one loop to the
// eased progress (0 at t = 0; 1 at t = 1 except for flashes ending on an "off" swing). Back
// curves leave [0, 1] on purpose; tweens apply the value unclamped.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween: -t·(t − 2)
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
    // Flashes swing between the start (0) and the end (1): the run is cut into `flashes` equal
    // swings, 0→1, 1→0, 0→1, … (an odd count ends at 1, an even count back at 0). Each swing is
    // linear (Flash), starts slowly (InFlash), ends slowly (OutFlash) or both (InOutFlash).
    // One flash with no decay, the default, is therefore exactly Linear.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

namespace Easing {

// The first ease parameter when none is given: the overshoot of the Back curves (1.70158, about
// 10 % past the end) or the number of flashes (1). Other curves ignore it.
float DefaultOvershoot(Ease ease);

// Eased progress at t. `overshoot`: Back overshoot amount (0 gives no overshoot), or the number
// of flashes (rounded, at least 1). `period`: only for flashes, the decay in [-1, 1]: 0 keeps
// every swing full; positive values shrink the swings toward the end value as the run goes on
// (1: they have died out at the end), negative values shrink them toward the start value.
float Evaluate(Ease ease, float t, float overshoot, float period);
inline float Evaluate(Ease ease, float t) { return Evaluate(ease, t, DefaultOvershoot(ease), 0.f); }

}  // namespace Easing
