/*
 * Switches the game clock and the audio listener together; a repeated notice of the same state
 * changes nothing.
 */
#include "game/flow/FocusPause.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void FocusPause::OnApplicationPause(bool paused) {
    if (Time::suspended() == paused) return;
    Time::SetSuspended(paused);
    AudioListener::SetPause(paused);
    Log::Info(paused ? "The game is held while its window is in the background" : "The game goes on");
}
