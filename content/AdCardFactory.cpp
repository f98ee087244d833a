/*
 * Builds the widget trees of the ad card and the consent dialog in code and hands back the
 * component that goes with each. Both builders take the same path: a new canvas, a dimmed
 * backdrop, a panel, the pictures, texts and buttons on it, and last the component, which is given
 * pointers to the widgets it works with. Nothing is remembered between calls, so two calls make
 * two canvases. No click is wired here; the buttons are only handed over.
 */
#include "content/AdCardFactory.h"

#include "platform/core/GameObject.h"
#include "platform/services/AdCard.h"
#include "platform/services/ConsentForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISprites.h"

namespace AdCardFactory {
namespace {
using namespace UIFactory;

// Above every screen of the game; the consent dialog above an ad.
constexpr int kAdOrder = 900;
constexpr int kConsentOrder = 950;

// Returns the canvas's transform, not the image's, so that the panel made next becomes a later
// sibling of the backdrop and draws over it. The zero size is only a placeholder, since Stretch
// makes the image fill the canvas.
Transform* Backdrop(Canvas* canvas, Color dim) {
    Transform* c = canvas->transform();
    Image* back = CreateImage(c, "AdBackdrop", nullptr, dim, kCentre, {0, 0}, {0, 0});
    back->rectTransform()->Stretch();
    return c;
}

Text* Outlined(Transform* parent, const char* name, const char* text, int size, Color color, Vector2 pos, Vector2 box) {
    Text* t = CreateText(parent, name, text, size, color, kCentre, pos, box);
    t->outlineWidth = 0.18f;
    return t;
}

// A format without a case of its own gets the general recommendation line, so a new AdFormat still
// shows a caption.
const char* Caption(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return "看完广告即可获得奖励";
        case AdFormat::AppOpen:
            return "欢迎回来";
        default:
            return "精彩游戏推荐";
    }
}
}  // namespace

AdCard* BuildAdCard(AdFormat format, float countdownSeconds) {
    Canvas* canvas = CreateCanvas("AdCard", kAdOrder);
    Transform* c = Backdrop(canvas, Color(0.04f, 0.06f, 0.16f, 0.92f));
    Image* panel = CreatePanel(c, "AdPanel", Color::White(), kCentre, {0, 40}, {860, 1180});
    Transform* p = panel->transform();
    CreateImage(p, "AdBanner", UISprites::Get("bar"), kBlue, kCentre, {0, 360}, {760, 300});
    // Shares the banner's centre and is created after it, so the 220 icon lies on top of the
    // 300-high bar.
    CreateImage(p, "AdIcon", UISprites::Get(format == AdFormat::Rewarded ? "gift" : "ad"), Color::White(), kCentre,
                {0, 360}, {220, 220});
    Outlined(p, "AdTitle", "广告", 96, kOrange, {0, 120}, {760, 140});
    CreateText(p, "AdCaption", Caption(format), 42, kDeepBlue, kCentre, {0, 10}, {760, 70});
    Text* countdown = Outlined(p, "AdCountdownTxt", "", 120, kDeepBlue, {0, -170}, {700, 170});
    // Takes back the 0.18 outline that Outlined has just set: the countdown wants only its size
    // and centring.
    countdown->outlineWidth = 0.f;
    Button* close = CreateButton(p, "CloseAdBtn", "关闭", format == AdFormat::Rewarded ? kBlue : kOrange, kCentre,
                                 {0, -430}, {480, 150});
    // The fields are filled after AddComponent returns, so code that runs while the AdCard is
    // being created can't count on them yet.
    auto* card = canvas->gameObject()->AddComponent<AdCard>();
    card->format = format;
    card->countdownSeconds = countdownSeconds;
    card->countdownTxt = countdown;
    card->earnedText = "奖励已获得";
    card->closeBtn = close;
    return card;
}

ConsentForm* BuildConsentForm(bool privacyOptions) {
    Canvas* canvas = CreateCanvas("ConsentForm", kConsentOrder);
    Transform* c = Backdrop(canvas, Color(0.04f, 0.06f, 0.16f, 0.7f));
    Image* panel = CreatePanel(c, "ConsentPanel", Color::White(), kCentre, {0, 0}, {900, 900});
    Transform* p = panel->transform();
    CreateImage(p, "ConsentIcon", UISprites::Get("lock"), Color::White(), kCentre, {0, 300}, {150, 150});
    Outlined(p, "ConsentTitle", "隐私设置", 80, kOrange, {0, 160}, {800, 120});
    // privacyOptions changes only this sentence; the title, both buttons and the returned
    // component are the same either way.
    CreateText(p, "ConsentBody",
               privacyOptions ? "你可以随时更改是否允许我们使用数据来展示个性化广告。"
                              : "我们使用数据来展示个性化广告并改进游戏。是否同意？",
               40, kDeepBlue, kCentre, {0, 0}, {780, 200});
    // The two buttons mirror each other about the centre: 340 wide at -200 and 200, they span -370
    // to -30 and 30 to 370, leaving a gap of 60.
    Button* agree = CreateButton(p, "ConsentAgreeBtn", "同意", kOrange, kCentre, {-200, -280}, {340, 140});
    Button* refuse = CreateButton(p, "ConsentRefuseBtn", "拒绝", kBlue, kCentre, {200, -280}, {340, 140});
    auto* form = canvas->gameObject()->AddComponent<ConsentForm>();
    form->agreeBtn = agree;
    form->refuseBtn = refuse;
    return form;
}

}  // namespace AdCardFactory
