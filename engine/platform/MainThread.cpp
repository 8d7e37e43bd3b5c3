// The queue of callbacks posted to the main thread.
#include "engine/platform/MainThread.h"

#include "engine/platform/Log.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

namespace {

// Post appends to one vector under the mutex, and RunPending swaps that vector with an empty one
// before running it, so no callback runs while the lock is held. The mutex guards the posted list;
// the running list is touched by RunPending alone, outside the lock once swapped. The main
// thread's id is atomic and is read without the lock.
struct Dispatcher {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> running;  // reused, so a steady frame allocates nothing
    // Until AdoptCurrentThread is called, this is the thread that first reached Queue().
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
};

Dispatcher& Queue() {
    static Dispatcher dispatcher;
    return dispatcher;
}

}  // namespace

void MainThread::Post(std::function<void()> callback) {
    if (!callback) return;
    Dispatcher& dispatcher = Queue();
    std::lock_guard lock(dispatcher.mutex);
    dispatcher.posted.push_back(std::move(callback));
}

bool MainThread::IsMainThread() noexcept { return Queue().mainThread.load() == std::this_thread::get_id(); }

void MainThread::RunPending() {
    Dispatcher& dispatcher = Queue();
    {
        std::lock_guard lock(dispatcher.mutex);
        if (dispatcher.posted.empty()) return;
        // The running list was cleared after the last batch, so posted comes back empty with that
        // batch's capacity. The lock ends with this block, which lets a callback call Post without
        // deadlock.
        dispatcher.running.swap(dispatcher.posted);
    }
    // Callbacks posted while these run wait for the next frame.
    for (auto& callback : dispatcher.running) {
        try {
            callback();
        } catch (const std::exception& exception) {
            Log::Error(std::string("[Engine] Exception dans un rappel du fil principal : ") + exception.what());
        } catch (...) {
            Log::Error("[Engine] Exception dans un rappel du fil principal.");
        }
    }
    dispatcher.running.clear();
}

void MainThread::AdoptCurrentThread() noexcept { Queue().mainThread = std::this_thread::get_id(); }

}  // namespace Engine
