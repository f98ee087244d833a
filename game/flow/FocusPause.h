#pragma once

#include "platform/core/Behaviour.h"

// Holds the game while the application is not in front (its window lost focus or was
// minimised): game time stands still and every sound, the music included, is paused where it
// is; both go on from there when the application returns.
//
// The hold is kept apart from the game's own time scale (see Time::SetSuspended): a level the
// player paused stays paused when the window comes back, one that ran runs on, and a time
// scale the game sets meanwhile (an end screen settling on real time) waits for the return.
// Put one in the game scene; the hold outlives a scene load and is let go by whichever
// instance hears the return.
class FocusPause : public Behaviour {
    RINGFALL_COMPONENT(FocusPause)
public:
    void OnApplicationPause(bool paused) override;
};
