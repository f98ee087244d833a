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

namespace {
void SyncTree(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    if (auto* rt = go->GetComponent<RectTransform>()) rt->SyncToParent();
    for (auto& ch : go->children()) SyncTree(ch.get());
}
}  // namespace

void Canvas::SyncLayout() {
    // Every rectangle below was placed as of this revision, and nothing they depend on has
    // changed since: they depend only on the rectangles, the tree and the activity below here.
    const uint64_t revision = transform()->treeRevision();
    if (laidOutAt_ == revision) return;
    for (auto& ch : gameObject()->children()) SyncTree(ch.get());
    laidOutAt_ = transform()->treeRevision();
}

void Canvas::FitToScreen(int width, int height) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || renderMode != RenderMode::ScreenSpaceOverlay) return;
    float s = std::min(width / referenceResolution.x, height / referenceResolution.y);
    Transform* t = transform();
    // Set only when they differ, so that an unchanged screen moves nothing below the canvas.
    const Vector3 position{width * 0.5f, height * 0.5f, 0}, scale{s, s, 1};
    if (t->localPosition() != position) t->SetLocalPosition(position);
    if (t->localRotation() != Quaternion::identity()) t->SetLocalRotation(Quaternion::identity());
    if (t->localScale() != scale) t->SetLocalScale(scale);
    rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width * 0.5f, height * 0.5f}, {width / s, height / s});
}
