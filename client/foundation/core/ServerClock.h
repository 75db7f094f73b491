#pragma once
#include <cstdint>

// The game's clock: the server's time stamp of the last answer, advanced by
// the unscaled seconds counted since it arrived. It sits below the data and
// the request client so that tables and records can read the time; the
// request client sets it from each answer's "serverTime".
class ServerClock {
public:
    // The current server time in UTC milliseconds.
    static int64_t GetUniversalTime();
    // The same instant on the Korean wall clock (UTC+9).
    static int64_t GetKST();
    // The same instant on the device's wall clock.
    static int64_t GetLocalCurrentTime();

    // The last answer's stamp; setting it restarts the count of seconds since.
    static int64_t ServerDT() { return s_ServerDT; }
    static void SetServerDT(int64_t value);
    // Back to no stamp, leaving the count of seconds alone (a new player store).
    static void Reset() { s_ServerDT = 0; }

private:
    static inline int64_t s_ServerDT = 0;
};
