#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SlabAllocator.h"

class GameObject;
class Transform;
class Behaviour;

// Which per-step callbacks a class overrides, worked out at compile time so the frame loop
// only calls behaviours that do something there.
enum CallbackBits : uint32_t { kCallsFixedUpdate = 1, kCallsUpdate = 2, kCallsLateUpdate = 4, kCallsAll = 7 };

template <class T>
constexpr uint32_t CallbackMaskOf() {
    uint32_t m = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) m |= kCallsFixedUpdate;
    }
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= kCallsUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) m |= kCallsLateUpdate;
    }
    return m;
}

// Something attached to a game object. Engine components (colliders, renderers, animators) and
// the game's behaviours alike.
//
// Lifecycle guarantees, for objects in a running scene (templates get none of these):
// - Awake runs once, the first time the object is active in the hierarchy, before OnEnable.
// - OnEnable runs each time the component becomes active and enabled; OnDisable each time it
//   stops being so (deactivation, disabling, destruction).
// - OnDestroy runs once, at the end of the frame in which Destroy was called, and only for
//   components that were awoken.
// Instantiate copies components with their copy constructors, so every component type must be
// copyable (declare the copy with RINGFALL_COMPONENT) and copy the fields it owns.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Plain components are always enabled; behaviours have their own flag.
    virtual bool IsEnabledSelf() const { return true; }
    bool isActiveAndEnabled() const;

    // Deep copy used by Instantiate.
    virtual std::shared_ptr<Component> CloneComponent() const = 0;
    // The per-step callbacks this class overrides (see CallbackMaskOf).
    virtual uint32_t CallbackMask() const { return kCallsAll; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable yet
};

#define RINGFALL_COMPONENT(Type)                                   \
public:                                                            \
    std::shared_ptr<Component> CloneComponent() const override {   \
        return MakeShared<Type>(*this);                            \
    }                                                              \
    uint32_t CallbackMask() const override {                       \
        return CallbackMaskOf<Type>();                             \
    }                                                              \
                                                                   \
private:
