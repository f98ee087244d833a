#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

struct RoutineState;

// A timed routine written as a C++20 coroutine:
//
//   Routine IEDie() { co_await WaitForSeconds(2); Destroy(gameObject()); }
//
// It is created suspended and does nothing until a behaviour starts it with StartCoroutine,
// which runs it synchronously up to its first wait. From then on the engine resumes it once per
// frame when its wait is over. `co_await nullptr` waits for the next frame, like NextFrame().
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The scheduler destroys finished frames itself, after waking whoever waited on them.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class A>
        A&& await_transform(A&& a) { return std::forward<A>(a); }
        struct NextFrameAwaiter await_transform(std::nullptr_t);
        struct ChildAwaiter await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Handle to a started routine: stop it, ask whether it still runs, or co_await it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    uint64_t id_ = 0;
};

namespace routine_detail {
bool SuspendNextFrame(Routine::Handle h);
bool SuspendSeconds(Routine::Handle h, float seconds, bool realtime);
bool SuspendEndOfFrame(Routine::Handle h);
bool SuspendFixedUpdate(Routine::Handle h);
bool SuspendCondition(Routine::Handle h, std::function<bool()> cond, bool until);
bool SuspendChild(Routine::Handle h, Routine&& child);
bool SuspendCoroutine(Routine::Handle h, const Coroutine& c);
}  // namespace routine_detail

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendNextFrame(h); }
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() { return {}; }

// Scaled game time; never resumes while the time scale is 0. Resumes on the first frame after
// the time has passed, after Update.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendSeconds(h, seconds, false); }
    void await_resume() const noexcept {}
};

// Real (unscaled) time: runs on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendSeconds(h, seconds, true); }
    void await_resume() const noexcept {}
};

// Resumes after the frame has been rendered.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendEndOfFrame(h); }
    void await_resume() const noexcept {}
};

// Resumes after the next physics step and its contact callbacks.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendFixedUpdate(h); }
    void await_resume() const noexcept {}
};

// Checked once per frame after Update, from the next frame on.
struct WaitUntil {
    std::function<bool()> cond;
    explicit WaitUntil(std::function<bool()> c) : cond(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendCondition(h, std::move(cond), true); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> cond;
    explicit WaitWhile(std::function<bool()> c) : cond(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendCondition(h, std::move(cond), false); }
    void await_resume() const noexcept {}
};

// `co_await Other()` runs the other routine (owned by the same behaviour) to its end, then
// continues; if it finishes without waiting, the caller continues at once.
struct ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendChild(h, std::move(child)); }
    void await_resume() const noexcept {}
};

// `co_await someCoroutine` waits until a routine started elsewhere has ended.
struct CoroutineAwaiter {
    Coroutine c;
    bool await_ready() const { return !c.IsRunning(); }
    bool await_suspend(Routine::Handle h) { return routine_detail::SuspendCoroutine(h, c); }
    void await_resume() const noexcept {}
};
inline CoroutineAwaiter operator co_await(const Coroutine& c) { return {c}; }

inline NextFrameAwaiter Routine::promise_type::await_transform(std::nullptr_t) { return {}; }
inline ChildAwaiter Routine::promise_type::await_transform(Routine&& child) { return {std::move(child)}; }
