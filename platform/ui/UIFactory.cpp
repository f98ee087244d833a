/*
 * Assembles widgets from a few shared steps: CreateObject makes the node, Place puts it at an
 * anchor, and CreateImage or CreateText adds the graphic. The larger builders combine these and
 * then fill in the references their behaviours work with. Creation order matters, as siblings made
 * earlier lie beneath later ones, so shadows come first. Decorative images have raycastTarget
 * switched off, leaving presses to the graphic meant to take them.
 */
#include "platform/ui/UIFactory.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShownTogether.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISprites.h"

namespace UIFactory {

// A child of a template must be created as a template too, so the parent is asked first; a null
// parent takes the ordinary path.
GameObject* CreateObject(const std::string& name, Transform* parent) {
    GameObject* go = parent && parent->gameObject()->IsTemplate() ? GameObject::CreateTemplate(name, parent)
                                                                  : GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    go->SetLayer(5);
    return go;
}

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->SetLayer(5);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// With both anchors at one point there is no spread, so sizeDelta is the full size and position is
// the offset of the element's centre from that point. The object must already have a
// RectTransform, as the result is used unchecked.
RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = go->GetComponent<RectTransform>();
    rt->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rt;
}

Image* CreateImage(Transform* parent, const std::string& name, std::shared_ptr<const Sprite> sprite, Color color,
                   Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = CreateObject(name, parent);
    Place(go, anchor, position, size);
    auto* img = go->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    // The left border alone decides on slicing, so a sprite with only other borders keeps the
    // default type. The test reads img->sprite because the parameter has been moved from.
    if (img->sprite && img->sprite->borderLeft > 0) img->type = Image::Type::Sliced;
    return img;
}

Image* CreatePanel(Transform* parent, const std::string& name, Color color, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    // The shadow is 60 units larger in both directions and 14 lower, so its rectangle reaches 44
    // below the panel, 30 to each side and 16 above. Its sprite fades out well inside its cell,
    // which is why it needs the extra size.
    auto* shadow = CreateImage(parent, name + "Shadow", UISprites::Get("panel_shadow"), Color(1, 1, 1, 0.8f), anchor,
                               position + Vector2{0, -14}, size + Vector2{60, 60});
    shadow->raycastTarget = false;
    return CreateImage(parent, name, UISprites::Get("panel"), color, anchor, position, size);
}

