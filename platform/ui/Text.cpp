/*
 * Lays out a string in its rectangle and emits it to the batch, building the layout afresh on each
 * call. A missing font falls back to Font::Default(); if that is null too, nothing is drawn and
 * the preferred size is empty. Layout happens in local units, and the transform comes in only at
 * the end, through the matrix given to EmitText.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/RectTransform.h"

Text::Text() { raycastTarget = false; }

Vector2 Text::preferredSize() {
    Font* f = font ? font : Font::Default();
    if (!f) return {};
    return TextLayout::Measure(*f, text, float(fontSize), lineSpacing);
}

void Text::AppendGeometry(SpriteBatch& batch, float alpha) {
    RectTransform* rt = rectTransform();
    Font* f = font ? font : Font::Default();
    if (!rt || !f || text.empty()) return;
    Color c = DrawColor(alpha);
    if (c.a <= 0.001f) return;
    Rect r = rt->rect();
    TextLayout::Settings s;
    s.fontSize = float(fontSize);
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.wrap = wrap;
    s.width = r.width;
    s.height = r.height;
    TextLayout layout = TextLayout::Build(*f, text, s);
    if (bestFit) {
        // Each try takes 8% off (40, 36.8, about 33.9) and rebuilds, since wrapping changes with
        // size. It ends at minSize even if the text still overflows; the half unit absorbs
        // rounding.
        while (s.fontSize > minSize && (layout.textHeight > r.height + 0.5f || layout.textWidth > r.width + 0.5f)) {
            s.fontSize = std::max(float(minSize), s.fontSize * 0.92f);
            layout = TextLayout::Build(*f, text, s);
        }
    }
    const Transform* t = transform();
    Vector3 o = t->TransformPoint({r.x, r.y, 0});
    // Transforming one-unit steps from the corner gives the local axes in world space, with
    // rotation and scale included.
    Vector3 ex = t->TransformPoint({r.x + 1, r.y, 0}) - o, ey = t->TransformPoint({r.x, r.y + 1, 0}) - o;
    if (shadow) {
        Vector3 so = o + ex * shadowOffset.x + ey * shadowOffset.y;
        Color sc = shadowColor;
        sc.a *= c.a;
        // Goes out before the text so that it lies beneath, with the outline in the shadow's
        // colour too.
        EmitText(batch, *f, layout, sc, sc, outlineWidth, {ex.x, ey.x, so.x, ex.y, ey.y, so.y, ex.z, ey.z, so.z});
    }
    Color oc = outlineColor;
    oc.a *= c.a;
    EmitText(batch, *f, layout, c, oc, outlineWidth, {ex.x, ey.x, o.x, ex.y, ey.y, o.y, ex.z, ey.z, o.z});
}
