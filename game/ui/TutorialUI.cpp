#include "game/ui/TutorialUI.h"

#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/trace/Trace.h"
#include "platform/tween/Tween.h"

namespace {
void Show(const Ref<Transform>& t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

void Save() {
    if (GameManager* gm = GameManager::Instance()) gm->SaveData();
}
}  // namespace

bool TutorialUI::IsRunning() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->playerData.IsTutorial;
}

void TutorialUI::Awake() {
    MonoSingleton<TutorialUI>::Awake();
    if (HandBtn) handBtnRest_ = HandBtn->localPosition();
    Show(Hand, false);
    ShowStepOne(false);
    Trace::Register("tutorial", this, [this] {
        return nlohmann::ordered_json{{"running", IsRunning()}, {"step", Step}};
    });
}

void TutorialUI::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // From the first start after the first level on, until the tutorial is done.
    if (gm->playerData.IsFirstPlay || !gm->playerData.IsTutorial) return;
    Step = 1;
    ShowStepOne(true);
}

void TutorialUI::ShowStepOne(bool shown) {
    Show(UITutorial, shown);
    Show(HandBtn, shown);
    if (!HandBtn) return;
    Transform* hand = HandBtn.get();
    Tween::Kill(hand);
    if (!shown) return;
    // The hand presses the button, over and over.
    hand->SetLocalPosition(handBtnRest_);
    Tween::LocalMove(hand, handBtnRest_ + HandBtnPress, kBobTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUnscaled();
}

void TutorialUI::Demonstrate(int step, Transform* from, Transform* to) {
    if (!IsRunning()) return;
    Step = step;
    // Any later step takes the place of the first, which may not have been seen in this scene.
    ShowStepOne(false);
    if (Hand) {
        Transform* hand = Hand.get();
        // One demonstration at a time: the hand never mixes two paths.
        Tween::Kill(hand);
        Show(Hand, true);
        if (from && to) {
            hand->SetPosition(from->position());
            Tween::Move(hand, to->position(), kDemoTime)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Restart)
                .SetUnscaled();
        }
    }
    Save();
}

void TutorialUI::Step2() { Demonstrate(2, startPos.get(), endPos.get()); }

void TutorialUI::Step3() { Demonstrate(3, endPos.get(), WeaponPos.get()); }

void TutorialUI::Finish() {
    if (Hand) Tween::Kill(Hand.get());
    Show(Hand, false);
    ShowStepOne(false);
    Step = 0;
    if (GameManager* gm = GameManager::Instance()) {
        gm->playerData.IsTutorial = false;
        gm->SaveData();
    }
}
