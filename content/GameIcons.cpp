/*
 * Hands UISprites a painter callback for every UI picture, under the name screens ask for it by. A
 * painter runs later, when its picture is first shown, and builds it from layered Fill calls, each
 * pairing a distance function with a colour; later layers cover earlier ones, so their order is
 * part of the drawing. The functions are negative inside a shape: std::min joins shapes, std::max
 * intersects them, and subtracting a number grows them. Coordinates are in canvas units with y
 * pointing up. Outlined covers the common case of one silhouette in one colour, while pictures in
 * several colours often join their parts for the dark layer first.
 */
#include "content/GameIcons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Palette.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/UISprites.h"

namespace GameIcons {
namespace {

constexpr float kPi = 3.14159265f;
using V2 = Vector2;
using namespace Palette;
using namespace SpriteShapes;

// Outlined icon shape: the dark outline first, then the fill.
void Outlined(SpritePainter& c, const SpritePainter::Shape& f, Color fill, float outline = 5.f) {
    // Subtracting moves the edge outwards: with the default 5, a point 3 units outside f gives 3 -
    // 5 = -2 and is painted dark. This layer also covers the inside of f, so the fill has to come
    // second. The lambda holds f by reference, so it is only good during this call.
    c.Fill([&](V2 p) { return f(p) - outline; }, kOutline);
    c.Fill(f, fill);
}

}  // namespace

// The static flag lets the body run once per process. GamePlayScene::Build calls this every time
// it builds the scene, and repeat calls return before touching UISprites.
void Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Centre of a 128 x 128 canvas. Painters outlive this function's locals, so they capture it by
    // value; a reference would dangle by the time the picture is drawn.
    const V2 C{64, 64};
    // Frames, badges and the pointing hand.
    UISprites::Register("bar_frame", 64, 40, 19, [](SpritePainter& c) {
        c.Fill([](V2 p) { return RoundBox(p, {32, 20}, {31, 19}, 19); }, kOutline);
        // Half-size and radius are both 4 less than the outer box, which leaves an even 4-unit rim
        // around the translucent middle.
        c.Fill([](V2 p) { return RoundBox(p, {32, 20}, {27, 15}, 15); }, Color::Bytes(30, 30, 50, 200));
    });
    UISprites::Register("badge", 64, 64, 0, [](SpritePainter& c) {
        c.Fill([](V2 p) { return Circle(p, {32, 32}, 30); }, kIconWhite);
        // Radius 25 over 30 leaves a white rim of 5. The two white shapes that follow, a bar and a
        // dot above it, form an upside-down exclamation mark, since y points up.
        c.Fill([](V2 p) { return Circle(p, {32, 32}, 25); }, kIconRed);
        c.Fill([](V2 p) { return Segment(p, {32, 42}, {32, 30}, 4); }, kIconWhite);
        c.Fill([](V2 p) { return Circle(p, {32, 21}, 4.5f); }, kIconWhite);
    });
    UISprites::Register("hand", 128, 128, 0, [](SpritePainter& c) {
        auto hand = [](V2 p) {
            // The palm's top edge is at 44 + 30 = 74 and the three fingers start below it, at 70,
            // 66 and 62. That overlap makes the union one silhouette, with no outline drawn
            // between palm and fingers.
            float palm = RoundBox(p, {70, 44}, {30, 30}, 16);
            float finger = Segment(p, {52, 70}, {52, 112}, 11);
            float f2 = Segment(p, {74, 66}, {74, 84}, 10), f3 = Segment(p, {92, 62}, {92, 78}, 9);
            float thumb = Segment(p, {38, 44}, {24, 64}, 10);
            return std::min({palm, finger, f2, f3, thumb});
        };
        Outlined(c, hand, kIconWhite, 5);
        c.Fill([](V2 p) { return Segment(p, {50, 104}, {50, 108}, 5); }, Color::Bytes(255, 220, 225));
    });
    // Icons (128 x 128, colours of their own, dark outline).
    UISprites::Register("coin", 128, 128, 0, [C](SpritePainter& c) {
        c.Fill([C](V2 p) { return Circle(p, C, 60); }, kOutline);
        // The coin's thickness comes from two shifted discs. This one is centred at y 61 and
        // reaches down to 61 - 55 = 6; the gold face, centred at 67, stops at 67 - 52 = 15, so a
        // dark edge 9 high shows at the bottom. At the top the face reaches 119, past this disc's
        // 116 but still within the outline's 124.
        c.Fill([C](V2 p) { return Circle(p, C + V2{0, -3}, 55); }, kIconGoldDark);
        c.Fill([C](V2 p) { return Circle(p, C + V2{0, 3}, 52); }, kIconGold);
        c.Fill([C](V2 p) { return Ring(p, C + V2{0, 3}, 38, 4); }, kIconGoldDark);
        c.Fill([C](V2 p) { return RoundBox(p, C + V2{0, 3}, {8, 22}, 6); }, kIconGoldDark);
        // The highlight runs from 1.9 to 2.9 radians, about 109 to 166 degrees, which puts it at
        // the upper left. It shares the face's +3 shift, as do the ring and the bar, so all of
        // them must move together.
        c.Fill([C](V2 p) { return Arc(p, C + V2{0, 3}, 44, 4, 1.9f, 2.9f); }, kIconGoldLight);
    });
    UISprites::Register("diamond", 128, 128, 0, [](SpritePainter& c) {
        std::vector<V2> gem = {{18, 82}, {40, 108}, {88, 108}, {110, 82}, {64, 16}};
        c.Fill([=](V2 p) { return Polygon(p, gem) - 5; }, kOutline);
        c.Fill([=](V2 p) { return Polygon(p, gem); }, kIconCyan);
        // The facets are stacked, not cut to fit. This triangle darkens everything below y 82,
        // then the narrower one from x 40 to 88 covers its middle, leaving dark slivers on both
        // sides down to the shared tip at (64, 16).
        c.Fill([](V2 p) { return Polygon(p, {{18, 82}, {110, 82}, {64, 16}}); }, kIconCyanDark);
        c.Fill([](V2 p) { return Polygon(p, {{40, 82}, {88, 82}, {64, 16}}); }, Color::Bytes(70, 190, 245));
        c.Fill([](V2 p) { return Polygon(p, {{40, 108}, {52, 82}, {30, 82}}); }, Color::Bytes(190, 245, 255));
    });
    UISprites::Register("heart", 128, 128, 0, [C](SpritePainter& c) {
        Outlined(
            c,
            [C](V2 p) {
                return Heart(p, C + V2{0, 2}, 50);
            },
            kIconRed);
        c.Fill([](V2 p) { return Circle(p, {42, 82}, 10); }, Color(1, 1, 1, 0.6f));
    });
    UISprites::Register("star", 128, 128, 0, [C](SpritePainter& c) {
        Outlined(
            c,
            [C](V2 p) {
                // Adding 3 pulls the edge inwards, the reverse of the subtraction in Outlined.
                // With the outline of 5 the dark layer therefore ends up only 2 outside the plain
                // star.
                return Star(p, C + V2{0, -2}, 58, 0.48f) + 3;
            },
            kIconGold, 5);
        c.Fill([C](V2 p) { return Star(p, C + V2{0, 2}, 40, 0.48f) + 2; }, kIconGoldLight);
    });
    UISprites::Register("play", 128, 128, 0, [](SpritePainter& c) {
        Outlined(
            c,
            [](V2 p) {
                // The triangle is grown by 6 before Outlined adds its 5, so the dark left edge
                // lies at x = 40 - 6 - 5 = 29. Count both amounts when checking that a shape still
                // fits the canvas.
                return Polygon(p, {{40, 24}, {40, 104}, {104, 64}}) - 6;
            },
            kIconWhite);
    });
    UISprites::Register("pause", 128, 128, 0, [](SpritePainter& c) {
        Outlined(
            c,
            [](V2 p) {
                return std::min(RoundBox(p, {46, 64}, {13, 40}, 6), RoundBox(p, {82, 64}, {13, 40}, 6));
            },
            kIconWhite);
    });
    UISprites::Register("close", 128, 128, 0, [](SpritePainter& c) {
        Outlined(
            c,
            [](V2 p) {
                return std::min(Segment(p, {32, 32}, {96, 96}, 11), Segment(p, {32, 96}, {96, 32}, 11));
            },
            kIconWhite);
    });
    UISprites::Register("check", 128, 128, 0, [](SpritePainter& c) {
        Outlined(
            c,
            [](V2 p) {
                return std::min(Segment(p, {26, 64}, {52, 36}, 11), Segment(p, {52, 36}, {102, 92}, 11));
            },
            kIconGreen);
    });
    UISprites::Register("plus", 128, 128, 0, [](SpritePainter& c) {
        Outlined(
            c,
            [](V2 p) {
                return std::min(Segment(p, {64, 28}, {64, 100}, 12), Segment(p, {28, 64}, {100, 64}, 12));
            },
            kIconGreen);
    });
    UISprites::Register("gear", 128, 128, 0, [C](SpritePainter& c) {
        auto gear = [C](V2 p) {
            float d = Circle(p, C, 40);
            for (int i = 0; i < 8; ++i) {
                float a = i * kPi / 4;
                V2 dir{std::cos(a), std::sin(a)};
                // Eight teeth, 45 degrees apart. Each starts 36 from the centre, inside the disc
                // of radius 40, so no gap opens between tooth and disc.
                d = std::min(d, Segment(p, C + dir * 36, C + dir * 50, 10));
            }
            // Negating the circle keeps only what lies outside it, which cuts a real hole. At the
            // centre d is -40 and the negated circle is 17, so the result is 17: not painted. The
            // outline pass gives 17 - 5 = 12 there, still open, and adds a dark rim inside the
            // hole from radius 17 down to 12.
            return std::max(d, -(Circle(p, C, 17)));
        };
        Outlined(c, gear, Color::Bytes(180, 195, 215));
        c.Fill([C](V2 p) { return Ring(p, C, 30, 3); }, Color::Bytes(230, 238, 248));
    });
    UISprites::Register("bin", 128, 128, 0, [](SpritePainter& c) {
        auto body = [](V2 p) { return Polygon(p, {{32, 92}, {96, 92}, {88, 16}, {40, 16}}) - 4; };
        auto lid = [](V2 p) { return std::min(RoundBox(p, {64, 98}, {40, 8}, 5), RoundBox(p, {64, 110}, {12, 7}, 4)); };
        // One outline is made from the union and painted before either fill. Calling Outlined for
        // each part would draw the second part's dark edge across the first.
        c.Fill([&](V2 p) { return std::min(body(p), lid(p)) - 5; }, kOutline);
        c.Fill(body, Color::Bytes(120, 190, 255));
        c.Fill(lid, Color::Bytes(90, 160, 240));
        for (float x : {50.f, 64.f, 78.f})
            c.Fill([x](V2 p) { return Segment(p, {x, 28}, {x, 80}, 3.5f); }, kIconBlueDark);
    });
    UISprites::Register("bag", 128, 128, 0, [](SpritePainter& c) {
        auto bag = [](V2 p) { return RoundBox(p, {64, 50}, {44, 38}, 18); };
        // The handle is the upper half of a circle, from 0 to kPi, centred on the bag's top edge
        // at 50 + 38 = 88. It is painted before the bag so that the bag covers its ends.
        c.Fill([](V2 p) { return Arc(p, {64, 88}, 20, 12, 0.f, kPi); }, kOutline);
        c.Fill([](V2 p) { return Arc(p, {64, 88}, 20, 6, 0.f, kPi); }, kIconBrown);
        Outlined(c, bag, Color::Bytes(240, 150, 60));
        // Half-width 46 against the bag's 44 lets the band overlap the dark outline by 2 on each
        // side.
        c.Fill([](V2 p) { return RoundBox(p, {64, 62}, {46, 6}, 3); }, Color::Bytes(200, 105, 40));
        c.Fill([](V2 p) { return RoundBox(p, {64, 60}, {10, 12}, 4); }, kIconGold);
    });
    UISprites::Register("trophy", 128, 128, 0, [](SpritePainter& c) {
        auto cup = [](V2 p) {
            // The second term is positive above y 112, which slices the top off the circle (it
            // would reach 118). The flat rim below spans y 102 to 114 and hides the cut.
            float bowl = std::max(Circle(p, {64, 82}, 36), p.y - 112);
            float top = RoundBox(p, {64, 108}, {38, 6}, 3);
            float stem = RoundBox(p, {64, 40}, {8, 14}, 3);
            float base = RoundBox(p, {64, 20}, {28, 9}, 4);
            float hl = Ring(p, {28, 88}, 13, 5), hr = Ring(p, {100, 88}, 13, 5);
            return std::min({bowl, top, stem, base, hl, hr});
        };
        Outlined(c, cup, kIconGold);
        c.Fill([](V2 p) { return Star(p, {64, 82}, 15, 0.5f); }, kIconGoldLight);
        // Repeats the base box from cup to recolour that part alone; change both together or the
        // dark patch will no longer match the silhouette.
        c.Fill([](V2 p) { return RoundBox(p, {64, 20}, {28, 9}, 4); }, kIconGoldDark);
    });
    UISprites::Register("gift", 128, 128, 0, [](SpritePainter& c) {
        auto box = [](V2 p) { return RoundBox(p, {64, 46}, {40, 32}, 6); };
        auto lid = [](V2 p) { return RoundBox(p, {64, 84}, {46, 10}, 5); };
        auto bow = [](V2 p) { return std::min(Circle(p, {48, 102}, 13), Circle(p, {80, 102}, 13)); };
        c.Fill([&](V2 p) { return std::min({box(p), lid(p), bow(p)}) - 5; }, kOutline);
        c.Fill(box, kIconPurple);
        c.Fill(lid, Color::Bytes(190, 130, 250));
        c.Fill(bow, kIconGold);
        // The ribbon comes last because it crosses everything: it runs from 60 - 46 = 14, the
        // bottom of the box, up to 106, between the two loops of the bow.
        c.Fill([](V2 p) { return RoundBox(p, {64, 60}, {9, 46}, 2); }, kIconGold);
    });
    UISprites::Register("ad", 128, 128, 0, [](SpritePainter& c) {
        Outlined(
            c,
            [](V2 p) {
                return RoundBox(p, {64, 64}, {52, 40}, 14);
            },
            Color::Bytes(255, 120, 60));
        c.Fill([](V2 p) { return Polygon(p, {{50, 42}, {50, 86}, {88, 64}}) - 3; }, kIconWhite);
    });
    UISprites::Register("lock", 128, 128, 0, [](SpritePainter& c) {
        // Keeps the part of the ring above y 62: at y 50 the second term is 12, outside, while at
        // y 80 it is -18 and the ring decides. The cut ends stay hidden because the body, painted
        // afterwards, reaches up to 44 + 30 = 74.
        c.Fill([](V2 p) { return std::max(Ring(p, {64, 72}, 26, 12), -(p.y - 62)); }, kOutline);
        c.Fill([](V2 p) { return std::max(Ring(p, {64, 72}, 26, 7), -(p.y - 62)); }, kIconGrey);
        Outlined(
            c,
            [](V2 p) {
                return RoundBox(p, {64, 44}, {40, 30}, 10);
            },
            kIconGold);
        c.Fill([](V2 p) { return std::min(Circle(p, {64, 50}, 8), Segment(p, {64, 46}, {64, 30}, 4)); }, kIconGoldDark);
    });
    UISprites::Register("key", 128, 128, 0, [](SpritePainter& c) {
        auto key = [](V2 p) {
            float ring = Ring(p, {40, 82}, 20, 9);
            float shaft = Segment(p, {54, 68}, {104, 18}, 8);
            // Both teeth start on the shaft's centre line, where x + y = 122 (90 + 32 and 78 +
            // 44), and stick out at right angles to it. Moving the shaft means moving these points
            // too.
            float t1 = Segment(p, {90, 32}, {100, 42}, 7), t2 = Segment(p, {78, 44}, {86, 52}, 6);
            return std::min({ring, shaft, t1, t2});
        };
        Outlined(c, key, kIconGold);
    });
    // Shared by the on and off pictures so that the two match when toggled. The painters capture
    // it by value because it is local to Register.
    auto speaker = [](V2 p) {
        return std::min(RoundBox(p, {34, 64}, {14, 18}, 4), Polygon(p, {{36, 64}, {66, 96}, {66, 32}}));
    };
    UISprites::Register("sound_on", 128, 128, 0, [speaker](SpritePainter& c) {
        Outlined(c, speaker, kIconWhite);
        // Both waves get their dark layer first and their white layer second, each as one union,
        // so the outline of one wave cannot cover the white of the other.
        c.Fill(
            [](V2 p) {
                return std::min(Arc(p, {66, 64}, 22, 10, -0.9f, 0.9f), Arc(p, {66, 64}, 42, 10, -0.9f, 0.9f));
            },
            kOutline);
        c.Fill(
            [](V2 p) {
                return std::min(Arc(p, {66, 64}, 22, 5, -0.9f, 0.9f), Arc(p, {66, 64}, 42, 5, -0.9f, 0.9f));
            },
            kIconWhite);
    });
    UISprites::Register("sound_off", 128, 128, 0, [speaker](SpritePainter& c) {
        Outlined(c, speaker, kIconWhite);
        Outlined(
            c,
            [](V2 p) {
                return std::min(Segment(p, {80, 46}, {108, 82}, 6), Segment(p, {80, 82}, {108, 46}, 6));
            },
            kIconRed, 4);
    });
    auto note = [](V2 p) {
        float h1 = Circle(p, {38, 34}, 15), h2 = Circle(p, {90, 44}, 15);
        float s1 = Segment(p, {50, 36}, {50, 96}, 5), s2 = Segment(p, {102, 46}, {102, 106}, 5);
        // The beam rises 10 over its width, matching the 10 between the two note heads and between
        // the two stem tops. The stems end inside it, so they join without a notch.
        float beam = Polygon(p, {{46, 88}, {106, 98}, {106, 112}, {46, 102}});
        return std::min({h1, h2, s1, s2, beam});
    };
    UISprites::Register("music_on", 128, 128, 0, [note](SpritePainter& c) { Outlined(c, note, kIconWhite); });
    UISprites::Register("music_off", 128, 128, 0, [note](SpritePainter& c) {
        Outlined(c, note, kIconWhite);
        Outlined(
            c,
            [](V2 p) {
                return Segment(p, {22, 22}, {106, 106}, 7);
            },
            kIconRed, 4);
    });
    UISprites::Register("home", 128, 128, 0, [](SpritePainter& c) {
        auto house = [](V2 p) {
            // The walls reach y 42 + 30 = 72, above the roof's lower edge at 66, so the two parts
            // overlap and share one outline.
            return std::min(Polygon(p, {{14, 66}, {64, 110}, {114, 66}}) - 3, RoundBox(p, {64, 42}, {36, 30}, 4));
        };
        Outlined(c, house, kIconWhite);
        c.Fill([](V2 p) { return RoundBox(p, {64, 30}, {11, 18}, 4); }, kIconBlue);
    });
    UISprites::Register("bolt", 128, 128, 0, [](SpritePainter& c) {
        Outlined(
            c,
            [](V2 p) {
                return Polygon(p, {{72, 118}, {30, 58}, {60, 58}, {50, 10}, {98, 74}, {66, 74}}) - 2;
            },
            kIconGold);
    });
    UISprites::Register("sword", 128, 128, 0, [](SpritePainter& c) {
        // The sword lies along the diagonal x = y, and the blade's points mirror each other across
        // it, such as (44, 52) and (52, 44). The guard crosses at right angles and is filled after
        // the blade, covering its root.
        auto blade = [](V2 p) { return Polygon(p, {{44, 52}, {100, 108}, {112, 112}, {108, 100}, {52, 44}}); };
        auto guard = [](V2 p) { return Segment(p, {30, 58}, {58, 30}, 7); };
        auto grip = [](V2 p) { return std::min(Segment(p, {42, 42}, {22, 22}, 6), Circle(p, {18, 18}, 9)); };
        c.Fill([&](V2 p) { return std::min({blade(p), guard(p), grip(p)}) - 5; }, kOutline);
        c.Fill(blade, Color::Bytes(220, 232, 245));
        c.Fill(guard, kIconGold);
        c.Fill(grip, kIconBrown);
    });
    UISprites::Register("clock", 128, 128, 0, [C](SpritePainter& c) {
        Outlined(
            c, [C](V2 p) { return Circle(p, C, 52); }, kIconWhite);
        c.Fill([C](V2 p) { return Ring(p, C, 44, 4); }, kIconBlue);
        c.Fill(
            [C](V2 p) {
                // The hands point straight up and to the right, slightly down, so the clock reads
                // about four o'clock.
                return std::min(Segment(p, C, C + V2{0, 30}, 5), Segment(p, C, C + V2{20, -10}, 5));
            },
            kOutline);
    });
    UISprites::Register("crown", 128, 128, 0, [](SpritePainter& c) {
        auto crown = [](V2 p) {
            return Polygon(p, {{18, 30}, {110, 30}, {116, 96}, {88, 66}, {64, 104}, {40, 66}, {12, 96}}) - 2;
        };
        Outlined(c, crown, kIconGold);
        c.Fill([](V2 p) { return RoundBox(p, {64, 34}, {46, 6}, 3); }, kIconGoldDark);
        // The outer jewels sit under the notches at x 40 and 88, where the gold ends near y 66.
        // Their tops reach 50 + 7 = 57, so they stay on the gold.
        for (float x : {40.f, 64.f, 88.f}) c.Fill([x](V2 p) { return Circle(p, {x, 50}, 7); }, kIconRed);
    });
    UISprites::Register("skull", 128, 128, 0, [](SpritePainter& c) {
        auto skull = [](V2 p) { return std::min(Circle(p, {64, 72}, 42), RoundBox(p, {64, 32}, {24, 18}, 6)); };
        Outlined(c, skull, kIconWhite);
        // The eyes and nose are painted in the outline colour and only look like holes; unlike the
        // gear's centre, they are opaque over any background.
        c.Fill([](V2 p) { return std::min(Circle(p, {46, 70}, 12), Circle(p, {82, 70}, 12)); }, kOutline);
        c.Fill([](V2 p) { return Polygon(p, {{64, 56}, {57, 44}, {71, 44}}); }, kOutline);
    });
    UISprites::Register("shirt", 128, 128, 0, [](SpritePainter& c) {
        Outlined(
            c,
            [](V2 p) {
                // The points are mirrored around x = 64 (40 and 88, 24 and 104, 10 and 118), so an
                // edit on one side needs its twin on the other.
                return Polygon(p, {{40, 16},
                                   {88, 16},
                                   {88, 76},
                                   {104, 66},
                                   {118, 90},
                                   {84, 110},
                                   {44, 110},
                                   {10, 90},
                                   {24, 66},
                                   {40, 76}}) -
                       2;
            },
            kIconBlue);
    });
    UISprites::Register("hat", 128, 128, 0, [](SpritePainter& c) {
        auto hat = [](V2 p) {
            return std::min(RoundBox(p, {64, 36}, {54, 10}, 8), RoundBox(p, {64, 70}, {32, 34}, 14));
        };
        Outlined(c, hat, kIconPurple);
        // Half-width 33 is one more than the hat's upper part, so the band covers the purple up to
        // the dark edge.
        c.Fill([](V2 p) { return RoundBox(p, {64, 50}, {33, 7}, 2); }, kIconGold);
    });
}

}  // namespace GameIcons
