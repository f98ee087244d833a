#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

class Image;
class Text;

// The splash card's moving parts: the loading bar fills over the time the splash shows, and a
// loading tip changes every few seconds.
class SplashScreen : public Behaviour {
    RINGFALL_COMPONENT(SplashScreen)
public:
    Ref<Image> loadingBar;
    Ref<Text> tipTxt;
    std::vector<std::string> tips;
    float duration = 8.f;       // seconds the bar takes to fill
    float tipSeconds = 2.5f;    // seconds each tip shows

    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
    int tip_ = -1;
};
