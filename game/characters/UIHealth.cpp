#include "game/characters/UIHealth.h"

#include <cmath>

#include "game/characters/DisplayName.h"
#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void UIHealth::UpdateUI(float current, float max) {
    if (!healthImg) return;
    // An empty maximum would give no number at all; the bar then reads empty.
    const float fill = max > 0 ? current / max : 0.f;
    healthImg->SetFillAmount(std::isnan(fill) ? 0.f : fill);
}

void UIHealth::SetName(const std::string& name) {
    if (!nameTxt) return;
    GameManager* gm = GameManager::Instance();
    const bool pvp = gm && gm->gameModeTemp == GameMode::PVP;
    if (pvp) nameTxt->text = DisplayName::ForLabel(name);
    nameTxt->gameObject()->SetActive(pvp);
}

void UIHealth::LateUpdate() {
    // Where the bar hangs and which way it faces matter only to a frame somebody sees.
    if (!Camera::framesSeen()) return;
    if (follow) transform()->SetPosition(follow->position() + Vector3{0, 1.5f, 0});
    if (Camera* cam = Camera::main()) transform()->LookAt(cam->transform()->position());
}
