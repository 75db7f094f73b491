#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// Game-day rules and number conversions. Times are epoch milliseconds; the
// game's calendar is Korean time with its day starting at the daily reset.
class Utility {
public:
    enum class Per { Literal = 1, Percentage = 100, Permillage = 1000, BasisPotint = 10000 };

    // Whether two epoch values, read as wall-clock dates, fall on different days.
    static bool IsDateDifferent(int64_t utcA, int64_t utcB);

    // Whether `utc` lies on another game day than now: true once the reset
    // that ends the game day of `utc` has passed. Now is the server's Korean
    // time, the reset the configured daily reset time (midnight when absent).
    static bool IsValidFromResetTime(int64_t utc);
    static bool IsValidFromAttendanceResetTime(int64_t utc);
    // The rule itself, with now (Korean time) and the reset (ms after midnight) given.
    static bool IsDifferentGameDay(int64_t utc, int64_t nowKst, int64_t resetTimeMs);
    // The configured reset (ms after midnight) is read from the tables above
    // this layer; the runner's wiring installs the reader. Without it the
    // game day starts at midnight.
    static void SetResetTimeSource(std::function<int64_t()> resetTimeMs);

    // Removes every time (or entry, by its time) from another game day.
    static void RemoveDiffDates(std::vector<int64_t>& list);
    template <typename T, typename F>
    static void RemoveDiffDates(std::vector<T>& list, F&& getTime) {
        std::erase_if(list, [&](const T& entry) { return IsValidFromResetTime(getTime(entry)); });
    }

    // `date` read exactly by `dateFormat` (invariant culture), as milliseconds
    // from 1970-01-01 00:00 of the same wall clock. A text that does not match
    // gives 0 and a warning.
    static int64_t StringToEpochDate(std::string_view date, std::string_view dateFormat);
    // The same, with nothing (and the warning) for a text that does not match.
    static std::optional<int64_t> ReadEpochDate(std::string_view date, std::string_view dateFormat);

    static void SplitEpochDate(int64_t milliseconds, int& day, int& hour, int& min, int& sec);

    static float BP2Percent(float basisPoint) { return basisPoint / 100.0f; }

    // value x per cut (not rounded) to `floatingPlace` decimals, computed in
    // decimal: the float is first taken at its 7 significant digits, so 0.29
    // stays 0.29 rather than 0.2899999.
    static double CutFloating(float value, Per per, int floatingPlace);

    // Rotated counter-clockwise by `degree` degrees.
    static engine::Vector2 RotatedPoint(float x, float y, float degree);

    static bool IsEqual(float a, float b);

    // Opens a web address in the system browser (see UtilManager::OpenURL).
    static bool OpenURL(const std::string& url);
};
