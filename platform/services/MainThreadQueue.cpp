#include "platform/services/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> p;
    return p;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(Mutex());
    Pending().push_back(std::move(fn));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(Mutex());
        ready.swap(Pending());
    }
    // Outside the lock: a function may post again (it then runs at the next drain).
    for (auto& fn : ready) fn();
    return static_cast<int>(ready.size());
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Pending().clear();
}