Text* CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize, Color color,
                 Vector2 anchor, Vector2 position, Vector2 size, TextAnchor alignment) {
    GameObject* go = CreateObject(name, parent);
    Place(go, anchor, position, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->outlineColor = kTextOutline;
    // A default for text over artwork; CreateButton raises it to 0.2 and CreateInputField sets it
    // to zero.
    t->outlineWidth = 0.16f;
    return t;
}

// The image is both the press target and the graphic the Button works on; icon and label are its
// children, raised 4 units because the sprite's face sits above a darker lip. An empty icon or
// label is simply not created.
Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, Color color, Vector2 anchor,
                     Vector2 position, Vector2 size, const std::string& icon) {
    auto* img = CreateImage(parent, name, UISprites::Get("button"), color, anchor, position, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    float textX = 0;
    if (!icon.empty()) {
        // At a height of 100 the icon is 62 square with its centre 55 from the left edge, and
        // textX becomes 27.9.
        float s = size.y * 0.62f;
        auto* ic = CreateImage(img->transform(), "Icon", UISprites::Get(icon), Color::White(), {0, 0.5f},
                               {size.y * 0.55f, 4}, {s, s});
        ic->raycastTarget = false;
        textX = s * 0.45f;
    }
    if (!label.empty()) {
        // The font follows the height, 42 for a height of 100, and stops growing at 56, reached at
        // a height of about 134.
        int fs = int(std::min(size.y * 0.42f, 56.f));
        // Moving the centre by textX and narrowing by twice that keeps the label's right edge on
        // the button's while its left edge clears room for the icon.
        auto* t = CreateText(img->transform(), "Text", label, fs, Color::White(), {0.5f, 0.5f}, {textX, 4},
                             size - Vector2{textX * 2, 0});
        t->outlineWidth = 0.2f;
    }
    return b;
}

Button* CreateIconButton(Transform* parent, const std::string& name, const std::string& icon, Color color,
                         Vector2 anchor, Vector2 position, float d) {
    auto* shadow = CreateImage(parent, name + "Shadow", UISprites::Get("circle"), Color(0, 0, 0, 0.22f), anchor,
                               position + Vector2{0, -8}, {d, d});
    shadow->raycastTarget = false;
    auto* img = CreateImage(parent, name, UISprites::Get("circle"), color, anchor, position, {d, d});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    auto* ic = CreateImage(img->transform(), "Icon", UISprites::Get(icon), Color::White(), {0.5f, 0.5f}, {0, 0},
                           {d * 0.66f, d * 0.66f});
    ic->raycastTarget = false;
    // The shadow is a sibling and would stay on screen when the button is deactivated, so it is
    // tied to the button here.
    img->gameObject()->AddComponent<ShownTogether>()->pieces.push_back(shadow->gameObject());
    return b;
}

FloatingJoystick* CreateJoystick(Transform* parent, const std::string& name, Vector2 backgroundPosition, float d) {
    GameObject* area = CreateObject(name, parent);
    auto* rt = area->GetComponent<RectTransform>();
    // With a size delta of zero the area takes its size from the anchors: full width and the lower
    // 55%, or 1080 × 1056 in a 1080 × 1920 parent. backgroundPosition is therefore measured from
    // the centre of this area, not of the parent.
    rt->Set({0, 0}, {1, 0.55f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* hit = area->AddComponent<Image>();
    hit->color = Color(1, 1, 1, 0);  // invisible, but catches presses
    auto* bg = CreateImage(area->transform(), "Background", UISprites::Get("joystick_bg"), Color::White(), {0.5f, 0.5f},
                           backgroundPosition, {d, d});
    bg->raycastTarget = false;
    // As a child of the background, the handle moves along with it and rests at its centre.
    auto* handle = CreateImage(bg->transform(), "Handle", UISprites::Get("joystick_handle"), Color::White(),
                               {0.5f, 0.5f}, {0, 0}, {d * 0.42f, d * 0.42f});
    handle->raycastTarget = false;
    auto* j = area->AddComponent<FloatingJoystick>();
    j->background = bg->rectTransform();
    j->handle = handle->rectTransform();
    return j;
}

InputField* CreateInputField(Transform* parent, const std::string& name, const std::string& placeholder, Vector2 anchor,
                             Vector2 position, Vector2 size) {
    auto* bg = CreateImage(parent, name, UISprites::Get("pill"), Color::White(), anchor, position, size);
    auto* f = bg->gameObject()->AddComponent<InputField>();
    // Leaves 30 units at each side and 5 above and below, keeping text off the pill's round ends:
    // a 600 × 100 field gives 540 × 90.
    Vector2 inner = size - Vector2{60, 10};
    auto* t = CreateText(bg->transform(), "Text", "", int(size.y * 0.45f), kDeepBlue, {0.5f, 0.5f}, {0, 0}, inner,
                         TextAnchor::MiddleLeft);
    t->outlineWidth = 0;
    // Long input runs on in one line instead of wrapping onto rows the field has no height for.
    t->wrap = false;
    // Same rectangle, font size and alignment as the typed text, so the hint stands exactly where
    // typing will appear.
    auto* ph = CreateText(bg->transform(), "Placeholder", placeholder, int(size.y * 0.45f), kGrey, {0.5f, 0.5f}, {0, 0},
                          inner, TextAnchor::MiddleLeft);
    ph->outlineWidth = 0;
    f->textComponent = t;
    f->placeholder = ph;
    return f;
}

}  // namespace UIFactory
