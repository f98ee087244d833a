/*
 * Builds the achievements, daily offers and settings panels, hidden at first, together with the
 * menu buttons that open them. A shared helper makes the dim, card, title and close button, then
 * each builder fills the card and hands its parts to the component that runs it. The first two
 * panels open and close through PanelSlide, while settings goes through UISetting. Row templates
 * are built inactive and passed on as ItemTemplate. At the end the new canvas children are moved
 * beneath the coin counter.
 */
#include "content/PanelFactory.h"

#include <string>

#include "content/Palette.h"
#include "game/characters/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/progress/PlayerData.h"
#include "game/ui/PanelSlide.h"
#include "game/ui/UIAchievement.h"
#include "game/ui/UIDailyOffer.h"
#include "game/ui/UISetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace PanelFactory {
namespace {

using namespace Palette;
using namespace UIFactory;

constexpr Color kRowColour = Color::Bytes(58, 84, 158);
constexpr Color kSlotColour = Color::Bytes(30, 44, 96);

Text* Label(Transform* parent, const char* name, const std::string& text, int fontSize, Color color, Vector2 anchor,
            Vector2 position, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter) {
    // Text here never takes presses, because many labels lie over buttons and would otherwise
    // catch the press meant for the button.
    Text* t = CreateText(parent, name, text, fontSize, color, anchor, position, size, alignment);
    t->raycastTarget = false;
    t->shadow = true;
    return t;
}

Image* Picture(Transform* parent, const char* name, const char* sprite, Color color, Vector2 anchor, Vector2 position,
               Vector2 size) {
    // A null sprite name skips the lookup and leaves the image empty, as for the row templates'
    // "Icon", whose picture is not known yet.
    Image* img = CreateImage(parent, name, sprite ? UISprites::Get(sprite) : nullptr, color, anchor, position, size);
    img->raycastTarget = false;
    return img;
}

// The manager is looked up at each press, not kept from build time, and without one the press is
// silent.
void Click(bool askForInterstitial = true) {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound(askForInterstitial);
}

// A panel: a dim over the whole screen that takes every press, and a card with a title and a
// close button, sliding in and out together. Returns the card; the panel's object is hidden.
struct Panel {
    GameObject* root = nullptr;
    Transform* card = nullptr;
    Button* close = nullptr;
};

// Children are created back to front: the dim first, then the card over it. The root is switched
// off last, when the slide already has its card and group.
Panel MakePanel(Transform* canvas, const char* name, const char* title, Vector2 position, Vector2 size) {
    Panel p;
    p.root = CreateObject(name, canvas);
    p.root->GetComponent<RectTransform>()->Stretch();
    Image* dim =
        CreateImage(p.root->transform(), "Dim", nullptr, Color(0.03f, 0.05f, 0.16f, 0.7f), kCentre, {0, 0}, {0, 0});
    dim->rectTransform()->Stretch();
    GameObject* cardOb = CreateObject("Card", p.root->transform());
    Place(cardOb, kCentre, position, size);
    p.card = cardOb->transform();
    CreatePanel(p.card, "CardPanel", kDeepBlue, kCentre, {0, 0}, size);
    // The close button's centre is 70 in from the corner and it is 120 wide, so it reaches 130 in.
    // Taking 260 off the width keeps the centred title clear of it; a card of 780 leaves 520.
    Label(p.card, "Title", title, 80, kHudGold, kTop, {0, -90}, {size.x - 260, 120});
    p.close = CreateIconButton(p.card, "CloseBtn", "close", kRed, {1, 1}, {-70, -70}, 120);
    auto* group = p.root->AddComponent<CanvasGroup>();
    auto* slide = p.root->AddComponent<PanelSlide>();
    slide->card = p.card;
    slide->group = group;
    p.root->SetActive(false);
    return p;
}

// The menu button that opens the panel and the panel's close button, each with its click.
void BindOpenClose(const Panel& p, Button* open) {
    // The listeners copy this pointer because p belongs to the calling builder and is gone by the
    // time a button is pressed.
    GameObject* root = p.root;
    open->onClick.AddListener([root] {
        Click();
        PanelSlide::Show(root, true);
    });
    p.close->onClick.AddListener([root] {
        Click();
        PanelSlide::Show(root, false);
    });
}

// A round menu button with its caption under it.
Button* MenuButton(Transform* menu, const char* name, const char* icon, const char* caption, Color color,
                   Vector2 position) {
    constexpr float kDiameter = 150;
    Button* b = CreateIconButton(menu, name, icon, color, kBottom, position, kDiameter);
    // The caption's centre lies 75 + 34 = 109 below the button's, so a button at height 170 has
    // its caption at 61.
    Label(menu, (std::string(name) + "Caption").c_str(), caption, 40, Color::White(), kBottom,
          position + Vector2{0, -kDiameter * 0.5f - 34}, {kDiameter + 120, 56});
    return b;
}

// A switch of the sound manager: the button with its "on" picture and, over it, the mark shown
// while the switch is off.
Button* Switch(Transform* card, const char* name, const char* caption, const char* onIcon, const char* offIcon,
               Vector2 position, Transform** mark) {
    Button* b = CreateIconButton(card, name, onIcon, kBlue, kCentre, position, 170);
    // The disc is as large as the button and hides its "on" picture. The crossed icon is its
    // child, so showing or hiding the disc handles both. Any button not named "MusicBtn" gets the
    // name "SoundMute".
    Image* off = Picture(b->transform(), (std::string(name) == "MusicBtn" ? "MusicMute" : "SoundMute"), "circle", kGrey,
                         kCentre, {0, 0}, {170, 170});
    Picture(off->transform(), "OffIcon", offIcon, Color::White(), kCentre, {0, 0}, {112, 112});
    off->gameObject()->SetActive(false);
    *mark = off->transform();
    Label(card, (std::string(name) + "Caption").c_str(), caption, 44, Color::White(), kCentre,
          position + Vector2{0, -130}, {260, 64});
    return b;
}

// BindOpenClose is not used here: the gear, the pause button and the close button all run the same
// ShowSetting call.
void BuildSettings(Transform* canvas, Transform* menu, Button* pauseBtn) {
    Panel p = MakePanel(canvas, "SettingPanel", "设置", {0, 40}, {780, 800});
    // The panel's object is hidden while closed, so the toggle lives on an object of its own that
    // always runs (Esc).
    UISetting* toggle = CreateObject("UISetting", canvas)->AddComponent<UISetting>();
    toggle->SettingContent = p.root;

    Label(p.card, "PauseContent", "游戏已暂停", 56, Color::White(), kTop, {0, -200}, {640, 80});
    // Label returns the text, so its transform is fetched by name; the two names must stay the
    // same or the next line works on nothing.
    toggle->PauseContent = p.card->Find("PauseContent");
    toggle->PauseContent->gameObject()->SetActive(false);

    AudioManager* audio = AudioManager::Instance();
    Transform* musicMark = nullptr;
    Transform* soundMark = nullptr;
    Button* music = Switch(p.card, "MusicBtn", "音乐", "music_on", "music_off", {-150, 40}, &musicMark);
    Button* sound = Switch(p.card, "SoundBtn", "音效", "sound_on", "sound_off", {150, 40}, &soundMark);
    // Without a sound manager the marks stay hidden, as Switch left them. With one, they start
    // from its current state, where 1 means on and any other value shows the mark.
    if (audio) {
        audio->MusicMute = musicMark;
        audio->SoundMute = soundMark;
        musicMark->gameObject()->SetActive(audio->IsMusicOn != 1);
        soundMark->gameObject()->SetActive(audio->IsSoundOn != 1);
    }
    // The switch's click comes after the change, so turning the effects on is heard at once.
    music->onClick.AddListener([] {
        if (AudioManager* a = AudioManager::Instance()) a->MusicOff();
        // These two switches pass false for the interstitial request, unlike the other panel
        // clicks, which use the default of true.
        Click(false);
    });
    sound->onClick.AddListener([] {
        if (AudioManager* a = AudioManager::Instance()) a->SoundOff();
        Click(false);
    });

    Button* home = CreateButton(p.card, "HomeBtn", "主页", kOrange, kBottom, {0, 120}, {440, 140}, "home");
    home->onClick.AddListener([] {
        if (GameManager* gm = GameManager::Instance()) gm->ResetBtn();
    });
    toggle->HomeBtn = home->transform();
    home->gameObject()->SetActive(false);

    // The listeners also sit on buttons outside the panel, so they hold a checked reference and do
    // nothing once the toggle is gone.
    Ref<UISetting> ref(toggle);
    auto showSetting = [ref] {
        if (ref) ref->ShowSetting();
    };
    p.close->onClick.AddListener(showSetting);
    if (pauseBtn) pauseBtn->onClick.AddListener(showSetting);
    Button* open = CreateIconButton(menu, "SettingBtn", "gear", kBlue, {0, 1}, {110, -110}, 130);
    open->onClick.AddListener(showSetting);
}

// The row template of the achievements, under `content` at its top.
Transform* AchievementRow(Transform* content) {
    GameObject* row = CreateObject("ItemTemplate", content);
    // The centre is 75 below the top of the content and the row's panel is 150 high, so the
    // panel's upper edge meets the content's.
    Place(row, kTop, {0, -75}, {920, 156});
    Transform* r = row->transform();
    CreatePanel(r, "RowPanel", kRowColour, kCentre, {0, 0}, {920, 150});
    Picture(r, "IconBack", "circle", kSlotColour, kLeft, {85, 0}, {124, 124});
    Picture(r, "Icon", nullptr, Color::White(), kLeft, {85, 0}, {96, 96});
    Text* task =
        Label(r, "MissionDescribleTxt", "", 42, Color::White(), kLeft, {360, 26}, {380, 60}, TextAnchor::MiddleLeft);
    // The text has from 170 to 550 across the row before the coin at about 562, so a long task
    // shrinks from 42 down to 26 to fit.
    task->bestFit = true;
    task->minSize = 26;
    Label(r, "ProgressTxt", "0/0", 36, kGrey, kLeft, {380, -32}, {420, 50}, TextAnchor::MiddleLeft);
    Picture(r, "CoinIcon", "coin", Color::White(), kRight, {-330, 0}, {56, 56});
    Label(r, "CoinEarnTxt", "0", 40, kHudGold, kRight, {-240, 0}, {120, 60}, TextAnchor::MiddleLeft);
    // The claim button and the two state images share this place and size, so switching between
    // them does not move the layout.
    const Vector2 buttonAt{-105, 0}, buttonSize{180, 92};
    CreateButton(r, "EarnBtn", "领取", kOrange, kRight, buttonAt, buttonSize);
    Image* unEarn = CreateImage(r, "UnEarn", UISprites::Get("button"), kGrey, kRight, buttonAt, buttonSize);
    unEarn->raycastTarget = false;
    Label(unEarn->transform(), "Text", "未完成", 38, Color::White(), kCentre, {0, 4}, buttonSize);
    Image* done = CreateImage(r, "CompleteBtn", UISprites::Get("button"), kGreen, kRight, buttonAt, buttonSize);
    done->raycastTarget = false;
    Label(done->transform(), "Text", "已完成", 38, Color::White(), kCentre, {0, 4}, buttonSize);
    row->SetActive(false);
    return r;
}

void BuildAchievements(Transform* canvas, UIManager* ui, Transform* menu) {
    Panel p = MakePanel(canvas, "UIAchievement", "成就", {0, -20}, {980, 1580});
    GameObject* content = CreateObject("Content", p.card);
    // Half the height is taken off to put the upper edge at 175 below the card's top: the area
    // runs to 1535, leaving 45 of the card's 1580.
    Place(content, kTop, {0, -175 - 680}, {940, 1360});
    UIAchievement* panel = p.root->AddComponent<UIAchievement>();
    panel->Content = content->transform();
    panel->ItemTemplate = AchievementRow(content->transform());

    Button* open = MenuButton(menu, "AchievementBtn", "trophy", "成就", kBlue, {0, 170});
    BindOpenClose(p, open);
    Image* badge = Picture(open->transform(), "Notificaton", "badge", Color::White(), {1, 1}, {-18, -18}, {54, 54});
    badge->gameObject()->SetActive(false);
    // Without a UIManager the panel still works; the badge just stays hidden, since nothing here
    // refers to it again.
    if (ui) ui->Notificaton = badge->gameObject();
}

// The row template of the daily offers, under `content` at its top.
Transform* OfferRow(Transform* content) {
    GameObject* row = CreateObject("ItemTemplate", content);
    Place(row, kTop, {0, -115}, {820, 230});
    Transform* r = row->transform();
    CreatePanel(r, "RowPanel", kRowColour, kCentre, {0, 0}, {820, 224});
    Picture(r, "IconBack", "panel", kSlotColour, kLeft, {120, 10}, {180, 180});
    Picture(r, "Icon", nullptr, Color::White(), kLeft, {120, 10}, {160, 160});
    Label(r, "lvTxt", "Lv: 1", 40, Color::White(), kLeft, {120, -86}, {200, 50});
    Picture(r, "Gift", "gift", Color::White(), kCentre, {-40, 0}, {96, 96});
    Button* watch = CreateButton(r, "WatchAdsBtn", "观看", kOrange, kRight, {-170, -30}, {280, 110}, "ad");
    // A child of the watch button, so hiding that button hides the count with it.
    Label(watch->transform(), "CountTxt", "0/0", 44, Color::White(), kCentre, {0, 100}, {260, 60});
    Image* done = Picture(r, "DoneMark", "button", kGreen, kRight, {-170, 0}, {280, 110});
    Picture(done->transform(), "Check", "check", Color::White(), kLeft, {56, 4}, {68, 68});
    Label(done->transform(), "Text", "已领取", 44, Color::White(), kCentre, {30, 4}, {200, 110});
    done->gameObject()->SetActive(false);
    row->SetActive(false);
    return r;
}

void BuildDailyOffer(Transform* canvas, UIManager* ui, Transform* menu) {
    Panel p = MakePanel(canvas, "UIDailyOffer", "每日礼包", {0, 0}, {900, 1140});
    Picture(p.card, "ClockIcon", "clock", Color::White(), kTop, {-190, -200}, {64, 64});
    Label(p.card, "ResetCaption", "刷新倒计时", 40, kGrey, kTop, {-30, -200}, {240, 60});
    Text* countdown = Label(p.card, "TextTimeReset", "00:00:00", 48, Color::White(), kTop, {190, -200}, {240, 64});
    GameObject* content = CreateObject("Content", p.card);
    // The area runs from 265 to 1015 below the card's top. The remaining 125 is what the warning
    // below needs: centred at 90 from the bottom and 70 high, it reaches exactly 125.
    Place(content, kTop, {0, -265 - 375}, {840, 750});
    Text* full = Label(p.card, "BagFullTxt", "背包已满，请先整理背包", 44, kLoseRed, kBottom, {0, 90}, {800, 70});
    full->gameObject()->SetActive(false);

    UIDailyOffer* panel = p.root->AddComponent<UIDailyOffer>();
    panel->Content = content->transform();
    panel->ItemTemplate = OfferRow(content->transform());
    panel->TextTimeReset = countdown;
    panel->bagFullTxt = full;

    Button* open = MenuButton(menu, "DailyOfferBtn", "gift", "每日礼包", kOrange, {330, 170});
    BindOpenClose(p, open);
    if (ui) ui->UIDailyOffer = p.root;
}

}  // namespace

