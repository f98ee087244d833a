#pragma once

#include <functional>

// Hands work from the services' worker threads to the main thread. Post may be called from any
// thread; the posted functions run, in the order they were posted, at the next Drain, which the
// services system calls once a frame on the main thread (before the behaviours' Start and
// Update), so game code never sees a result outside the main thread.
namespace MainThreadQueue {
void Post(std::function<void()> fn);
// Runs everything posted so far. Main thread only. Returns how many ran.
int Drain();
// Drops what is queued (tests, shutdown).
void Clear();
}  // namespace MainThreadQueue
