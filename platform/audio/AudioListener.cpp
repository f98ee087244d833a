/*
 * Forwards the listener's volume and pause to the running engine's AudioSystem, creating that
 * system on first use, so both can be set before any sound has played.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

float AudioListener::volume() { return Engine::Get().GetOrCreateSystem<AudioSystem>().listenerVolume(); }

void AudioListener::SetVolume(float volume) {
    Engine::Get().GetOrCreateSystem<AudioSystem>().SetListenerVolume(volume);
}

bool AudioListener::pause() { return Engine::Get().GetOrCreateSystem<AudioSystem>().listenerPaused(); }

void AudioListener::SetPause(bool paused) { Engine::Get().GetOrCreateSystem<AudioSystem>().SetListenerPaused(paused); }
