#pragma once
#include <cstdint>
#include <functional>
#include <stop_token>

namespace engine {

// Which clock a delay, a timer or a time-out follows: the wall clock, or the
// game's clock (GameClock), for what runs in the game's own process and must
// keep the game's time however fast the frames go.
enum class kCLOCK : uint8_t { Wall, Game };

// The game's instant in epoch milliseconds, for what reads the game's time
// off the main thread (a server in the same process). Until a run starts it,
// it is the wall clock; from then on it moves only as the runner steps frames,
// so that a delay measured on it passes in game time however fast the frames
// go. Read from any thread; only the runner writes.
//
// A thread that waits on it never blocks the frame loop: its waits end when a
// move of the clock reaches their deadline (WaitUntil, Watch), and the runner
// asks how many of them are parked on a deadline still ahead (ParkedWaits), so
// that it steps on rather than wait for an answer that only game time brings.
// The other way round, work in flight that a time-out measures in game time (a
// ping on its way back, a wait just woken that has yet to act) is held
// (Hold), and a fast runner holds its frame until it is released: the wall's
// latency of a thread or a socket never turns into game seconds.
class GameClock {
public:
    static int64_t NowMilliseconds();
    static int64_t NowMicroseconds();
    // Runs from this instant, or from where it stands when that is later: the
    // clock never goes back, so a second run in the same process goes on from
    // where the first left it.
    static void Start(int64_t epochMilliseconds);
    // Back to the wall clock until the next Start, which then starts from its
    // own instant: a test that places the clock where it chooses, whatever an
    // earlier test in the same process left.
    static void Stop();
    // The seconds of one frame.
    static void Advance(double seconds);
    static bool IsRunning();

    // Blocks the calling thread until the clock reaches `deadlineMilliseconds`
    // or `stop` is asked for; false when stopped first. Before a run starts
    // the clock is the wall's, and so is the wait.
    static bool WaitUntil(int64_t deadlineMilliseconds, std::stop_token stop);
    // WaitUntil calls still waiting for a deadline the clock has not reached.
    static int ParkedWaits();
    // Work the game's time must not outrun, counted from any thread: each
    // Hold is ended by one Release.
    static void Hold();
    static void Release();
    static int Holds();

    // Calls `moved` with the clock's new instant (epoch microseconds) after
    // each Start and Advance, on the thread that moves the clock; it must be
    // short and must not call back into the clock but to Hold. After Unwatch returns it
    // is never called again.
    using WatchId = uint64_t;
    static WatchId Watch(std::function<void(int64_t nowMicroseconds)> moved);
    static void Unwatch(WatchId id);
};

// The instant on either clock, in epoch milliseconds.
int64_t NowMilliseconds(kCLOCK clock);

} // namespace engine
