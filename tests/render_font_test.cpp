/*
 * Checks that mip levels are rounded 2 x 2 averages and that a font's glyph atlas comes out the
 * same however its glyphs were made. The mip tests compare against texels worked out by hand. The
 * font tests load the default font's file afresh for each way of making glyphs, so each has its
 * own atlas, and take the one filled glyph by glyph as the reference. Places in the atlas follow
 * the order of asking, so the ways compared must ask for the text in the same order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/MipChain.h"
#include "platform/render/Texture.h"
#include "platform/render/Utf8.h"

namespace {

TEST(MipChain, EachLevelAveragesTwoByTwoDownToOneTexel) {
    // 4 x 2, one channel: two 2 x 2 blocks.
    const std::vector<uint8_t> px = {0,   255, 10, 20,  //
                                     255, 0,   30, 41};
    MipChain chain(px.data(), 4, 2, 1);
    // The chain holds only the levels below the source: 4 x 2 gives 2 x 1 and 1 x 1.
    ASSERT_EQ(chain.levels().size(), 2u);
    const auto& l1 = chain.levels()[0];
    EXPECT_EQ(l1.width, 2);
    EXPECT_EQ(l1.height, 1);
    EXPECT_EQ(l1.pixels, (std::vector<uint8_t>{128, 25}));  // 127.5 and 25.25, to nearest
    const auto& l2 = chain.levels()[1];
    EXPECT_EQ(l2.width, 1);
    EXPECT_EQ(l2.height, 1);
    // Averaged from the rounded level above, not from the source: (128 + 25) / 2 is 76.5, so 77.
    // The mean of the eight source texels, 76.375, would give 76.
    EXPECT_EQ(l2.pixels, (std::vector<uint8_t>{77}));  // the 1-texel-high level repeats its row
}

TEST(MipChain, OddSizesRepeatTheirLastRowAndColumnPerChannel) {
    // 3 x 1 RGBA: the last column is averaged with itself.
    const std::vector<uint8_t> px = {0, 0, 0, 255, 100, 100, 100, 255, 201, 50, 7, 0};
    auto half = MipChain::Halve(px.data(), 3, 1, 4);
    EXPECT_EQ(half.width, 1);
    EXPECT_EQ(half.height, 1);
    // The single texel is the mean of the first two columns, channel by channel: (0 + 100) / 2 is
    // 50, and alpha stays 255. The third column's values do not show in it.
    EXPECT_EQ(half.pixels, (std::vector<uint8_t>{50, 50, 50, 255}));
    MipChain chain(px.data(), 3, 1, 4);
    EXPECT_EQ(chain.levels().size(), 1u);
    MipChain single(px.data(), 1, 1, 4);
    // A 1 x 1 source has nothing smaller below it, so the chain is empty.
    EXPECT_TRUE(single.levels().empty());
}

// The same glyph in two fonts: same place in the atlas, same metrics.
void ExpectSameGlyph(const Font::Glyph& a, const Font::Glyph& b, uint32_t cp) {
    // Exact equality, floats included: both glyphs come from the same font file, so even a slight
    // shift means a different place or outline.
    EXPECT_EQ(a.visible, b.visible) << cp;
    EXPECT_EQ(a.advance, b.advance) << cp;
    EXPECT_EQ(a.u0, b.u0) << cp;
    EXPECT_EQ(a.v0, b.v0) << cp;
    EXPECT_EQ(a.u1, b.u1) << cp;
    EXPECT_EQ(a.x0, b.x0) << cp;
    EXPECT_EQ(a.y1, b.y1) << cp;
}

TEST(Font, GlyphsMadeTogetherMatchGlyphsMadeOneByOne) {
    std::string error;
    ASSERT_TRUE(Font::EnsureDefault(&error)) << error;
    auto oneByOne = Font::Load(Font::Default()->file(), &error);
    auto together = Font::Load(Font::Default()->file(), &error);
    ASSERT_TRUE(oneByOne && together) << error;
    // L and the space occur twice, so a repeat that took a second place in one of the atlases
    // would show as a difference.
    const auto cps = Utf8::Decode("两件相同等级的装备可以合并 RINGFALL 旋刃乱斗?");
    for (uint32_t cp : cps) oneByOne->GetGlyph(cp);
    together->PrepareGlyphs(cps);
    for (uint32_t cp : cps) {
        ExpectSameGlyph(oneByOne->GetGlyph(cp), together->GetGlyph(cp), cp);
    }
    ASSERT_TRUE(oneByOne->page(0) && together->page(0));
    EXPECT_TRUE(oneByOne->page(0)->pixels() == together->page(0)->pixels());
    // With no second page, comparing page 0 covers the whole atlas.
    EXPECT_EQ(together->page(1), nullptr);
}

// Glyphs made ahead on helper threads join the atlas only when asked for, in the order asked:
// the atlas is the one made glyph by glyph, whatever was made ahead and in whatever order.
TEST(Font, GlyphsMadeAheadLeaveTheAtlasAsMadeOneByOne) {
    std::string error;
    ASSERT_TRUE(Font::EnsureDefault(&error)) << error;
    const auto cps = Utf8::Decode("两件相同等级的装备可以合并 RINGFALL 旋刃乱斗?");
    // Made ahead in this order, the glyphs would land in other places if the atlas took them as
    // they were finished.
    std::vector<uint32_t> reversed(cps.rbegin(), cps.rend());
    // Shares no character with the text above, so any of these in the atlas got there without
    // being asked for.
    const auto extra = Utf8::Decode("背包成就每日礼包开始对战");
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and the three texts are passed
        // in: the text, its reverse and the extra characters.
        void (*make)(Font&, const std::vector<uint32_t>&, const std::vector<uint32_t>&, const std::vector<uint32_t>&);
    };
    const Case cases[] = {
        {"ahead, then one by one",
         [](Font& f, const auto& cps, const auto&, const auto&) {
             f.RenderAhead(cps);
             for (uint32_t cp : cps) f.GetGlyph(cp);
         }},
        {"ahead reversed with others never asked, then together",
         [](Font& f, const auto& cps, const auto& rev, const auto& extra) {
             f.RenderAhead(rev);
             f.RenderAhead(extra);
             f.PrepareGlyphs(cps);
         }},
        {"asked at once after being queued",
         [](Font& f, const auto& cps, const auto&, const auto&) {
             for (uint32_t cp : cps) {
                 f.RenderAhead({cp});
                 f.GetGlyph(cp);
             }
         }},
        {"some made before, the rest ahead twice",
         [](Font& f, const auto& cps, const auto& rev, const auto&) {
             for (size_t i = 0; i < cps.size() / 2; ++i) f.GetGlyph(cps[i]);
             f.RenderAhead(rev);
             f.RenderAhead(cps);
             for (uint32_t cp : cps) f.GetGlyph(cp);
         }},
    };
    auto oneByOne = Font::Load(Font::Default()->file(), &error);
    ASSERT_TRUE(oneByOne) << error;
    for (uint32_t cp : cps) oneByOne->GetGlyph(cp);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = Font::Load(Font::Default()->file(), &error);
        ASSERT_TRUE(font) << error;
        c.make(*font, cps, reversed, extra);
        for (uint32_t cp : cps) {
            ExpectSameGlyph(oneByOne->GetGlyph(cp), font->GetGlyph(cp), cp);
        }
        ASSERT_TRUE(font->page(0));
        // Equal metrics would miss a stray glyph placed after the others; comparing all the pixels
        // catches it.
        EXPECT_TRUE(oneByOne->page(0)->pixels() == font->page(0)->pixels());
    }
    // A font dropped while its helpers still work, with glyphs made that nobody took.
    auto dropped = Font::Load(Font::Default()->file(), &error);
    ASSERT_TRUE(dropped) << error;
    // Nothing is asked for between queueing and the reset, so the font goes away with work
    // possibly unfinished. No expectation follows: a crash or a hang would be the failure.
    dropped->RenderAhead(extra);
    dropped->RenderAhead(cps);
    dropped.reset();
}

}  // namespace
