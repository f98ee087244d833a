#include "game/ui/showFPS.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

int showFPS::Reading(float seconds) {
    if (!(seconds > 0)) return kHighest;
    const double fps = std::min(1.0 / seconds, static_cast<double>(kHighest));
    // The average creeps up on a steady frame time from below and stops a rounding step short
    // of it, which would read one frame a second too many (31 at a steady 30): a sliver under a
    // whole number counts as that number.
    return static_cast<int>(std::ceil(fps - 1e-3));
}

void showFPS::Awake() { Time::SetTargetFrameRate(kTargetFrameRate); }

void showFPS::Update() {
    const float frame = Time::unscaledDeltaTime();
    if (std::isfinite(frame) && frame >= 0) deltaTime += (frame - deltaTime) * kSmoothing;
    if (fpsText) fpsText->text = std::to_string(Reading(deltaTime));
}
