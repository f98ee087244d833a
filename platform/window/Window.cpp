/*
 * Runs the SDL window and its OpenGL context from start-up to teardown, and turns SDL's events
 * into calls on Input and the Engine. Opening goes StartVideo, Create, Adopt; Create calls
 * StartVideo itself, and Adopt does nothing without a window. After that Feed drains the event
 * queue and Swap shows the frame. The methods share one Impl, whose window pointer says whether a
 * window is open and whose videoUp says whether there is a video system to give back. Close undoes
 * whichever of these steps were reached, so it can be called at any stage and more than once.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/window/Screen.h"

// Keeps SDL's types out of the header. A null window with videoUp set is the state between
// StartVideo and Create.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool headless = false;
    bool videoUp = false;  // the video system is started for this window
    bool onDisplay = false;
    // True only when a windowed run asked for a swap interval of 1 and SDL accepted it.
    bool vsync = false;
    // The application is paused while the window is minimised or lacks focus. The two are kept
    // apart: a window can be given focus before it is restored, or restored without focus.
    bool paused = false;
    // Starts as true, so a window that has had no focus event yet counts as running.
    bool focused = true;
    bool minimised = false;
    // From SDL's finger id to the small pointer number Input gets. An entry lives from finger down
    // to finger up.
    std::map<SDL_FingerID, int> fingers;
    // Opened pads by joystick instance id, each closed on removal or in Close.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    // The left stick before the dead zone, y up. SDL reports one axis per event, so the other has
    // to be remembered.
    Vector2 stick;

    // Uses the drawable size, not the window size: on a high-DPI display the two differ.
    void UpdateScreenSize() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        Screen::SetSize(w, h);
    }
    // Window coordinates (top-left origin, points) to screen pixels (bottom-left origin).
    Vector2 ToScreen(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // A 540 x 960 window with a 1080 x 1920 drawable has a scale of 2 each way, so a click at
        // (100, 200) becomes (200, 1920 - 400) = (200, 1520). A window size of zero falls back to
        // a scale of 1 instead of dividing by it.
        float sx = ww > 0 ? float(dw) / ww : 1.f, sy = wh > 0 ? float(dh) / wh : 1.f;
        return {x * sx, float(dh) - y * sy};
    }
    // Either cause is enough, so a window restored without focus stays paused until the focus
    // comes too.
    void UpdatePaused() { SetPaused(!focused || minimised); }
    void SetPaused(bool p) {
        // Only a change goes further: losing focus and then being minimised sends one pause, not
        // two.
        if (p == paused) return;
        paused = p;
        // Lets go of everything held before the engine hears of the pause. The matching key up may
        // go to another window, and the key would stay down here.
        if (p) Input::InjectReleaseAll();
        if (Engine::Exists()) Engine::Get().NotifyApplicationPause(p);
    }
};

namespace {
// The three ranges work by offset, so KeyCode must list the letters, digits and F keys in the same
// unbroken order as SDL: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. A key without an entry
// gives None, which Feed passes on like any other code.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// The d-pad gives the same codes as the arrow keys, so code that reads the arrows follows the pad
// as well. Buttons not listed give None.
KeyCode MapPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::JoystickButton0;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::JoystickButton1;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::JoystickButton2;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::JoystickButton3;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::JoystickStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::JoystickBack;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

// Keeps the GL driver mapped until the process ends. Closing the last window would unload it
// with its one-time allocations (reported as leaks, since nothing maps them any more), and every
// later window (tests open many) would load and initialise it again.
void PinGlDriver() {
    // Finds the driver among the libraries mapped right now, so it has to run after a context was
    // asked for, which is what loads the driver.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            // RTLD_NOLOAD touches only a library that is already mapped, and RTLD_NODELETE makes
            // that mapping permanent, so the returned handle need not be kept.
            if (name && std::strstr(name, "/dri/") && std::strstr(name, "_dri.so"))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero makes dl_iterate_phdr go on to the next library.
            return 0;
        },
        nullptr);
}

// What a context without our requirements reports, for the error message.
std::string OfferedVersion(SDL_Window* w) {
    // Drops the version and profile set by Create, so that the driver may answer with its default
    // context.
    SDL_GL_ResetAttributes();
    SDL_GLContext c = SDL_GL_CreateContext(w);
    PinGlDriver();
    if (!c) return std::string("no OpenGL context at all (") + SDL_GetError() + ")";
    std::string v =
        reinterpret_cast<const char*>(glGetString(GL_VERSION) ? (const char*)glGetString(GL_VERSION) : "unknown");
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    SDL_GL_DeleteContext(c);
    return "OpenGL " + v + (r ? std::string(" on ") + r : "");
}
}  // namespace

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { Close(); }

bool Window::StartVideo(const WindowOptions& o, std::string* error) {
    // A second call, such as the one Create makes, keeps what the first one started and does not
    // look at its options.
    if (impl_->videoUp) return true;
    impl_->headless = o.headless;
    if (o.headless) {
        // SDL picks its driver inside SDL_InitSubSystem, so this comes before it. The 1 overwrites
        // a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // The app handles SIGINT, SIGTERM and SIGHUP itself, so a signal always takes the same clean way out
    // (quit callbacks, then exit) and is logged as such.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Uint32 flags = SDL_INIT_VIDEO | (o.headless ? 0 : SDL_INIT_GAMECONTROLLER);
    // On failure videoUp stays false, so Close has nothing to give back.
    if (SDL_InitSubSystem(flags) != 0) {
        if (error) *error = std::string("Cannot start the video system: ") + SDL_GetError();
        return false;
    }
    impl_->videoUp = true;
    // SDL falls back to a driver without a screen when it finds no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    impl_->onDisplay = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    return true;
}

// Both halves on the calling thread. When Create fails, `error` has its message and there is
// nothing to adopt.
bool Window::Open(const WindowOptions& o, std::string* error) {
    if (!Create(o, error)) return false;
    Adopt(o);
    return true;
}

bool Window::Create(const WindowOptions& o, std::string* error) {
    // Opening again replaces the old window. Close also ends the video system, so StartVideo
    // begins afresh with the new options.
    if (impl_->window) Close();
    if (!StartVideo(o, error)) return false;
    // The same choice as in StartVideo, so that the failure paths below give back what it started.
    const Uint32 flags = SDL_INIT_VIDEO | (o.headless ? 0 : SDL_INIT_GAMECONTROLLER);
    // Feed handles mouse and touch separately. If SDL also made one out of the other, a single
    // press could reach Input as two pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads these when it creates the window and the context, so they must be set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 wflags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Headless still needs a window, since the context is created for one.
    if (o.headless) wflags |= SDL_WINDOW_HIDDEN;
    impl_->window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, wflags);
    // No context exists yet, so giving back the video system is enough to let a later Create start
    // over.
    if (!impl_->window) {
        if (error) *error = std::string("Cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(flags);
        impl_->videoUp = false;
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    PinGlDriver();  // also when the context is refused: the driver is loaded either way
    int major = 0, minor = 0, profile = 0;
    if (impl_->context) {
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    }
    // epoxy gives ten times the major version plus the minor: 3.3 is 33 and passes, 3.2 is 32 and
    // is refused. The null test comes first because the version is asked of the current context.
    if (!impl_->context || epoxy_gl_version() < 33) {
        // Asked while the window still exists, because the trial context is created on it.
        std::string offered = OfferedVersion(impl_->window);
        if (error) *error = "An OpenGL 3.3 core context was asked for; the driver offered " + offered;
        // Undone in reverse order: context, window, video system. The cleared pointers make isOpen
        // false and keep Close from freeing them again.
        if (impl_->context) SDL_GL_DeleteContext(impl_->context);
        impl_->context = nullptr;
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
        SDL_QuitSubSystem(flags);
        impl_->videoUp = false;
        return false;
    }
    // Current on no thread until Adopt makes it current on the one that draws.
    SDL_GL_MakeCurrent(impl_->window, nullptr);
    return true;
}

void Window::Adopt(const WindowOptions& o) {
    if (!impl_->window) return;
    // Comes first because the swap interval below applies to the current context.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Zero means that SDL accepted the interval. A refusal leaves vsync false, which tells the
    // caller that Swap will not pace the frames.
    impl_->vsync = !o.headless && SDL_GL_SetSwapInterval(1) == 0;
    if (o.headless) SDL_GL_SetSwapInterval(0);
    impl_->UpdateScreenSize();
    // Headless, the requested frame size wins over the drawable size just read. Feed ignores size
    // changes in that mode, so it stays.
    if (o.headless) Screen::SetSize(o.width, o.height);
    // Lets the input system switch text entry without knowing SDL. The lambda captures nothing, so
    // it does not depend on this object's lifetime.
    InputSystem::Get().textInputHandler = [](bool on) {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    };
    // SDL may start with text entry on, and ordinary key presses would then arrive as typed text
    // too.
    SDL_StopTextInput();
}

void Window::EndHelperThread() { SDL_TLSCleanup(); }

bool Window::isOpen() const { return impl_->window != nullptr; }
bool Window::vsync() const { return impl_->vsync; }
bool Window::headless() const { return impl_->headless; }
bool Window::onDisplay() const { return impl_->onDisplay; }

void Window::Close() {
    if (!impl_->window) {
        // Started for a window that was never opened.
        if (impl_->videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        impl_->videoUp = false;
        return;
    }
    // Pads are closed while the controller system still runs, and the context below goes before
    // its window.
    for (auto& [id, pad] : impl_->pads) SDL_GameControllerClose(pad);
    impl_->pads.clear();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    impl_->context = nullptr;
    // The handler calls SDL, so it is taken off before the video system ends. The engine is
    // checked first because the window can be closed when no engine exists.
    if (Engine::Exists()) InputSystem::Get().textInputHandler = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    impl_->videoUp = false;
}

void Window::Swap() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void Window::Feed() {
    if (!impl_->window) return;
    Impl& m = *impl_;
    SDL_Event e;
    // Runs until the queue is empty; an event left in it would reach Input a frame late.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // SDL can send this as well as the window's own close event when the last window is
            // closed, so one click may ask to quit twice.
            case SDL_QUIT:
                Engine::Get().RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        m.focused = false;
                        m.UpdatePaused();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        m.focused = true;
                        m.UpdatePaused();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        m.minimised = true;
                        m.UpdatePaused();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // Either event shows that the window is no longer minimised, but the pause
                    // ends only if it also has the focus.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        m.minimised = false;
                        m.UpdatePaused();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (!m.headless) m.UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        Engine::Get().RequestQuit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // The left button alone acts as pointer 0. Mouse events that SDL derived from a
                // touch are dropped, since the finger cases below handle the touch itself.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::InjectPointerDown(0, m.ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::InjectPointerUp(0, m.ToScreen(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                // Sent whether or not a button is held, so Input also follows a hovering mouse.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::InjectPointerMove(0, m.ToScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int dw = 1, dh = 1;
                SDL_GL_GetDrawableSize(m.window, &dw, &dh);
                // Touches come as fractions of the window with y down. On a 1080 x 1920 drawable,
                // (0.5, 0.25) becomes (540, 1920 - 480) = (540, 1440).
                Vector2 p{e.tfinger.x * dw, dh - e.tfinger.y * dh};
                // A move or lift whose finger has no entry is ignored.
                auto it = m.fingers.find(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    int id = 1;
                    // Finds the lowest number from 1 that no finger holds. With 1 and 3 in use, 1
                    // is taken, then 2 is free and the break leaves id at 2; ending through the
                    // loop condition instead would first step it to 3.
                    for (bool taken = true; taken; ++id) {
                        taken = false;
                        for (auto& [f, used] : m.fingers) taken |= used == id;
                        if (!taken) break;
                    }
                    m.fingers[e.tfinger.fingerId] = id;
                    Input::InjectPointerDown(id, p);
                } else if (it != m.fingers.end()) {
                    if (e.type == SDL_FINGERMOTION) {
                        Input::InjectPointerMove(it->second, p);
                    } else {
                        Input::InjectPointerUp(it->second, p);
                        // Frees the number for the next finger. The iterator is invalid
                        // afterwards, so the pointer up is sent first.
                        m.fingers.erase(it);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a held key gives one key down.
                if (!e.key.repeat) Input::InjectKeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                Input::InjectKeyUp(MapKey(e.key.keysym.sym));
                break;
            // Text with the keyboard layout and input method applied, which the key codes above do
            // not carry.
            case SDL_TEXTINPUT:
                Input::InjectText(e.text.text);
                break;
            case SDL_TEXTEDITING:
                Input::InjectComposition(e.edit.text);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, while the removal event carries the instance id,
                // so the map is keyed by the id asked of the opened pad.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    m.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = m.pads.find(e.cdevice.which); it != m.pads.end()) {
                    SDL_GameControllerClose(it->second);
                    m.pads.erase(it);
                    // A pad that is gone sends no more axis events, so without this its last
                    // direction would stay in force.
                    m.stick = {};
                    Input::InjectGamepadStick(0, 0);
                }
                break;
            case SDL_CONTROLLERAXISMOTION: {
                float v = e.caxis.value / 32767.f;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) m.stick.x = v;
                // SDL's y axis grows downwards; the minus makes pushing the stick up positive.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) m.stick.y = -v;
                // The dead zone looks at the length of both axes together: (0.1, 0.1) is 0.14 long
                // and gives zero, (0.1, 0.2) is 0.22 long and passes unchanged. A corner push of
                // (1, 1) is 1.41 long and is cut to about (0.71, 0.71), so diagonals are no
                // faster.
                Vector2 s = m.stick.magnitude() < 0.15f ? Vector2{} : Vector2::ClampMagnitude(m.stick, 1.f);
                Input::InjectGamepadStick(s.x, s.y);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
                // The pad's id is not looked at, so all connected pads act as one.
                Input::InjectKeyDown(MapPadButton(e.cbutton.button));
                break;
            case SDL_CONTROLLERBUTTONUP:
                Input::InjectKeyUp(MapPadButton(e.cbutton.button));
                break;
            default:
                break;
        }
    }
}
