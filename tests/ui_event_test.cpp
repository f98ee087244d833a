#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UISprites.h"
#include "support/UiFixture.h"

namespace {

// The screen centre; reference (0, 0) maps there at any scale.
const Vector2 kCentre{270, 480};

TEST(UiHitTest, TopmostFirstAndSkipsNonTargets) {
    UiFixture f;
    Image* back = f.Box("Back", {0, 0}, {400, 400});
    Image* middle = f.Box("Middle", {0, 0}, {200, 200});
    Image* glass = f.Box("Glass", {0, 0}, {300, 300});  // drawn last, but not a hit target
    glass->raycastTarget = false;
    Image* child = f.Box("Child", {0, 0}, {50, 50}, back->transform());  // child of the back panel
    f.Frame();

    auto hits = EventSystem::Get().RaycastAll(kCentre);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->name);
    // Draw order is hierarchy order: Back, its Child, Middle, Glass; topmost first, Glass skipped.
    EXPECT_EQ(names, (std::vector<std::string>{"Middle", "Child", "Back"}));

    // 75 reference units right of centre (37.5 px) is outside Middle and Child, inside Back.
    hits = EventSystem::Get().RaycastAll(kCentre + Vector2{60, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), back->gameObject());

    // Inactive objects and disabled graphics are not hit.
    middle->gameObject()->SetActive(false);
    child->SetEnabled(false);
    hits = EventSystem::Get().RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name, "Back");
}

// A raycast reads a canvas's targets as its tree last stood; what changes without changing the
// tree (a group letting rays through, a group or graphic switched off) is read at every raycast.
TEST(UiHitTest, FollowsGroupsAndNewGraphicsBetweenRaycasts) {
    UiFixture f;
    Image* back = f.Box("Back", {0, 0}, {400, 400});
    Image* panel = f.Box("Panel", {0, 0}, {200, 200});
    f.Box("Inner", {0, 0}, {100, 100}, panel->transform());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    f.Frame();
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& h : EventSystem::Get().RaycastAll(kCentre)) out.push_back(h.gameObject->name);
        return out;
    };
    using Names = std::vector<std::string>;
    ASSERT_EQ(names(), (Names{"Inner", "Panel", "Back"}));
    const struct {
        const char* what;
        std::function<void()> change;
        Names want;
    } steps[] = {
        {"the group lets rays through", [&] { group->blocksRaycasts = false; }, {"Back"}},
        {"the group is switched off", [&] { group->SetEnabled(false); }, {"Inner", "Panel", "Back"}},
        {"on again", [&] { group->SetEnabled(true); }, {"Back"}},
        {"it blocks again", [&] { group->blocksRaycasts = true; }, {"Inner", "Panel", "Back"}},
        {"a graphic added on top",
         [&] {
             f.Box("Top", {0, 0}, {50, 50});
             f.Frame();
         },
         {"Top", "Inner", "Panel", "Back"}},
        {"a graphic switched off", [&] { back->SetEnabled(false); }, {"Top", "Inner", "Panel"}},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(names(), s.want) << "after " << s.what;
    }
}

TEST(UiHitTest, HigherSortingOrderCanvasIsHitFirst) {
    UiFixture f;
    f.Box("Low", {0, 0}, {100, 100});
    Canvas* top = UIFactory::CreateCanvas("Top", 5);
    f.Box("High", {0, 0}, {100, 100}, top->transform());
    f.Frame();
    auto hits = EventSystem::Get().RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name, "High");
}

