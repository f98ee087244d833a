/*
 * Downloads a promotion picture and draws it as a button that opens a link. SetData stores both
 * addresses and starts the download, whose callback fills TextureLoaded. OnGui is registered as a
 * drawing pass while the component is enabled, and draws only when canShow is set and a texture is
 * there.
 */
#include "game/ads/PromotionManager.h"

#include <cstring>

#include "game/ads/AnalyticsManager.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/services/ImageDownload.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/window/Screen.h"

void PromotionManager::SetData(const std::string& clickUrl, const std::string& imageUrl, Vector2 buttonSize) {
    CrossPromotionUrl = clickUrl;
    ImageUrl = imageUrl;
    size = buttonSize;
    // The old picture goes at once, so it cannot be shown with the new link.
    TextureLoaded = nullptr;
    // The number rises before the early returns, so even empty or refused addresses outdate a
    // download still running.
    const int request = ++request_;
    // Reset here because an outdated callback returns without touching loading_.
    loading_ = false;
    if (CrossPromotionUrl.empty() || ImageUrl.empty()) return;
    if (!LinkOpener::IsOpenable(CrossPromotionUrl, true)) {
        Log::Warning("The cross-promotion link \"" + CrossPromotionUrl.substr(0, 200) +
                     "\" is not used: only https links are opened");
        return;
    }
    loading_ = true;
    ImageDownload::Fetch(
        ImageUrl, ImageDownload::Limits{}, [ref = Ref<PromotionManager>(this), request](ImageDownload::Result result) {
            PromotionManager* self = ref.get();
            // After two SetData calls, the answer to request 1 finds request_ at 2 and is dropped,
            // even if it arrives last.
            if (!self || request != self->request_) return;
            self->loading_ = false;
            if (!result.ok) {
                Log::Warning("The cross-promotion picture " + self->ImageUrl.substr(0, 200) +
                             " is not used: " + result.error);
                return;
            }
            const PixelImage& img = result.image;
            auto texture = std::make_shared<Texture2D>(img.width, img.height);
            // Pictures come top-down; textures keep their rows bottom-up.
            const size_t row = size_t(img.width) * 4;
            // Each row holds 4 bytes per pixel and is copied to its mirrored place: at height 3,
            // source row 0 goes to row 2 and row 1 stays in the middle.
            for (int y = 0; y < img.height; ++y)
                std::memcpy(&texture->pixels()[size_t(img.height - 1 - y) * row], &img.rgba[size_t(y) * row], row);
            texture->Apply();
            self->TextureLoaded = std::move(texture);
        });
}

void PromotionManager::SetCrosspromotionPosition(int positionID) {
    // Other numbers have no matching corner, so they are ignored and the position stays as it was.
    if (positionID < 0 || positionID > 3) return;
    position = static_cast<CrossPromotionPosition>(positionID);
}

// The corner is worked out from the full size, but the button is drawn at three quarters of it, so
// right-hand buttons sit further in. On a 1920 wide screen with size.x 200, x is 1710 and the
// drawn width 150, which leaves 60 pixels at the right.
Rect PromotionManager::ButtonRect(int screenWidth, int screenHeight) const {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float x = 10, y = 10;
    switch (position) {
        case CrossPromotionPosition::TopLeft:
            break;
        case CrossPromotionPosition::BottomLeft:
            // At height 1080 with size.y 200, y is 920 and the button ends at 1070, 10 pixels
            // above the bottom edge.
            y = h - size.y + 40;
            break;
        case CrossPromotionPosition::TopRight:
            x = w - size.x - 10;
            break;
        case CrossPromotionPosition::BottomRight:
            x = w - size.x - 10;
            y = h - size.y - 10;
            break;
    }
    return Rect(x, y, 0.75f * size.x, 0.75f * size.y);
}

void PromotionManager::OnClick() {
    LinkOpener::Open(CrossPromotionUrl, true);
    AnalyticsManager::LogGameEvent("click_cross_promotion");
}

void PromotionManager::OnEnable() {
    // A negative guiPass_ means not registered; the test prevents a second pass and so a button
    // drawn twice.
    if (guiPass_ < 0) guiPass_ = ImmediateGui::AddPass([this] { OnGui(); });
}

void PromotionManager::OnDisable() {
    // The pass captures this, so it must be removed before the component goes away.
    if (guiPass_ >= 0) ImmediateGui::RemovePass(guiPass_);
    guiPass_ = -1;
}

void PromotionManager::OnGui() {
    if (!canShow || !TextureLoaded) return;
    if (ImmediateGui::Button(ButtonRect(Screen::width(), Screen::height()), TextureLoaded)) OnClick();
}
