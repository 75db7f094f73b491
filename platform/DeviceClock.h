#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// The device's own clock, for the few things that must read it (the sign-in's
// local date, log stamps); game time comes from the server. Tests can freeze it.
class DeviceClock {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t UtcNowMilliseconds();
    // Fixes the clock at a UTC instant; nullopt lets it run again.
    static void Freeze(std::optional<int64_t> utcMilliseconds);
};

} // namespace platform
