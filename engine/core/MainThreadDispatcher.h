#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work finished on other threads comes back to the main thread through here.
// Post is safe from any thread; the frame loop drains the queue once per frame.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted before the call; work posted while draining waits
    // for the next drain. Returns how many were run.
    static int Drain();
    static size_t Pending();
    static void Clear();
};

} // namespace engine
