/*
 * Adds a world-space label's glyph quads to a batch. The label is listed in RenderWorld while
 * enabled, and AppendGeometry lays the text out anew on every call, so changed fields show at the
 * next one.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderWorld.h"

TextMesh::TextMesh() { frameCallbacks_ = false; }
void TextMesh::OnEnable() { RenderWorld::Add(RenderWorld::Get().textMeshes, this); }
void TextMesh::OnDisable() { RenderWorld::Remove(RenderWorld::Get().textMeshes, this); }

void TextMesh::AppendGeometry(SpriteBatch& batch, const Camera& camera) const {
    Font* font = Font::Default();
    if (!font || text.empty()) return;
    TextLayout::Settings s;
    s.fontSize = characterSize * fontSize / 100.f;
    s.alignment = anchor;
    s.lineSpacing = lineSpacing;
    s.wrap = false;
    TextLayout layout = TextLayout::Build(*font, text, s);
    // A zero-size box: the layout puts the anchor point of the text block at the origin.
    const Transform* t = transform();
    // Taking the camera's whole rotation keeps the label parallel to the view plane; position and
    // scale stay its own.
    Quaternion rot = faceCamera ? camera.transform()->rotation() : t->rotation();
    Vector3 sc = t->lossyScale();
    Vector3 r = rot * Vector3(sc.x, 0, 0), u = rot * Vector3(0, sc.y, 0);
    Vector3 o = t->position();
    // The columns are the scaled right axis, the scaled up axis and the origin.
    std::vector<float> m = {r.x, u.x, o.x, r.y, u.y, o.y, r.z, u.z, o.z};
    EmitText(batch, *font, layout, color, outlineColor, outlineWidth, m);
}
