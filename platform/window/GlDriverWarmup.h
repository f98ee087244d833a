#pragma once

#include <thread>

// Loads the GL driver's libraries on a helper thread while the game builds its first scene, so
// that opening the window finds them loaded and initialised: with a software rasteriser that is
// most of the window's wait. Nothing is drawn or opened, and whatever is not found is simply left
// to the window to load as usual.
class GlDriverWarmup {
public:
    GlDriverWarmup();
    // Waits for the helper.
    ~GlDriverWarmup();
    GlDriverWarmup(const GlDriverWarmup&) = delete;
    GlDriverWarmup& operator=(const GlDriverWarmup&) = delete;

    // Returns once the libraries are loaded (or found missing).
    void Wait();

private:
    std::thread helper_;
};
