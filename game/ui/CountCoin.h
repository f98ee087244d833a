#pragma once

#include <string>
#include <vector>

#include "platform/core/MonoSingleton.h"
#include "platform/routines/Routine.h"

class Text;

// Makes a number in a text count up (or down) to its new value over a fraction of a second
// instead of jumping: the coin total changes this way whenever coins are added or spent.
//
// A count keeps to the real clock, so it finishes while the game's time stands still (a paused
// level, a panel over the menu), and its last write is always the new value. A new count on a
// text replaces the one running there, so two quick changes never show each other's numbers in
// turn: the text goes on from the value the older count had just shown toward the newest total.
class CountCoin : public MonoSingleton<CountCoin> {
    RINGFALL_COMPONENT(CountCoin)
public:
    static constexpr float kCountTime = 0.15f;  // seconds of the coin counter's count
    static constexpr int kSteps = 100;          // at most this many writes, one a frame at most

    // The count from `from` to `to` in `text` over `time` seconds, `prefix` written before the
    // number. Start it with StartCount, which keeps one count a text.
    Routine IECountCoin(int from, int to, Ref<Text> text, float time, std::string prefix = "");
    // Starts a count on `text` (replacing any count running there).
    void StartCount(int from, int to, Text* text, float time, const std::string& prefix = "");
    // The same with the coin counter's duration; `time` is not used.
    void CountCoinF(int from, int to, Text* text, float time);

    // The value a count shows `elapsed` seconds into `time`, the fraction dropped.
    static int ValueAt(int from, int to, float elapsed, float time);

private:
    struct Running {
        Ref<Text> text;
        Coroutine routine;
    };
    std::vector<Running> running_;
};
