/*
 * Carries coroutines from start through suspension and resumption to removal. The Suspend
 * functions record what a routine waits for and queue its id with a serial; the phase methods
 * later take the due entries, check them through Live and resume them. Finish wakes the routines
 * waiting on the one that ended, while Kill takes them down with it. Ended records stay in states_
 * until Sweep runs with depth_ at 0, which keeps raw RoutineState pointers usable during nested
 * resumes. Delayed invokes are run last in the frame phase.
 */
#include "platform/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void Routine::promise_type::unhandled_exception() {
    // The game has no exceptions of its own; one escaping a routine is a bug worth stopping on.
    try {
        // Rethrowing is how the exception's type is recovered, so that the handlers below can log
        // what() where there is one.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Unhandled exception in a routine: ") + e.what());
    } catch (...) {
        Log::Error("Unhandled exception in a routine");
    }
    std::terminate();
}

// Id 0 stands for no routine; nextId_ starts at 1, so no started routine has it.
bool Coroutine::IsRunning() const { return id_ != 0 && Engine::Get().Routines().IsRunning(id_); }

namespace routine_detail {
namespace {
RoutineScheduler& S() { return Engine::Get().Routines(); }
}  // namespace

// The result goes back through await_suspend: true leaves the coroutine suspended, false lets it
// continue at once. Only the two waits on another routine can return false.
bool SuspendNextFrame(Routine::Handle h) {
    S().SetWait(S().StateOf(h), RoutineWait::NextFrame);
    return true;
}

bool SuspendSeconds(Routine::Handle h, float seconds, bool realtime) {
    RoutineState* s = S().StateOf(h);
    S().SetWait(s, realtime ? RoutineWait::Realtime : RoutineWait::Seconds);
    // Must follow SetWait, because ArmTimer picks the heap from the wait kind and copies the
    // serial that SetWait has just issued.
    S().ArmTimer(s, (realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + seconds);
    return true;
}

bool SuspendEndOfFrame(Routine::Handle h) {
    S().SetWait(S().StateOf(h), RoutineWait::EndOfFrame);
    return true;
}

bool SuspendFixedUpdate(Routine::Handle h) {
    S().SetWait(S().StateOf(h), RoutineWait::FixedUpdate);
    return true;
}

bool SuspendCondition(Routine::Handle h, std::function<bool()> cond, bool until) {
    RoutineState* s = S().StateOf(h);
    S().SetWait(s, until ? RoutineWait::Until : RoutineWait::While);
    // Stored after SetWait, which clears any earlier condition.
    s->cond = std::move(cond);
    return true;
}

bool SuspendChild(Routine::Handle h, Routine&& child) {
    RoutineState* parent = S().StateOf(h);
    // A routine stopped while it was running starts no child; it stays suspended here so that
    // Resume can destroy its frame.
    if (parent->killed || !parent->owner) return true;
    // Runs the child up to its first wait before returning, so the child may already have ended or
    // have stopped the parent.
    RoutineState* c = S().StartChild(parent, std::move(child));
    if (parent->killed) return true;  // the child stopped us; the scheduler destroys the frame
    if (!c) return false;             // finished without waiting: go on at once
    S().SetWait(parent, RoutineWait::Other);
    // Waiters are kept by id, not by pointer, so one that has been swept in the meantime is simply
    // not found.
    c->waiters.push_back(parent->id);
    return true;
}

bool SuspendCoroutine(Routine::Handle h, const Coroutine& co) {
    RoutineState* parent = S().StateOf(h);
    RoutineState* c = S().Find(co.id());
    // A routine that has ended, or was never started, has nothing to wait for, so the caller goes
    // straight on.
    if (!c || c->done || c->killed) return false;
    S().SetWait(parent, RoutineWait::Other);
    c->waiters.push_back(parent->id);
    return true;
}
}  // namespace routine_detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

uint64_t RoutineScheduler::framePass() const { return Time::frameCount(); }

// Begins a new wait. The fresh serial makes queue entries from earlier waits stale, and queuedPass
// notes the pass in which the wait began so that the same pass does not resume it.
void RoutineScheduler::SetWait(RoutineState* s, RoutineWait w) {
    s->wait = w;
    s->cond = nullptr;
    s->serial = ++serialCounter_;
    switch (w) {
        case RoutineWait::FixedUpdate:
            // RunFixedPhase raises the counter before it looks at the queue: a wait begun at pass
            // 3 resumes in pass 4, and one begun while pass 4 runs is held until pass 5.
            s->queuedPass = fixedPass_;
            fixedQueue_.push_back({s->id, s->serial});
            break;
        case RoutineWait::EndOfFrame:
            s->queuedPass = eofPass_;
            eofQueue_.push_back({s->id, s->serial});
            break;
        case RoutineWait::NextFrame:
        case RoutineWait::Until:
        case RoutineWait::While:
            s->queuedPass = framePass();
            frameQueue_.push_back({s->id, s->serial});
            break;
        case RoutineWait::Seconds:
        case RoutineWait::Realtime:
            // Queued by ArmTimer once the wake time is known.
            s->queuedPass = framePass();
            break;
        default:
            // A wait on another routine joins no queue; Finish of that routine resumes it.
            s->queuedPass = framePass();
            break;
    }
}

void RoutineScheduler::ArmTimer(RoutineState* s, double wake) {
    s->wakeTime = wake;
    auto& heap = s->wait == RoutineWait::Realtime ? realQueue_ : timedQueue_;
    // The serial also serves as the tie-breaker: it grows with every wait, so equal wake times
    // resume in the order the waits began.
    heap.push_back({wake, s->serial, s->id, s->serial});
    std::push_heap(heap.begin(), heap.end(), std::greater<Timed>());
}

RoutineState* RoutineScheduler::Find(uint64_t id) const {
    auto it = states_.find(id);
    return it == states_.end() ? nullptr : it->second.get();
}

// Turns a queue entry into a routine that may be resumed, or null if the routine ended, was
// stopped, is executing, or has since begun a different wait. Queues can therefore keep stale
// entries until they are next read.
RoutineState* RoutineScheduler::Live(uint64_t id, uint64_t serial) const {
    RoutineState* s = Find(id);
    if (!s || s->done || s->killed || s->running || s->serial != serial) return nullptr;
    return s;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    RoutineState* s = Find(id);
    return s && !s->done && !s->killed;
}

size_t RoutineScheduler::LiveRoutineCount() const {
    size_t n = 0;
    for (auto& [id, s] : states_)
        if (!s->done && !s->killed) ++n;
    return n;
}

// Takes over the coroutine frame, registers it with its owner and runs it to its first wait. The
// returned record may already be done or killed, so callers have to check it; null means nothing
// was started.
RoutineState* RoutineScheduler::Launch(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return nullptr;
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy() ||
        owner->gameObject()->IsTemplate()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (owner && owner->gameObject() ? owner->gameObject()->name : std::string("?")) +
                     "' is inactive");
        return nullptr;  // the Routine's destructor frees the frame
    }
    auto st = std::make_unique<RoutineState>();
    st->id = nextId_++;
    st->handle = routine.Release();
    st->owner = owner;
    // Set before the first resume, because the awaiters find their record through the promise.
    st->handle.promise().state = st.get();
    RoutineState* s = st.get();
    // The map owns the record through a unique_ptr, so s stays valid when the map rehashes.
    states_.emplace(s->id, std::move(st));
    owner->routines_.push_back(s);
    ++depth_;
    Resume(s);
    --depth_;
    return s;
}

