#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

class GameObject;
class Transform;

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
        return std::make_shared<Type>(*this);                      \
    }                                                              \
                                                                   \
private:
