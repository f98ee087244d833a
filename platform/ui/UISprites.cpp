#include "platform/ui/UISprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace {

constexpr int kAtlas = 1024;
constexpr float kPi = 3.14159265f;
using V2 = Vector2;
using Sdf = std::function<float(V2)>;

// -- distance functions, in cell pixels (negative inside) -------------------------------------

float Circle(V2 p, V2 c, float r) { return (p - c).magnitude() - r; }
float RoundBox(V2 p, V2 c, V2 half, float r) {
    V2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    V2 mq{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return mq.magnitude() + std::min(std::max(q.x, q.y), 0.f) - r;
}
float Segment(V2 p, V2 a, V2 b, float r) {
    V2 pa = p - a, ba = b - a;
    float h = std::clamp(V2::Dot(pa, ba) / std::max(V2::Dot(ba, ba), 1e-6f), 0.f, 1.f);
    return (pa - ba * h).magnitude() - r;
}
float Polygon(V2 p, const std::vector<V2>& v) {
    float d = V2::Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        V2 e = v[j] - v[i], w = p - v[i];
        V2 b = w - e * std::clamp(V2::Dot(w, e) / V2::Dot(e, e), 0.f, 1.f);
        d = std::min(d, V2::Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Ring(V2 p, V2 c, float r, float w) { return std::fabs((p - c).magnitude() - r) - w; }
// Arc of a ring between two angles (radians, counter-clockwise from +x).
float Arc(V2 p, V2 c, float r, float w, float a0, float a1) {
    V2 d = p - c;
    float a = std::atan2(d.y, d.x);
    auto inside = [&](float ang) {
        float t = std::fmod(ang - a0 + 4 * kPi, 2 * kPi);
        return t <= std::fmod(a1 - a0 + 4 * kPi, 2 * kPi);
    };
    if (inside(a)) return std::fabs(d.magnitude() - r) - w;
    V2 e0 = c + V2{std::cos(a0), std::sin(a0)} * r, e1 = c + V2{std::cos(a1), std::sin(a1)} * r;
    return std::min((p - e0).magnitude(), (p - e1).magnitude()) - w;
}
float Heart(V2 p, V2 c, float s) {
    // Two circles and a point: a plump, friendly heart.
    V2 q = (p - c) / s;
    float d1 = Circle(q, {-0.5f, 0.25f}, 0.55f), d2 = Circle(q, {0.5f, 0.25f}, 0.55f);
    float d3 = Polygon(q, {{-1.03f, 0.05f}, {0.f, -1.05f}, {1.03f, 0.05f}, {0.f, 0.5f}});
    return std::min({d1, d2, d3}) * s;
}
float Star(V2 p, V2 c, float r, float inner) {
    std::vector<V2> v;
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + i * kPi / 5;
        float rr = i % 2 ? r * inner : r;
        v.push_back(c + V2{std::cos(a), std::sin(a)} * rr);
    }
    return Polygon(p, v);
}

// -- painter ----------------------------------------------------------------------------------

struct Cell {
    Texture2D* tex;
    int x0, y0, w, h;
    // Straight-alpha "over" compositing of a shape with anti-aliased edges.
    void Fill(const Sdf& f, Color c, float soften = 1.f) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = f({x + 0.5f, y + 0.5f});
                float cov = std::clamp(0.5f - d / soften, 0.f, 1.f);
                if (cov <= 0) continue;
                Blend(x, y, c, cov);
            }
    }
    // Vertical gradient fill (top colour at the top of the shape's cell).
    void FillGradient(const Sdf& f, Color bottom, Color top, float y0 = -1, float y1 = -1) {
        if (y0 < 0) y0 = 0;
        if (y1 < 0) y1 = float(h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = f({x + 0.5f, y + 0.5f});
                float cov = std::clamp(0.5f - d, 0.f, 1.f);
                if (cov <= 0) continue;
                float t = std::clamp((y + 0.5f - y0) / std::max(y1 - y0, 1.f), 0.f, 1.f);
                Blend(x, y, Color::Lerp(bottom, top, t), cov);
            }
    }
    void Blend(int x, int y, Color c, float cov) {
        Color d = tex->GetPixel(x0 + x, y0 + y);
        float a = c.a * cov;
        float outA = a + d.a * (1 - a);
        Color o = outA > 0 ? Color((c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
                                   (c.b * a + d.b * d.a * (1 - a)) / outA, outA)
                           : Color(0, 0, 0, 0);
        tex->SetPixel(x0 + x, y0 + y, o);
    }
    // A soft shadow under a shape: blurred coverage in a dark translucent colour.
    void Shadow(const Sdf& f, float blur, Color c, V2 offset) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = f({x + 0.5f - offset.x, y + 0.5f - offset.y});
                float cov = std::clamp(0.5f - d / blur, 0.f, 1.f);
                cov = cov * cov * (3 - 2 * cov);
                if (cov > 0) Blend(x, y, c, cov);
            }
    }
};

