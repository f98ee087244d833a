#pragma once

// "lookfx": every pooled effect and the three kinds of floating number, fired in a loop side by
// side on a patch of island, seen from where the follow camera sits. For judging the feedback
// by eye and by screenshot: `ringfall --headless --scene lookfx --screenshot f.png --quit-after 0.5`.
namespace LookFxScene {
void Build();
}  // namespace LookFxScene
