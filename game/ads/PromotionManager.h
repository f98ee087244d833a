#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

class Texture2D;

enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// The cross-promotion button: a picture from a remote address drawn as an immediate-mode button
// in a corner; a click opens the promoted game's page. Both addresses come from remote settings,
// so neither is trusted: only https ones are used, the picture must download completely and be a
// PNG or JPEG by type and by content within 2 MiB and 2048 × 2048 (decoded off the main thread),
// and anything else is refused with one warning and no button.
class PromotionManager : public Behaviour {
    RINGFALL_COMPONENT(PromotionManager)
public:
    std::string CrossPromotionUrl;
    std::string ImageUrl;
    std::shared_ptr<Texture2D> TextureLoaded;
    bool canShow = false;
    Vector2 size{0, 0};
    CrossPromotionPosition position = CrossPromotionPosition::TopLeft;

    void SetData(const std::string& clickUrl, const std::string& imageUrl, Vector2 buttonSize);
    void ShowPromotion() { canShow = true; }
    void HidePromotion() { canShow = false; }
    void SetCrosspromotionPosition(int positionID);
    // Where the button is drawn on a screen of that size (pixels from the top-left corner).
    Rect ButtonRect(int screenWidth, int screenHeight) const;
    // The button's click: opens the link and logs "click_cross_promotion".
    void OnClick();
    bool loading() const { return loading_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGui();
    int guiPass_ = -1;
    bool loading_ = false;
    int request_ = 0;  // a newer SetData outdates the picture an older one is downloading
};
