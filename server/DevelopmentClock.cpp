/*
 * Computes the server's time as a base plus an offset that is read from a file at each call.
 * Without a chosen start the base is the wall clock; with one it is that start plus the steady
 * time passed since construction, so changes to the system's clock do not move it. The last good
 * offset and the last warned text are shared between threads, the first as an atomic and the
 * second under a mutex.
 */
#include "server/DevelopmentClock.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace server {
namespace {

int64_t SystemWall() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The steady clock's zero point has no meaning of its own; only differences between two readings
// are used.
int64_t SystemSteady() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// A whole number of milliseconds, signed; nothing for anything else.
std::optional<int64_t> ReadMilliseconds(const std::string& text) {
    if (text.empty()) return int64_t{0};
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Out-of-range numbers set errno, and text left after the digits, as in "12x", keeps end short
    // of the text's end; both give nothing.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return static_cast<int64_t>(value);
}

} // namespace

DevelopmentClock::DevelopmentClock(std::optional<int64_t> start, std::string offsetFile, Sources sources)
    : m_Sources(std::move(sources)), m_Start(start), m_OffsetFile(std::move(offsetFile)) {
    if (!m_Sources.WallMilliseconds) m_Sources.WallMilliseconds = SystemWall;
    if (!m_Sources.SteadyMilliseconds) m_Sources.SteadyMilliseconds = SystemSteady;
    // This must follow the two defaults above, since calling an empty std::function throws.
    m_SteadyAtStart = m_Sources.SteadyMilliseconds();
}

int64_t DevelopmentClock::OffsetMilliseconds() const {
    if (m_OffsetFile.empty()) return 0;
    std::ifstream in(m_OffsetFile, std::ios::binary);
    if (!in) {
        // A missing file also resets the kept offset, so unreadable text that appears later falls
        // back to 0 and not to an older value.
        m_LastOffset.store(0);
        return 0;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = Trimmed(text.str());
    if (const std::optional<int64_t> offset = ReadMilliseconds(written)) {
        m_LastOffset.store(*offset);
        return *offset;
    }
    {
        std::lock_guard lock(m_WarnedMutex);
        // The text is never empty here, because empty text reads as 0, so the initial empty
        // m_Warned cannot hide a first warning.
        if (m_Warned != written) {
            m_Warned = written;
            std::fprintf(stderr, "brackwen-server: %s holds no whole number of milliseconds (\"%s\"); the clock keeps an offset of %lld ms\n",
                         m_OffsetFile.c_str(), written.c_str(), static_cast<long long>(m_LastOffset.load()));
        }
    }
    return m_LastOffset.load();
}

int64_t DevelopmentClock::Now() const {
    // With a start of 1000000, a steady reading of 500 at construction and 3500 now, the base is
    // 1003000; an offset of 86400000 makes it 87403000.
    const int64_t base = m_Start ? *m_Start + (m_Sources.SteadyMilliseconds() - m_SteadyAtStart) : m_Sources.WallMilliseconds();
    return base + OffsetMilliseconds();
}

std::function<int64_t()> ClockOf(std::shared_ptr<const DevelopmentClock> clock) {
    // The function holds its own share of the clock, so the clock lives as long as any copy of the
    // function.
    return [clock = std::move(clock)] { return clock->Now(); };
}

} // namespace server
