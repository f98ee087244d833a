/*
 * Keeps UI pictures in one shared atlas, painted by code when needed. Register reserves a cell and
 * stores its painter; Get paints the cell on first use, applies its rows and makes the sprite,
 * which later calls share. PaintAhead can do the painting earlier on background threads. All
 * public functions go through Data(), which first waits for such painting to end, and then
 * registers the built-in shapes once. There are no locks, so the public functions must not be
 * called from several threads at once.
 */
#include "platform/ui/UISprites.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <map>
#include <thread>

#include "platform/core/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteShapes.h"

namespace {

constexpr int kAtlas = 1024;
constexpr int kPad = 2;  // empty texels round every cell, so filtering never picks up a neighbour
constexpr float kPi = 3.14159265f;
using V2 = Vector2;
using namespace SpriteShapes;

// A cell's life runs from placed, to painted, to having a sprite. Painted without a sprite means
// the pixels are written but not yet applied to the texture.
struct Entry {
    int x = 0, y = 0, w = 0, h = 0;
    float border = 0;
    UISprites::Painter paint;
    std::shared_ptr<Sprite> sprite;  // made, and the cell painted, on first Get
    bool painted = false;            // the cell, ahead of the first Get
};

// Members are destroyed in reverse order, so ahead goes first; a future from std::async waits in
// its destructor, and the painting ends before the entries and texture it uses are gone. Keep it
// last.
struct AtlasData {
    std::shared_ptr<Texture2D> texture;
    std::map<std::string, Entry> entries;
    // The shelf being filled: cells go left to right, a new shelf above when a row is full.
    int shelfX = 0, shelfY = 0, shelfH = 0;
    bool widgetShapesRegistered = false;
    // The painting ahead under way; no entry or pixel is touched here until it is over.
    std::future<void> ahead;

    // Space is never given back. The first 128 × 128 cell lands at (2, 2) and the next at (132,
    // 2); seven fill a shelf, as an eighth would need 910 + 130 = 1040 of 1024, so it opens the
    // shelf at 130.
    bool Place(int w, int h, int& x, int& y) {
        if (w + kPad > kAtlas || h + kPad > kAtlas) return false;
        if (shelfX + w + kPad > kAtlas) {
            shelfX = 0;
            shelfY += shelfH + kPad;
            shelfH = 0;
        }
        if (shelfY + h + kPad > kAtlas) return false;
        x = shelfX + kPad;
        y = shelfY + kPad;
        shelfX += w + kPad;
        shelfH = std::max(shelfH, h);
        return true;
    }
};

// The white shapes of the engine's widgets; panels and buttons are sliced.
void RegisterWidgetShapes() {
    UISprites::Register("panel", 128, 128, 48, [](SpritePainter& c) {
        c.Fill([](V2 p) { return RoundBox(p, {64, 64}, {62, 62}, 44); }, Color::White());
    });
    UISprites::Register("panel_shadow", 128, 128, 56, [](SpritePainter& c) {
        // With a blur of 22 the shadow is gone 11 pixels beyond the box, 51 from the centre, so
        // the cell's edge does not cut it.
        c.Shadow([](V2 p) { return RoundBox(p, {64, 64}, {40, 40}, 30); }, 22, Color(0, 0, 0, 0.45f), {0, 0});
    });
    UISprites::Register("button", 128, 128, 52, [](SpritePainter& c) {
        // A pill with a darker lip below: reads as pressable.
        c.Fill([](V2 p) { return RoundBox(p, {64, 60}, {62, 58}, 46); }, Color::Bytes(200, 200, 210));
        // The same box 8 pixels higher covers all but the lowest strip of the grey one, which
        // remains as the lip.
        c.Fill([](V2 p) { return RoundBox(p, {64, 68}, {62, 58}, 46); }, Color::White());
        c.Fill([](V2 p) { return RoundBox(p, {64, 96}, {48, 14}, 14); }, Color(1, 1, 1, 0.35f));
    });
    // Borders of 31 out of 64 rows leave two to stretch, so the round ends keep their form; the
    // bar below does the same with 15 out of 32.
    UISprites::Register("pill", 128, 64, 31, [](SpritePainter& c) {
        c.Fill([](V2 p) { return RoundBox(p, {64, 32}, {62, 30}, 30); }, Color::White());
    });
    UISprites::Register("bar", 64, 32, 15, [](SpritePainter& c) {
        c.Fill([](V2 p) { return RoundBox(p, {32, 16}, {31, 15}, 15); }, Color::White());
    });
    UISprites::Register("circle", 128, 128, 0, [](SpritePainter& c) {
        c.Fill([](V2 p) { return Circle(p, {64, 64}, 62); }, Color::White());
    });
    UISprites::Register("ring", 128, 128, 0, [](SpritePainter& c) {
        c.Fill([](V2 p) { return Ring(p, {64, 64}, 56, 6); }, Color::White());
    });
    UISprites::Register("glow", 128, 128, 0, [](SpritePainter& c) {
        c.Shadow([](V2 p) { return Circle(p, {64, 64}, 20); }, 44, Color(1, 1, 1, 0.9f), {0, 0});
    });
    UISprites::Register("joystick_bg", 256, 256, 0, [](SpritePainter& c) {
        c.Fill([](V2 p) { return Circle(p, {128, 128}, 124); }, Color(1, 1, 1, 0.22f));
        c.Fill([](V2 p) { return Ring(p, {128, 128}, 118, 5); }, Color(1, 1, 1, 0.75f));
        for (int i = 0; i < 4; ++i) {
            float a = i * kPi / 2;
            V2 d{std::cos(a), std::sin(a)};
            // An arrowhead pointing outward, 18 long and 24 wide. For i = 0 its corners are (228,
            // 128), (210, 140) and (210, 116).
            V2 tip = V2{128, 128} + d * 100, l = V2{128, 128} + d * 82 + V2{-d.y, d.x} * 12,
               r = V2{128, 128} + d * 82 - V2{-d.y, d.x} * 12;
            c.Fill([=](V2 p) { return Polygon(p, {tip, l, r}); }, Color(1, 1, 1, 0.7f));
        }
    });
    UISprites::Register("joystick_handle", 128, 128, 0, [](SpritePainter& c) {
        c.Shadow([](V2 p) { return Circle(p, {64, 60}, 50); }, 10, Color(0, 0, 0, 0.35f), {0, 0});
        // The gradient's rows 14 and 118 are the bottom and top of the circle, 66 ∓ 52, so the
        // shading spans it exactly.
        c.FillGradient(
            [](V2 p) {
                return Circle(p, {64, 66}, 52);
            },
            Color::Bytes(225, 232, 245), Color::White(), 14, 118);
        c.Fill([](V2 p) { return Ring(p, {64, 66}, 40, 3); }, Color::Bytes(190, 205, 230));
    });
}

AtlasData MakeAtlas() {
    AtlasData d;
    d.texture = std::make_shared<Texture2D>(kAtlas, kAtlas);
    d.texture->name = "ui atlas";
    d.texture->mipmaps = true;
    // Transparent white around the shapes, so filtering fades edges out instead of darkening.
    for (size_t i = 0; i < d.texture->pixels().size(); i += 4)
        d.texture->pixels()[i] = d.texture->pixels()[i + 1] = d.texture->pixels()[i + 2] = 255;
    d.texture->Apply();
    return d;
}

void Paint(Texture2D* atlas, const Entry& e) {
    SpritePainter painter(atlas, e.x, e.y, e.w, e.h);
    if (e.paint) e.paint(painter);
}

AtlasData& Data() {
    static AtlasData data = MakeAtlas();
    // get() also empties the future, so later calls skip the wait, and it rethrows here whatever a
    // painter threw.
    if (data.ahead.valid()) data.ahead.get();
    // Set before registering, as registering comes back here.
    if (!data.widgetShapesRegistered) {
        data.widgetShapesRegistered = true;
        RegisterWidgetShapes();
    }
    return data;
}

}  // namespace

