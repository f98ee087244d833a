#pragma once

#include <string>
#include <vector>

#include "game/flow/LocalClock.h"
#include "platform/core/Behaviour.h"
#include "platform/routines/Routine.h"

class DailyItem;
class Item;
class Text;
class Transform;
struct Sprite;

// The menu's daily offer panel: the day's three offers, each an item (a hat or a weapon of a
// level) and a number of presses of its watch button; the press that reaches the number puts
// the item in the bag. When all three are complete, that last press asks for a rewarded ad, and
// an ad watched to the end draws a new set. A countdown shows the time until the offers renew.
//
// Rows are copies of the hidden template row, found by their children's names: "Icon" (the
// item's picture), "lvTxt" ("Lv: " and the level), "WatchAdsBtn" (the press) with its child
// "CountTxt" (presses so far and needed), and "DoneMark" (shown once the offer is complete, in
// place of the button). Rows stack downwards from the template's place.
//
// An offer is never spent without its item: when the bag has no free place even after merging
// what can merge, the completing press does not count and the button stays (with a note that
// the bag is full). Every press is saved at once, and so is a new set of offers.
class UIDailyOffer : public Behaviour {
    RINGFALL_COMPONENT(UIDailyOffer)
public:
    static constexpr int kRowCount = 3;

    Ref<Transform> Content;             // parent of the offer rows
    Ref<Transform> ItemTemplate;        // the row template; kept hidden
    float totalSecondTime = 0;          // seconds left on the reset countdown
    Ref<Text> TextTimeReset;            // the countdown
    std::vector<Ref<Transform>> items;  // the offer rows made so far, index = offer index
    Ref<Text> bagFullTxt;               // the note shown for a while when the bag is full (optional)
    float rowSpacing = 250.f;           // reference units from one row to the next

    // Seconds from `now` to two minutes after the coming midnight.
    static float SecondsToReset(const LocalClock::TimeOfDay& now);
    // A span of seconds as "hh:mm:ss": whole days are left out and a span below zero shows its
    // size without a sign.
    static std::string CountdownText(float seconds);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void CreateItem(std::shared_ptr<const Sprite> icon, const DailyItem& dailyItem, const Item& itemInfo, int idItem);
    void BuildRows();
    void WatchAdsBtn(int idItem);
    // A new set of offers for a completed one, saved at once; false when the set is not
    // complete (renewed already).
    static bool RenewOffers();
    void ShowBagFull();
    Routine IEHideNote();
};
