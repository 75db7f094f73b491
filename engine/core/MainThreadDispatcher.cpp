/*
 * Queues work under a mutex and runs it, in posting order, on whichever thread calls Drain.
 */
#include "engine/core/MainThreadDispatcher.h"

namespace engine {
namespace {
std::mutex g_Mutex;
std::vector<std::function<void()>> g_Queue;
} // namespace

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(g_Mutex);
    g_Queue.push_back(std::move(work));
}

int MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_Mutex);
        // The batch runs unlocked, so work may itself call Post; empty functions are skipped but
        // still counted.
        batch.swap(g_Queue);
    }
    for (auto& w : batch)
        if (w) w();
    return static_cast<int>(batch.size());
}

size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(g_Mutex);
    return g_Queue.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(g_Mutex);
    g_Queue.clear();
}

} // namespace engine
