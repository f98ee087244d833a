#pragma once

#include "platform/core/MonoSingleton.h"
#include "platform/math/Vector3.h"

class Transform;

// Teaches the bag in three steps, once per save: a hand first points at the button that opens
// the bag, then shows dragging one bag item onto an equal one to merge them, then dragging a
// weapon into a weapon slot. The player's own actions move it on: opening the bag (Step2), the
// first merge in the bag (Step3) and the first weapon worn into an empty weapon slot (Finish).
//
// It starts at the first start after the first level has been played, and runs while the
// record's IsTutorial holds. Steps 2 and 3 also run when their trigger comes out of order;
// Finish ends it from any step and for good. The hand moves on the real clock, so it also moves
// while the game's time stands still.
class TutorialUI : public MonoSingleton<TutorialUI> {
    RINGFALL_COMPONENT(TutorialUI)
public:
    static constexpr float kDemoTime = 2.f;   // seconds of one pass of a demonstration
    static constexpr float kBobTime = 0.45f;  // seconds of the pointing hand's press

    Ref<Transform> Hand;              // the hand of the demonstrations in the bag
    Ref<Transform> UITutorial;        // the hint shown in step 1
    Ref<Transform> HandBtn;           // the hand over the bag button in step 1
    Ref<Transform> startPos;          // where the merge demonstration starts (a bag slot)
    Ref<Transform> endPos;            // where it ends (another bag slot) and the wear one starts
    Ref<Transform> WeaponPos;         // where the wear demonstration ends (a weapon slot)
    int Step = 0;                     // 1 to 3 while it shows; 0 before it starts and once done
    Vector3 HandBtnPress{0, -36, 0};  // how far, and which way, HandBtn moves when it presses

    // The bag was opened: the merge demonstration.
    void Step2();
    // The first merge in the bag: the wear demonstration.
    void Step3();
    // A weapon was worn into an empty weapon slot: the tutorial is over for this save.
    void Finish();

    // Whether the record's tutorial still runs.
    static bool IsRunning();

    void Start() override;

protected:
    void Awake() override;

private:
    // While the tutorial runs: step `step`, its hand going from `from` to `to` again and again.
    void Demonstrate(int step, Transform* from, Transform* to);
    void ShowStepOne(bool shown);

    Vector3 handBtnRest_;  // where HandBtn is between presses
};
