#pragma once
#include <cstdint>

#include "platform/DateTime.h"

// Conversions between epoch milliseconds and calendar dates in UTC or the
// device's zone.
class TimeExtension {
public:
    // What a date's wall clock means; a date of no kind counts as local time
    // when turned into UTC and as UTC when turned into local time.
    enum class kDATE_KIND { Unspecified, Utc, Local };

    // Milliseconds from 1970-01-01 00:00 UTC to the date taken to UTC, rounded
    // to the nearest (halves to even).
    static int64_t ParseToEpoch(const platform::DateTime& date, kDATE_KIND kind = kDATE_KIND::Unspecified);
    // The date taken to local time, as a local-wall-clock epoch value, rounded the same way.
    static int64_t ParseToLocalEpoch(const platform::DateTime& date, kDATE_KIND kind = kDATE_KIND::Unspecified);
    // The UTC date `milliseconds` after 1970-01-01 00:00 UTC.
    static platform::DateTime ParseToGMTTime(int64_t milliseconds);
    // The same moment on the device's wall clock.
    static platform::DateTime ParseToLocalTime(int64_t milliseconds);
};
