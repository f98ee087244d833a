#include "game/world/FadeCheck.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kReach = 50.f;
}  // namespace

void FadeCheck::Update() { Check(); }

void FadeCheck::Check() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 from = camera->transform()->position();
    const Vector3 dir = (transform()->position() - from).normalized();
    RaycastHit hit;
    if (!Physics::Raycast(from, dir, hit, kReach, Physics::AllLayers) || !hit.collider) return;
    GameObject* go = hit.collider->gameObject();
    objectHit = go;
    parentObjectHit = go->transform()->root()->gameObject();
}
