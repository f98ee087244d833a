#include "platform/render/Font.h"

#include <stb/stb_truetype.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace {
constexpr int kPageSize = 1024;
constexpr int kPad = 1;  // empty texels between glyphs so filtering never bleeds

std::string RunFcMatch(const std::string& pattern) {
    std::string cmd = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[1024];
    std::string out;
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return out;
}
}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1;
    std::vector<std::unique_ptr<Texture2D>> pages;
    int shelfX = 0, shelfY = 0, shelfH = 0;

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

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font file " + file.string();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

const Font::Glyph& Font::GetGlyph(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    uint32_t use = HasGlyph(cp) || cp == ' ' ? cp : uint32_t('?');
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&impl_->info, int(use), &adv, &lsb);
    g.advance = adv * impl_->scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, impl_->scale, int(use), kSpread, 128, 128.f / kSpread, &w,
                                               &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
        int x, y;
        if (impl_->Place(w, h, x, y)) {
            Texture2D* page = impl_->pages.back().get();
            auto& px = page->pixels();
            for (int r = 0; r < h; ++r)
                for (int c = 0; c < w; ++c) px[size_t(y + r) * kPageSize + x + c] = sdf[r * w + c];
            page->ApplyRows(y, y + h);
            g.page = int(impl_->pages.size()) - 1;
            g.u0 = float(x) / kPageSize;
            g.u1 = float(x + w) / kPageSize;
            g.v0 = float(y) / kPageSize;
            g.v1 = float(y + h) / kPageSize;
            g.x0 = float(xoff);
            g.x1 = float(xoff + w);
            g.y1 = float(-yoff);
            g.y0 = float(-(yoff + h));
            g.visible = true;
        }
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_.emplace(cp, g).first->second;
}

namespace {
std::shared_ptr<Font> g_default;
bool g_searched = false;
std::string g_searchError;

void SearchDefault() {
    g_searched = true;
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("RINGFALL_FONT"); env && *env) {
        candidates.push_back(env);
    } else {
        for (const char* pattern : {"Noto Sans CJK SC", "WenQuanYi Micro Hei", ":lang=zh-cn"}) {
            std::string f = RunFcMatch(pattern);
            if (!f.empty()) candidates.push_back(f);
        }
        for (const char* known :
             {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
              "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"})
            candidates.push_back(known);
    }
    for (const auto& c : candidates) {
        std::string err;
        auto f = Font::Load(c, &err);
        // fc-match always answers with something; only a font that has Chinese glyphs will do.
        if (f && f->HasGlyph(0x51FB) && f->HasGlyph(0x8D25)) {
            g_default = f;
            Log::Info("Font: " + c);
            return;
        }
    }
    g_searchError =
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
