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

// The ray only decides what is drawn see-through, so with nobody looking it is not cast. A
// query also takes colliders added since the physics step into the world, at their pose of the
// moment; so that a run plays the same whether or not its frames are seen, that still happens.
void FadeCheck::Update() {
    if (Camera::framesSeen()) {
        Check();
        return;
    }
    if (Camera::main()) Physics::TakeInNewColliders();
}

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
