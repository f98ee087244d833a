#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/TextLayout.h"

class Button;
class Canvas;
class FloatingJoystick;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Transform;
struct Sprite;

// Shortcuts for building UI in code with the game's look (rounded panels, warm primary
// buttons, outlined white text). Positions and sizes are reference units (1080 × 1920);
// `anchor` is a point of the parent (0..1) that the element's centre is placed from.
namespace UIFactory {

// Anchor points in a parent's rect: the middle of each edge, and the centre.
constexpr Vector2 kTop{0.5f, 1.f};
constexpr Vector2 kBottom{0.5f, 0.f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kLeft{0.f, 0.5f};
constexpr Vector2 kRight{1.f, 0.5f};

// A UI object: a game object with a RectTransform.
GameObject* CreateObject(const std::string& name, Transform* parent);
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size);

Image* CreateImage(Transform* parent, const std::string& name, std::shared_ptr<const Sprite> sprite, Color color,
                   Vector2 anchor, Vector2 position, Vector2 size);
// A sliced rounded panel with a soft shadow behind it.
Image* CreatePanel(Transform* parent, const std::string& name, Color color, Vector2 anchor, Vector2 position,
                   Vector2 size);
Text* CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize, Color color,
                 Vector2 anchor, Vector2 position, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter);
// A pill button with a label (and an optional icon left of it).
Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, Color color, Vector2 anchor,
                     Vector2 position, Vector2 size, const std::string& icon = "");
// A round icon button.
Button* CreateIconButton(Transform* parent, const std::string& name, const std::string& icon, Color color,
                         Vector2 anchor, Vector2 position, float diameter);
// The stick's touch area (the lower part of the parent) with its background and handle.
FloatingJoystick* CreateJoystick(Transform* parent, const std::string& name, Vector2 backgroundPosition,
                                 float diameter = 300);
InputField* CreateInputField(Transform* parent, const std::string& name, const std::string& placeholder, Vector2 anchor,
                             Vector2 position, Vector2 size);

// The palette of the UI.
inline constexpr Color kOrange = Color::Bytes(255, 150, 40);
inline constexpr Color kBlue = Color::Bytes(60, 150, 250);
inline constexpr Color kDeepBlue = Color::Bytes(38, 58, 120);
inline constexpr Color kGrey = Color::Bytes(170, 176, 190);
inline constexpr Color kRed = Color::Bytes(240, 72, 72);
inline constexpr Color kGreen = Color::Bytes(90, 200, 90);
inline constexpr Color kTextOutline = Color::Bytes(40, 30, 60);

}  // namespace UIFactory
