#include "game/world/ItemInGame.h"

#include "game/characters/AudioManager.h"
#include "game/player/PlayerController.h"
#include "game/world/Key.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

void ItemInGame::OnTriggerEnter(Collider* other) {
    if (taken || !other) return;
    auto* player = other->gameObject()->GetComponent<PlayerController>();
    if (!player) return;
    // The pickup goes away at the end of the frame; until then a second contact (another of
    // the player's colliders, a later step of the same frame) must not give it again.
    taken = true;
    if (AudioManager* audio = AudioManager::Live())
        audio->PlaySound(dynamic_cast<Key*>(this) ? SoundName::Gold : SoundName::PickupItem, false);
    if (player->fxPickup) player->fxPickup->Play();
    Effect();
    Destroy(gameObject());
}
