/*
 * Computes a UI element's rectangle from its parent's, its anchors, pivot and size delta, and
 * keeps its transform at a fixed offset from the anchors. rect() works up through the parents and
 * caches its result under a key of revisions. SyncToParent shifts the local position whenever the
 * anchor reference point has moved, and the anchored position is the local position minus that
 * reference, so reading or writing it syncs first. Setters that change the layout advance the
 * revision, which makes cached results stale.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

RectTransform::LayoutKey RectTransform::CurrentKey() { return {Transform::HierarchyRevision(), layoutRevision_}; }

void RectTransform::LayoutChanged() {
    ++layoutRevision_;
    Transform::TreeChanged(transform());
}

Rect RectTransform::ParentRect() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    // Without a parent rectangle everything is zero, so the size is the size delta alone and the
    // anchors refer to the parent's origin.
    if (!p) return {};
    auto* prt = p->GetComponent<RectTransform>();
    return prt ? prt->rect() : Rect{};
}

// A rectangle depends only on its own and its ancestors' anchors, pivots and sizes and on which
// ancestors have rectangles, all of which the key covers.
Rect RectTransform::rect() const {
    const LayoutKey key = CurrentKey();
    if (rectKey_ == key) return rect_;
    Rect pr = ParentRect();
    // Anchors 0 to 1 in a parent 200 wide with a size delta of -20 give 200 - 20 = 180. With pivot
    // 0.5 the rectangle starts at -90, since the pivot is the local origin.
    Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectKey_ = key;
    return rect_;
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // The reference lies between the anchors at the pivot's fraction: in a parent from -100 to
    // 100, anchors 0 to 1 with pivot 0.25 give -100 + 200 * 0.25 = -50.
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::SyncToParent() {
    Transform* t = transform();
    if (!t) return;
    // The anchor reference is as it was at the last sync, which then already followed it.
    const LayoutKey key = CurrentKey();
    if (synced_ && syncKey_ == key) return;
    Vector2 ref = AnchorReference();
    if (!synced_) {
        // Before the first sync the local position is taken as the anchored position.
        synced_ = true;
        lastReference_ = {};
    }
    if (ref != lastReference_) {
        Vector3 lp = t->localPosition();
        // Moves by the change only: a reference going from -50 to -80 shifts the element by -30
        // and leaves its anchored position as it was.
        t->SetLocalPosition({lp.x + ref.x - lastReference_.x, lp.y + ref.y - lastReference_.y, lp.z});
        lastReference_ = ref;
    }
    // Read again after the move, so that a revision advanced by SetLocalPosition does not make
    // this sync look outdated.
    syncKey_ = CurrentKey();
}

Vector2 RectTransform::anchoredPosition() {
    SyncToParent();
    Vector3 lp = transform()->localPosition();
    return {lp.x - lastReference_.x, lp.y - lastReference_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    SyncToParent();
    const Vector3 lp = transform()->localPosition();
    const Vector3 target{p.x + lastReference_.x, p.y + lastReference_.y, lp.z};
    // An unchanged position is not written, which spares the transform a needless change.
    if (target != lp) transform()->SetLocalPosition(target);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ != v) LayoutChanged();
    sizeDelta_ = v;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // The offset is read under the old anchors and restored under the new ones, so the element
    // moves with its anchors and keeps its anchored position. The other anchor setters and
    // SetPivot follow the same order.
    Vector2 ap = anchoredPosition();
    if (anchorMin_ != v) LayoutChanged();
    anchorMin_ = v;
    SetAnchoredPosition(ap);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Vector2 ap = anchoredPosition();
    if (anchorMax_ != v) LayoutChanged();
    anchorMax_ = v;
    SetAnchoredPosition(ap);
}

void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    Vector2 ap = anchoredPosition();
    if (anchorMin_ != mn || anchorMax_ != mx) LayoutChanged();
    anchorMin_ = mn;
    anchorMax_ = mx;
    SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 ap = anchoredPosition();
    if (pivot_ != v) LayoutChanged();
    pivot_ = v;
    SetAnchoredPosition(ap);
}

void RectTransform::Set(Vector2 mn, Vector2 mx, Vector2 pv, Vector2 ap, Vector2 sd) {
    SyncToParent();
    // One check covers all four values, so a full change advances the revision once.
    if (anchorMin_ != mn || anchorMax_ != mx || pivot_ != pv || sizeDelta_ != sd) LayoutChanged();
    anchorMin_ = mn;
    anchorMax_ = mx;
    pivot_ = pv;
    sizeDelta_ = sd;
    SetAnchoredPosition(ap);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    // Margins of 10 left and 30 right in a parent 200 wide give position -10 and size delta -40: a
    // width of 160 from -90 to 70, in a parent from -100 to 100.
    Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) * 0.5f, (bottom - top) * 0.5f},
        {-(left + right), -(bottom + top)});
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    Rect r = rect();
    const Transform* t = transform();
    // The order is bottom-left, top-left, top-right, bottom-right. Callers rely on it:
    // FloatingJoystick measures its width from corners 1 and 2.
    c[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    c[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    c[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    c[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

Vector3 RectTransform::WorldCenter() const {
    Rect r = rect();
    // Differs from the transform's position unless the pivot is in the middle.
    return transform()->TransformPoint({r.center().x, r.center().y, 0});
}

bool RectTransform::ContainsWorldPoint(const Vector2& p) const {
    // Testing in local space lets the check follow the element's rotation and scale; the point is
    // given the element's own depth.
    Vector3 local = transform()->InverseTransformPoint({p.x, p.y, transform()->position().z});
    return rect().Contains({local.x, local.y});
}
