#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace server {

// The rules' clock of a server run by hand (brackwen-server): the wall clock,
// or a chosen start that runs on with the wall's seconds, plus the
// milliseconds written in an offset file, read again at every call so that a
// person or a script can move the server into the next game day without a
// restart. A missing or empty file adds nothing; a file that holds no whole
// number keeps the last offset read, with one warning per text.
class DevelopmentClock {
public:
    // Milliseconds of the wall clock (UTC epoch) and of a steady one; the
    // system's when empty, a test's otherwise.
    struct Sources {
        std::function<int64_t()> WallMilliseconds;
        std::function<int64_t()> SteadyMilliseconds;
    };
    DevelopmentClock(std::optional<int64_t> start, std::string offsetFile, Sources sources = {});

    // Epoch milliseconds UTC; called from the server's threads.
    int64_t Now() const;
    // The offset in force, after reading the file again.
    int64_t OffsetMilliseconds() const;

private:
    Sources m_Sources;
    std::optional<int64_t> m_Start;
    int64_t m_SteadyAtStart = 0;
    std::string m_OffsetFile;
    mutable std::atomic<int64_t> m_LastOffset{0};
    mutable std::mutex m_WarnedMutex;
    mutable std::string m_Warned;
};

// The options' clock function over a shared DevelopmentClock.
std::function<int64_t()> ClockOf(std::shared_ptr<const DevelopmentClock> clock);

} // namespace server
