/*
 * Compares times by game day, reads and splits dates, and does small number conversions, with no
 * state apart from the hook that supplies the daily reset. Day tests shift both times back by the
 * reset, so that a plain change of day number marks a new game day. The entry points without an
 * explicit now take it from ServerClock, so their answers change as time passes.
 */
#include "client/foundation/core/Utility.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "client/foundation/core/InstalledHook.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/UtilManager.h"
#include "engine/core/Log.h"
#include "platform/DateTime.h"

namespace {
// Floors instead of truncating: -1 ms divides to 0 with remainder -1 and becomes day -1. Without
// the step down, the last day before 1970 would share number 0 with the first day after it.
int64_t DayNumber(int64_t milliseconds) {
    int64_t day = milliseconds / platform::kMILLISECONDS_PER_DAY;
    if (milliseconds % platform::kMILLISECONDS_PER_DAY < 0) --day;
    return day;
}

InstalledHook<int64_t()>& ResetTimeSource() {
    static InstalledHook<int64_t()> hook("the daily reset time");
    return hook;
}
} // namespace

bool Utility::IsDateDifferent(int64_t utcA, int64_t utcB) { return DayNumber(utcA) != DayNumber(utcB); }

bool Utility::IsDifferentGameDay(int64_t utc, int64_t nowKst, int64_t resetTimeMs) {
    // Only `utc` is converted, since `nowKst` is already Korean time. With a reset of 14400000
    // (04:00), 03:00 Korean time shifts to 23:00 and still counts to the previous day.
    return IsDateDifferent(platform::UtcToKoreanTime(utc - resetTimeMs), nowKst - resetTimeMs);
}

bool Utility::IsValidFromResetTime(int64_t utc) {
    const auto* source = ResetTimeSource().Get();
    const int64_t reset = source ? (*source)() : 0;
    return IsDifferentGameDay(utc, ServerClock::GetKST(), reset);
}

void Utility::SetResetTimeSource(std::function<int64_t()> resetTimeMs) { ResetTimeSource().Set(std::move(resetTimeMs)); }

bool Utility::IsValidFromAttendanceResetTime(int64_t utc) { return IsValidFromResetTime(utc); }

void Utility::RemoveDiffDates(std::vector<int64_t>& list) {
    std::erase_if(list, [](int64_t time) { return IsValidFromResetTime(time); });
}

int64_t Utility::StringToEpochDate(std::string_view date, std::string_view dateFormat) {
    // 0 is also the true result for 1970-01-01 00:00; ReadEpochDate tells the two apart.
    return ReadEpochDate(date, dateFormat).value_or(0);
}

std::optional<int64_t> Utility::ReadEpochDate(std::string_view date, std::string_view dateFormat) {
    std::string error;
    auto parsed = platform::DateTime::ParseExact(date, dateFormat, &error);
    if (!parsed) {
        engine::Log::Warning("unreadable date \"" + std::string(date) + "\" for \"" + std::string(dateFormat) + "\": " + error);
        return std::nullopt;
    }
    return parsed->ToEpochMilliseconds();
}

// 90061000 splits into 1 day, 1 hour, 1 minute and 1 second; leftover milliseconds are dropped.
void Utility::SplitEpochDate(int64_t milliseconds, int& day, int& hour, int& min, int& sec) {
    day = static_cast<int>(milliseconds / 86400000);
    hour = static_cast<int>(milliseconds % 86400000 / 3600000);
    min = static_cast<int>(milliseconds % 3600000 / 60000);
    sec = static_cast<int>(milliseconds % 60000 / 1000);
}

double Utility::CutFloating(float value, Per per, int floatingPlace) {
    if (!std::isfinite(value)) return 0;
    if (floatingPlace < 0) floatingPlace = 0;
    // The float as a decimal of 7 significant digits: mantissa x 10^exponent.
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
    char* exponentMark = std::strchr(text, 'e');
    // Dropping the point from the seven digits scales them by 10^6, hence the 6. For 0.29 the text
    // 2.900000e-01 gives 2900000 with exponent -7; Percentage makes it 290000000, and seven cuts
    // for 0 places leave 29.
    int exponent = std::atoi(exponentMark + 1) - 6;
    *exponentMark = '\0';
    std::string digits;
    for (const char* c = text; *c; ++c)
        if (*c >= '0' && *c <= '9') digits.push_back(*c);
    int64_t mantissa = std::strtoll(digits.c_str(), nullptr, 10) * static_cast<int64_t>(per);
    // The digit filter dropped the minus sign, so it is restored here.
    if (value < 0) mantissa = -mantissa;
    // Truncate toward zero to `floatingPlace` decimals.
    while (exponent < -floatingPlace) {
        mantissa /= 10;
        ++exponent;
    }
    // Parsing the decimal text gives the double nearest to the cut value, without rounding errors
    // from repeated scaling.
    std::string exact = std::to_string(mantissa) + "e" + std::to_string(exponent);
    return std::strtod(exact.c_str(), nullptr);
}

engine::Vector2 Utility::RotatedPoint(float x, float y, float degree) {
    float radian = degree * 0.017453292f;
    float c = std::cos(radian), s = std::sin(radian);
    return {x * c - y * s, x * s + y * c};
}

// Practically exact equality, with no allowance for rounding errors; NaN equals nothing.
bool Utility::IsEqual(float a, float b) { return std::fabs(a - b) <= std::numeric_limits<float>::denorm_min(); }

bool Utility::OpenURL(const std::string& url) { return UtilManager::OpenExternalURL(url); }