// A routine that finished without waiting still yields a nonzero id, for which IsRunning answers
// false.
Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    RoutineState* s = Launch(owner, std::move(routine));
    return Coroutine(s ? s->id : 0);
}

RoutineState* RoutineScheduler::StartChild(RoutineState* parent, Routine child) {
    RoutineState* c = Launch(parent->owner, std::move(child));
    return c && !c->done && !c->killed ? c : nullptr;
}

void RoutineScheduler::Resume(RoutineState* s) {
    if (s->done || s->killed || s->running) return;
    s->wait = RoutineWait::None;
    // While this is set, Kill only marks the routine and Live refuses it, so a frame is neither
    // destroyed nor resumed from within itself.
    s->running = true;
    s->handle.resume();
    s->running = false;
    // Stopped during its own execution: Kill has already unlinked the owner and dealt with the
    // waiters, so what is left is freeing the frame, now that it is suspended again.
    if (s->killed) {
        s->handle.destroy();
        s->handle = {};
        s->done = true;
        finished_.push_back(s->id);
        return;
    }
    if (s->handle.done()) Finish(s);
}

// Frees the frame and detaches the owner before waking the waiters, which run synchronously from
// here. A parent thus continues in the same pass in which its child ends.
void RoutineScheduler::Finish(RoutineState* s) {
    s->done = true;
    finished_.push_back(s->id);
    if (s->handle) s->handle.destroy();
    s->handle = {};
    if (s->owner) {
        auto& v = s->owner->routines_;
        v.erase(std::remove(v.begin(), v.end(), s), v.end());
        s->owner = nullptr;  // the owner may go away before the record is swept
    }
    std::vector<uint64_t> waiters;
    // Taken out of the record first, so that code run by the resumed waiters cannot alter the list
    // being walked.
    waiters.swap(s->waiters);
    for (uint64_t w : waiters) {
        RoutineState* ws = Find(w);
        if (ws && ws->wait == RoutineWait::Other) Resume(ws);
    }
}

