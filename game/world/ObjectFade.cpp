/*
 * Compares each frame what the player's FadeCheck has hit with this object or its root, and fades
 * or restores renderers to match. Update gets the ray from Check, picks the test and the set of
 * renderers by fadeType, and keeps in faded which state was applied last. Fading and restoring
 * must cover the same renderers, or some would stay see-through, so WalkUp serves both directions.
 */
#include "game/world/ObjectFade.h"

#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/world/FadeCheck.h"
#include "game/world/MaterialObjectFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

MeshRenderer* RendererOf(const Transform* t) { return t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr; }

}  // namespace

void ObjectFade::Start() {
    Check();
    objectRenderer = GetComponent<MeshRenderer>();
    highestParent = transform()->root()->gameObject();
}

// Keeps the ray once found. The scene-wide search runs only when there is no current player; a
// player without a FadeCheck yields null, and Update then does nothing and asks again next frame.
FadeCheck* ObjectFade::Check() {
    if (fadeCheck) return fadeCheck.get();
    GameManager* gm = GameManager::Instance();
    if (gm && gm->currentPlayer) fadeCheck = gm->currentPlayer->GetComponent<FadeCheck>();
    // A scene without a game manager (a look scene, a test) has its one player's ray.
    if (!fadeCheck && (!gm || !gm->currentPlayer)) fadeCheck = FindObjectOfType<FadeCheck>();
    return fadeCheck.get();
}

void ObjectFade::FadeRenderer(MeshRenderer* renderer) const {
    if (!renderer) return;
    // fadeCheck is used untested here, so a caller must first have had a non-null result from
    // Check, as Update does.
    const float alpha = customFade ? fadeTo : fadeCheck->fadeTo;
    for (Material* m : renderer->materials()) {
        MaterialObjectFade::MakeFade(m);
        // The alpha is set, not multiplied, so fading the same renderer again leaves it equally
        // see-through.
        m->SetColor(m->color().WithAlpha(alpha));
    }
}

void ObjectFade::RestoreRenderer(MeshRenderer* renderer) {
    if (!renderer) return;
    for (Material* m : renderer->materials()) {
        MaterialObjectFade::MakeOpaque(m);
        m->SetColor(m->color().WithAlpha(1.f));
    }
}

void ObjectFade::WalkUp(bool fade) const {
    for (Transform* g = transform()->parent(); g;) {
        auto apply = [&](MeshRenderer* r) { fade ? FadeRenderer(r) : RestoreRenderer(r); };
        apply(RendererOf(g));
        // This object is one of its parent's children, so its own renderer is covered here. A
        // parent met again as its own parent's child just gets the same state twice.
        for (int i = 0; i < g->childCount(); ++i) apply(RendererOf(g->GetChild(i)));
        Transform* up = g->parent();
        // Only climbing needs a renderer; the first parent is handled without one. For root > A >
        // B > this object, with a renderer on A but none on root, B and A are walked with their
        // children and then the climb stops.
        g = up && RendererOf(up) ? up : nullptr;
    }
}

bool ObjectFade::HitsSelf(const FadeCheck& check) const { return check.objectHit.get() == gameObject(); }

bool ObjectFade::HitsHierarchy(const FadeCheck& check) const {
    // The null test keeps a ray that has hit nothing from matching a highestParent that is null
    // too.
    return check.parentObjectHit && check.parentObjectHit.get() == highestParent.get();
}

void ObjectFade::Update() {
    FadeCheck* check = Check();
    if (!check) return;
    switch (fadeType) {
        case FadeType::Single:
            if (HitsSelf(*check)) {
                if (!faded) {
                    FadeRenderer(objectRenderer.get());
                    faded = true;
                }
            } else if (faded) {
                RestoreRenderer(objectRenderer.get());
                faded = false;
            }
            break;
        case FadeType::Whole:
            if (HitsHierarchy(*check)) {
                if (!faded) {
                    WalkUp(true);
                    faded = true;
                }
            } else if (faded) {
                WalkUp(false);
                faded = false;
            }
            break;
        case FadeType::Parent: {
            MeshRenderer* parentRenderer = RendererOf(transform()->parent());
            if (HitsHierarchy(*check)) {
                if (!faded) {
                    FadeRenderer(objectRenderer.get());
                    FadeRenderer(parentRenderer);
                    faded = true;
                }
            } else if (faded) {
                RestoreRenderer(objectRenderer.get());
                RestoreRenderer(parentRenderer);
                faded = false;
            }
            break;
        }
        case FadeType::Multiple: {
            const bool hit = checkParentObject ? HitsHierarchy(*check) : HitsSelf(*check);
            if (hit) {
                // Runs every frame during a hit, so a shared renderer that another ObjectFade has
                // restored is faded again.
                FadeRenderer(objectRenderer.get());
                for (const auto& other : otherObjects)
                    if (other) FadeRenderer(other->GetComponent<MeshRenderer>());
                faded = true;
            } else if (faded) {
                RestoreRenderer(objectRenderer.get());
                for (const auto& other : otherObjects) {
                    if (!other) continue;
                    // One with its own fade restores itself at its next step, unless the ray
                    // meets it then.
                    if (auto* own = other->GetComponent<ObjectFade>())
                        own->faded = true;
                    else
                        RestoreRenderer(other->GetComponent<MeshRenderer>());
                }
                faded = false;
            }
            break;
        }
    }
}
