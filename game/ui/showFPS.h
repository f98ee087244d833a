#pragma once

#include "platform/core/Behaviour.h"

class Text;

// The frame-rate display: the smoothed frames per second of the running game in a corner of
// the screen. It also asks the application for 60 frames a second. A debug aid: the game shows
// it only when started with --fps.
class showFPS : public Behaviour {
    RINGFALL_COMPONENT(showFPS)
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kHighest = 200;       // the display never reads more
    static constexpr float kSmoothing = 0.1f;  // share of each frame in the running average

    Ref<Text> fpsText;
    float deltaTime = 0;  // smoothed frame duration, seconds

    // What the display reads for a smoothed frame duration of `seconds`.
    static int Reading(float seconds);

    void Awake() override;
    void Update() override;
};