void RoutineScheduler::Kill(RoutineState* s) {
    if (s->done || s->killed) return;
    // Set before anything else, so that routines waiting on each other cannot send Kill round in
    // circles.
    s->killed = true;
    if (s->owner) {
        auto& v = s->owner->routines_;
        v.erase(std::remove(v.begin(), v.end(), s), v.end());
        s->owner = nullptr;  // the owner may go away before the record is swept
    }
    // A running frame cannot be destroyed under its own feet; Resume does it once control comes
    // back.
    if (!s->running) {
        // Destroying the frame runs the destructors of its locals; none of ours call back in.
        if (s->handle) s->handle.destroy();
        s->handle = {};
        s->done = true;
        finished_.push_back(s->id);
    }
    // Whoever waited on a stopped routine would wait forever: they were started by the same
    // behaviour, which is being stopped as a whole in every case the game has.
    std::vector<uint64_t> waiters;
    waiters.swap(s->waiters);
    for (uint64_t w : waiters)
        if (RoutineState* ws = Find(w)) Kill(ws);
}

// Handles to ended or unknown routines are ignored.
void RoutineScheduler::Stop(const Coroutine& c) {
    if (RoutineState* s = Find(c.id())) Kill(s);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    // Works on a copy, since Kill erases from the owner's list.
    std::vector<RoutineState*> mine = owner->routines_;
    for (RoutineState* s : mine) Kill(s);
    owner->routines_.clear();
}

// The due time is in scaled game time, and a negative delay counts as 0. A negative repeat means a
// single call.
void RoutineScheduler::AddInvoke(Behaviour* owner, const std::string& name, float delay, float repeat,
                                 std::function<void()> fn) {
    invokes_.push_back({owner, name, std::move(fn), Time::timeAsDouble() + std::max(0.f, delay), repeat});
}

// A null name cancels all of the owner's invokes. Records are only marked here, because
// RunFramePhase may be walking the list by index; Sweep erases them.
void RoutineScheduler::CancelInvokes(const Behaviour* owner, const std::string* name) {
    for (auto& r : invokes_)
        if (r.owner == owner && (!name || r.name == *name)) r.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
    for (auto& r : invokes_)
        if (!r.cancelled && r.owner == owner && r.name == name) return true;
    return false;
}

// Resumes what is due, earliest first. Stale entries are dropped when they reach the top of the
// heap.
void RoutineScheduler::RunTimed(std::vector<Timed>& heap, double now, uint64_t frame) {
    std::vector<Timed> later;  // due, but began waiting this frame: a wait lasts at least a frame
    while (!heap.empty() && heap.front().wake <= now) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<Timed>());
        Timed t = heap.back();
        heap.pop_back();
        RoutineState* s = Live(t.id, t.serial);
        if (!s) continue;
        // Set aside rather than pushed back at once, or the loop would pop the same due entry
        // forever. A zero-second wait begun in frame 10 thus resumes in frame 11 at the earliest.
        if (s->queuedPass >= frame) {
            later.push_back(t);
            continue;
        }
        Resume(s);
    }
    for (auto& t : later) {
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end(), std::greater<Timed>());
    }
}

