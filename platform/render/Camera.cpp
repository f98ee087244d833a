/*
 * Turns a camera's transform and lens settings into view and projection matrices, and uses them to
 * convert points between world, viewport and screen. While enabled, the camera is listed in
 * RenderWorld, where main looks for it. Sizes come from the target texture if there is one, else
 * from the screen, so the same camera gives different pixel results once its target changes.
 * Render passes the camera to the engine's Renderer at once.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/window/Screen.h"

Camera::Camera() { frameCallbacks_ = false; }
Camera::Camera(const Camera& o) = default;

void Camera::OnEnable() { RenderWorld::Add(RenderWorld::Get().cameras, this); }
void Camera::OnDisable() { RenderWorld::Remove(RenderWorld::Get().cameras, this); }

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    for (Camera* c : RenderWorld::Get().cameras)
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera") && !c->IsDestroying()) return c;
    return nullptr;
}

namespace {
bool g_framesSeen = true;
}  // namespace

bool Camera::framesSeen() { return g_framesSeen; }
void Camera::SetFramesSeen(bool seen) { g_framesSeen = seen; }

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
// A height of zero counts as 1, which keeps the division finite.
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight() > 0 ? pixelHeight() : 1); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::View(t->position(), t->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // With orthographicSize 5 and an aspect of 1.5, w is 7.5 and the view covers 15 by 10
        // units.
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const {
    Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    // Pixels become clip coordinates from -1 to 1: on an 800 pixel wide view, x 600 gives 0.5.
    float nx = p.x / pixelWidth() * 2.f - 1.f, ny = p.y / pixelHeight() * 2.f - 1.f;
    Vector3 a = inv.MultiplyPoint({nx, ny, -1.f});
    Vector3 b = inv.MultiplyPoint({nx, ny, 1.f});
    return Ray(orthographic ? a : transform()->position(), b - a);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    float o[4];
    (projectionMatrix() * worldToCameraMatrix()).Transform4(world, o);
    // A point with clip w of exactly zero would otherwise divide by zero.
    float w = o[3] != 0 ? o[3] : 1e-6f;
    // The returned z is measured along the camera's own axis, unlike the projected x and y, so it
    // stays in world units.
    Vector3 local = transform()->InverseTransformDirection(world - transform()->position());
    return {(o[0] / w + 1.f) * 0.5f, (o[1] / w + 1.f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
    Ray r = ScreenPointToRay(p);
    // z is the distance along the view axis, not along the ray.
    float cosA = Vector3::Dot(r.direction, transform()->forward());
    // For a unit direction 60 degrees off the axis cosA is 0.5, so a z of 10 means going 20 along
    // the ray.
    return r.GetPoint(cosA > 1e-6f ? p.z / cosA : p.z);
}

bool Camera::Render() {
    Renderer* r = Engine::Exists() ? Engine::Get().FindSystem<Renderer>() : nullptr;
    if (!r || !r->ready()) return false;
    r->RenderCameraNow(*this);
    return true;
}
