#pragma once

#include <deque>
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
// reused, even if it is still showing (then its enable step does not run again). All copies are
// made at the first frame; taking one allocates nothing.
class ObjectPool : public MonoSingleton<ObjectPool> {
    RINGFALL_COMPONENT(ObjectPool)
public:
    struct Pool {
        std::string tag;
        Ref<GameObject> prefab;  // a template
        int size = 0;
    };

    // Parent under which all copies are created.
    Ref<Transform> poolParent;

    void AddPool(const std::string& tag, GameObject* prefab, int size) { Pools.push_back({tag, prefab, size}); }

    // The next object of the tag's ring, placed and activated; null (and one log line) for a tag
    // no pool has.
    GameObject* SpawnFromPool(const Vector3& position, const Quaternion& rotation, const std::string& tag);
    // As SpawnFromPool, then shows `damage` in decimal on the object's text label.
    void SpawnDamageTxtFromPool(const Vector3& position, const Quaternion& rotation, int damage, const std::string& tag);
    // As SpawnFromPool, then plays the object's particle system and returns it.
    ParticleSystem* SpawnFx(const Vector3& position, const Quaternion& rotation, const std::string& tag);

    void Start() override;

private:
    std::vector<Pool> Pools;
    std::unordered_map<std::string, std::deque<Ref<GameObject>>> poolDictionary;
};
