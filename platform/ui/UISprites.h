#pragma once

#include <memory>
#include <string>
#include <vector>

struct Sprite;
class Texture2D;

// The game's UI pictures, drawn at start-up from signed-distance shapes into one atlas (so a
// whole screen of UI is a single draw): rounded panels and buttons for slicing, circles,
// badges, the stick, a pointing hand and the icons. Names:
//   panel, panel_shadow, button, pill, circle, ring, badge, glow, bar, bar_frame,
//   joystick_bg, joystick_handle, hand,
//   coin, bin, gear, play, bag, trophy, gift, ad, lock, heart, diamond, key, sound_on,
//   sound_off, music_on, music_off, home, close, star, bolt, sword, clock, crown, skull, pause,
//   check, plus, shirt, hat
// Panels and buttons are white (tint them with the image colour); icons carry their colours.
namespace UISprites {
// Null for an unknown name (and a warning naming it).
std::shared_ptr<Sprite> Get(const std::string& name);
std::vector<std::string> Names();
std::shared_ptr<Texture2D> Atlas();
}  // namespace UISprites
