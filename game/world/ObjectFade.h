#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

class FadeCheck;
class MeshRenderer;

// On scenery that may stand between the camera and the player: turns its renderers (and those
// it is told of) see-through while the player's FadeCheck ray meets it, and back to opaque when
// the ray no longer does. Materials switch only when that changes, except for Multiple, which
// fades its set again every frame while the ray meets it.
class ObjectFade : public Behaviour {
    RINGFALL_COMPONENT(ObjectFade)
public:
    enum class FadeType {
        Single = 0,    // the ray meets this very object: its own renderer fades
        Whole = 1,     // the ray meets its hierarchy: its parent chain and their children fade
        Parent = 2,    // the ray meets its hierarchy: its own and its parent's renderers fade
        Multiple = 3,  // as Single (or as Whole with checkParentObject), with otherObjects too
    };

    FadeType fadeType = FadeType::Single;
    bool customFade = false;  // use fadeTo below instead of the FadeCheck's
    float fadeTo = 0.3f;      // opacity 0-1
    std::vector<Ref<GameObject>> otherObjects;
    bool checkParentObject = false;
    bool faded = false;

    void Start() override;
    void Update() override;

private:
    // The player's ray, found at the first frame (and looked for again while there is none: a
    // map can be laid before its player exists).
    FadeCheck* Check();
    void FadeRenderer(MeshRenderer* renderer) const;
    static void RestoreRenderer(MeshRenderer* renderer);
    // The Whole walk: from the parent up, each object's renderer and its direct children's,
    // climbing only while the next parent has a renderer.
    void WalkUp(bool fade) const;
    bool HitsSelf(const FadeCheck& check) const;
    bool HitsHierarchy(const FadeCheck& check) const;

    Ref<FadeCheck> fadeCheck;
    Ref<MeshRenderer> objectRenderer;
    Ref<GameObject> highestParent;
};
