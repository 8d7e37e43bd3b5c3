// The main-thread dispatcher: any thread posts a callback, the frame loop runs the callbacks in
// the order they were posted, on the main thread, at the start of the next frame. The ad SDK's
// notifications come back to the game this way.
#pragma once

#include <functional>

namespace Engine {

class MainThread {
public:
    MainThread() = delete;

    // Safe from any thread.
    static void Post(std::function<void()> callback);
    // True on the thread that runs the frame loop.
    static bool IsMainThread() noexcept;

    // Called by the frame loop. An exception from a callback is logged and the others still run.
    static void RunPending();
    // Makes the calling thread the main thread (the application does this when created).
    static void AdoptCurrentThread() noexcept;
};

}  // namespace Engine
