/*
 * Gathers the graphics of a canvas that a pointer may hit. Collect rebuilds the cached list
 * through Walk when the tree's revision differs from the stored one, then filters that list by the
 * current enabled and blocking state.
 */
#include "platform/ui/RaycastTargets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

void RaycastTargets::Walk(GameObject* g, std::vector<CanvasGroup*>& path) {
    if (!g->activeInHierarchy()) return;
    CanvasGroup* group = g->GetComponent<CanvasGroup>();
    if (group) path.push_back(group);
    const auto from = static_cast<uint32_t>(groups_.size());
    // Each active object stores its own copy of the group path as an index range. Indices stay
    // valid when groups_ grows and reallocates, which pointers into it would not.
    groups_.insert(groups_.end(), path.begin(), path.end());
    const auto to = static_cast<uint32_t>(groups_.size());
    g->ForEachComponent<Graphic>([&](Graphic* gr) { entries_.push_back({gr, from, to}); });
    for (auto& ch : g->children()) Walk(ch.get(), path);
    if (group) path.pop_back();
}

void RaycastTargets::Collect(Canvas* canvas, std::vector<Graphic*>& out) {
    GameObject* root = canvas->gameObject();
    if (const uint64_t revision = root->transform()->treeRevision(); revision != revision_) {
        entries_.clear();
        groups_.clear();
        std::vector<CanvasGroup*> path;
        Walk(root, path);
        revision_ = revision;
    }
    for (const Entry& e : entries_) {
        if (!e.graphic->isActiveAndEnabled() || e.graphic->IsDestroying()) continue;
        bool blocked = false;
        for (uint32_t i = e.groupsFrom; i < e.groupsTo && !blocked; ++i)
            blocked = groups_[i]->isActiveAndEnabled() && !groups_[i]->blocksRaycasts;
        if (!blocked) out.push_back(e.graphic);
    }
}
