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
    bool running = false;
    bool killed = false;
    bool done = false;
};

// Runs every routine and delayed invocation of the running game. Routines are resumed in the
// order they were started, so a run is deterministic.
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

    std::vector<std::unique_ptr<RoutineState>> states_;
    std::unordered_map<uint64_t, RoutineState*> byId_;
    std::vector<InvokeRecord> invokes_;
    uint64_t nextId_ = 1;
    uint64_t fixedPass_ = 0;
    uint64_t eofPass_ = 0;
    int depth_ = 0;  // nesting of phases / resumes; sweeping waits until it is 0
};