void Build(Transform* canvas, UIManager* ui, Transform* menu, Button* pauseBtn) {
    Transform* coins = canvas->Find("CoinPanel");
    // Taken before anything is built, so children from this index on are the new ones. The menu's
    // buttons go under menu and not here.
    const int before = canvas->childCount();
    BuildAchievements(canvas, ui, menu);
    BuildDailyOffer(canvas, ui, menu);
    BuildSettings(canvas, menu, pauseBtn);
    // Under the coin counter, so the coins a claim pays are seen.
    if (coins) {
        const int made = canvas->childCount() - before;
        // The counter's index is read again on each pass because every move pushes it up by one.
        // With the counter at 3 and the first new child at 10, that child goes to 3 and the
        // counter to 4; the next one is still at 11. The panels keep their order and end up just
        // below the counter.
        for (int i = 0; i < made; ++i) canvas->GetChild(before + i)->SetSiblingIndex(coins->GetSiblingIndex());
    }
}

// The list carries no names, so an icon is known by its position, from the star at 0 to the coin
// at 7. Inserting one in the middle shifts those after it.
std::vector<std::shared_ptr<const Sprite>> AchievementIcons() {
    return {UISprites::Get("star"), UISprites::Get("sword"), UISprites::Get("hat"),   UISprites::Get("bolt"),
            UISprites::Get("plus"), UISprites::Get("ad"),    UISprites::Get("skull"), UISprites::Get("coin")};
}

}  // namespace PanelFactory
