/*
 * Converts between calendar dates, counted in ticks, and epoch milliseconds, shifting by the
 * device zone's offset where local and UTC time differ. Dates carry no kind of their own here, so
 * the caller's kind argument decides whether a shift is applied.
 */
#include "client/foundation/core/TimeExtension.h"

namespace {
// Ticks since 1970 to milliseconds, to the nearest, halves to even.
int64_t RoundToMilliseconds(int64_t ticksSinceEpoch) {
    int64_t ms = ticksSinceEpoch / platform::kTICKS_PER_MILLISECOND;
    int64_t rest = ticksSinceEpoch % platform::kTICKS_PER_MILLISECOND;
    // Division truncates towards zero, so times before 1970 are moved to the lower millisecond
    // first: one tick before the epoch becomes ms -1 with a large rest, then rounds up to 0.
    if (rest < 0) {
        rest += platform::kTICKS_PER_MILLISECOND;
        --ms;
    }
    int64_t half = platform::kTICKS_PER_MILLISECOND / 2;
    if (rest > half || (rest == half && ms % 2 != 0)) ++ms;
    return ms;
}

// The offset (local minus UTC) of a zone at the wall time `ticks` reads as.
int64_t LocalOffsetAtWallTicks(int64_t ticks) {
    int64_t wall = platform::EpochMillisecondsFromTicks(ticks);
    return wall - platform::LocalToUtcTime(wall);
}
} // namespace

int64_t TimeExtension::ParseToEpoch(const platform::DateTime& date, kDATE_KIND kind) {
    int64_t ticks = date.Ticks();
    // At UTC+9 the offset is nine hours, so wall time 09:00 becomes 00:00 UTC.
    if (kind != kDATE_KIND::Utc) ticks -= LocalOffsetAtWallTicks(ticks) * platform::kTICKS_PER_MILLISECOND;
    return RoundToMilliseconds(ticks - platform::kEPOCH_TICKS);
}

int64_t TimeExtension::ParseToLocalEpoch(const platform::DateTime& date, kDATE_KIND kind) {
    int64_t ticks = date.Ticks();
    if (kind != kDATE_KIND::Local) {
        int64_t utc = platform::EpochMillisecondsFromTicks(ticks);
        ticks += (platform::UtcToLocalTime(utc) - utc) * platform::kTICKS_PER_MILLISECOND;
    }
    return RoundToMilliseconds(ticks - platform::kEPOCH_TICKS);
}

platform::DateTime TimeExtension::ParseToGMTTime(int64_t milliseconds) {
    return platform::DateTime::FromEpochMilliseconds(milliseconds);
}

platform::DateTime TimeExtension::ParseToLocalTime(int64_t milliseconds) {
    // The zone shift is already in the returned date, so ParseToLocalEpoch needs kind Local for
    // it; the default would shift it again.
    return platform::DateTime::FromEpochMilliseconds(platform::UtcToLocalTime(milliseconds));
}