namespace UISprites {

bool Register(const std::string& name, int width, int height, float border, Painter paint) {
    auto& d = Data();
    // Checked before Place, so a repeated name takes no room and the first registration stands.
    // The built-in names are already present by now and cannot be replaced.
    if (d.entries.count(name)) return false;
    Entry e;
    if (width <= 0 || height <= 0 || !d.Place(width, height, e.x, e.y)) {
        Log::Warning("No room in the UI atlas for the sprite '" + name + "'");
        return false;
    }
    e.w = width;
    e.h = height;
    e.border = border;
    e.paint = std::move(paint);
    d.entries.emplace(name, std::move(e));
    return true;
}

// Painters run here on other threads and possibly side by side, so they must not share unguarded
// state, nor call back into UISprites, where Data() would wait for the very painting they belong
// to.
void PaintAhead(int threads) {
    auto& d = Data();
    // Pointers to map entries stay valid when more are added, so the list can outlive this call.
    std::vector<Entry*> todo;
    for (auto& [name, e] : d.entries)
        if (!e.sprite && !e.painted) todo.push_back(&e);
    if (todo.empty()) return;
    // Cells never overlap, so each thread writes pixels no other one touches.
    for (Entry* e : todo) e->painted = true;
    // More threads than cells would have nothing to do, and zero or less still means one.
    threads = std::clamp(threads, 1, static_cast<int>(todo.size()));
    d.ahead = std::async(std::launch::async, [todo = std::move(todo), threads, atlas = d.texture.get()] {
        std::atomic<size_t> next{0};
        auto work = [&] {
            // The atomic counter hands out each index once, so a thread that finishes a small cell
            // simply takes the next.
            for (size_t i; (i = next.fetch_add(1)) < todo.size();) Paint(atlas, *todo[i]);
        };
        std::vector<std::thread> pool;
        // Starts at 1 because the async thread works as well; all are joined before the locals
        // they refer to go away.
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
    });
}

// An unknown name logs a warning and gives null, so callers must be ready for that.
std::shared_ptr<Sprite> Get(const std::string& name) {
    auto& d = Data();
    auto it = d.entries.find(name);
    if (it == d.entries.end()) {
        Log::Warning("No UI sprite named '" + name + "'");
        return nullptr;
    }
    Entry& e = it->second;
    if (!e.sprite) {
        if (!e.painted) Paint(d.texture.get(), e);
        e.painted = true;
        // Needed even when the cell was painted ahead, since Paint only writes pixels. Limiting it
        // to the cell's rows spares the rest of the atlas.
        d.texture->ApplyRows(e.y, e.y + e.h);
        e.sprite = Sprite::Create(d.texture, Rect(float(e.x), float(e.y), float(e.w), float(e.h)));
        e.sprite->name = name;
        // One border value serves all four sides; above zero it makes UIFactory::CreateImage draw
        // the sprite sliced.
        e.sprite->borderLeft = e.sprite->borderRight = e.sprite->borderTop = e.sprite->borderBottom = e.border;
    }
    return e.sprite;
}

// Lists registered sprites, painted or not, in the map's sorted order.
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [n, e] : Data().entries) out.push_back(n);
    return out;
}

// Cells not yet fetched may still be blank in it.
std::shared_ptr<Texture2D> Atlas() { return Data().texture; }

}  // namespace UISprites
