/*
 * Breaks text into lines, places the visible glyphs in a box with y pointing up, and emits them as
 * quads. Build works in two passes: the first adds up advances and kerning to find each line's
 * range and width, the second walks those ranges again to position glyphs. The passes must advance
 * the pen alike, or alignment would use widths that don't match the drawn text.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/Texture.h"
#include "platform/render/Utf8.h"

namespace {
bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}
}  // namespace

TextLayout TextLayout::Build(Font& font, const std::string& utf8, const Settings& s) {
    TextLayout out;
    const float scale = s.fontSize / Font::kBaseSize;
    auto cps = Utf8::Decode(utf8);
    font.PrepareGlyphs(cps);
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    const float maxW = (s.wrap && s.width > 0) ? s.width : 1e30f;
    size_t lineStart = 0, lastBreak = SIZE_MAX;
    float x = 0, widthAtBreak = 0;
    // Runs one step past the end so that the last line is closed like one ended by a newline;
    // empty text therefore gives one line of zero width.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            lines.push_back({lineStart, i, x});
            lineStart = i + 1;
            lastBreak = SIZE_MAX;
            x = 0;
            continue;
        }
        uint32_t c = cps[i];
        float adv = font.GetGlyph(c).advance * scale;
        if (i > lineStart) adv += font.Kerning(cps[i - 1], c) * scale;
        // The first character of a line is accepted even if too wide, so a very narrow box still
        // makes progress. Spaces may run past the edge instead of starting a line.
        if (x + adv > maxW && i > lineStart && c != ' ') {
            // Break at the last opportunity on this line, or right here.
            size_t br = (lastBreak != SIZE_MAX && lastBreak > lineStart) ? lastBreak : i;
            // With 20 units per character, no kerning and a width of 100, "aaa bbb" overflows at
            // index 5: the line ends at the break at 4 with width 60, and the next begins there.
            float w = (br == i) ? x : widthAtBreak;
            lines.push_back({lineStart, br, w});
            lineStart = br;
            while (lineStart < cps.size() && cps[lineStart] == ' ') ++lineStart;
            lastBreak = SIZE_MAX;
            // The loop's increment then resumes at the new line's first character, measuring again
            // what was moved down.
            i = lineStart - 1;
            x = 0;
            continue;
        }
        // x does not yet include this character, so it is the width of the line if broken before
        // it.
        if (IsCjk(c) || (i > lineStart && IsCjk(cps[i - 1]))) {
            lastBreak = i;
            widthAtBreak = x;
        }
        x += adv;
        // The break falls after the space, while the stored width stops before it.
        if (c == ' ') {
            lastBreak = i + 1;
            widthAtBreak = x - adv;
        }
    }
    const float lineH = font.lineHeight() * scale * s.lineSpacing;
    out.lineCount = int(lines.size());
    out.textHeight = lineH * lines.size();
    for (auto& l : lines) out.textWidth = std::max(out.textWidth, l.width);

    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving row 1
    // and column 2.
    int col = int(s.alignment) % 3, row = int(s.alignment) / 3;
    float top;
    if (row == 0)
        top = s.height;
    else if (row == 1)
        top = (s.height + out.textHeight) * 0.5f;
    else
        top = out.textHeight;
    // Centre the glyphs' ink (ascent to descent) in each line box.
    float inkTop = (lineH - (font.ascent() - font.descent()) * scale) * 0.5f + font.ascent() * scale;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float startX = col == 0 ? 0.f : (col == 1 ? (s.width - l.width) * 0.5f : s.width - l.width);
        float baseline = top - lineH * li - inkTop;
        float pen = startX;
        for (size_t i = l.begin; i < l.end; ++i) {
            uint32_t c = cps[i];
            if (i > l.begin) pen += font.Kerning(cps[i - 1], c) * scale;
            const Font::Glyph& g = font.GetGlyph(c);
            if (g.visible)
                out.glyphs.push_back({g.page, pen + g.x0 * scale, baseline + g.y0 * scale, pen + g.x1 * scale,
                                      baseline + g.y1 * scale, g.u0, g.v0, g.u1, g.v1});
            // Invisible glyphs such as spaces still move the pen.
            pen += g.advance * scale;
        }
    }
    return out;
}

Vector2 TextLayout::Measure(Font& font, const std::string& utf8, float fontSize, float lineSpacing) {
    Settings s;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.wrap = false;
    TextLayout l = Build(font, utf8, s);
    return {l.textWidth, l.textHeight};
}

void EmitText(SpriteBatch& batch, Font& font, const TextLayout& layout, const Color& color, const Color& outlineColor,
              float outlineWidth, const std::vector<float>& m) {
    uint32_t col = PackColor(color), ol = PackColor(outlineColor);
    // Reads m[0] to m[8], so the map must have nine entries.
    auto map = [&](float x, float y) {
        return Vector3{m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5], m[6] * x + m[7] * y + m[8]};
    };
    for (const auto& g : layout.glyphs) {
        batch.UseFont(font.page(g.page));
        Vector3 bl = map(g.x0, g.y0), br = map(g.x1, g.y0), tr = map(g.x1, g.y1), tl = map(g.x0, g.y1);
        auto V = [&](const Vector3& p, float u, float v) {
            return SpriteVertex{p.x, p.y, p.z, u, v, col, ol, 1.f, outlineWidth};
        };
        // v0 goes with the top edge and v1 with the bottom one.
        batch.AddQuad(V(bl, g.u0, g.v1), V(br, g.u1, g.v1), V(tr, g.u1, g.v0), V(tl, g.u0, g.v0));
    }
}
