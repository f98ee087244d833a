#include "game/ui/PanelSlide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

void PanelSlide::OnEnable() {
    Transform* t = card.get();
    if (!t) return;
    // The first show finds the card where the scene put it: that is its place from then on.
    if (!homeKnown_) {
        homeY_ = t->localPosition().y;
        homeKnown_ = true;
    }
    closing_ = false;
    if (!move_.IsActive()) {
        const Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, homeY_ - travel, p.z});
        if (group) group->alpha = 0.f;
    }
    if (group) group->blocksRaycasts = true;
    Slide(homeY_, 1.f, false);
}

void PanelSlide::OnDisable() {
    // A panel hidden from outside mid-slide comes back whole next time.
    move_.Kill();
    fade_.Kill();
    closing_ = false;
    if (Transform* t = card.get(); t && homeKnown_) {
        const Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, homeY_, p.z});
    }
    if (group) {
        group->alpha = 1.f;
        group->blocksRaycasts = true;
    }
}

void PanelSlide::Close() {
    if (!gameObject()->activeInHierarchy() || closing_) return;
    if (!card) {
        gameObject()->SetActive(false);
        return;
    }
    closing_ = true;
    // No second press lands on a panel on its way out.
    if (group) group->blocksRaycasts = false;
    Slide(homeY_ - travel, 0.f, true);
}

void PanelSlide::Slide(float toY, float toAlpha, bool hideAtEnd) {
    move_.Kill();
    fade_.Kill();
    move_ = Tween::LocalMoveY(card.get(), toY, duration)
                .SetEase(hideAtEnd ? Ease::InQuad : Ease::OutBack, hideAtEnd ? 0.f : 1.f)
                .SetUnscaled();
    if (hideAtEnd) {
        Ref<GameObject> self(gameObject());
        move_.OnComplete([self] {
            if (GameObject* go = self.get()) go->SetActive(false);
        });
    }
    if (CanvasGroup* g = group.get()) {
        Ref<CanvasGroup> ref(g);
        fade_ = Tween::To(
                    g, [ref] { return ref ? ref->alpha : 0.f; },
                    [ref](float a) {
                        if (ref) ref->alpha = a;
                    },
                    toAlpha, duration * 0.8f)
                    .SetUnscaled();
    }
}

void PanelSlide::Show(GameObject* panel, bool shown) {
    if (!panel) return;
    PanelSlide* slide = panel->GetComponent<PanelSlide>();
    if (shown) {
        // Turning round a panel on its way out: it is still active, so only a new slide brings it back.
        if (slide && slide->closing_ && panel->activeSelf())
            slide->OnEnable();
        else
            panel->SetActive(true);
    } else if (slide && panel->activeInHierarchy()) {
        slide->Close();
    } else {
        panel->SetActive(false);
    }
}
