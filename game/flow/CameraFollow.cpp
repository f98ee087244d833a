/*
 * Moves the camera toward the player's offset point after the frame's updates, and by a tween for
 * the PvP opening. Start must run before PvpMode, since it fills PvpPos and Offset.
 */
#include "game/flow/CameraFollow.h"

#include "game/flow/GameManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

void CameraFollow::Start() {
    PvpPos = Vector3(0, 43.5f, -48.4f);
    // The scene places the camera where it should sit relative to the player.
    if (Player) Offset = transform()->position() - Player->position();
}

void CameraFollow::LateUpdate() {
    if (GameManager::GameState != GameState::Gameplay || !Player) return;
    Vector3 p = transform()->position();
    // A gap of 8 units shrinks to 4, 2, then 1.
    transform()->SetPosition(p + (Player->position() + Offset - p) * 0.5f);
}

void CameraFollow::PvpMode() {
    transform()->SetPosition(PvpPos);
    if (!Player) return;
    Tween::Move(transform(), Player->position() + Offset, 3.f).SetDelay(1.f);
}
