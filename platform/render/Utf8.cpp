/*
 * Converts between UTF-8 bytes and code points and edits strings by whole code points. Length and
 * PopBack work directly on the bytes, treating each one that is not a continuation byte (10xxxxxx)
 * as the start of a character, while Truncate goes through Decode and Encode.
 */
#include "platform/render/Utf8.h"

namespace Utf8 {

std::vector<uint32_t> Decode(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for length 3 the mask is 0x0F, so E2 82 AC gives 2,
        // then 0x82, then 0x20AC.
        uint32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a broken sequence only one byte is skipped, so E2 41 42 yields U+FFFD, 'A', 'B'.
        i += ok ? len : 1;
    }
    return out;
}

std::string Encode(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string Encode(const std::vector<uint32_t>& cps) {
    std::string s;
    for (uint32_t c : cps) s += Encode(c);
    return s;
}

size_t Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void PopBack(std::string& s) {
    while (!s.empty()) {
        auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

std::string Truncate(const std::string& s, size_t n) {
    auto cps = Decode(s);
    if (cps.size() <= n) return s;
    cps.resize(n);
    return Encode(cps);
}

}  // namespace Utf8
