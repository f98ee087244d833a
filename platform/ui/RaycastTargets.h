#pragma once

#include <cstdint>
#include <vector>

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;

// The graphics of one canvas that a pointer may hit, in drawing order (depth first, parents
// before children), for the event system's raycasts: a pointer held on the stick moves every
// frame, and each move would otherwise walk the whole HUD. What the canvas's tree holds is
// remembered with the tree's revision and walked again only when the tree has changed; whether a
// graphic or a canvas group over it is enabled, and whether such a group lets rays through, can
// change without a new revision and is read afresh at every raycast.
class RaycastTargets {
public:
    // The graphics under `canvas` that are enabled on active objects now, under no enabled
    // canvas group that blocks no raycasts, appended to `out` in drawing order.
    void Collect(Canvas* canvas, std::vector<Graphic*>& out);

private:
    struct Entry {
        Graphic* graphic;
        uint32_t groupsFrom, groupsTo;  // its canvas groups, from the canvas down, in groups_
    };
    void Walk(GameObject* g, std::vector<CanvasGroup*>& path);

    uint64_t revision_ = 0;  // 0 is no tree's revision
    std::vector<Entry> entries_;
    std::vector<CanvasGroup*> groups_;
};
