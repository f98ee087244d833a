#include "game/world/ObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

void ObjectPool::Start() { Build(); }

void ObjectPool::Build() {
    if (built_) return;
    built_ = true;
    poolDictionary.clear();
    Transform* parent = poolParent ? poolParent.get() : transform();
    for (const Pool& pool : Pools) {
        if (poolDictionary.count(pool.tag)) {
            // A repeated tag is a configuration error; the first entry keeps the tag.
            Log::Warning("Pool with tag " + pool.tag + " is listed twice; the later entry is ignored");
            continue;
        }
        Ring ring;
        if (pool.prefab) {
            ring.objects.reserve(pool.size > 0 ? size_t(pool.size) : 0);
            for (int i = 0; i < pool.size; ++i) {
                GameObject* copy = Instantiate(pool.prefab.get(), parent, false);
                copy->SetActive(false);
                ring.objects.emplace_back(copy);
            }
        }
        poolDictionary.emplace(pool.tag, std::move(ring));
    }
}

GameObject* ObjectPool::SpawnFromPool(const Vector3& position, const Quaternion& rotation, const std::string& tag) {
    Build();
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        Log::Info("Pool with tag " + tag + " doesn't exits!");
        return nullptr;
    }
    Ring& ring = it->second;
    // A pool of size 0 is a configuration error: there is nothing to take.
    if (ring.objects.empty()) return nullptr;
    GameObject* ob = ring.objects[ring.next].get();
    ring.next = (ring.next + 1) % ring.objects.size();
    // Pooled objects live as long as the scene; one destroyed by hand is simply skipped.
    if (!ob) return nullptr;
    ob->transform()->SetPositionAndRotation(position, rotation);
    // On an object already showing this runs nothing: it only jumps.
    ob->SetActive(true);
    return ob;
}

void ObjectPool::SpawnDamageTxtFromPool(const Vector3& position, const Quaternion& rotation, int damage,
                                        const std::string& tag) {
    GameObject* ob = SpawnFromPool(position, rotation, tag);
    if (!ob) return;
    // Short numbers fit the string's own buffer, so this allocates nothing.
    if (auto* label = ob->GetComponentInChildren<TextMesh>()) label->text = std::to_string(damage);
}

ParticleSystem* ObjectPool::SpawnFx(const Vector3& position, const Quaternion& rotation, const std::string& tag) {
    GameObject* ob = SpawnFromPool(position, rotation, tag);
    if (!ob) return nullptr;
    auto* fx = ob->GetComponentInChildren<ParticleSystem>();
    if (fx) fx->Play();
    return fx;
}
