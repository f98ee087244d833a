#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/MonoSingleton.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class ParticleSystem;

// Ready-made, inactive copies of the short-lived visual objects the game shows many times a
// second: floating numbers and particle effects. Callers ask by tag and get an object placed
// and switched on. Objects are never returned: each pool is a ring and the oldest object is
// reused, even if it is still showing (then its enable step does not run again and it only
// jumps to the new place). All copies are made at the first frame; taking one allocates
// nothing.
//
// The floating numbers keep their height in local coordinates, so the pool's parent belongs at
// the world origin, unrotated and unscaled.
class ObjectPool : public MonoSingleton<ObjectPool> {
    RINGFALL_COMPONENT(ObjectPool)
public:
    struct Pool {
        std::string tag;         // unique within the list
        Ref<GameObject> prefab;  // a template
        int size = 0;            // copies made at start; at least 1
    };

    // Parent under which all copies are created; this object's own transform when unset.
    Ref<Transform> poolParent;

    // Adds an entry to the list built at the first frame.
    void AddPool(const std::string& tag, GameObject* prefab, int size) { Pools.push_back({tag, prefab, size}); }

    // The next object of the tag's ring, placed and activated; null (and one information line in
    // the log) for a tag no pool has.
    GameObject* SpawnFromPool(const Vector3& position, const Quaternion& rotation, const std::string& tag);
    // As SpawnFromPool, then shows `damage` in decimal on the object's text label.
    void SpawnDamageTxtFromPool(const Vector3& position, const Quaternion& rotation, int damage,
                                const std::string& tag);
    // As SpawnFromPool, then plays the object's particle system and returns it.
    ParticleSystem* SpawnFx(const Vector3& position, const Quaternion& rotation, const std::string& tag);

    void Start() override;

private:
    // One pool's copies in creation order; `next` is the front of the queue. Taking moves the
    // front to the back, which for a ring is only a step of the index.
    struct Ring {
        std::vector<Ref<GameObject>> objects;
        size_t next = 0;
    };

    // Makes the copies, once. Normally at the first frame; a caller that asks earlier (another
    // behaviour's first frame that comes before this one's) gets them made on the spot.
    void Build();

    std::vector<Pool> Pools;
    std::unordered_map<std::string, Ring> poolDictionary;
    bool built_ = false;
};
