#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr int64_t kTICKS_PER_MILLISECOND = 10000;
constexpr int64_t kTICKS_PER_SECOND = 10000000;
constexpr int64_t kTICKS_PER_DAY = 864000000000;
constexpr int64_t kMILLISECONDS_PER_DAY = 86400000;
// 1970-01-01 00:00 in 100-ns ticks since 0001-01-01 00:00.
constexpr int64_t kEPOCH_TICKS = 621355968000000000;
// 9999-12-31 23:59:59.9999999.
constexpr int64_t kMAX_TICKS = 3155378975999999999;
// Korean time is UTC+9 all year.
constexpr int64_t kKST_OFFSET_MS = 32400000;

// A calendar date and time of day between the years 1 and 9999, without a time
// zone: what it means (UTC, Korean or local wall time) is up to the caller.
class DateTime {
public:
    // 0001-01-01 00:00.
    DateTime() = default;

    // Out-of-range values are clamped to the years 1 and 9999.
    static DateTime FromTicks(int64_t ticks);
    static DateTime FromEpochMilliseconds(int64_t milliseconds);
    // Nothing for an impossible date or time.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);

    int64_t Ticks() const { return m_Ticks; }
    // Milliseconds from 1970-01-01 00:00 of the same wall clock, truncated toward zero.
    int64_t ToEpochMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;
    DateTime Date() const { return FromTicks(m_Ticks - m_Ticks % kTICKS_PER_DAY); }
    int64_t TimeOfDayTicks() const { return m_Ticks % kTICKS_PER_DAY; }
    DateTime AddMilliseconds(int64_t milliseconds) const;

    // Custom patterns with the invariant culture: yyyy, yy, y, MM, M, dd, d, HH,
    // H, hh, h, mm, m, ss, s, f to fffffff, tt, t; ':' '/' and other characters
    // are literals; quotes and '\' escape. Names of days and months, zones and
    // eras are not supported and fail.
    bool TryFormat(std::string_view format, std::string& out, std::string* error = nullptr) const;
    // As TryFormat; an unsupported pattern gives the empty text.
    std::string ToString(std::string_view format) const;

    // Exact parse with the same patterns and the invariant culture: every field
    // takes exactly as many digits as its pattern letters (one letter: one or two
    // digits; yy maps to 1930..2029), literals must match, nothing may follow.
    // Fields the pattern leaves out default to 0001-01-01 00:00:00.000, so "HHmm"
    // gives a time of day on the first day.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              std::string* error = nullptr);

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t ticks) : m_Ticks(ticks) {}
    void Civil(int& year, int& month, int& day) const;

    int64_t m_Ticks = 0;
};

inline int64_t TicksFromEpochMilliseconds(int64_t milliseconds) {
    return DateTime::FromEpochMilliseconds(milliseconds).Ticks();
}
inline int64_t EpochMillisecondsFromTicks(int64_t ticks) { return DateTime::FromTicks(ticks).ToEpochMilliseconds(); }

// Epoch milliseconds between UTC and Korean wall time.
inline int64_t UtcToKoreanTime(int64_t utcMilliseconds) { return utcMilliseconds + kKST_OFFSET_MS; }
inline int64_t KoreanToUtcTime(int64_t koreanMilliseconds) { return koreanMilliseconds - kKST_OFFSET_MS; }

// The device zone's offset from UTC at that instant (daylight saving included),
// from the process's TZ setting; 0 when the zone cannot tell.
int64_t LocalOffsetMilliseconds(int64_t utcMilliseconds);
// UTC epoch milliseconds to local wall-clock epoch milliseconds.
int64_t UtcToLocalTime(int64_t utcMilliseconds);
// Local wall-clock epoch milliseconds to UTC. A wall time that occurs twice
// (clocks turned back) is taken as standard time; one that never occurs
// (clocks turned forward) is read with the offset in force before the change.
int64_t LocalToUtcTime(int64_t localMilliseconds);

// An instant written in ISO 8601 with its zone, as a command line names one:
// "2026-12-16T12:00:00+09:00", "2026-12-16T03:00Z", seconds and their
// fraction (milliseconds and finer, truncated) optional, the offset as +HH:MM,
// +HHMM or Z. UTC epoch milliseconds; nothing (and why, in `error`) for
// anything else, a text without a zone included.
std::optional<int64_t> ParseIsoInstant(std::string_view text, std::string* error = nullptr);
// The same, as the chat server writes its times: the date and the time may be
// parted by a space, and a text without a zone is UTC.
std::optional<int64_t> ParseServerInstant(std::string_view text);

} // namespace platform
