#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

enum class Space { World, Self };

// Position, rotation and scale of a game object in its parent's space, with the world values
// derived on demand and cached until something up the hierarchy changes. Every game object has
// exactly one, created with it.
class Transform : public Component {
    RINGFALL_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& o);

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const { return rotation() * Vector3::Scale(lossyScale(), local); }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angleDeg, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDeg);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Keeps the world pose by default; with worldPositionStays false the local values stay.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Set whenever the world pose changes (directly or through a parent); consumers such as the
    // physics layer read the pose and then clear it.
    bool hasChanged = false;

private:
    // Next to hasChanged: a consumer reads these of thousands of transforms each step, the fewer
    // cache lines the better.
    mutable bool dirty_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    // The transforms whose parent this is, in no particular order: the marking of a moved
    // subtree reads these and no game object (the objects' own lists keep the sibling order).
    std::vector<Transform*> childTransforms_;

public:
    // Counts changes to the shape of the object trees: an object or a component joining or
    // leaving, a parent changing, an object turning active or inactive. Caches of what depends
    // on the tree (the UI's layout) compare it to know when to look again. Never goes back.
    static uint64_t HierarchyRevision() { return hierarchyRevision_; }
    // Counts a change of the tree's shape at `at` (the object that joined, left, turned active
    // or inactive, or gained or lost a component; for one that left, its old parent), which
    // also marks `at` and its ancestors as changed below (see treeRevision).
    static void HierarchyChanged(const Transform* at) {
        ++hierarchyRevision_;
        TreeChanged(at);
    }
    // Marks `at` and its ancestors as changed below without a change of shape: a UI rectangle
    // was resized or re-anchored.
    static void TreeChanged(const Transform* at) {
        ++treeStamp_;
        for (const Transform* t = at; t; t = t->parent_) t->treeRevision_ = treeStamp_;
    }
    // Rises whenever the shape of this object's tree or a UI rectangle in it changes, at this
    // object or below it; never goes back. A UI panel re-lays itself out only when it rises, so
    // the cost of a frame follows the panels that changed, not all of them.
    uint64_t treeRevision() const { return treeRevision_; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;
    // Sets `parent_` and keeps both parents' `childTransforms_` right.
    void LinkParent(Transform* parent);

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();

    inline static uint64_t hierarchyRevision_ = 1;
    inline static uint64_t treeStamp_ = 1;
    mutable uint64_t treeRevision_ = 1;
};
