/*
 * Stores a pose as local values and derives the world pose lazily. Pose changes end in one of the
 * three local setters, which store the value and have MarkDirty flag the subtree; a world read
 * then runs UpdateWorld, which refreshes the ancestors first and caches the result. World-space
 * setters convert through the parent before storing. Two child lists are in play: childTransforms_
 * carries the dirty marking, while the game object's children_ gives the order for indexing and
 * name lookup.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

// Copies the local pose alone. The parent link, child list and cached world values keep their
// defaults, so the copy starts unlinked and dirty.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

// Invariant: a clean transform has clean ancestors, so a dirty one has dirty descendants and
// the walk can stop there (unless a consumer has cleared hasChanged below it meanwhile, which it
// only does after reading the pose, which cleans it and its ancestors).
void Transform::MarkDirty() {
    // Both flags are tested because a fresh transform is dirty while hasChanged is still false;
    // its first change must still raise hasChanged.
    if (dirty_ && hasChanged) return;
    dirty_ = true;
    hasChanged = true;
    for (Transform* c : childTransforms_) c->MarkDirty();
}

// Does not touch the cached world pose, so whoever relinks must also see that MarkDirty runs.
void Transform::LinkParent(Transform* parent) {
    if (parent_) {
        auto& siblings = parent_->childTransforms_;
        if (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end()) {
            *it = siblings.back();
            siblings.pop_back();
        }
    }
    parent_ = parent;
    if (parent) parent->childTransforms_.push_back(this);
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // The parent must be current before its world values are read. A parent at (10,0,0) with
        // scale 2 and no rotation puts local (1,0,0) at 10 + 2 * 1, world (12,0,0).
        parent_->UpdateWorld();
        // Normalising at each level keeps rounding errors from building up down a deep hierarchy.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ =
            parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN: (4,3,0) over (2,0,1) is (2,0,0).
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    return {s.x != 0 ? v.x / s.x : 0.f, s.y != 0 ? v.y / s.y : 0.f, s.z != 0 ? v.z / s.z : 0.f};
}
}  // namespace

void Transform::SetPosition(const Vector3& p) {
    if (parent_)
        SetLocalPosition(parent_->InverseTransformPoint(p));
    else
        SetLocalPosition(p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left to solve for
    // local.
    if (parent_)
        SetLocalRotation(Quaternion::Inverse(parent_->rotation()) * q);
    else
        SetLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: position, then rotation, then scale. On an axis scaled
// to zero the original coordinate is lost and reads 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    return SafeDivide(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // A Self delta is rotated but not scaled, so its length is in world units whatever the
    // object's scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    // The side of the multiplication picks the axes: q on the right turns about the object's own
    // axes, q on the left about the world's.
    Quaternion q = Quaternion::Euler(eulerDeg);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angleDeg, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDeg, axis));
    else
        SetRotation(Quaternion::AngleAxis(angleDeg, axis) * rotation());
}

// Swings the position around the point and turns the object by the same angle. Half a turn about
// the up axis through the origin takes (2,0,0) to (-2,0,0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    gameObject()->SetParentObject(newParent ? newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    auto& c = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

// Goes down one name per pass: "arm/hand" finds "arm", moves start to 4, then finds "hand". Among
// siblings of the same name the first wins, with no return to a later one if the rest of the path
// fails below it.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto& c : cur->gameObject()->children_)
            if (c->name == part) {
                next = c->transform();
                break;
            }
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const { return gameObject()->SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }

void Transform::SetAsLastSibling() { gameObject()->SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}
