#pragma once

namespace HudFactory {
struct Hud;
}

// The menu's level strip and the counters of the game scene, in the game's look:
//   UIMenu/LevelStrip: a road with a disc for each level of the run and MenuContent over them,
//     whose children Level0-Level3 are the run's first four levels (each with its number under
//     it) and BossLevel the fifth (a skull, on a bigger red-rimmed disc); UIMenu shows each as
//     played (a tick), to play (a star) or ahead (a lock)
//   CountCoin: the count of the coin total
//   FpsTxt (only when the frame-rate display is on): the frames a second, top left, on a canvas
//     above every other
namespace MenuFactory {

// Whether game scenes built from now on show the frame-rate display (--fps).
void SetFpsShown(bool shown);
bool FpsShown();

// Adds the strip to the HUD's menu (filling UIMenu's pictures and MenuContent), the coin
// counter's count and, when it is on, the frame-rate display.
void Build(const HudFactory::Hud& hud);

}  // namespace MenuFactory