TEST(UiPointer, ClickUnderThresholdDragBeyondIt) {
    struct Case {
        const char* what;
        float move;  // pixels, straight right
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"no movement", 0, {"down", "up", "click"}},
        {"9 px wobble", 9, {"down", "up", "click"}},
        {"exactly 10 px", 10, {"down", "up", "click"}},
        {"11 px", 11, {"down", "begin", "drag", "up", "end"}},
        {"far", 120, {"down", "begin", "drag", "drag", "up", "end"}},
    };
    for (const auto& c : cases) {
        UiFixture f;
        Image* target = f.Box("Target", {0, 0}, {400, 400});
        auto* probe = target->gameObject()->AddComponent<EventProbe>();
        f.Frame();
        f.Down(kCentre);
        f.Move(kCentre + Vector2{c.move * 0.5f, 0});
        f.Move(kCentre + Vector2{c.move, 0});
        f.Up(kCentre + Vector2{c.move, 0});
        // The move that crosses the threshold begins the drag and is its first drag event.
        EXPECT_EQ(probe->log, c.want) << c.what;
    }
}

TEST(UiPointer, EventsBubbleToTheNearestHandlingAncestor) {
    UiFixture f;
    Image* parent = f.Box("Parent", {0, 0}, {400, 400});
    auto* probe = parent->gameObject()->AddComponent<EventProbe>();
    f.Box("Label", {0, 0}, {100, 100}, parent->transform());  // on top, handles nothing
    f.Frame();
    f.Down(kCentre);
    f.Up(kCentre);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(UiPointer, ReleaseElsewhereIsNoClick) {
    UiFixture f;
    Image* a = f.Box("A", {-200, 0}, {200, 200});
    f.Box("B", {200, 0}, {200, 200});
    auto* probe = a->gameObject()->AddComponent<EventProbe>();
    f.Frame();
    // Released over B with no move in between (so no drag either): A is pressed but not clicked.
    f.Down(kCentre + Vector2{-100, 0});
    Input::InjectPointerUp(0, kCentre + Vector2{100, 0});
    f.Frame();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up"}));
}

TEST(UiButton, ClickRunsListenersUnlessDisabled) {
    UiFixture f;
    Button* b = UIFactory::CreateButton(f.canvas->transform(), "PlayBtn", "开始", UIFactory::kOrange, {0.5f, 0.5f},
                                        {0, 0}, {300, 120});
    int clicks = 0;
    int id = b->onClick.AddListener([&] { ++clicks; });
    f.Frame();
    f.Down(kCentre);
    EXPECT_TRUE(b->isPressed());
    f.Up(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());

    b->SetInteractable(false);
    f.Down(kCentre);
    f.Up(kCentre);
    EXPECT_EQ(clicks, 1);

    b->SetInteractable(true);
    b->onClick.RemoveListener(id);
    f.Down(kCentre);
    f.Up(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST(UiImage, FillAmountIsClamped) {
    UiFixture f;
    Image* img = f.Box("Bar", {0, 0}, {100, 20});
    const std::pair<float, float> cases[] = {{-0.5f, 0.f}, {0.25f, 0.25f}, {1.7f, 1.f}, {NAN, 0.f}};
    for (auto [in, want] : cases) {
        img->SetFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), want) << in;
    }
}

TEST(UiRectTransform, AnchoredPositionSurvivesAResize) {
    UiFixture f;
    // Top-right corner button, 100 units in from both edges.
    GameObject* go = UIFactory::CreateObject("Coin", f.canvas->transform());
    auto* rt = go->GetComponent<RectTransform>();
    rt->Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {80, 80});
    f.Frame();
    Vector3 c = rt->WorldCenter();
    EXPECT_NEAR(c.x, 540 - 50, 0.01f);
    EXPECT_NEAR(c.y, 960 - 50, 0.01f);

    Screen::SetSize(1080, 1920);  // twice the pixels: scale 1
    f.Frame();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-100, -100));
    c = rt->WorldCenter();
    EXPECT_NEAR(c.x, 1080 - 100, 0.01f);
    EXPECT_NEAR(c.y, 1920 - 100, 0.01f);

    // A wide window fits the reference height: the element stays in the corner.
    Screen::SetSize(1920, 1080);
    f.Frame();
    c = rt->WorldCenter();
    float s = 1080.f / 1920.f;
    EXPECT_NEAR(c.x, 1920 - 100 * s, 0.01f);
    EXPECT_NEAR(c.y, 1080 - 100 * s, 0.01f);
}

