#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SpritePainter;
struct Sprite;
class Texture2D;

// The UI's pictures, all in one atlas (so a whole screen of UI is a single draw). Each is a named
// painter registered up front and run the first time the picture is asked for, so start-up pays
// only for what the first screen shows.
//
// The engine registers the white shapes its widgets are made of (tint them with the image
// colour): panel, panel_shadow, button, pill (sliced), bar (sliced), circle, ring, glow,
// joystick_bg, joystick_handle. The game registers its icons and their colours.
namespace UISprites {

using Painter = std::function<void(SpritePainter&)>;

// Keeps a width x height cell for the picture in the atlas now (so the atlas's layout follows the
// order of registration, not of use) and paints it on first Get. `border` is the unscaled edge
// of a sliced picture, in pixels on each side (0: not sliced). False, with a warning, when the
// atlas has no room; false, silently, when the name is taken (its first picture stays).
bool Register(const std::string& name, int width, int height, float border, Painter paint);

// Paints every registered picture not painted yet, on `threads` threads of its own, while the
// caller goes on (opening the window, say); the pixels are the same as painted one by one. Every
// later UISprites call first waits for that painting to end. Call it before anything is drawn:
// the atlas's pixels are written meanwhile, and only UISprites calls wait for them.
void PaintAhead(int threads);

// Null for an unknown name (and a warning naming it).
std::shared_ptr<Sprite> Get(const std::string& name);
// Every registered name, sorted, painted or not.
std::vector<std::string> Names();
std::shared_ptr<Texture2D> Atlas();

}  // namespace UISprites
