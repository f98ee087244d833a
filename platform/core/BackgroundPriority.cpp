#include "platform/core/BackgroundPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace BackgroundPriority {
namespace {
// Far enough below the default (0) that the game's threads win every contest, not the lowest,
// so the work still ends when the machine is busy with others' work at normal priority.
constexpr int kNiceness = 10;
}  // namespace

void LowerCurrentThread() {
    thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    // On Linux a thread's niceness is its own: PRIO_PROCESS with the thread's id touches no other.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    const int now = getpriority(PRIO_PROCESS, tid);
    if (now < kNiceness) setpriority(PRIO_PROCESS, tid, kNiceness);
}
}  // namespace BackgroundPriority
