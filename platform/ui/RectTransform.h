#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

// The rectangle of a UI element, added next to its Transform. The rectangle is placed inside
// the parent's by anchors (fractions of the parent's rectangle), a pivot (fraction of its own)
// and an offset, and sized by the anchors' spread plus sizeDelta. Units are those of the
// canvas (the 1080 × 1920 reference layout for screen canvases).
//
// The transform's local position stays the truth (tweens and the game move it directly);
// anchoredPosition is the local position measured from the anchor point, and when the parent's
// rectangle changes (a window resize) the local position follows so anchoredPosition stays.
class RectTransform : public Component {
    RINGFALL_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Anchors, pivot, position and size in one go.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 p);

    // Own rectangle relative to the pivot, in local units.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The four corners in world space (screen pixels for a screen canvas): bottom-left,
    // top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Centre of the rectangle in world space.
    Vector3 WorldCenter() const;
    bool ContainsWorldPoint(const Vector2& p) const;

    // Called by the UI each frame before drawing and hit testing (and by the accessors above).
    // Costs next to nothing while no rectangle and no object tree has changed.
    void SyncToParent();

    // Counts changes to any rectangle's anchors, pivot or size. Together with the object trees'
    // revision it tells whether any layout can have moved since it was last worked out.
    static uint64_t LayoutRevision() { return layoutRevision_; }
    // Both revisions: a layout worked out at one key still stands while the key is the same.
    struct LayoutKey {
        uint64_t hierarchy = 0, layout = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    static LayoutKey CurrentKey();

private:
    void LayoutChanged();
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    inline static uint64_t layoutRevision_ = 1;
    mutable LayoutKey rectKey_;  // rect_ holds rect() as of this key
    mutable Rect rect_;
    LayoutKey syncKey_;  // SyncToParent last placed the transform as of this key
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 lastReference_;
    bool synced_ = false;
};
