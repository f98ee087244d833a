#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/routines/Routine.h"

class Behaviour;

enum class RoutineWait { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until, While, Other };

// What the scheduler knows of one started routine.
struct RoutineState {
    uint64_t id = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    double wakeTime = 0;          // Seconds: game time; Realtime: unscaled time
    uint64_t queuedPass = 0;      // frame / fixed pass / end-of-frame pass in which it began waiting
    std::function<bool()> cond;   // Until / While
    std::vector<uint64_t> waiters;  // routines waiting for this one to end
    uint64_t serial = 0;          // bumped on every wait, so queue entries of older waits are ignored
    bool running = false;
    bool killed = false;
    bool done = false;
};

// Runs every routine and delayed invocation of the running game. Waiting routines sit in one
// queue per kind of wait (timed ones in a heap by wake time), so a frame costs in proportion to
// what comes due, not to how many routines wait. Within a frame, routines waiting for the frame
// or a condition resume first, in the order they began waiting, then timed ones by wake time
// (ties in the order they began waiting): a run is deterministic.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(const Coroutine& c);
    void StopAll(Behaviour* owner);
    bool IsRunning(uint64_t id) const;

    void AddInvoke(Behaviour* owner, const std::string& name, float delay, float repeat, std::function<void()> fn);
    void CancelInvokes(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string& name) const;

    // Frame phases, called by the engine's loop.
    void RunFramePhase();        // after Update: frame, time and condition waits, then invokes
    void RunFixedPhase();        // after each physics step
    void RunEndOfFramePhase();   // after rendering
    // Forgets every routine and invoke (the engine is shutting down).
    void Clear();

    size_t LiveRoutineCount() const;

    // Used by the awaiters.
    RoutineState* StateOf(Routine::Handle h) const { return h.promise().state; }
    void SetWait(RoutineState* s, RoutineWait w);
    void ArmTimer(RoutineState* s, double wakeTime);
    uint64_t framePass() const;
    uint64_t fixedPass() const { return fixedPass_; }
    uint64_t endOfFramePass() const { return eofPass_; }
    RoutineState* Find(uint64_t id) const;
    // Starts `child` for the owner of `parent`; returns its state if it is still running.
    RoutineState* StartChild(RoutineState* parent, Routine child);

private:
    struct InvokeRecord {
        Behaviour* owner;
        std::string name;
        std::function<void()> fn;
        double due;
        float repeat;  // < 0: once
        bool cancelled = false;
    };

    RoutineState* Launch(Behaviour* owner, Routine routine);
    void Resume(RoutineState* s);
    void Finish(RoutineState* s);
    void Kill(RoutineState* s);
    void Sweep();
    struct Entry {
        uint64_t id;
        uint64_t serial;
    };
    struct Timed {
        double wake;
        uint64_t order;
        uint64_t id;
        uint64_t serial;
        bool operator>(const Timed& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    RoutineState* Live(uint64_t id, uint64_t serial) const;
    void RunTimed(std::vector<Timed>& heap, double now, uint64_t frame);
    void RunQueue(std::vector<Entry>& q, uint64_t pass);

    std::unordered_map<uint64_t, std::unique_ptr<RoutineState>> states_;
    std::vector<uint64_t> finished_;       // done records to free at the next sweep
    std::vector<Entry> frameQueue_;        // next frame, until, while
    std::vector<Entry> fixedQueue_;
    std::vector<Entry> eofQueue_;
    std::vector<Timed> timedQueue_;        // min-heaps
    std::vector<Timed> realQueue_;
    uint64_t serialCounter_ = 0;
    std::vector<InvokeRecord> invokes_;
    uint64_t nextId_ = 1;
    uint64_t fixedPass_ = 0;
    uint64_t eofPass_ = 0;
    int depth_ = 0;  // nesting of phases / resumes; sweeping waits until it is 0
};
