/*
 * Advances a timer each frame and derives both the bar's fill and the shown tip from it, starting
 * at a random tip.
 */
#include "game/flow/SplashScreen.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SplashScreen::Start() {
    elapsed_ = 0;
    if (!tips.empty()) tip_ = Random::Range(0, static_cast<int>(tips.size()));
    Update();
}

void SplashScreen::Update() {
    elapsed_ += Time::deltaTime();
    if (loadingBar) loadingBar->SetFillAmount(duration > 0 ? elapsed_ / duration : 1.f);
    if (tipTxt && !tips.empty()) {
        // With 5 tips, tip_ at 3 and 5.1 s elapsed at 2.5 s each, (3 + 2) % 5 wraps to tip 0.
        int shown = (tip_ + static_cast<int>(elapsed_ / tipSeconds)) % static_cast<int>(tips.size());
        tipTxt->text = tips[shown];
    }
}