const Color kWhite = Color::White();
const Color kOutline = Color::Bytes(44, 40, 72);
const Color kGold = Color::Bytes(255, 201, 54), kGoldDark = Color::Bytes(226, 140, 22),
            kGoldLight = Color::Bytes(255, 233, 140);
const Color kRed = Color::Bytes(240, 72, 72), kRedDark = Color::Bytes(190, 40, 52);
const Color kBlue = Color::Bytes(70, 160, 255), kBlueDark = Color::Bytes(40, 100, 210);
const Color kCyan = Color::Bytes(90, 225, 255), kCyanDark = Color::Bytes(40, 150, 230);
const Color kGreen = Color::Bytes(100, 210, 90), kGrey = Color::Bytes(150, 160, 180);
const Color kBrown = Color::Bytes(170, 110, 60), kPurple = Color::Bytes(160, 100, 230);

struct Entry {
    std::string name;
    int w, h;
    float border;  // for slicing, pixels on each side (0: none)
    std::function<void(Cell&)> paint;
};

// Outlined icon shape: the dark outline first, then the fill.
void Outlined(Cell& c, const Sdf& f, Color fill, float outline = 5.f) {
    c.Fill([&](V2 p) { return f(p) - outline; }, kOutline);
    c.Fill(f, fill);
}

