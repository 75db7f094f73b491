/*
 * Turns counts of ticks from 0001-01-01 into calendar dates and text and back, and converts epoch
 * milliseconds between UTC, local time and ISO 8601 text. The tick count is the one stored value;
 * year, month, hour and the rest are worked out from it on request. Numbers from outside are
 * clamped into the supported range, while calendar parts and text are checked and refused with an
 * empty optional. Formatting and exact parsing walk the same pattern letters, so a new letter has
 * to be handled in both. The ISO readers build a wall time through FromParts and then subtract the
 * zone offset.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <ctime>

namespace platform {
namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr int64_t kEPOCH_DAYS = 719162;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, which puts a leap day at its very end; January and February
    // therefore belong to the year before. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy =
    // 306, doe = 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // The adjustment makes the division round down for negative years, which keeps yoe within 0 to
    // 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Runs DaysFromCivil backwards with the same March-based year. Day 0 becomes 719468, giving era 4,
// doe 135080, yoe 369, doy 306 and mp 10, which reads back as 1970-01-01.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for doe = 146096 it gives 145999 / 365 = 399, where leaving it out would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be within 1 to 12, since it indexes the table; FromParts tests the month
// before it calls this.
int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Rounds toward negative infinity where plain division rounds toward zero: -1 by 1000 gives -1,
// not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Also names letters that neither TryFormat nor ParseExact handles (F, g, K, z). They then end in
// an error instead of being taken as literal text.
bool IsPatternLetter(char c) {
    switch (c) {
    case 'd': case 'f': case 'F': case 'g': case 'h': case 'H': case 'K': case 'm':
    case 'M': case 's': case 't': case 'y': case 'z': return true;
    default: return false;
    }
}

size_t RunLength(std::string_view format, size_t pos) {
    size_t n = 1;
    while (pos + n < format.size() && format[pos + n] == format[pos]) ++n;
    return n;
}

// The width is a minimum and cuts nothing off: 7 at width 2 gives "07", 2026 at width 3 stays
// "2026".
void AppendPadded(std::string& out, int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// The constant false lets a caller report and refuse in one return statement; a null error drops
// the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads a quoted literal starting after the quote at `pos`; returns the text and
// moves `pos` past the closing quote.
bool ReadQuoted(std::string_view format, size_t& pos, std::string& literal, std::string* error) {
    char quote = format[pos++];
    literal.clear();
    while (pos < format.size() && format[pos] != quote) {
        // A backslash lets the closing quote character stand inside the literal.
        if (format[pos] == '\\' && pos + 1 < format.size()) ++pos;
        literal.push_back(format[pos++]);
    }
    if (pos >= format.size()) return Fail(error, "unterminated quote in date pattern \"" + std::string(format) + "\"");
    ++pos;
    return true;
}

} // namespace

DateTime DateTime::FromTicks(int64_t ticks) { return DateTime(std::clamp<int64_t>(ticks, 0, kMAX_TICKS)); }

DateTime DateTime::FromEpochMilliseconds(int64_t milliseconds) {
    // The limits apply to the milliseconds, before the multiplication, so an extreme input ends at
    // the edge of the range instead of overflowing.
    constexpr int64_t kMin = -kEPOCH_TICKS / kTICKS_PER_MILLISECOND;
    constexpr int64_t kMax = (kMAX_TICKS - kEPOCH_TICKS) / kTICKS_PER_MILLISECOND;
    return DateTime(kEPOCH_TICKS + std::clamp(milliseconds, kMin, kMax) * kTICKS_PER_MILLISECOND);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    // Order matters here: the month is proven valid before DaysInMonth uses it. A second of 60 is
    // refused, so leap seconds are not representable.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    // DaysFromCivil counts from 1970, ticks from year 1: 0001-01-01 gives -719162, and adding
    // kEPOCH_DAYS makes it 0.
    int64_t days = DaysFromCivil(year, month, day) + kEPOCH_DAYS;
    int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return DateTime(days * kTICKS_PER_DAY + ms * kTICKS_PER_MILLISECOND);
}

// The division truncates toward zero, so a time before 1970 with a part of a millisecond moves to
// the later millisecond.
int64_t DateTime::ToEpochMilliseconds() const { return (m_Ticks - kEPOCH_TICKS) / kTICKS_PER_MILLISECOND; }

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(m_Ticks / kTICKS_PER_DAY - kEPOCH_DAYS, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>(TimeOfDayTicks() / (3600 * kTICKS_PER_SECOND)); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDayTicks() / (60 * kTICKS_PER_SECOND) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDayTicks() / kTICKS_PER_SECOND % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDayTicks() / kTICKS_PER_MILLISECOND % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((m_Ticks / kTICKS_PER_DAY + 1) % 7); }

DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
    // Cutting the step to the length of the whole range keeps the product from overflowing;
    // FromTicks then holds the sum within the range.
    constexpr int64_t kLimit = kMAX_TICKS / kTICKS_PER_MILLISECOND;
    return FromTicks(m_Ticks + std::clamp(milliseconds, -kLimit, kLimit) * kTICKS_PER_MILLISECOND);
}

bool DateTime::TryFormat(std::string_view format, std::string& out, std::string* error) const {
    int year, month, day;
    Civil(year, month, day);
    int hour = Hour();
    // The text is built apart from out, so a pattern refused halfway leaves the caller's string
    // untouched.
    std::string result;
    std::string literal;
    for (size_t pos = 0; pos < format.size();) {
        char c = format[pos];
        if (c == '\'' || c == '"') {
            if (!ReadQuoted(format, pos, literal, error)) return false;
            result += literal;
            continue;
        }
        if (c == '\\') {
            // A lone backslash at the end writes nothing. ParseExact refuses the same pattern.
            if (pos + 1 < format.size()) result.push_back(format[pos + 1]);
            pos += 2;
            continue;
        }
        if (c == '%') {
            ++pos;
            continue;
        }
        if (!IsPatternLetter(c)) {
            result.push_back(c);
            ++pos;
            continue;
        }
        size_t n = RunLength(format, pos);
        switch (c) {
        case 'y':
            // Up to two letters give the year within its century, more give the full year padded
            // to the run: 2005 is "5" for y, "05" for yy, "2005" for yyyy and "02005" for yyyyy.
            if (n <= 2) AppendPadded(result, year % 100, n);
            else AppendPadded(result, year, n);
            break;
        case 'M':
            if (n > 2) return Fail(error, "month names are not supported in \"" + std::string(format) + "\"");
            AppendPadded(result, month, n);
            break;
        case 'd':
            if (n > 2) return Fail(error, "day names are not supported in \"" + std::string(format) + "\"");
            AppendPadded(result, day, n);
            break;
        case 'H': AppendPadded(result, hour, std::min<size_t>(n, 2)); break;
        // Midnight and noon both show as 12; 13 shows as 1.
        case 'h': AppendPadded(result, hour % 12 == 0 ? 12 : hour % 12, std::min<size_t>(n, 2)); break;
        case 'm': AppendPadded(result, Minute(), std::min<size_t>(n, 2)); break;
        case 's': AppendPadded(result, Second(), std::min<size_t>(n, 2)); break;
        case 'f': {
            if (n > 7) return Fail(error, "more than seven fraction digits in \"" + std::string(format) + "\"");
            int64_t fraction = TimeOfDayTicks() % kTICKS_PER_SECOND;
            // Drops the digits beyond the run without rounding. With 0.05 s and "ff", 500000 ticks
            // become 5 after five divisions, and the padding restores the zero: "05".
            for (size_t k = n; k < 7; ++k) fraction /= 10;
            AppendPadded(result, fraction, n);
            break;
        }
        case 't':
            result += hour < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
            break;
        default:
            return Fail(error, std::string("unsupported date pattern letter '") + c + "' in \"" + std::string(format) +
                                   "\"");
        }
        pos += n;
    }
    out = std::move(result);
    return true;
}

// A refused pattern gives an empty string, and the reason is lost; use TryFormat where it matters.
std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    TryFormat(format, out);
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format, std::string* error) {
    // Fields the pattern does not mention keep these values, so "09:30" read with "HH:mm" is 09:30
    // on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    int designator = -1; // 0 AM, 1 PM
    bool twelveHour = false;
    size_t at = 0;
    std::string literal;
    auto fail = [&](std::string message) -> std::optional<DateTime> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    auto mismatch = [&]() {
        return fail("\"" + std::string(text) + "\" does not match the pattern \"" + std::string(format) + "\" at position " +
                    std::to_string(at));
    };
    // Takes as many digits as it may. On failure the reading point stays put, so the mismatch
    // message names the start of the field.
    auto readDigits = [&](size_t minDigits, size_t maxDigits, int64_t& value) {
        size_t count = 0;
        value = 0;
        while (count < maxDigits && at + count < text.size() && text[at + count] >= '0' && text[at + count] <= '9') {
            value = value * 10 + (text[at + count] - '0');
            ++count;
        }
        if (count < minDigits) return false;
        at += count;
        return true;
    };
    for (size_t pos = 0; pos < format.size();) {
        char c = format[pos];
        if (c == '\'' || c == '"') {
            if (!ReadQuoted(format, pos, literal, error)) return std::nullopt;
            // The reading point advances only over matched text and so cannot pass the end, which
            // substr would answer with an exception.
            if (text.substr(at, literal.size()) != literal) return mismatch();
            at += literal.size();
            continue;
        }
        if (c == '\\' || !IsPatternLetter(c)) {
            char expected = c;
            if (c == '\\') {
                if (pos + 1 >= format.size()) return fail("pattern ends with '\\'");
                expected = format[pos + 1];
                ++pos;
            }
            // Tests the pattern character, not the expected one: a bare % is skipped, while an
            // escaped one must be present in the text.
            if (c == '%') {
                ++pos;
                continue;
            }
            if (at >= text.size() || text[at] != expected) return mismatch();
            ++at;
            ++pos;
            continue;
        }
        size_t n = RunLength(format, pos);
        int64_t value = 0;
        // A single letter takes one or two digits, so "H" reads both "9" and "23"; a longer run
        // asks for exactly its own length.
        size_t fieldMin = n == 1 ? 1 : n;
        size_t fieldMax = n == 1 ? 2 : n;
        switch (c) {
        case 'y':
            if (!readDigits(fieldMin, fieldMax, value)) return mismatch();
            // Two-digit years turn at 30: 29 is 2029, 30 is 1930.
            year = static_cast<int>(n <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value);
            break;
        case 'M':
        case 'd':
            if (n > 2) return fail("names of months and days are not supported in \"" + std::string(format) + "\"");
            if (!readDigits(fieldMin, fieldMax, value)) return mismatch();
            (c == 'M' ? month : day) = static_cast<int>(value);
            break;
        case 'H':
        case 'h':
        case 'm':
        case 's':
            // TryFormat writes two digits for longer runs too, so what it writes can be read back.
            if (n > 2) fieldMin = fieldMax = 2;
            if (!readDigits(fieldMin, fieldMax, value)) return mismatch();
            if (c == 'H' || c == 'h') hour = static_cast<int>(value);
            else if (c == 'm') minute = static_cast<int>(value);
            else second = static_cast<int>(value);
            if (c == 'h') twelveHour = true;
            break;
        case 'f': {
            if (n > 7) return fail("more than seven fraction digits in \"" + std::string(format) + "\"");
            if (!readDigits(n, n, value)) return mismatch();
            // Scales the digits up to ticks: "125" read with "fff" becomes 1250000.
            for (size_t k = n; k < 7; ++k) value *= 10;
            fractionTicks = value;
            break;
        }
        case 't': {
            std::string_view rest = text.substr(at);
            auto starts = [&](char a, char b) {
                // Setting bit 0x20 lowers an ASCII letter, so "PM" and "pm" both match. A single t
                // looks at the first letter alone and consumes just that.
                return !rest.empty() && (rest[0] | 0x20) == a && (n == 1 || (rest.size() > 1 && (rest[1] | 0x20) == b));
            };
            if (starts('a', 'm')) designator = 0;
            else if (starts('p', 'm')) designator = 1;
            else return mismatch();
            at += n == 1 ? 1 : 2;
            break;
        }
        default:
            return fail(std::string("unsupported date pattern letter '") + c + "' in \"" + std::string(format) + "\"");
        }
        pos += n;
    }
    if (at != text.size()) return mismatch();
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. With h but no designator the hour
    // stands as written.
    if (twelveHour || designator >= 0) {
        if (twelveHour && (hour < 1 || hour > 12)) return fail("hour out of range in \"" + std::string(text) + "\"");
        if (designator == 1 && hour < 12) hour += 12;
        else if (designator == 0 && hour == 12) hour = 0;
    }
    auto date = FromParts(year, month, day, hour, minute, second);
    if (!date) return fail("\"" + std::string(text) + "\" is not a valid date and time");
    if (error) error->clear();
    // FromParts takes nothing finer than milliseconds, so the fraction is added afterwards; being
    // under one second, it cannot carry the date past the range.
    return DateTime(date->m_Ticks + fractionTicks);
}

int64_t LocalOffsetMilliseconds(int64_t utcMilliseconds) {
    // Rounding down puts -1 ms in second -1, where it belongs, so a zone change before 1970 is
    // applied to the right second.
    time_t seconds = static_cast<time_t>(FloorDiv(utcMilliseconds, 1000));
    struct tm local {};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

int64_t UtcToLocalTime(int64_t utcMilliseconds) { return utcMilliseconds + LocalOffsetMilliseconds(utcMilliseconds); }

int64_t LocalToUtcTime(int64_t localMilliseconds) {
    // The offsets in force a day before and a day after bracket any change
    // near this wall time.
    int64_t before = LocalOffsetMilliseconds(localMilliseconds - kMILLISECONDS_PER_DAY);
    int64_t after = LocalOffsetMilliseconds(localMilliseconds + kMILLISECONDS_PER_DAY);
    // An offset fits when the instant it leads to really has that offset.
    bool beforeFits = LocalOffsetMilliseconds(localMilliseconds - before) == before;
    bool afterFits = LocalOffsetMilliseconds(localMilliseconds - after) == after;
    // Both fit on ordinary days, when they are equal, and when clocks go back and the wall time
    // occurs twice. The smaller offset picks the later instant: 02:30 with +2 h before and +1 h
    // after gives 01:30 UTC.
    if (beforeFits && afterFits) return localMilliseconds - std::min(before, after);
    if (afterFits) return localMilliseconds - after;
    // Also taken when neither fits, for a wall time skipped as clocks go forward: 02:30 with +1 h
    // before and +2 h after gives 01:30 UTC, which shows locally as 03:30.
    return localMilliseconds - before;
}

namespace {

// With asTheServerWrites set, a space may stand between date and time, and a missing zone means
// UTC; otherwise both are refused.
std::optional<int64_t> ReadIsoInstant(std::string_view text, std::string* error, bool asTheServerWrites) {
    auto fail = [&](const std::string& why) -> std::optional<int64_t> {
        if (error) *error = "\"" + std::string(text) + "\" " + why;
        return std::nullopt;
    };
    size_t at = 0;
    // Exactly `count` digits at the reading point.
    auto digits = [&](size_t count, int& value) {
        if (at + count > text.size()) return false;
        value = 0;
        for (size_t i = 0; i < count; ++i) {
            const char c = text[at + i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        at += count;
        return true;
    };
    auto literal = [&](char c) {
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    // Each test moves the reading point when it succeeds, so the order of the operands is the
    // order of the text.
    if (!digits(4, year) || !literal('-') || !digits(2, month) || !literal('-') || !digits(2, day) ||
        !(literal('T') || literal('t') || (asTheServerWrites && literal(' '))) || !digits(2, hour) || !literal(':') || !digits(2, minute))
        return fail("is not an ISO 8601 date and time (2026-12-16T12:00:00+09:00)");
    if (literal(':')) {
        if (!digits(2, second)) return fail("has no seconds after its second ':'");
        if (literal('.') || literal(',')) {
            // ".5" gives 500. From the fourth digit on the place is 0, so further digits are
            // accepted but add nothing: ".1259" gives 125.
            int place = 100;
            size_t fraction = 0;
            for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++fraction) {
                millisecond += (text[at] - '0') * place;
                place /= 10;
            }
            if (fraction == 0) return fail("has no digits after its decimal point");
        }
    }
    int64_t offsetMs = 0;
    if (literal('Z') || literal('z')) {
        offsetMs = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at++] == '-' ? -1 : 1;
        int offsetHours = 0, offsetMinutes = 0;
        if (!digits(2, offsetHours)) return fail("has no hours in its zone offset");
        // The result is ignored because the colon is optional: "+09:00" and "+0900" read alike,
        // but "+09" is refused for its missing minutes.
        literal(':');
        if (!digits(2, offsetMinutes)) return fail("has no minutes in its zone offset");
        if (offsetHours > 23 || offsetMinutes > 59) return fail("has a zone offset out of range");
        offsetMs = sign * (int64_t(offsetHours) * 3600000 + int64_t(offsetMinutes) * 60000);
    } else if (!asTheServerWrites) {
        return fail("names no zone (Z or an offset such as +09:00)");
    }
    if (at != text.size()) return fail("has more after its zone");
    const std::optional<DateTime> wall = DateTime::FromParts(year, month, day, hour, minute, second, millisecond);
    if (!wall) return fail("is not a valid date and time");
    if (error) error->clear();
    // The wall time was converted as if it were UTC, so the offset comes off here: 12:00+09:00
    // becomes 03:00 UTC.
    return wall->ToEpochMilliseconds() - offsetMs;
}

} // namespace

std::optional<int64_t> ParseIsoInstant(std::string_view text, std::string* error) { return ReadIsoInstant(text, error, false); }

// Gives no reason for a refusal, just an empty optional.
std::optional<int64_t> ParseServerInstant(std::string_view text) { return ReadIsoInstant(text, nullptr, true); }

} // namespace platform
