#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectTransform.h"

// The root of a UI hierarchy. A screen canvas lays its children out in the 1080 × 1920
// reference layout, scaled to fit the screen whatever its aspect (the smaller of the width and
// height ratios wins, so nothing is cut off); a world canvas is a flat panel in the world
// (health bars) sized in its own units and placed by its transform.
class Canvas : public Behaviour {
    RINGFALL_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    Canvas();
    Canvas(const Canvas&) = default;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws above and is hit first
    Vector2 referenceResolution{1080, 1920};

    // Screen pixels per reference unit (screen canvases).
    float scaleFactor() const;
    // Sets the root's transform and rectangle to the screen (screen canvases).
    void FitToScreen(int width, int height);
    // Brings the rectangles below the canvas in line with their parents. The UI calls it before
    // drawing and hit testing; it walks the tree only after a layout or tree change below the
    // canvas, so that a crowd's health bars are not laid out again whenever anything anywhere
    // changes. A canvas nested in another's rectangles is laid out by the outer one's walk too.
    void SyncLayout();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t laidOutAt_ = 0;  // the tree revision of the canvas's object at SyncLayout's last walk
};
