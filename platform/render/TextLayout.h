#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Font;
class SpriteBatch;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Lines of glyphs placed inside a box (units are the caller's: UI reference units or world
// units). Chinese text may break between any two characters, Latin text at spaces; "\n" breaks.
struct TextLayout {
    struct Settings {
        float fontSize = 36;  // em height in output units
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1.f;
        bool wrap = true;             // wrap at the box width (a width of 0 never wraps)
        float width = 0, height = 0;  // the box, measured from its lower-left corner
    };
    struct PlacedGlyph {
        int page;
        float x0, y0, x1, y1;  // box-relative
        float u0, v0, u1, v1;
    };
    std::vector<PlacedGlyph> glyphs;
    float textWidth = 0, textHeight = 0;  // extent of the laid-out lines
    int lineCount = 0;

    static TextLayout Build(Font& font, const std::string& utf8, const Settings& s);
    // Size the text takes with no box (single line per "\n").
    static Vector2 Measure(Font& font, const std::string& utf8, float fontSize, float lineSpacing = 1.f);
};

// Adds the glyph quads of a layout to a batch. `mapRows` is a 3 x 3 affine map from box
// coordinates (x, y, 1) to output positions, row by row. The outline width is in distance-field
// units (0..0.5; 0.2 is a bold outline).
void EmitText(SpriteBatch& batch, Font& font, const TextLayout& layout, const Color& color, const Color& outlineColor,
              float outlineWidth, const std::vector<float>& mapRows);
