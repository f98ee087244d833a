#include "platform/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace {
constexpr int kPageSize = 1024;
constexpr int kPad = 1;  // empty texels between glyphs so filtering never bleeds

// The file fontconfig's library picks for a pattern (it always picks something), in-process.
std::string FontconfigMatch(const char* pattern) {
    std::string file;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query) return file;
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return file;
}

bool ReadWholeFile(const std::filesystem::path& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(reinterpret_cast<char*>(out.data()), size));
}
}  // namespace

// One glyph's distance image and metrics, made without touching the font's atlas (so several can
// be made at once).
struct Font::Rendered {
    uint32_t codepoint = 0;
    float advance = 0;
    unsigned char* sdf = nullptr;  // stb's allocation, freed by Store
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
    std::vector<std::unique_ptr<Texture2D>> pages;
    int shelfX = 0, shelfY = 0, shelfH = 0;

    // Glyphs made ahead on helper threads (RenderAhead): asked for but not yet taken into the
    // atlas, waiting in `queue` until a helper starts on them, then in `ready`.
    std::mutex aheadMutex;
    std::condition_variable aheadDone;
    std::deque<uint32_t> queue;
    std::unordered_map<uint32_t, Rendered> ready;
    std::unordered_set<uint32_t> ahead;  // queued, being made or ready
    std::vector<std::thread> helpers;
    int helpersRunning = 0;
    bool stopping = false;

    bool Place(int w, int h, int& x, int& y) {
        if (pages.empty() || w + kPad > kPageSize) {
            if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
        }
        if (pages.empty() || shelfX + w + kPad > kPageSize) {
            shelfX = 0;
            shelfY += shelfH;
            shelfH = 0;
        }
        if (pages.empty() || shelfY + h + kPad > kPageSize) {
            auto t = std::make_unique<Texture2D>(kPageSize, kPageSize, Texture2D::Format::R8);
            t->name = "font page " + std::to_string(pages.size());
            pages.push_back(std::move(t));
            shelfX = shelfY = shelfH = 0;
        }
        x = shelfX + kPad;
        y = shelfY + kPad;
        shelfX += w + kPad;
        shelfH = std::max(shelfH, h + kPad);
        return true;
    }
};

Font::~Font() {
    if (!impl_) return;
    {
        std::lock_guard<std::mutex> lock(impl_->aheadMutex);
        impl_->stopping = true;
        impl_->queue.clear();
    }
    for (auto& t : impl_->helpers) t.join();
    for (auto& [cp, r] : impl_->ready)
        if (r.sdf) stbtt_FreeSDF(r.sdf, nullptr);
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (!ReadWholeFile(file, impl->data)) {
        if (error) *error = "cannot open font file " + file.string();
        return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        if (error) *error = "not a usable TrueType/OpenType font: " + file.string();
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    impl->scale = stbtt_ScaleForMappingEmToPixels(&impl->info, kBaseSize);
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&impl->info, &asc, &desc, &gap);
    f->ascent_ = asc * impl->scale;
    f->descent_ = desc * impl->scale;
    f->lineGap_ = gap * impl->scale;
    f->file_ = file;
    f->impl_ = std::move(impl);
    return f;
}

bool Font::HasGlyph(uint32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, int(cp)) != 0; }

float Font::Kerning(uint32_t a, uint32_t b) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b)) * impl_->scale;
}

Texture2D* Font::page(int index) const {
    return index >= 0 && index < int(impl_->pages.size()) ? impl_->pages[index].get() : nullptr;
}

Font::Rendered Font::Render(uint32_t cp) const {
    Rendered r;
    r.codepoint = cp;
    // A character the font cannot draw shows as a box (or '?' in a font without one), so a
    // name full of emoji or foreign scripts keeps its length and never draws the font's nothing.
    constexpr uint32_t kBox = 0x25A1;
    uint32_t use = cp;
    if (!HasGlyph(cp) && cp != ' ') use = HasGlyph(kBox) ? kBox : uint32_t('?');
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&impl_->info, int(use), &adv, &lsb);
    r.advance = adv * impl_->scale;
    r.sdf = stbtt_GetCodepointSDF(&impl_->info, impl_->scale, int(use), kSpread, 128, 128.f / kSpread, &r.w, &r.h,
                                  &r.xoff, &r.yoff);
    return r;
}

const Font::Glyph& Font::Store(Rendered& r) {
    Glyph g;
    g.advance = r.advance;
    const int w = r.w, h = r.h;
    if (r.sdf && w > 0 && h > 0) {
        int x, y;
        if (impl_->Place(w, h, x, y)) {
            Texture2D* page = impl_->pages.back().get();
            auto& px = page->pixels();
            for (int row = 0; row < h; ++row)
                for (int c = 0; c < w; ++c) px[size_t(y + row) * kPageSize + x + c] = r.sdf[row * w + c];
            page->ApplyRows(y, y + h);
            g.page = int(impl_->pages.size()) - 1;
            g.u0 = float(x) / kPageSize;
            g.u1 = float(x + w) / kPageSize;
            g.v0 = float(y) / kPageSize;
            g.v1 = float(y + h) / kPageSize;
            g.x0 = float(r.xoff);
            g.x1 = float(r.xoff + w);
            g.y1 = float(-r.yoff);
            g.y0 = float(-(r.yoff + h));
            g.visible = true;
        }
    }
    if (r.sdf) stbtt_FreeSDF(r.sdf, nullptr);
    r.sdf = nullptr;
    return glyphs_.emplace(r.codepoint, g).first->second;
}

