#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"

Canvas::Canvas() { frameCallbacks_ = false; }

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { EventSystem::Get().AddCanvas(this); }
void Canvas::OnDisable() { EventSystem::Get().RemoveCanvas(this); }

float Canvas::scaleFactor() const {
    return std::min(Screen::width() / referenceResolution.x, Screen::height() / referenceResolution.y);
}

void Canvas::FitToScreen(int width, int height) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || renderMode != RenderMode::ScreenSpaceOverlay) return;
    float s = std::min(width / referenceResolution.x, height / referenceResolution.y);
    Transform* t = transform();
    t->SetLocalPosition({width * 0.5f, height * 0.5f, 0});
    t->SetLocalRotation(Quaternion::identity());
    t->SetLocalScale({s, s, 1});
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width * 0.5f, height * 0.5f}, {width / s, height / s});
}
