#pragma once

#include "platform/input/Input.h"
#include "platform/math/Vector3.h"

// Plays the game through the real input path, as a person would: it taps the named buttons and
// holds the on-screen stick. On the menu it taps PlayBtn; in a level it steers at the nearest
// target the mode needs (enemies, bosses, boxes, diamonds), keeps off the island's edge and out
// of bomb blasts; on the end screen it taps ContinueBtn. It draws no random numbers and reads only
// the scene, so a seed gives the same run.
class Autopilot : public InputFeeder {
public:
    void Feed() override;

    int taps() const { return taps_; }

private:
    bool Tap(const char* name);
    void Steer(Vector2 direction);
    void ReleaseStick();

    int tapStep_ = 0;  // 1: a press is down and is released next frame
    Vector2 tapAt_;
    bool stickHeld_ = false;
    float waited_ = 0;  // real seconds the current screen has been shown
    int taps_ = 0;
};
