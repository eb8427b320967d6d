#pragma once
// Everything of the engine runs on the main thread except socket I/O completions (which post to
// Player::PostCompletion). Debug builds check it at the entry points that matter.

namespace Engine {

// Records the calling thread as the main thread (the Player does this at reset and start).
void SetMainThread();
bool IsMainThread();
// Debug builds: aborts with a console error when called off the main thread. Release: nothing
// (inline and empty, so the hot paths that check it pay nothing).
[[noreturn]] void AbortOffMainThread();
inline void AssertMainThread() {
#ifndef NDEBUG
    if (!IsMainThread()) AbortOffMainThread();
#endif
}

}  // namespace Engine