std::vector<Entry> Catalogue() {
    std::vector<Entry> e;
    const V2 C{64, 64};
    // Panels and buttons (white, sliced).
    e.push_back({"panel", 128, 128, 48, [](Cell& c) {
                     c.Fill([](V2 p) { return RoundBox(p, {64, 64}, {62, 62}, 44); }, kWhite);
                 }});
    e.push_back(
        {"panel_shadow", 128, 128, 56, [](Cell& c) {
             c.Shadow([](V2 p) { return RoundBox(p, {64, 64}, {40, 40}, 30); }, 22, Color(0, 0, 0, 0.45f), {0, 0});
         }});
    e.push_back({"button", 128, 128, 52, [](Cell& c) {
                     // A pill with a darker lip below: reads as pressable.
                     c.Fill([](V2 p) { return RoundBox(p, {64, 60}, {62, 58}, 46); }, Color::Bytes(200, 200, 210));
                     c.Fill([](V2 p) { return RoundBox(p, {64, 68}, {62, 58}, 46); }, kWhite);
                     c.Fill([](V2 p) { return RoundBox(p, {64, 96}, {48, 14}, 14); }, Color(1, 1, 1, 0.35f));
                 }});
    e.push_back({"pill", 128, 64, 31, [](Cell& c) {
                     c.Fill([](V2 p) { return RoundBox(p, {64, 32}, {62, 30}, 30); }, kWhite);
                 }});
    e.push_back({"bar", 64, 32, 15, [](Cell& c) {
                     c.Fill([](V2 p) { return RoundBox(p, {32, 16}, {31, 15}, 15); }, kWhite);
                 }});
    e.push_back({"bar_frame", 64, 40, 19, [](Cell& c) {
                     c.Fill([](V2 p) { return RoundBox(p, {32, 20}, {31, 19}, 19); }, kOutline);
                     c.Fill([](V2 p) { return RoundBox(p, {32, 20}, {27, 15}, 15); }, Color::Bytes(30, 30, 50, 200));
                 }});
    e.push_back({"circle", 128, 128, 0, [](Cell& c) { c.Fill([](V2 p) { return Circle(p, {64, 64}, 62); }, kWhite); }});
    e.push_back({"ring", 128, 128, 0, [](Cell& c) { c.Fill([](V2 p) { return Ring(p, {64, 64}, 56, 6); }, kWhite); }});
    e.push_back({"glow", 128, 128, 0, [](Cell& c) {
                     c.Shadow([](V2 p) { return Circle(p, {64, 64}, 20); }, 44, Color(1, 1, 1, 0.9f), {0, 0});
                 }});
    e.push_back({"badge", 64, 64, 0, [](Cell& c) {
                     c.Fill([](V2 p) { return Circle(p, {32, 32}, 30); }, kWhite);
                     c.Fill([](V2 p) { return Circle(p, {32, 32}, 25); }, kRed);
                     c.Fill([](V2 p) { return Segment(p, {32, 42}, {32, 30}, 4); }, kWhite);
                     c.Fill([](V2 p) { return Circle(p, {32, 21}, 4.5f); }, kWhite);
                 }});
    e.push_back({"joystick_bg", 256, 256, 0, [](Cell& c) {
                     c.Fill([](V2 p) { return Circle(p, {128, 128}, 124); }, Color(1, 1, 1, 0.22f));
                     c.Fill([](V2 p) { return Ring(p, {128, 128}, 118, 5); }, Color(1, 1, 1, 0.75f));
                     for (int i = 0; i < 4; ++i) {
                         float a = i * kPi / 2;
                         V2 d{std::cos(a), std::sin(a)};
                         V2 tip = V2{128, 128} + d * 100, l = V2{128, 128} + d * 82 + V2{-d.y, d.x} * 12,
                            r = V2{128, 128} + d * 82 - V2{-d.y, d.x} * 12;
                         c.Fill([=](V2 p) { return Polygon(p, {tip, l, r}); }, Color(1, 1, 1, 0.7f));
                     }
                 }});
    e.push_back(
        {"joystick_handle", 128, 128, 0, [](Cell& c) {
             c.Shadow([](V2 p) { return Circle(p, {64, 60}, 50); }, 10, Color(0, 0, 0, 0.35f), {0, 0});
             c.FillGradient([](V2 p) { return Circle(p, {64, 66}, 52); }, Color::Bytes(225, 232, 245), kWhite, 14, 118);
             c.Fill([](V2 p) { return Ring(p, {64, 66}, 40, 3); }, Color::Bytes(190, 205, 230));
         }});
    e.push_back({"hand", 128, 128, 0, [](Cell& c) {
                     auto hand = [](V2 p) {
                         float palm = RoundBox(p, {70, 44}, {30, 30}, 16);
                         float finger = Segment(p, {52, 70}, {52, 112}, 11);
                         float f2 = Segment(p, {74, 66}, {74, 84}, 10), f3 = Segment(p, {92, 62}, {92, 78}, 9);
                         float thumb = Segment(p, {38, 44}, {24, 64}, 10);
                         return std::min({palm, finger, f2, f3, thumb});
                     };
                     Outlined(c, hand, kWhite, 5);
                     c.Fill([](V2 p) { return Segment(p, {50, 104}, {50, 108}, 5); }, Color::Bytes(255, 220, 225));
                 }});
    // Icons (128 x 128, colours of their own, dark outline).
    e.push_back({"coin", 128, 128, 0, [C](Cell& c) {
                     c.Fill([C](V2 p) { return Circle(p, C, 60); }, kOutline);
                     c.Fill([C](V2 p) { return Circle(p, C + V2{0, -3}, 55); }, kGoldDark);
                     c.Fill([C](V2 p) { return Circle(p, C + V2{0, 3}, 52); }, kGold);
                     c.Fill([C](V2 p) { return Ring(p, C + V2{0, 3}, 38, 4); }, kGoldDark);
                     c.Fill([C](V2 p) { return RoundBox(p, C + V2{0, 3}, {8, 22}, 6); }, kGoldDark);
                     c.Fill([C](V2 p) { return Arc(p, C + V2{0, 3}, 44, 4, 1.9f, 2.9f); }, kGoldLight);
                 }});
    e.push_back(
        {"diamond", 128, 128, 0, [](Cell& c) {
             std::vector<V2> gem = {{18, 82}, {40, 108}, {88, 108}, {110, 82}, {64, 16}};
             c.Fill([=](V2 p) { return Polygon(p, gem) - 5; }, kOutline);
             c.Fill([=](V2 p) { return Polygon(p, gem); }, kCyan);
             c.Fill([](V2 p) { return Polygon(p, {{18, 82}, {110, 82}, {64, 16}}); }, kCyanDark);
             c.Fill([](V2 p) { return Polygon(p, {{40, 82}, {88, 82}, {64, 16}}); }, Color::Bytes(70, 190, 245));
             c.Fill([](V2 p) { return Polygon(p, {{40, 108}, {52, 82}, {30, 82}}); }, Color::Bytes(190, 245, 255));
         }});
    e.push_back({"heart", 128, 128, 0, [C](Cell& c) {
                     Outlined(
                         c,
                         [C](V2 p) {
                             return Heart(p, C + V2{0, 2}, 50);
                         },
                         kRed);
                     c.Fill([](V2 p) { return Circle(p, {42, 82}, 10); }, Color(1, 1, 1, 0.6f));
                 }});
    e.push_back({"star", 128, 128, 0, [C](Cell& c) {
                     Outlined(
                         c,
                         [C](V2 p) {
                             return Star(p, C + V2{0, -2}, 58, 0.48f) + 3;
                         },
                         kGold, 5);
                     c.Fill([C](V2 p) { return Star(p, C + V2{0, 2}, 40, 0.48f) + 2; }, kGoldLight);
                 }});
    e.push_back({"play", 128, 128, 0, [](Cell& c) {
                     Outlined(
                         c,
                         [](V2 p) {
                             return Polygon(p, {{40, 24}, {40, 104}, {104, 64}}) - 6;
                         },
                         kWhite);
                 }});
    e.push_back({"pause", 128, 128, 0, [](Cell& c) {
                     Outlined(
                         c,
                         [](V2 p) {
                             return std::min(RoundBox(p, {46, 64}, {13, 40}, 6), RoundBox(p, {82, 64}, {13, 40}, 6));
                         },
                         kWhite);
                 }});
    e.push_back({"close", 128, 128, 0, [](Cell& c) {
                     Outlined(
                         c,
                         [](V2 p) {
                             return std::min(Segment(p, {32, 32}, {96, 96}, 11), Segment(p, {32, 96}, {96, 32}, 11));
                         },
                         kWhite);
                 }});
    e.push_back({"check", 128, 128, 0, [](Cell& c) {
                     Outlined(
                         c,
                         [](V2 p) {
                             return std::min(Segment(p, {26, 64}, {52, 36}, 11), Segment(p, {52, 36}, {102, 92}, 11));
                         },
                         kGreen);
                 }});
    e.push_back({"plus", 128, 128, 0, [](Cell& c) {
                     Outlined(
                         c,
                         [](V2 p) {
                             return std::min(Segment(p, {64, 28}, {64, 100}, 12), Segment(p, {28, 64}, {100, 64}, 12));
                         },
                         kGreen);
                 }});
    e.push_back({"gear", 128, 128, 0, [C](Cell& c) {
                     auto gear = [C](V2 p) {
                         float d = Circle(p, C, 40);
                         for (int i = 0; i < 8; ++i) {
                             float a = i * kPi / 4;
                             V2 dir{std::cos(a), std::sin(a)};
                             d = std::min(d, Segment(p, C + dir * 36, C + dir * 50, 10));
                         }
                         return std::max(d, -(Circle(p, C, 17)));
                     };
                     Outlined(c, gear, Color::Bytes(180, 195, 215));
                     c.Fill([C](V2 p) { return Ring(p, C, 30, 3); }, Color::Bytes(230, 238, 248));
                 }});
    e.push_back({"bin", 128, 128, 0, [](Cell& c) {
                     auto body = [](V2 p) { return Polygon(p, {{32, 92}, {96, 92}, {88, 16}, {40, 16}}) - 4; };
                     auto lid = [](V2 p) {
                         return std::min(RoundBox(p, {64, 98}, {40, 8}, 5), RoundBox(p, {64, 110}, {12, 7}, 4));
                     };
                     c.Fill([&](V2 p) { return std::min(body(p), lid(p)) - 5; }, kOutline);
                     c.Fill(body, Color::Bytes(120, 190, 255));
                     c.Fill(lid, Color::Bytes(90, 160, 240));
                     for (float x : {50.f, 64.f, 78.f})
                         c.Fill([x](V2 p) { return Segment(p, {x, 28}, {x, 80}, 3.5f); }, kBlueDark);
                 }});
    e.push_back({"bag", 128, 128, 0, [](Cell& c) {
                     auto bag = [](V2 p) { return RoundBox(p, {64, 50}, {44, 38}, 18); };
                     c.Fill([](V2 p) { return Arc(p, {64, 88}, 20, 12, 0.f, kPi); }, kOutline);
                     c.Fill([](V2 p) { return Arc(p, {64, 88}, 20, 6, 0.f, kPi); }, kBrown);
                     Outlined(c, bag, Color::Bytes(240, 150, 60));
                     c.Fill([](V2 p) { return RoundBox(p, {64, 62}, {46, 6}, 3); }, Color::Bytes(200, 105, 40));
                     c.Fill([](V2 p) { return RoundBox(p, {64, 60}, {10, 12}, 4); }, kGold);
                 }});
    e.push_back({"trophy", 128, 128, 0, [](Cell& c) {
                     auto cup = [](V2 p) {
                         float bowl = std::max(Circle(p, {64, 82}, 36), p.y - 112);
                         float top = RoundBox(p, {64, 108}, {38, 6}, 3);
                         float stem = RoundBox(p, {64, 40}, {8, 14}, 3);
                         float base = RoundBox(p, {64, 20}, {28, 9}, 4);
                         float hl = Ring(p, {28, 88}, 13, 5), hr = Ring(p, {100, 88}, 13, 5);
                         return std::min({bowl, top, stem, base, hl, hr});
                     };
                     Outlined(c, cup, kGold);
                     c.Fill([](V2 p) { return Star(p, {64, 82}, 15, 0.5f); }, kGoldLight);
                     c.Fill([](V2 p) { return RoundBox(p, {64, 20}, {28, 9}, 4); }, kGoldDark);
                 }});
    e.push_back({"gift", 128, 128, 0, [](Cell& c) {
                     auto box = [](V2 p) { return RoundBox(p, {64, 46}, {40, 32}, 6); };
                     auto lid = [](V2 p) { return RoundBox(p, {64, 84}, {46, 10}, 5); };
                     auto bow = [](V2 p) { return std::min(Circle(p, {48, 102}, 13), Circle(p, {80, 102}, 13)); };
                     c.Fill([&](V2 p) { return std::min({box(p), lid(p), bow(p)}) - 5; }, kOutline);
                     c.Fill(box, kPurple);
                     c.Fill(lid, Color::Bytes(190, 130, 250));
                     c.Fill(bow, kGold);
                     c.Fill([](V2 p) { return RoundBox(p, {64, 60}, {9, 46}, 2); }, kGold);
                 }});
    e.push_back({"ad", 128, 128, 0, [](Cell& c) {
                     Outlined(
                         c,
                         [](V2 p) {
                             return RoundBox(p, {64, 64}, {52, 40}, 14);
                         },
                         Color::Bytes(255, 120, 60));
                     c.Fill([](V2 p) { return Polygon(p, {{50, 42}, {50, 86}, {88, 64}}) - 3; }, kWhite);
                 }});
    e.push_back({"lock", 128, 128, 0, [](Cell& c) {
                     c.Fill([](V2 p) { return std::max(Ring(p, {64, 72}, 26, 12), -(p.y - 62)); }, kOutline);
                     c.Fill([](V2 p) { return std::max(Ring(p, {64, 72}, 26, 7), -(p.y - 62)); }, kGrey);
                     Outlined(
                         c,
                         [](V2 p) {
                             return RoundBox(p, {64, 44}, {40, 30}, 10);
                         },
                         kGold);
                     c.Fill(
                         [](V2 p) {
                             return std::min(Circle(p, {64, 50}, 8), Segment(p, {64, 46}, {64, 30}, 4));
                         },
                         kGoldDark);
                 }});
    e.push_back({"key", 128, 128, 0, [](Cell& c) {
                     auto key = [](V2 p) {
                         float ring = Ring(p, {40, 82}, 20, 9);
                         float shaft = Segment(p, {54, 68}, {104, 18}, 8);
                         float t1 = Segment(p, {90, 32}, {100, 42}, 7), t2 = Segment(p, {78, 44}, {86, 52}, 6);
                         return std::min({ring, shaft, t1, t2});
                     };
                     Outlined(c, key, kGold);
                 }});
    auto speaker = [](V2 p) {
        return std::min(RoundBox(p, {34, 64}, {14, 18}, 4), Polygon(p, {{36, 64}, {66, 96}, {66, 32}}));
    };
    e.push_back(
        {"sound_on", 128, 128, 0, [speaker](Cell& c) {
             Outlined(c, speaker, kWhite);
             c.Fill(
                 [](V2 p) {
                     return std::min(Arc(p, {66, 64}, 22, 10, -0.9f, 0.9f), Arc(p, {66, 64}, 42, 10, -0.9f, 0.9f));
                 },
                 kOutline);
             c.Fill(
                 [](V2 p) {
                     return std::min(Arc(p, {66, 64}, 22, 5, -0.9f, 0.9f), Arc(p, {66, 64}, 42, 5, -0.9f, 0.9f));
                 },
                 kWhite);
         }});
    e.push_back({"sound_off", 128, 128, 0, [speaker](Cell& c) {
                     Outlined(c, speaker, kWhite);
                     Outlined(
                         c,
                         [](V2 p) {
                             return std::min(Segment(p, {80, 46}, {108, 82}, 6), Segment(p, {80, 82}, {108, 46}, 6));
                         },
                         kRed, 4);
                 }});
    auto note = [](V2 p) {
        float h1 = Circle(p, {38, 34}, 15), h2 = Circle(p, {90, 44}, 15);
        float s1 = Segment(p, {50, 36}, {50, 96}, 5), s2 = Segment(p, {102, 46}, {102, 106}, 5);
        float beam = Polygon(p, {{46, 88}, {106, 98}, {106, 112}, {46, 102}});
        return std::min({h1, h2, s1, s2, beam});
    };
    e.push_back({"music_on", 128, 128, 0, [note](Cell& c) { Outlined(c, note, kWhite); }});
    e.push_back({"music_off", 128, 128, 0, [note](Cell& c) {
                     Outlined(c, note, kWhite);
                     Outlined(
                         c,
                         [](V2 p) {
                             return Segment(p, {22, 22}, {106, 106}, 7);
                         },
                         kRed, 4);
                 }});
    e.push_back(
        {"home", 128, 128, 0, [](Cell& c) {
             auto house = [](V2 p) {
                 return std::min(Polygon(p, {{14, 66}, {64, 110}, {114, 66}}) - 3, RoundBox(p, {64, 42}, {36, 30}, 4));
             };
             Outlined(c, house, kWhite);
             c.Fill([](V2 p) { return RoundBox(p, {64, 30}, {11, 18}, 4); }, kBlue);
         }});
    e.push_back({"bolt", 128, 128, 0, [](Cell& c) {
                     Outlined(
                         c,
                         [](V2 p) {
                             return Polygon(p, {{72, 118}, {30, 58}, {60, 58}, {50, 10}, {98, 74}, {66, 74}}) - 2;
                         },
                         kGold);
                 }});
    e.push_back(
        {"sword", 128, 128, 0, [](Cell& c) {
             auto blade = [](V2 p) { return Polygon(p, {{44, 52}, {100, 108}, {112, 112}, {108, 100}, {52, 44}}); };
             auto guard = [](V2 p) { return Segment(p, {30, 58}, {58, 30}, 7); };
             auto grip = [](V2 p) { return std::min(Segment(p, {42, 42}, {22, 22}, 6), Circle(p, {18, 18}, 9)); };
             c.Fill([&](V2 p) { return std::min({blade(p), guard(p), grip(p)}) - 5; }, kOutline);
             c.Fill(blade, Color::Bytes(220, 232, 245));
             c.Fill(guard, kGold);
             c.Fill(grip, kBrown);
         }});
    e.push_back({"clock", 128, 128, 0, [C](Cell& c) {
                     Outlined(
                         c, [C](V2 p) { return Circle(p, C, 52); }, kWhite);
                     c.Fill([C](V2 p) { return Ring(p, C, 44, 4); }, kBlue);
                     c.Fill(
                         [C](V2 p) {
                             return std::min(Segment(p, C, C + V2{0, 30}, 5), Segment(p, C, C + V2{20, -10}, 5));
                         },
                         kOutline);
                 }});
    e.push_back(
        {"crown", 128, 128, 0, [](Cell& c) {
             auto crown = [](V2 p) {
                 return Polygon(p, {{18, 30}, {110, 30}, {116, 96}, {88, 66}, {64, 104}, {40, 66}, {12, 96}}) - 2;
             };
             Outlined(c, crown, kGold);
             c.Fill([](V2 p) { return RoundBox(p, {64, 34}, {46, 6}, 3); }, kGoldDark);
             for (float x : {40.f, 64.f, 88.f}) c.Fill([x](V2 p) { return Circle(p, {x, 50}, 7); }, kRed);
         }});
    e.push_back({"skull", 128, 128, 0, [](Cell& c) {
                     auto skull = [](V2 p) {
                         return std::min(Circle(p, {64, 72}, 42), RoundBox(p, {64, 32}, {24, 18}, 6));
                     };
                     Outlined(c, skull, kWhite);
                     c.Fill([](V2 p) { return std::min(Circle(p, {46, 70}, 12), Circle(p, {82, 70}, 12)); }, kOutline);
                     c.Fill([](V2 p) { return Polygon(p, {{64, 56}, {57, 44}, {71, 44}}); }, kOutline);
                 }});
    e.push_back({"shirt", 128, 128, 0, [](Cell& c) {
                     Outlined(
                         c,
                         [](V2 p) {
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
                         kBlue);
                 }});
    e.push_back({"hat", 128, 128, 0, [](Cell& c) {
                     auto hat = [](V2 p) {
                         return std::min(RoundBox(p, {64, 36}, {54, 10}, 8), RoundBox(p, {64, 70}, {32, 34}, 14));
                     };
                     Outlined(c, hat, kPurple);
                     c.Fill([](V2 p) { return RoundBox(p, {64, 50}, {33, 7}, 2); }, kGold);
                 }});
    return e;
}

struct AtlasData {
    std::shared_ptr<Texture2D> texture;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

AtlasData& Data() {
    static AtlasData data = [] {
        AtlasData d;
        d.texture = std::make_shared<Texture2D>(kAtlas, kAtlas);
        d.texture->name = "ui atlas";
        d.texture->mipmaps = true;
        // Transparent white around the shapes, so filtering fades edges out instead of darkening.
        for (size_t i = 0; i < d.texture->pixels().size(); i += 4)
            d.texture->pixels()[i] = d.texture->pixels()[i + 1] = d.texture->pixels()[i + 2] = 255;
        int x = 0, y = 0, rowH = 0;
        const int pad = 2;
        for (auto& e : Catalogue()) {
            if (x + e.w + pad > kAtlas) {
                x = 0;
                y += rowH + pad;
                rowH = 0;
            }
            Cell cell{d.texture.get(), x + pad, y + pad, e.w, e.h};
            e.paint(cell);
            auto s = Sprite::Create(d.texture, Rect(float(x + pad), float(y + pad), float(e.w), float(e.h)));
            s->name = e.name;
            s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = e.border;
            d.sprites[e.name] = s;
            x += e.w + pad;
            rowH = std::max(rowH, e.h);
        }
        d.texture->Apply();
        return d;
    }();
    return data;
}

}  // namespace

namespace UISprites {

std::shared_ptr<Sprite> Get(const std::string& name) {
    auto& d = Data();
    auto it = d.sprites.find(name);
    if (it == d.sprites.end()) {
        Log::Warning("No UI sprite named '" + name + "'");
        return nullptr;
    }
    return it->second;
}

std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [n, s] : Data().sprites) out.push_back(n);
    return out;
}

std::shared_ptr<Texture2D> Atlas() { return Data().texture; }

}  // namespace UISprites
