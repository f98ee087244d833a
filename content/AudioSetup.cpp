#include "content/AudioSetup.h"

#include "content/GameSounds.h"
#include "game/characters/AudioManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"

namespace AudioSetup {

AudioManager* AddAudioManager() {
    GameObject* go = GameObject::Create("AudioManager");
    // Filled while inactive: the manager looks its clips up when it wakes.
    go->SetActive(false);
    auto* manager = go->AddComponent<AudioManager>();
    // Headless runs repeat for a seed, so whether the synthesis happens to be done must not
    // matter there: they always take the clips at the end of the second frame, waiting if need
    // be, so the first frame is drawn without waiting for the synthesis. Silent stand-ins are made at once and change
    // nothing by when they come.
    const bool fixedFrame = AudioSystem::configuredHeadless() && !GameSounds::UsingStandIns();
    if (!fixedFrame && GameSounds::Ready()) {
        manager->audioClips = GameSounds::Clips();
    } else {
        manager->waitForClipsAtSecondFrameEnd = fixedFrame;
        manager->pendingClips = [fixedFrame]() -> const AudioManager::ClipList* {
            return fixedFrame || GameSounds::Ready() ? &GameSounds::Clips() : nullptr;
        };
    }
    go->SetActive(true);
    return manager;
}

}  // namespace AudioSetup