void RoutineScheduler::RunFramePhase() {
    // Holds off sweeping until the phase is over, as the loops below keep record pointers and
    // indices into invokes_.
    ++depth_;
    const uint64_t frame = framePass();
    std::vector<Entry> queue;
    queue.swap(frameQueue_);  // waits begun while this runs go to the fresh queue
    for (const Entry& e : queue) {
        RoutineState* s = Live(e.id, e.serial);
        if (!s) continue;
        if (s->queuedPass >= frame) {
            frameQueue_.push_back(e);
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case RoutineWait::NextFrame: ready = true; break;
            // An empty condition never satisfies Until, but satisfies While at its first check.
            case RoutineWait::Until: ready = s->cond && s->cond(); break;
            case RoutineWait::While: ready = !s->cond || !s->cond(); break;
            default: break;
        }
        if (ready)
            Resume(s);
        else if (Live(e.id, e.serial))
            frameQueue_.push_back(e);
    }
    RunTimed(timedQueue_, Time::timeAsDouble(), frame);
    RunTimed(realQueue_, Time::unscaledTimeAsDouble(), frame);

    // Invokes: a call may add or cancel others, so the list is walked by index and new ones wait.
    const double now = Time::timeAsDouble();
    // Fixing the count here leaves invokes added by the calls below for the next frame.
    const size_t m = invokes_.size();
    for (size_t i = 0; i < m; ++i) {
        if (invokes_[i].cancelled || now < invokes_[i].due) continue;
        InvokeRecord& r = invokes_[i];
        Behaviour* owner = r.owner;
        bool active = owner->gameObject() && owner->gameObject()->activeInHierarchy();
        if (r.repeat >= 0) {
            // Advanced from the old due time, not from now, so the rhythm does not drift. With due
            // 1.0, repeat 0.5 and now 2.2 it runs once and becomes due at 1.5, catching up by one
            // call per frame. The minimum step keeps due moving when repeat is 0.
            r.due += std::max(r.repeat, 0.0001f);
        } else {
            r.cancelled = true;
        }
        // The record has already been advanced or cancelled, so an inactive owner misses this call
        // instead of getting it later.
        if (!active) continue;
        std::function<void()> fn = invokes_[i].fn;  // copy: the call may grow the vector
        std::string name = invokes_[i].name;
        if (fn)
            fn();
        else if (!owner->ReceiveMessage(name))
            Log::Warning("Trying to Invoke method: " + name + " couldn't be called.");
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::RunQueue(std::vector<Entry>& q, uint64_t pass) {
    std::vector<Entry> queue;
    // Emptying q first means that a routine which waits again while being resumed lands in the
    // fresh queue, not in the one being walked.
    queue.swap(q);
    for (const Entry& e : queue) {
        RoutineState* s = Live(e.id, e.serial);
        if (!s) continue;
        if (s->queuedPass >= pass)
            q.push_back(e);
        else
            Resume(s);
    }
}

// Does not sweep: records that end here are freed by the next frame or end-of-frame phase.
void RoutineScheduler::RunFixedPhase() {
    ++depth_;
    ++fixedPass_;
    RunQueue(fixedQueue_, fixedPass_);
    --depth_;
}

void RoutineScheduler::RunEndOfFramePhase() {
    ++depth_;
    ++eofPass_;
    RunQueue(eofQueue_, eofPass_);
    --depth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A phase or launch further up the stack may still hold pointers to records, so erasing waits
    // for the outermost one.
    if (depth_ != 0) return;
    std::vector<uint64_t> keep;
    for (uint64_t id : finished_) {
        auto it = states_.find(id);
        if (it == states_.end()) continue;
        if (it->second->running) {
            keep.push_back(id);
            continue;
        }
        states_.erase(it);
    }
    finished_.swap(keep);
    if (!invokes_.empty())
        invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeRecord& r) { return r.cancelled; }),
                       invokes_.end());
}

void RoutineScheduler::Clear() {
    for (auto& [id, s] : states_) {
        // Only a suspended coroutine may be destroyed, hence the check for running.
        if (s->handle && !s->running) s->handle.destroy();
        s->handle = {};
        // The owners' lists hold raw pointers into states_, so they are emptied before the records
        // go.
        if (s->owner) s->owner->routines_.clear();
        s->owner = nullptr;
    }
    // nextId_ is not reset, so a Coroutine handle from before never matches a routine started
    // later.
    states_.clear();
    finished_.clear();
    frameQueue_.clear();
    fixedQueue_.clear();
    eofQueue_.clear();
    timedQueue_.clear();
    realQueue_.clear();
    invokes_.clear();
}
