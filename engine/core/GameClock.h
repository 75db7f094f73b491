#pragma once
#include <cstdint>

namespace engine {

// The game's instant in epoch milliseconds, for what reads the game's time
// off the main thread (a server in the same process). Until a run starts it,
// it is the wall clock; from then on it moves only as the runner steps frames,
// so that a delay measured on it passes in game time however fast the frames
// go. Read from any thread; only the runner writes.
class GameClock {
public:
    static int64_t NowMilliseconds();
    // Runs from this instant, or from where it stands when that is later: the
    // clock never goes back, so a second run in the same process goes on from
    // where the first left it.
    static void Start(int64_t epochMilliseconds);
    // The seconds of one frame.
    static void Advance(double seconds);
    static bool IsRunning();
};

} // namespace engine