TEST(UiRectTransform, ChildrenFollowTheirParentsSizeAndTheirParent) {
    UiFixture f;
    // A corner badge 10 units in from the top-right corner of its panel (canvas scale 0.5,
    // centre 270, 480).
    RectTransform* panel = f.Box("Panel", {0, 0}, {400, 400})->rectTransform();
    RectTransform* wide = f.Box("Wide", {0, 0}, {800, 200})->rectTransform();
    RectTransform* badge = f.Box("Badge", {0, 0}, {20, 20}, panel->transform())->rectTransform();
    badge->Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20});
    auto expectAt = [&](float x, float y, const char* when) {
        f.Frame();
        const Vector3 c = badge->WorldCenter();
        EXPECT_NEAR(c.x, x, 0.01f) << when;
        EXPECT_NEAR(c.y, y, 0.01f) << when;
    };
    expectAt(270 + 95, 480 + 95, "placed");
    panel->SetSizeDelta({600, 600});
    expectAt(270 + 145, 480 + 145, "the panel grew");
    badge->transform()->SetParent(wide->transform(), false);
    expectAt(270 + 195, 480 + 45, "moved to the wide panel");
    wide->gameObject()->SetActive(false);
    wide->SetSizeDelta({400, 100});
    wide->gameObject()->SetActive(true);
    expectAt(270 + 95, 480 + 20, "the wide panel shrank while hidden");
    Screen::SetSize(1080, 1920);
    expectAt(540 + 190, 960 + 40, "the screen doubled");
}

// Each canvas lays out again only after a change below it; what moves between canvases, and
// a world panel under an object of the scene, must still follow their new parents.
TEST(UiRectTransform, EachCanvasFollowsTheChangesBelowIt) {
    UiFixture f;
    Canvas* other = UIFactory::CreateCanvas("Other", 1);
    RectTransform* panel = f.Box("Panel", {0, 0}, {400, 400})->rectTransform();
    RectTransform* wide = f.Box("Wide", {0, 0}, {800, 200}, other->transform())->rectTransform();
    RectTransform* badge = f.Box("Badge", {0, 0}, {20, 20}, panel->transform())->rectTransform();
    badge->Set({1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20});
    auto expectAt = [&](RectTransform* rt, float x, float y, const char* when) {
        f.Frame();
        const Vector3 c = rt->WorldCenter();
        EXPECT_NEAR(c.x, x, 0.01f) << when;
        EXPECT_NEAR(c.y, y, 0.01f) << when;
    };
    expectAt(badge, 270 + 95, 480 + 95, "placed");
    badge->transform()->SetParent(wide->transform(), false);
    expectAt(badge, 270 + 195, 480 + 45, "moved to the other canvas");
    wide->SetSizeDelta({400, 100});
    expectAt(badge, 270 + 95, 480 + 20, "the other canvas's panel shrank");

    // A bar over a character's head: a world panel two units wide, its fill on the left edge.
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    GameObject* bar = GameObject::Create("Bar", holder->transform());
    bar->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    RectTransform* barRect = bar->GetComponent<RectTransform>();
    ASSERT_NE(barRect, nullptr);
    barRect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2, 0.5f});
    RectTransform* fill = UIFactory::CreateObject("Fill", bar->transform())->GetComponent<RectTransform>();
    fill->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1, 0.5f});
    expectAt(fill, 10 - 1 + 0.5f, 0, "the bar placed");
    panel->SetSizeDelta({100, 100});  // a change on another canvas
    barRect->SetSizeDelta({4, 0.5f});
    expectAt(fill, 10 - 2 + 0.5f, 0, "the bar widened");
}

TEST(UiImage, NativeSizeIsTheSpriteSize) {
    UiFixture f;
    Image* img = f.Box("Icon", {0, 0}, {10, 10});
    img->sprite = UISprites::Get("circle");
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(128, 128));
}

}  // namespace
