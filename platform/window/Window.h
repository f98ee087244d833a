#pragma once

#include <memory>
#include <string>

#include "platform/input/Input.h"

struct WindowOptions {
    int width = 540;  // pixels; portrait by default
    int height = 960;
    bool headless = false;  // no display: SDL's offscreen driver, still a real GL context
    std::string title = "Ringfall";
};

// The game's window and its OpenGL 3.3 core context (only the GLES 3.0 subset is used). It feeds
// the platform's events into Input at the start of every frame: pointers (mouse = finger 0,
// touches = fingers 1 and up), keys, text entry, the gamepad; focus loss and minimising pause
// the application, closing the window asks the engine to quit.
class Window : public InputFeeder {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts the video system and learns whether there is a display (onDisplay), without
    // opening anything yet: quick, so a game without a display can stop before it builds
    // anything. Open does it when it was not done (give both the same options).
    bool StartVideo(const WindowOptions& options, std::string* error);
    // On failure returns false with one message saying what was asked and what was offered.
    bool Open(const WindowOptions& options, std::string* error);
    // Open in two halves, so that the slow one can run while the main thread does other work:
    // Create makes the window and its context and leaves the context current on no thread (it
    // touches nothing of the engine; headless, once StartVideo ran on the main thread, it may run
    // on a helper thread); Adopt then makes the context current on the thread that draws and
    // wires the window into the engine (main thread, after Create returned true).
    bool Create(const WindowOptions& options, std::string* error);
    void Adopt(const WindowOptions& options);
    // Frees what the video system keeps for the calling thread: the last call of a helper thread
    // that ran Create (it would otherwise stay allocated after the thread ends).
    static void EndHelperThread();
    bool isOpen() const;
    void Close();

    void Feed() override;
    // Shows the frame; with vsync this is what paces a windowed game.
    void Swap();
    bool vsync() const;
    bool headless() const;
    // Whether the video system found a display to show the window on; false when it fell back
    // to a driver without one (always so when headless).
    bool onDisplay() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
