#include "engine/core/MainThread.h"

#include "engine/core/Console.h"

#include <atomic>
#include <cstdlib>
#include <thread>

namespace Engine {
namespace {
std::atomic<std::thread::id> g_Main{};
}

void SetMainThread() {
    g_Main = std::this_thread::get_id();
}

bool IsMainThread() {
    std::thread::id main = g_Main.load();
    if (main == std::thread::id{}) {
        // The first thread to ask is the main thread until SetMainThread says otherwise.
        g_Main.compare_exchange_strong(main, std::this_thread::get_id());
        main = g_Main.load();
    }
    return main == std::this_thread::get_id();
}

void AbortOffMainThread() {
    Console::Error("engine call off the main thread");
    std::abort();
}

}  // namespace Engine
