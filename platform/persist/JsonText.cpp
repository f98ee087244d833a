#include "platform/persist/JsonText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace JsonText {
namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The text with every number outside strings that overflows a double replaced by the largest
// finite one of its sign. Only called after a failed parse, so ordinary files never pay for it.
std::string TameHugeNumbers(const std::string& text, bool* changed) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && IsNumberChar(text[end])) ++end;
            std::string token = text.substr(i, end - i);
            errno = 0;
            char* stop = nullptr;
            double v = std::strtod(token.c_str(), &stop);
            if (stop == token.c_str() + token.size() && errno == ERANGE && std::isinf(v)) {
                out += v < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
                *changed = true;
            } else {
                out += token;
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

nlohmann::json ParseLimited(const std::string& text, bool* droppedDeep) {
    return nlohmann::json::parse(
        text,
        [droppedDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth <= kMaxDepth) return true;
            *droppedDeep = true;
            return false;
        },
        /*allow_exceptions=*/false);
}

}  // namespace

nlohmann::json Parse(const std::string& text, Report* report) {
    Report r;
    nlohmann::json j = ParseLimited(text, &r.droppedDeep);
    if (j.is_discarded()) {
        bool changed = false;
        std::string tamed = TameHugeNumbers(text, &changed);
        if (changed) {
            r = Report{};
            j = ParseLimited(tamed, &r.droppedDeep);
            r.tamedNumbers = !j.is_discarded();
        }
    }
    if (report) *report = r;
    return j;
}

}  // namespace JsonText
