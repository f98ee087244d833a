#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/UISprites.h"

namespace {

// The atlas is one per process, so each test registers names of its own.
int painted = 0;

void PaintRed(SpritePainter& p) {
    ++painted;
    p.Fill([](Vector2) { return -1.f; }, Color(1, 0, 0, 1));
}

TEST(UiSprites, PaintedOnFirstRequestOnlyAndInsideItsCell) {
    painted = 0;
    ASSERT_TRUE(UISprites::Register("test_lazy", 16, 8, 3, PaintRed));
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
    int x = int(sprite->rect.x), y = int(sprite->rect.y);
    EXPECT_EQ(atlas->GetPixel(x, y), Color(1, 0, 0, 1));
    EXPECT_EQ(atlas->GetPixel(x + 15, y + 7), Color(1, 0, 0, 1));
    // The padding round the cell stays clear.
    EXPECT_EQ(atlas->GetPixel(x - 1, y).a, 0.f);
    EXPECT_EQ(atlas->GetPixel(x + 16, y).a, 0.f);
    EXPECT_EQ(atlas->GetPixel(x, y + 8).a, 0.f);
}

TEST(UiSprites, NamesAreKeptByTheirFirstPicture) {
    painted = 0;
    ASSERT_TRUE(UISprites::Register("test_first", 8, 8, 0, PaintRed));
    EXPECT_FALSE(UISprites::Register("test_first", 32, 32, 0, [](SpritePainter&) { painted += 100; }));
    auto sprite = UISprites::Get("test_first");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(sprite->nativeSize(), Vector2(8, 8));
}

TEST(UiSprites, UnknownNamesAndPicturesThatCannotFitGiveNothing) {
    EXPECT_EQ(UISprites::Get("test_never_registered"), nullptr);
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
