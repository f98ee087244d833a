#include "game/characters/DisplayName.h"

#include <cstdint>
#include <vector>

#include "platform/render/Utf8.h"

namespace DisplayName {
namespace {

// Characters that draw nothing themselves but steer or hide others: C0 and C1 controls, the
// direction marks, embeddings, overrides and isolates, zero-width and joining characters, the
// byte-order mark, variation selectors, line and paragraph separators, surrogates and anything
// beyond the code space.
bool Invisible(uint32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;
    if (cp == 0x061C || cp == 0x180E || cp == 0xFEFF) return true;
    if (cp >= 0x200B && cp <= 0x200F) return true;
    if (cp >= 0x2028 && cp <= 0x202E) return true;
    if (cp >= 0x2060 && cp <= 0x206F) return true;
    if (cp >= 0xFE00 && cp <= 0xFE0F) return true;
    if (cp >= 0xE0000 && cp <= 0xE007F) return true;  // tags
    if (cp >= 0xD800 && cp <= 0xDFFF) return true;
    return cp > 0x10FFFF;
}

bool Space(uint32_t cp) { return cp == ' ' || cp == 0x3000 || cp == 0xA0; }

}  // namespace

std::string ForLabel(const std::string& name) {
    std::vector<uint32_t> kept;
    for (uint32_t cp : Utf8::Decode(name)) {
        if (Invisible(cp)) continue;
        if (Space(cp) && (kept.empty() || Space(kept.back()))) continue;  // runs of spaces as one
        kept.push_back(Space(cp) ? uint32_t(' ') : cp);
    }
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    if (kept.size() > kMaxChars) {
        kept.resize(kMaxChars - 1);
        while (!kept.empty() && kept.back() == ' ') kept.pop_back();
        kept.push_back(0x2026);  // …
    }
    return Utf8::Encode(kept);
}

}  // namespace DisplayName
