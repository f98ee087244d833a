/*
 * Gives components access to their game object's data, with harmless answers while they are
 * attached to none.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

// gameObject_ and the lifecycle flags are not copied; Engine::AttachClone sets the new owner.
Component::Component(const Component& other) : Object(other) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

const std::string& Component::tag() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->tag : empty;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const {
    return gameObject_ && gameObject_->activeInHierarchy() && IsEnabledSelf() && !gameObject_->IsTemplate();
}