const Font::Glyph& Font::GetGlyph(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Rendered r = TakeOrRender(cp);
    return Store(r);
}

void Font::RenderAhead(const std::vector<uint32_t>& codepoints) {
    Impl& m = *impl_;
    std::unique_lock<std::mutex> lock(m.aheadMutex);
    for (uint32_t cp : codepoints)
        if (!glyphs_.count(cp) && m.ahead.insert(cp).second) m.queue.push_back(cp);
    if (m.queue.empty() || m.helpersRunning > 0) return;
    // The last batch's helpers have all finished (or are about to): nothing waits on them.
    std::vector<std::thread> finished = std::move(m.helpers);
    m.helpers.clear();
    lock.unlock();
    for (auto& t : finished) t.join();
    lock.lock();
    const size_t count = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency() / 4), 4);
    for (size_t i = 0; i < count && m.helpersRunning < int(m.queue.size()); ++i) {
        ++m.helpersRunning;
        m.helpers.emplace_back([this, &m] {
            std::unique_lock<std::mutex> lk(m.aheadMutex);
            while (!m.stopping && !m.queue.empty()) {
                const uint32_t cp = m.queue.front();
                m.queue.pop_front();
                lk.unlock();
                Rendered r = Render(cp);
                lk.lock();
                m.ready.emplace(cp, r);
                m.aheadDone.notify_all();
            }
            --m.helpersRunning;
        });
    }
}

Font::Rendered Font::TakeOrRender(uint32_t cp) {
    Impl& m = *impl_;
    std::unique_lock<std::mutex> lock(m.aheadMutex);
    if (!m.ahead.erase(cp)) {
        lock.unlock();
        return Render(cp);
    }
    // Not started yet: made here rather than waiting behind the others.
    if (auto q = std::find(m.queue.begin(), m.queue.end(), cp); q != m.queue.end()) {
        m.queue.erase(q);
        lock.unlock();
        return Render(cp);
    }
    m.aheadDone.wait(lock, [&] { return m.ready.count(cp) > 0; });
    auto it = m.ready.find(cp);
    Rendered r = it->second;
    m.ready.erase(it);
    return r;
}

void Font::PrepareGlyphs(const std::vector<uint32_t>& codepoints) {
    std::vector<uint32_t> missing;
    for (uint32_t cp : codepoints)
        if (!glyphs_.count(cp) && std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    // A thread costs about what a few glyphs do: short texts are made glyph by glyph.
    constexpr size_t kGlyphsPerThread = 4;
    if (missing.size() < 2 * kGlyphsPerThread) return;
    // Distance images are the slow part (about a millisecond each) and need nothing but the
    // font's read-only tables; placing them stays on this thread, in the text's order, so the
    // atlas comes out the same as glyph by glyph.
    std::vector<Rendered> done(missing.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < missing.size(); i = next++) done[i] = TakeOrRender(missing[i]);
    };
    unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    size_t helpers = std::min<size_t>({missing.size() / kGlyphsPerThread, hw, 8}) - 1;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    for (Rendered& r : done) Store(r);
}

namespace {
std::shared_ptr<Font> g_default;
bool g_searched = false;
std::string g_searchError;

// Good enough for the game's texts: the font has the glyphs of its Chinese words.
bool SpeaksChinese(const Font& f) { return f.HasGlyph(0x51FB) && f.HasGlyph(0x8D25); }

bool TryDefault(const std::string& file) {
    std::string err;
    auto f = Font::Load(file, &err);
    if (!f || !SpeaksChinese(*f)) return false;
    g_default = f;
    Log::Info("Font: " + file);
    return true;
}

void SearchDefault() {
    g_searched = true;
    std::string asked;
    if (const char* env = std::getenv("RINGFALL_FONT"); env && *env) {
        if (TryDefault(env)) return;
        asked = std::string("RINGFALL_FONT names ") + env + ", which is not a font with Chinese glyphs. ";
    } else {
        // Where the Debian packages put them: no font database to open on the usual machine.
        for (const char* known :
             {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
              "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"}) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(known, ec) && TryDefault(known)) return;
        }
        // Elsewhere, whatever the system's font configuration offers for Chinese.
        for (const char* pattern : {"Noto Sans CJK SC", "WenQuanYi Micro Hei", ":lang=zh-cn"}) {
            std::string f = FontconfigMatch(pattern);
            if (!f.empty() && TryDefault(f)) return;
        }
    }
    g_searchError =
        asked +
        "No Chinese font found (looked for Noto Sans CJK and WenQuanYi Micro Hei). Install one of the Debian "
        "packages fonts-noto-cjk or fonts-wqy-microhei, e.g. sudo apt-get install fonts-wqy-microhei";
}
}  // namespace

Font* Font::Default() {
    if (!g_searched) SearchDefault();
    return g_default.get();
}

bool Font::EnsureDefault(std::string* error) {
    if (Default()) return true;
    if (error) *error = g_searchError;
    return false;
}
