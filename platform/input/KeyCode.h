#pragma once

#include <optional>
#include <string>

// Keys the game and the input scripts can name. Values are our own; the window maps the
// platform's key codes onto them.
enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // Gamepad buttons arrive as keys too, so a pad can press the same things.
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3,
    JoystickStart, JoystickBack,
    Count
};

// "W", "w", "Escape", "Esc", "Space", "Left", "LeftArrow", "Enter", "F1", "1"... (case-insensitive).
std::optional<KeyCode> KeyCodeFromName(const std::string& name);
const char* KeyCodeName(KeyCode key);
