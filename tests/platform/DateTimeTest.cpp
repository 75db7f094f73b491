/*
 * Checks date parsing and formatting, conversion between ticks and epoch milliseconds, and shifts
 * between UTC, Korean and local time. Expected values are mostly epoch milliseconds built from
 * calendar parts by one helper. It serves for wall-clock times as well: a local time is held as if
 * it were UTC, so zone conversion only adds or subtracts an offset. The local-time tests switch
 * the process's TZ variable, which their fixture puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/DateTime.h"

using platform::DateTime;

namespace {

// Dereferences the optional unchecked, so pass only dates that exist; 29 February 2023, for one,
// yields no value.
int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s)->ToEpochMilliseconds();
}

} // namespace

TEST(DateTimeTest, ExactPatternsParseAndFormatBack) {
    struct Case {
        const char* Text;
        const char* Pattern;
        int Year, Month, Day, Hour, Minute, Second, Millisecond;
    };
    // Each text must survive both ways, so it has to be exactly what its pattern prints. Parts the
    // pattern lacks fall back to midnight on 1 January of year 1: 0930 with HHmm gives 0001-01-01
    // 09:30. A two-digit 99 reads as 1999, and the quoted T is matched literally.
    const Case cases[] = {
        {"202401311530", "yyyyMMddHHmm", 2024, 1, 31, 15, 30, 0, 0},
        {"2024013115", "yyyyMMddHH", 2024, 1, 31, 15, 0, 0, 0},
        {"0930", "HHmm", 1, 1, 1, 9, 30, 0, 0},
        {"2024.02.29 23:59", "yyyy.MM.dd HH:mm", 2024, 2, 29, 23, 59, 0, 0},
        {"12:34:56.789", "HH:mm:ss.fff", 1, 1, 1, 12, 34, 56, 789},
        {"99-1-5 7:05 PM", "yy-M-d h:mm tt", 1999, 1, 5, 19, 5, 0, 0},
        {"2029T00", "yyyy'T'HH", 2029, 1, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto parsed = DateTime::ParseExact(c.Text, c.Pattern, &error);
        ASSERT_TRUE(parsed) << c.Text << ": " << error;
        EXPECT_EQ(parsed->Year(), c.Year) << c.Text;
        EXPECT_EQ(parsed->Month(), c.Month) << c.Text;
        EXPECT_EQ(parsed->Day(), c.Day) << c.Text;
        EXPECT_EQ(parsed->Hour(), c.Hour) << c.Text;
        EXPECT_EQ(parsed->Minute(), c.Minute) << c.Text;
        EXPECT_EQ(parsed->Second(), c.Second) << c.Text;
        EXPECT_EQ(parsed->Millisecond(), c.Millisecond) << c.Text;
        EXPECT_EQ(parsed->ToString(c.Pattern), c.Text);
    }
}

TEST(DateTimeTest, ExactParsingRejectsWhatDoesNotFit) {
    // Besides wrong lengths and separators, out-of-range values such as hour 24 or month 13 are
    // refused. In the last row the text is fine but the pattern's quote is never closed.
    const std::pair<const char*, const char*> cases[] = {
        {"20230229", "yyyyMMdd"},  {"2024013", "yyyyMMdd"},   {"202401311", "yyyyMMddHH"},
        {"2024-01-31", "yyyyMMdd"}, {"20240131x", "yyyyMMdd"}, {"2460", "HHmm"},
        {"0960", "HHmm"},          {"", "HHmm"},             {"20241301", "yyyyMMdd"},
        {"2024", "yyyyMMM"},       {"1200", "HHmm'"},
    };
    for (auto [text, pattern] : cases) {
        std::string error;
        EXPECT_FALSE(DateTime::ParseExact(text, pattern, &error)) << text << " / " << pattern;
        EXPECT_FALSE(error.empty());
    }
}

TEST(DateTimeTest, EpochMillisecondsAndTicks) {
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), platform::kEPOCH_TICKS);
    EXPECT_EQ(Utc(1970, 1, 1), 0);
    DateTime t = DateTime::FromEpochMilliseconds(1700000000123);
    EXPECT_EQ(t.ToString("yyyy.MM.dd HH:mm:ss.fff"), "2023.11.14 22:13:20.123");
    EXPECT_EQ(DateTime::FromEpochMilliseconds(-1).ToString("yyyy.MM.dd HH:mm:ss.fff"), "1969.12.31 23:59:59.999");
    EXPECT_EQ(platform::TicksFromEpochMilliseconds(1), platform::kEPOCH_TICKS + 10000);
    // Five ticks are far less than the 10000 in a millisecond; rounding down would give -1 instead
    // of 0.
    EXPECT_EQ(platform::EpochMillisecondsFromTicks(platform::kEPOCH_TICKS - 5), 0) << "truncated toward zero";
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1)->DayOfWeek(), 1);
    // Out of range clamps to the calendar's ends instead of overflowing.
    EXPECT_EQ(DateTime::FromEpochMilliseconds(INT64_MAX).Year(), 9999);
    EXPECT_EQ(DateTime::FromEpochMilliseconds(INT64_MIN).Ticks(), 0);
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
}

TEST(DateTimeTest, KoreanWallTimeOfTableWindows) {
    // A table window of 05:00 Korean time on New Year's Day is 20:00 UTC the day before.
    auto window = DateTime::ParseExact("202401010500", "yyyyMMddHHmm");
    ASSERT_TRUE(window);
    // The parsed window is a wall time without a zone, so its epoch value runs nine hours ahead of
    // the true instant until KoreanToUtcTime is applied.
    EXPECT_EQ(window->ToEpochMilliseconds(), platform::UtcToKoreanTime(Utc(2023, 12, 31, 20)));
    EXPECT_EQ(platform::KoreanToUtcTime(window->ToEpochMilliseconds()), Utc(2023, 12, 31, 20));
}

// The instants a command line names: the zone decides the UTC instant.
TEST(DateTimeTest, IsoInstantsReadTheirZone) {
    const int64_t noonKst = Utc(2026, 12, 16, 3);
    struct Case {
        const char* Text;
        int64_t Expected;
    };
    // The first four rows name one instant: 22:00 at -05:00 on the 15th is 03:00 UTC on the 16th.
    // Seconds and the offset's colon are optional, and digits past the millisecond are cut, so
    // .123456 adds 123.
    for (const Case& c : {Case{"2026-12-16T12:00:00+09:00", noonKst}, Case{"2026-12-16T03:00Z", noonKst},
                          Case{"2026-12-16T12:00+0900", noonKst}, Case{"2026-12-15T22:00:00-05:00", noonKst},
                          Case{"2026-12-16T04:58:30.250+09:00", Utc(2026, 12, 15, 19, 58, 30) + 250},
                          Case{"2026-12-16t03:00:00.123456z", noonKst + 123}}) {
        std::string error;
        const std::optional<int64_t> read = platform::ParseIsoInstant(c.Text, &error);
        ASSERT_TRUE(read) << c.Text << ": " << error;
        EXPECT_EQ(*read, c.Expected) << c.Text;
    }
    // A missing zone is refused rather than guessed, as are an offset without minutes, hour 24 and
    // a trailing space.
    for (const char* bad : {"2026-12-16T12:00:00", "2026-12-16", "2026-02-30T12:00Z", "2026-12-16T12:00:00+09", "2026-12-16T24:00Z",
                            "2026-12-16T12:00:00+09:00 ", "12:00Z", "2026-12-16T12:00:00.Z", ""}) {
        std::string error;
        EXPECT_FALSE(platform::ParseIsoInstant(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

class LocalZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Copied, since setenv may invalidate the pointer from getenv. An empty optional records
        // that TZ was unset, which is not the same as set to an empty string.
        if (tz) m_Saved = tz;
    }
    void TearDown() override {
        if (m_Saved) setenv("TZ", m_Saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> m_Saved;
};

TEST_F(LocalZoneTest, FixedOffsetZone) {
    // POSIX zone strings count westwards, so KST-9 is nine hours ahead of UTC.
    UseZone("KST-9");
    const int64_t instant = Utc(2024, 7, 1, 12);
    EXPECT_EQ(platform::LocalOffsetMilliseconds(instant), platform::kKST_OFFSET_MS);
    EXPECT_EQ(platform::UtcToLocalTime(instant), Utc(2024, 7, 1, 21));
    EXPECT_EQ(platform::LocalToUtcTime(Utc(2024, 7, 1, 21)), instant);
}

TEST_F(LocalZoneTest, ZoneWithDaylightSaving) {
    // Five hours behind UTC, four in summer, which in 2024 runs from 10 March, the second Sunday,
    // to 3 November, the first Sunday.
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    const int64_t hour = 3600000;
    EXPECT_EQ(platform::LocalOffsetMilliseconds(Utc(2024, 1, 15, 12)), -5 * hour);
    EXPECT_EQ(platform::LocalOffsetMilliseconds(Utc(2024, 7, 15, 12)), -4 * hour);
    EXPECT_EQ(platform::UtcToLocalTime(Utc(2024, 7, 15, 12)), Utc(2024, 7, 15, 8));
    // The last two instants sit at the edges: 07:00 UTC on 10 March is the moment clocks jump to
    // 03:00, and on 3 November it is 02:00, just past the repeated hour.
    for (int64_t instant : {Utc(2024, 1, 15, 12), Utc(2024, 7, 15, 12), Utc(2024, 3, 10, 7), Utc(2024, 11, 3, 7)})
        EXPECT_EQ(platform::LocalToUtcTime(platform::UtcToLocalTime(instant)), instant);
    // 02:30 on the spring change never happens: read with the offset before it.
    EXPECT_EQ(platform::LocalToUtcTime(Utc(2024, 3, 10, 2, 30)), Utc(2024, 3, 10, 7, 30));
    // 01:30 on the autumn change happens twice: taken as standard time.
    EXPECT_EQ(platform::LocalToUtcTime(Utc(2024, 11, 3, 1, 30)), Utc(2024, 11, 3, 6, 30));
}
