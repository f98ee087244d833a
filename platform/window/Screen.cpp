/*
 * Holds one screen size for the whole process, at least 1 x 1.
 */
#include "platform/window/Screen.h"

int Screen::width_ = 540;
int Screen::height_ = 960;

void Screen::SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}
