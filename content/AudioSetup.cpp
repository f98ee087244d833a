#include "content/AudioSetup.h"

#include "content/GameSounds.h"
#include "game/characters/AudioManager.h"
#include "platform/core/GameObject.h"

namespace AudioSetup {

AudioManager* AddAudioManager() {
    GameObject* go = GameObject::Create("AudioManager");
    // Filled while inactive: the manager looks its clips up when it wakes.
    go->SetActive(false);
    auto* manager = go->AddComponent<AudioManager>();
    manager->audioClips = GameSounds::Clips();
    go->SetActive(true);
    return manager;
}

}  // namespace AudioSetup
