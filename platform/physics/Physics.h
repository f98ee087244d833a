#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : uint8_t {
    UseGlobal,  // as Physics::queriesHitTriggers says (true unless changed)
    Ignore,
    Collide
};

// Queries against the running engine's physics world, and the project-wide layer collision
// matrix.
//
// Queries see colliders where the last physics step (or SyncTransforms) left them; colliders
// added or changed since are included at their current pose. A ray that starts inside a
// collider does not hit that collider. Results of RaycastAll are ordered by distance, those of
// OverlapSphere by the order in which the colliders joined the simulation. Bodies with
// detectCollisions off are not found.
class Physics {
public:
    static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr uint32_t AllLayers = ~0u;
    // Rays longer than this are cut to it (m).
    static constexpr float MaxRayDistance = 10000.f;

    // Nearest hit along the ray within maxDistance; triggers count by default.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Reads every moved transform into the physics world now rather than at the next step.
    static void SyncTransforms();
    // What every query does first: colliders added or changed since the last step join the
    // world at their current pose. For code that skips a query but must leave the world as the
    // query would have (a run plays the same whether or not the query is made).
    static void TakeInNewColliders();

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);

    // The layer collision matrix: project data, shared by every engine of the process and filled
    // by the game's content at start-up. Every pair of layers collides until told otherwise;
    // changes take effect at the next step, for contacts already going on too.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Puts every pair back to colliding.
    static void ResetLayerCollisions();
    // Fast check for the physics world; layers outside 0..31 never collide.
    static bool LayersCollide(int layer1, int layer2);
    // Bumped by every change of the matrix.
    static uint64_t LayerMatrixRevision();

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static bool HitsTriggers(QueryTriggerInteraction triggers);
};
