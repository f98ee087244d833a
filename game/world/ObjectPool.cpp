#include "game/world/ObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

void ObjectPool::Start() {
    poolDictionary.clear();
    Transform* parent = poolParent ? poolParent.get() : transform();
    for (const Pool& pool : Pools) {
        std::deque<Ref<GameObject>> queue;
        for (int i = 0; i < pool.size && pool.prefab; ++i) {
            GameObject* copy = Instantiate(pool.prefab.get(), parent, false);
            copy->SetActive(false);
            queue.push_back(copy);
        }
        poolDictionary[pool.tag] = std::move(queue);
    }
}

GameObject* ObjectPool::SpawnFromPool(const Vector3& position, const Quaternion& rotation, const std::string& tag) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        Log::Info("Pool with tag " + tag + " doesn't exits!");
        return nullptr;
    }
    auto& queue = it->second;
    if (queue.empty()) return nullptr;
    Ref<GameObject> ob = queue.front();
    queue.pop_front();
    queue.push_back(ob);
    if (!ob) return nullptr;
    ob->transform()->SetPositionAndRotation(position, rotation);
    ob->SetActive(true);
    return ob.get();
}

void ObjectPool::SpawnDamageTxtFromPool(const Vector3& position, const Quaternion& rotation, int damage,
                                        const std::string& tag) {
    GameObject* ob = SpawnFromPool(position, rotation, tag);
    if (!ob) return;
    if (auto* label = ob->GetComponentInChildren<TextMesh>()) label->text = std::to_string(damage);
}

ParticleSystem* ObjectPool::SpawnFx(const Vector3& position, const Quaternion& rotation, const std::string& tag) {
    GameObject* ob = SpawnFromPool(position, rotation, tag);
    if (!ob) return nullptr;
    auto* fx = ob->GetComponentInChildren<ParticleSystem>();
    if (fx) fx->Play();
    return fx;
}
