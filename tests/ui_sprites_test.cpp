/*
 * Checks that named pictures are painted lazily into one shared atlas, each inside its own cell,
 * whether Get or PaintAhead sets the painting off. The tests register a size, a border and a
 * painter under a name, ask for the sprite, and then read atlas pixels through the sprite's rect.
 * The counter of red paintings is shared too, so a test that reads it sets it to 0 first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/UISprites.h"

namespace {

// The atlas is one per process, so each test registers names of its own.
int painted = 0;

// The fill takes a distance, negative inside the shape. A constant -1 therefore covers the cell
// right to its edges, so that corner pixels can be compared with plain red.
void PaintRed(SpritePainter& p) {
    ++painted;
    p.Fill([](Vector2) { return -1.f; }, Color(1, 0, 0, 1));
}

TEST(UiSprites, PaintedOnFirstRequestOnlyAndInsideItsCell) {
    painted = 0;
    ASSERT_TRUE(UISprites::Register("test_lazy", 16, 8, 3, PaintRed));
    // Registering only stores the painter; the count moves with the first Get.
    EXPECT_EQ(painted, 0);
    auto names = UISprites::Names();
    EXPECT_TRUE(std::find(names.begin(), names.end(), "test_lazy") != names.end());

    auto sprite = UISprites::Get("test_lazy");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(UISprites::Get("test_lazy"), sprite);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(sprite->nativeSize(), Vector2(16, 8));
    EXPECT_EQ(sprite->borderLeft, 3);
    EXPECT_EQ(sprite->texture, UISprites::Atlas());

    auto atlas = UISprites::Atlas();
    // The rect is in atlas pixels. A 16 by 8 picture ends at +15, +7, so +16 and +8 are already
    // padding.
    int x = int(sprite->rect.x), y = int(sprite->rect.y);
    EXPECT_EQ(atlas->GetPixel(x, y), Color(1, 0, 0, 1));
    EXPECT_EQ(atlas->GetPixel(x + 15, y + 7), Color(1, 0, 0, 1));
    // The padding round the cell stays clear.
    EXPECT_EQ(atlas->GetPixel(x - 1, y).a, 0.f);
    EXPECT_EQ(atlas->GetPixel(x + 16, y).a, 0.f);
    EXPECT_EQ(atlas->GetPixel(x, y + 8).a, 0.f);
}

// Pictures painted ahead on several threads land in their own cells exactly as painted on Get,
// each painter runs once, and a picture registered afterwards is still painted when asked for.
TEST(UiSprites, PaintingAheadGivesThePicturesOfPaintingOnGet) {
    struct Case {
        std::string name;
        int w, h;
        Color color;
    };
    const std::vector<Case> cases = {
        {"test_ahead_a", 24, 16, Color(1, 0, 0, 1)},   {"test_ahead_b", 40, 40, Color(0, 1, 0, 0.5f)},
        {"test_ahead_c", 8, 32, Color(0, 0, 1, 1)},    {"test_ahead_d", 64, 24, Color(1, 1, 0, 0.8f)},
        {"test_ahead_e", 16, 16, Color(0, 1, 1, 0.3f)}, {"test_ahead_f", 32, 8, Color(1, 0, 1, 1)},
    };
    // A disc off the cell's centre, so a picture painted into the wrong place or upside down shows.
    auto painter = [](const Case& c, std::atomic<int>* runs) {
        // The case is captured by value because the painter is kept and runs later than this call.
        // A null `runs` is for the comparison painting, which must not be counted.
        return [c, runs](SpritePainter& p) {
            if (runs) ++*runs;
            // For the 24 by 16 case the centre is (7.2, 11.2), so the disc of radius 6 reaches
            // 17.2 and is cut off at the cell's edge.
            const Vector2 centre{c.w * 0.3f, c.h * 0.7f};
            p.Fill([centre](Vector2 q) { return (q - centre).magnitude() - 6.f; }, c.color);
        };
    };
    // Atomic because painters may run on several threads, and sized up front because the painters
    // hold pointers to the elements.
    std::vector<std::atomic<int>> runs(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(UISprites::Register(cases[i].name, cases[i].w, cases[i].h, 0, painter(cases[i], &runs[i])));
    // Must stand between the two registrations, or the late picture would not test painting on
    // Get.
    UISprites::PaintAhead(4);
    std::atomic<int> lateRuns{0};
    const Case late{"test_ahead_late", 16, 16, Color(1, 1, 1, 1)};
    ASSERT_TRUE(UISprites::Register(late.name, late.w, late.h, 0, painter(late, &lateRuns)));

    auto atlas = UISprites::Atlas();
    std::vector<Case> all = cases;
    all.push_back(late);
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        auto sprite = UISprites::Get(c.name);
        ASSERT_TRUE(sprite) << c.name;
        // The early pictures must still be at 1 after this Get, while the late one reaches 1 only
        // through it.
        EXPECT_EQ(i < cases.size() ? runs[i].load() : lateRuns.load(), 1) << c.name;
        // The same painter on a blank of the atlas's own clear colour.
        Texture2D expected(c.w, c.h);
        for (size_t k = 0; k < expected.pixels().size(); k += 4)
            expected.pixels()[k] = expected.pixels()[k + 1] = expected.pixels()[k + 2] = 255;
        SpritePainter direct(&expected, 0, 0, c.w, c.h);
        painter(c, nullptr)(direct);
        const int x0 = int(sprite->rect.x), y0 = int(sprite->rect.y);
        int differing = 0;
        // Differences are summed so that a misplaced picture gives one failure instead of one per
        // pixel.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) differing += !(atlas->GetPixel(x0 + x, y0 + y) == expected.GetPixel(x, y));
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(UiSprites, NamesAreKeptByTheirFirstPicture) {
    painted = 0;
    ASSERT_TRUE(UISprites::Register("test_first", 8, 8, 0, PaintRed));
    // Had the refused painter run, the count below would be 100 or more.
    EXPECT_FALSE(UISprites::Register("test_first", 32, 32, 0, [](SpritePainter&) { painted += 100; }));
    auto sprite = UISprites::Get("test_first");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(sprite->nativeSize(), Vector2(8, 8));
}

TEST(UiSprites, UnknownNamesAndPicturesThatCannotFitGiveNothing) {
    EXPECT_EQ(UISprites::Get("test_never_registered"), nullptr);
    // Both sizes are refused at registration, so the name is not taken and Get finds nothing under
    // it.
    EXPECT_FALSE(UISprites::Register("test_too_big", 4096, 16, 0, PaintRed));
    EXPECT_FALSE(UISprites::Register("test_empty", 0, 16, 0, PaintRed));
    EXPECT_EQ(UISprites::Get("test_too_big"), nullptr);
}

TEST(UiSprites, TheEngineWidgetsAreThereWithoutTheGame) {
    for (const char* name :
         {"panel", "panel_shadow", "button", "pill", "bar", "circle", "ring", "glow", "joystick_bg", "joystick_handle"})
        EXPECT_TRUE(UISprites::Get(name)) << name;
}

}  // namespace
