#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Rect.h"

class Texture;

// Immediate-mode controls drawn over everything else (a cross-promotion button). A behaviour
// registers a pass that runs once per frame after the UI events; inside it, Button() draws and
// reports a click in that same call. Rectangles are screen pixels from the top-left corner.
class ImmediateGui {
public:
    // Returns an id for RemovePass.
    static int AddPass(std::function<void()> pass);
    static void RemovePass(int id);
    // True when a press that began inside the rectangle was released inside it this frame.
    static bool Button(const Rect& topLeftPixels, std::shared_ptr<Texture> background);
};
