#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeCast.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Scene;

// A named thing in a scene: a transform, a tag, a layer (0-31), an active flag and components.
// Parents own their children; the scene owns its roots. Templates are game objects built by
// content that live outside every scene and receive no callbacks until copied by Instantiate.
class GameObject : public Object {
public:
    // Creates an active object in the scene being run (or built), or under `parent`.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Creates a template: outside every scene, never called back.
    static GameObject* CreateTemplate(const std::string& name, Transform* parent = nullptr);

    GameObject();
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform* transform() const { return transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Rises with every SetLayer anywhere; never goes back. While it stands, no object's layer has
    // changed, so a cache of layers need not look at them.
    static uint64_t LayerRevision() { return layerRevision_; }
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time) and OnEnable of every component down the hierarchy,
    // parents first; deactivation runs OnDisable and stops the routines of the behaviours.
    void SetActive(bool value);
    bool IsTemplate() const { return isTemplate_; }
    Scene* scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = MakeShared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = FastCast<T>(c.get()); t && !c->IsReleased()) return t;
        return nullptr;
    }
    // Calls f on each component of type T, in order, without gathering them into a list.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (auto& c : components_)
            if (auto* t = FastCast<T>(c.get()); t && !c->IsReleased()) f(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = FastCast<T>(c.get()); t && !c->IsReleased()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    GameObject* parentObject() const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

    // Calls ReceiveMessage(method) on every behaviour of this object. Returns true if one took it.
    bool SendMessage(const std::string& method);

    // Lookups over the loaded scenes, active objects only unless asked for.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // Walks every object of the loaded scenes (the running one, then the surviving one), depth
    // first, skipping objects being destroyed, until f returns true.
    static void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& f);

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend GameObject* Instantiate(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                                   Transform* parent, bool worldPositionStays);

    void Attach(std::shared_ptr<Component> c);
    void SetParentObject(GameObject* newParent, bool worldPositionStays);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void PropagateActive(bool parentActive);
    // Sets the active flag of this object and of the descendants it changes, parents first,
    // and lists them.
    void MarkActive(bool now, std::vector<GameObject*>& changed);
    std::shared_ptr<GameObject> DetachFromOwner();
    std::vector<std::shared_ptr<GameObject>>* OwnerList() const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = FastCast<T>(c.get()); t && !c->IsReleased()) out.push_back(t);
        for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;  // [0] is the transform
    std::vector<std::shared_ptr<GameObject>> children_;
    Scene* scene_ = nullptr;  // set on roots only; children ask their root
    int layer_ = 0;
    inline static uint64_t layerRevision_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
};

// Deep copy of a template or live object with its children and components, placed at the
// given world pose under `parent` (or in the scene being run). Refs inside the copy that point
// into the copied hierarchy point at the copies; the rest stay as they were.
GameObject* Instantiate(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                        Transform* parent, bool worldPositionStays = true);
inline GameObject* Instantiate(const GameObject* original) { return Instantiate(original, nullptr, nullptr, nullptr); }
inline GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return Instantiate(original, &position, &rotation, parent);
}
inline GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false) {
    return Instantiate(original, nullptr, nullptr, parent, worldPositionStays);
}
// Copies the object that `original` is a component of and returns the copy's component.
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), &position, &rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Destroys an object (with its children) or a component at the end of the frame, or after
// `delay` seconds of game time. OnDisable and OnDestroy run then; Refs read null afterwards.
void Destroy(Object* object, float delay = 0.f);
// Moves a root object into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// The first component of type T on an active object of the loaded scenes (what per-scene
// singletons search for), or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    GameObject::ForEachLoadedObject(includeInactive, [&](GameObject* g) {
        g->ForEachComponent<T>([&](T* t) {
            if (!found && !t->IsDestroying() && (includeInactive || t->isActiveAndEnabled())) found = t;
        });
        return found != nullptr;
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    GameObject::ForEachLoadedObject(includeInactive, [&](GameObject* g) {
        g->ForEachComponent<T>([&](T* t) {
            if (!t->IsDestroying() && (includeInactive || t->isActiveAndEnabled())) out.push_back(t);
        });
        return false;
    });
    return out;
}

// Component lookups need GameObject complete, so they are defined here.
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
