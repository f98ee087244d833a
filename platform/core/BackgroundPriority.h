#pragma once

// Work that may run behind the frame (sound synthesis, say) yields the processor to the game's
// own threads: on a busy machine the main thread is served first, and idle cores still take the
// background work at full speed.
namespace BackgroundPriority {
// Lowers the calling thread's scheduling priority for the rest of its life; other threads keep
// theirs. Calling it again changes nothing. Where the system refuses, the thread stays as it was.
void LowerCurrentThread();
}  // namespace BackgroundPriority
