#include "game/ui/UIDailyOffer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/ads/ApplovinBridge.h"
#include "game/ads/OrnebayBridge.h"
#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/inventory/UIBag.h"
#include "game/progress/DailyItem.h"
#include "game/progress/Item.h"
#include "game/ui/RowParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kBagFullNoteSeconds = 2.f;

std::vector<DailyItem>* Offers() {
    GameManager* manager = GameManager::Instance();
    return manager ? &manager->playerData.dailyItems : nullptr;
}

std::string CountText(const DailyItem& offer) {
    return std::to_string(offer.Count) + "/" + std::to_string(offer.Target);
}
}  // namespace

float UIDailyOffer::SecondsToReset(const LocalClock::TimeOfDay& now) {
    return static_cast<float>((24 - now.hour) * 3600 - now.minute * 60 - now.second + 120);
}

std::string UIDailyOffer::CountdownText(float seconds) {
    // Whole milliseconds first, as a time span keeps them, then whole seconds of the size.
    const double ms = std::isfinite(seconds) ? std::round(static_cast<double>(seconds) * 1000.0) : 0.0;
    const long long total = std::llabs(static_cast<long long>(ms)) / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60, total % 60);
    return text;
}

void UIDailyOffer::OnEnable() {
    totalSecondTime = SecondsToReset(LocalClock::Now());
    // A note left from the last showing (its timer stops with the panel) is stale.
    if (bagFullTxt) bagFullTxt->gameObject()->SetActive(false);
}

void UIDailyOffer::Start() { BuildRows(); }

void UIDailyOffer::Update() {
    totalSecondTime -= Time::deltaTime();
    if (TextTimeReset) TextTimeReset->text = CountdownText(totalSecondTime);
}

void UIDailyOffer::BuildRows() {
    std::vector<DailyItem>* offers = Offers();
    UIBag* bag = UIBag::Instance();
    if (!offers) return;
    for (int i = 0; i < static_cast<int>(offers->size()) && i < kRowCount; ++i) {
        const DailyItem& offer = (*offers)[static_cast<size_t>(i)];
        const Item info = bag ? bag->GetItemBase(offer.ID, offer.itemType) : Item();
        CreateItem(info.icon, offer, info, i);
    }
}

void UIDailyOffer::CreateItem(std::shared_ptr<const Sprite> icon, const DailyItem& dailyItem, const Item& itemInfo,
                              int idItem) {
    if (!ItemTemplate || !Content) return;
    Transform* row = idItem < static_cast<int>(items.size()) ? items[static_cast<size_t>(idItem)].get() : nullptr;
    if (!row && static_cast<int>(items.size()) < kRowCount) {
        GameObject* copy = Instantiate(ItemTemplate->gameObject(), Content.get());
        copy->name = "OfferRow" + std::to_string(items.size());
        row = copy->transform();
        const Vector3 p = ItemTemplate->localPosition();
        row->SetLocalPosition({p.x, p.y - rowSpacing * static_cast<float>(items.size()), p.z});
        items.push_back(row);
    }
    if (!row) return;
    ItemTemplate->gameObject()->SetActive(false);
    row->gameObject()->SetActive(true);
    if (GameObject* go = RowParts::Find(row, "Icon"))
        if (Image* img = go->GetComponent<Image>()) img->sprite = std::move(icon);
    RowParts::Write(row, "WatchAdsBtn/CountTxt", CountText(dailyItem));
    // The level of the offer itself: an item the catalogue lacks still reads as offered.
    const int level = itemInfo.itemType == ItemType::None ? dailyItem.ID : itemInfo.Level;
    RowParts::Write(row, "lvTxt", "Lv: " + std::to_string(level + 1));
    const bool open = dailyItem.Count < dailyItem.Target;
    RowParts::Show(row, "WatchAdsBtn", open);
    RowParts::Show(row, "DoneMark", !open);
    if (GameObject* go = RowParts::Find(row, "WatchAdsBtn"))
        if (Button* b = go->GetComponent<Button>()) {
            b->onClick.RemoveAllListeners();
            Ref<UIDailyOffer> self(this);
            b->onClick.AddListener([self, idItem] {
                if (self) self->WatchAdsBtn(idItem);
            });
        }
}

void UIDailyOffer::WatchAdsBtn(int idItem) {
    std::vector<DailyItem>* offers = Offers();
    GameManager* manager = GameManager::Instance();
    if (!offers || !manager || idItem < 0 || idItem >= static_cast<int>(offers->size())) return;
    DailyItem& offer = (*offers)[static_cast<size_t>(idItem)];
    // A press on a row that no longer offers anything (two taps in one frame) counts for nothing.
    if (offer.Count >= offer.Target) return;
    // The clicks alone, this one's and the bag's merge on the way: the completing press may go
    // on to a rewarded ad, which an interstitial shown first would spoil.
    const AudioManager::NoInterstitial noInterstitial;
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound(false);
    if (offer.Count + 1 >= offer.Target) {
        // The press that completes the offer pays with the item: it counts only when the bag,
        // merged first, has a place for it.
        UIBag* bag = UIBag::Instance();
        if (!bag) return;
        bag->AutoMergeBtn();
        if (!bag->CheckHaveSlot()) {
            ShowBagFull();
            return;
        }
        offer.Count += 1;
        bag->SetNewItem(bag->GetItemBase(offer.ID, offer.itemType), false);
    } else {
        offer.Count += 1;
    }
    if (idItem < static_cast<int>(items.size()))
        if (Transform* row = items[static_cast<size_t>(idItem)].get()) {
            RowParts::Write(row, "WatchAdsBtn/CountTxt", CountText(offer));
            RowParts::Show(row, "WatchAdsBtn", offer.Count < offer.Target);
            RowParts::Show(row, "DoneMark", offer.Count >= offer.Target);
        }
    if (manager->playerData.CheckDailyOfferFullComplete()) {
        Ref<UIDailyOffer> self(this);
        ApplovinBridge::ShowRewarAdsApplovin(
            [self] {
                // The ad was watched: the set is renewed even when the panel has gone meanwhile.
                if (RenewOffers() && self) self->BuildRows();
            },
            [] {});
        OrnebayBridge::LogEvent("WatchAds_DailyOffer");
    }
    manager->SaveData();
}

bool UIDailyOffer::RenewOffers() {
    GameManager* manager = GameManager::Instance();
    // Once per completed set: a second completion for the same set finds it renewed already.
    if (!manager || !manager->playerData.CheckDailyOfferFullComplete()) return false;
    manager->playerData.CreateDailyItem();
    manager->SaveData();
    return true;
}

void UIDailyOffer::ShowBagFull() {
    Text* note = bagFullTxt.get();
    if (!note) return;
    note->gameObject()->SetActive(true);
    StopAllCoroutines();
    StartCoroutine(IEHideNote());
}

Routine UIDailyOffer::IEHideNote() {
    // Real time: the note goes away whatever the game's time does.
    co_await WaitForSecondsRealtime(kBagFullNoteSeconds);
    if (bagFullTxt) bagFullTxt->gameObject()->SetActive(false);
}
