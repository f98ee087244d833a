/*
 * Translates between key values and their text names. KeyCodeName indexes a table laid out in enum
 * order, while KeyCodeFromName lowers its input, then tries short aliases, single digits and
 * finally the same table. Any name that KeyCodeName gives for a real key therefore reads back as
 * that key, whatever its letter case.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {
// Indexed by the numeric value of KeyCode, so entries must stay in exactly the enum's order. A new
// key needs its name at the matching position here.
const char* const kNames[] = {"None",
                              "A",
                              "B",
                              "C",
                              "D",
                              "E",
                              "F",
                              "G",
                              "H",
                              "I",
                              "J",
                              "K",
                              "L",
                              "M",
                              "N",
                              "O",
                              "P",
                              "Q",
                              "R",
                              "S",
                              "T",
                              "U",
                              "V",
                              "W",
                              "X",
                              "Y",
                              "Z",
                              "Alpha0",
                              "Alpha1",
                              "Alpha2",
                              "Alpha3",
                              "Alpha4",
                              "Alpha5",
                              "Alpha6",
                              "Alpha7",
                              "Alpha8",
                              "Alpha9",
                              "Space",
                              "Return",
                              "Escape",
                              "Backspace",
                              "Tab",
                              "Delete",
                              "LeftArrow",
                              "RightArrow",
                              "UpArrow",
                              "DownArrow",
                              "LeftShift",
                              "RightShift",
                              "LeftControl",
                              "RightControl",
                              "LeftAlt",
                              "RightAlt",
                              "F1",
                              "F2",
                              "F3",
                              "F4",
                              "F5",
                              "F6",
                              "F7",
                              "F8",
                              "F9",
                              "F10",
                              "F11",
                              "F12",
                              "JoystickButton0",
                              "JoystickButton1",
                              "JoystickButton2",
                              "JoystickButton3",
                              "JoystickStart",
                              "JoystickBack"};
// Catches a missing or extra name at build time, but not two names in the wrong order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(KeyCode::Count));

// Works on its own copy, so the caller's string keeps its case.
std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

const char* KeyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    // A negative value turns into a huge size_t, so this one test rejects both ends. Count itself
    // also gives "None".
    return i < static_cast<size_t>(KeyCode::Count) ? kNames[i] : "None";
}

std::optional<KeyCode> KeyCodeFromName(const std::string& name) {
    std::string n = Lower(name);
    if (n.empty()) return std::nullopt;
    // Spellings that the table lacks. They must be written in lower case, because they are
    // compared with the lowered input. Unsided names pick the left key, so "Shift" means
    // LeftShift.
    static const std::pair<const char*, KeyCode> aliases[] = {
        {"esc", KeyCode::Escape},       {"enter", KeyCode::Return},     {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},
        {"shift", KeyCode::LeftShift},  {"ctrl", KeyCode::LeftControl}, {"alt", KeyCode::LeftAlt},
        {"del", KeyCode::Delete}};
    for (auto& [a, k] : aliases)
        if (n == a) return k;
    // Relies on Alpha0 to Alpha9 being consecutive in the enum: "7" gives Alpha0 + 7, which is
    // Alpha7.
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    // Starts at 1 to skip None, so the text "None" yields nullopt rather than a key.
    for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i)
        if (Lower(kNames[i]) == n) return static_cast<KeyCode>(i);
    return std::nullopt;
}
