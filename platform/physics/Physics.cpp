/*
 * Passes the static physics calls on to the current engine's PhysicsWorld and holds the state that
 * is shared by the whole process: the layer matrix, its revision counter and the default for
 * trigger hits. Queries first reduce their trigger option to a plain bool through HitsTriggers.
 * Edits of the matrix raise the revision, so whoever remembers an older number can tell that the
 * matrix may have changed.
 */
#include "platform/physics/Physics.h"

#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Bit b of row a set = layers a and b collide. Symmetric.
std::array<uint32_t, 32> g_matrix = [] {
    std::array<uint32_t, 32> m{};
    m.fill(~0u);
    return m;
}();
uint64_t g_matrixRevision = 0;
bool g_queriesHitTriggers = true;

// Looked up on each call instead of cached, so these functions follow whichever engine Engine::Get
// returns at that moment.
PhysicsWorld& World() { return Engine::Get().GetOrCreateSystem<PhysicsWorld>(); }

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, HitsTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, layerMask, HitsTriggers(triggers));
}

void Physics::SyncTransforms() { World().SyncTransforms(); }

void Physics::TakeInNewColliders() { World().TakeInNewColliders(); }

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetGravity(const Vector3& value) { World().SetGravity(value); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::Warning("IgnoreLayerCollision: layers " + std::to_string(layer1) + " and " + std::to_string(layer2) +
                     " must be within 0-31");
        return;
    }
    // Both rows are edited because LayersCollide reads only the row of its first argument.
    // Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. With two equal layers both
    // results are the same row, so writing it twice is harmless.
    const uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
    const uint32_t row1 = ignore ? (g_matrix[layer1] & ~b2) : (g_matrix[layer1] | b2);
    const uint32_t row2 = ignore ? (g_matrix[layer2] & ~b1) : (g_matrix[layer2] | b1);
    // A call that changes nothing leaves the revision alone, so repeating a setting causes no work
    // for those who watch the number.
    if (row1 == g_matrix[layer1] && row2 == g_matrix[layer2]) return;
    g_matrix[layer1] = row1;
    g_matrix[layer2] = row2;
    ++g_matrixRevision;
}

// Layers outside the range are reported as ignored, since LayersCollide answers false for them.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) { return !LayersCollide(layer1, layer2); }

void Physics::ResetLayerCollisions() {
    for (auto& row : g_matrix) row = ~0u;
    ++g_matrixRevision;
}

bool Physics::LayersCollide(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (g_matrix[layer1] >> layer2) & 1u;
}

uint64_t Physics::LayerMatrixRevision() { return g_matrixRevision; }

bool Physics::queriesHitTriggers() { return g_queriesHitTriggers; }

void Physics::SetQueriesHitTriggers(bool value) { g_queriesHitTriggers = value; }

bool Physics::HitsTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    // UseGlobal ends up here. The setting is read anew for each query, so a change applies from
    // the next one on.
    return g_queriesHitTriggers;
}
