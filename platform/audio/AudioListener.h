#pragma once

// The one listener of the game, global like the output it stands for: a master volume over
// every source and a pause of all sound. Its state belongs to the running engine's
// AudioSystem, so a new engine starts at volume 1, not paused.
class AudioListener {
public:
    // 0..1 (clamped), multiplies every source's volume.
    static float volume();
    static void SetVolume(float volume);
    // While paused nothing is heard and no sound advances; sources still report playing and go
    // on from where they were when the pause ends.
    static bool pause();
    static void SetPause(bool paused);
};
