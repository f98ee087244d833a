/*
 * Runs number counts in texts, with one coroutine and one entry in running_ for each text being
 * counted. StartCount clears finished entries, stops any older count on the same text and then
 * starts IECountCoin, which writes values from ValueAt until the time is up and ends by writing
 * the exact total.
 */
#include "game/ui/CountCoin.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {
void Write(const Ref<Text>& text, const std::string& prefix, int value) {
    if (text) text->text = prefix + std::to_string(value);
}

int ShownValue(const Text* text, int otherwise) {
    if (!text) return otherwise;
    // The number at the end of what the text shows (after any prefix).
    const std::string& s = text->text;
    // Walks back over the trailing digits, then takes in a minus sign: "x120" gives 120 and "x-5"
    // gives -5. With no digits, or a number too large for int, parsing fails and `otherwise` is
    // returned.
    size_t start = s.size();
    while (start > 0 && s[start - 1] >= '0' && s[start - 1] <= '9') --start;
    if (start > 0 && s[start - 1] == '-') --start;
    int value = otherwise;
    const auto [end, error] = std::from_chars(s.data() + start, s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() ? value : otherwise;
}
}  // namespace

int CountCoin::ValueAt(int from, int to, float elapsed, float time) {
    // Written as negations so that a NaN time or elapsed also ends at `to`.
    if (!(time > 0) || !(elapsed < time)) return to;
    // Worked in double so that `to - from` cannot overflow int. From 100 to 200, 0.05 s into 0.15
    // s, the share is a third and 133 is shown.
    const double share = std::max(0.0, static_cast<double>(elapsed) / time);
    const double value = from + (static_cast<double>(to) - from) * share;
    return static_cast<int>(std::trunc(value));
}

Routine CountCoin::IECountCoin(int from, int to, Ref<Text> text, float time, std::string prefix) {
    const double start = Time::unscaledTimeAsDouble();
    for (int step = 0; step < kSteps; ++step) {
        const float elapsed = static_cast<float>(Time::unscaledTimeAsDouble() - start);
        if (!(elapsed < time)) break;
        // A wait shorter than a frame lasts until the next one: one write a frame.
        co_await WaitForSecondsRealtime(time / kSteps);
        const float now = static_cast<float>(Time::unscaledTimeAsDouble() - start);
        Write(text, prefix, ValueAt(from, to, now, time));
    }
    Write(text, prefix, to);
}

void CountCoin::StartCount(int from, int to, Text* text, float time, const std::string& prefix) {
    if (!text) return;
    std::erase_if(running_, [](const Running& r) { return !r.text || !r.routine.IsRunning(); });
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->text.get() != text) continue;
        // The newer total is counted toward from what the text shows now.
        from = ShownValue(text, from);
        // The older count must stop before its entry goes; left running, it would still write its
        // own total over the newer one.
        StopCoroutine(it->routine);
        running_.erase(it);
        break;
    }
    // Checked after the older count is stopped, so this direct write of the total stands.
    if (!(time > 0) || !gameObject()->activeInHierarchy()) {
        Write(text, prefix, to);
        return;
    }
    running_.push_back({text, StartCoroutine(IECountCoin(from, to, text, time, prefix))});
}

void CountCoin::CountCoinF(int from, int to, Text* text, float /*time*/) { StartCount(from, to, text, kCountTime); }
