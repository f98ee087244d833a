/*
 * Turns text into a JSON value without throwing on malformed input. Parse measures the nesting
 * first, then parses, and only if that fails rewrites oversized numbers and tries once more. Both
 * scans know just enough JSON to skip strings, so brackets and digits inside them do not count.
 */
#include "platform/persist/JsonText.h"

#include <algorithm>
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
            // The escaped character is copied along with its backslash, so \" does not end the
            // string.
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
            // strtod also reports ERANGE for tiny values, so the infinity test keeps 1e-400 as it
            // is. A token not consumed to its end, such as 1e400-5, is also copied unchanged and
            // left for the parser to reject.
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

// The deepest nesting of arrays and objects outside strings, counted in one pass.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // `[[],{}]` counts 1, 2, 1, 2, 1, 0 and gives 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

nlohmann::json Parse(const std::string& text, Report* report) {
    Report r;
    // Starts discarded, so text that is too deep returns that without reaching the parser. Depth
    // 16 is still parsed, 17 is not.
    nlohmann::json j(nlohmann::json::value_t::discarded);
    if (NestingDepth(text) > kMaxDepth) {
        r.tooDeep = true;
    } else {
        j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) {
            bool changed = false;
            std::string tamed = TameHugeNumbers(text, &changed);
            // With nothing replaced, a second parse would fail in the same way.
            if (changed) {
                j = nlohmann::json::parse(tamed, nullptr, /*allow_exceptions=*/false);
                r.tamedNumbers = !j.is_discarded();
            }
        }
    }
    // Overwrites the whole report, so flags from an earlier call do not linger.
    if (report) *report = r;
    return j;
}

}  // namespace JsonText
