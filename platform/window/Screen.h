#pragma once

// Size of the game's screen in pixels (the window's drawable area, or the headless frame size).
// Screen points are in pixels with the origin at the bottom-left corner, y up.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Set by the window when it opens or resizes, and by headless runs from --size.
    static void SetSize(int width, int height);

private:
    static int width_, height_;
};
