/*
 * Checks text formatting with numbered placeholders and the strict number parsers. TryFormat
 * answers false with an error and leaves its output alone, while Format hands back the pattern
 * itself and logs a warning, once per distinct pattern in the process. Tests that count warnings
 * therefore build a pattern with a running number, so repeats of a test start fresh, and they mute
 * the log's stderr echo meanwhile.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "platform/Format.h"

using platform::FormatArg;

// Rounding goes by the decimal digits with halves away from zero: 1.005 gives 1.01 under F2
// although the stored double lies slightly below it. A negative value that rounds to nothing loses
// its sign, so -0.4 under N0 is 0.
TEST(FormatTest, SpecifiersTable) {
    struct Case {
        const char* Pattern;
        FormatArg Value;
        const char* Expected;
    };
    // Without a specifier a double shows at most 15 significant digits, which turns 0.1 + 0.2 into
    // 0.3. Text ignores a numeric specifier. Alignment counts characters, not bytes, so one Hangul
    // syllable in width 3 gets two spaces. Sections split by semicolons serve positive, negative
    // and zero values.
    const Case cases[] = {
        {"{0:D2}", 5, "05"},
        {"{0:D2}", -5, "-05"},
        {"{0:D2}", 123, "123"},
        {"{0:d4}", int64_t{42}, "0042"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N0}", 1234.5, "1,235"},
        {"{0:N0}", -0.4, "0"},
        {"{0:N0}", -1234567.0, "-1,234,567"},
        {"{0:N2}", 1234.5, "1,234.50"},
        {"{0:N2}", 0.005, "0.01"},
        {"{0:N2}", 999.999, "1,000.00"},
        {"{0:F1}", 2.25, "2.3"},
        {"{0:F1}", 7, "7.0"},
        {"{0:F1}", 0.05f, "0.1"},
        {"{0:F2}", 1.005, "1.01"},
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F2}", 123456789.125, "123456789.13"},
        {"{0:f2}", 3.14159, "3.14"},
        {"{0:f2}", 0.0, "0.00"},
        {"{0:0.##}", 1.5, "1.5"},
        {"{0:0.##}", 2, "2"},
        {"{0:0.##}", 0.125, "0.13"},
        {"{0:0.##}", -0.001, "0"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0}", 0, "0"},
        {"{0:#,##0}", -9876.5, "-9,877"},
        {"{0:#,0}", 1234, "1,234"},
        {"{0:#,0}", 5, "5"},
        {"{0:#0%}", 0.5, "50%"},
        {"{0:#0%}", 0.123, "12%"},
        {"{0:#0%}", 1.005f, "101%"},
        {"{0:00}", 5, "05"},
        {"{0:00}", 7.6, "08"},
        {"{0:00}", 123, "123"},
        {"{0:0.0;(0.0);zero}", -1.25, "(1.3)"},
        {"{0:0.0;(0.0);zero}", 0, "zero"},
        {"{0:'#'0}", 7, "#7"},
        {"{0}", 0.1 + 0.2, "0.3"},
        {"{0}", 1.0 / 3, "0.333333333333333"},
        {"{0}", 1e20, "1E+20"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", 1.5f, "1.5"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {"{0}", uint64_t{18446744073709551615u}, "18446744073709551615"},
        {"{0}", true, "True"},
        {"{0:F2}", "text", "text"},
        {"[{0,5}]", 42, "[   42]"},
        {"[{0,-5}]", "ab", "[ab   ]"},
        {"[{0,4:D2}]", 3, "[  03]"},
        {"[{0,3}]", "가", "[  가]"},
        {"{{{0}}}", 1, "{1}"},
        {"{0 , 3 :D2}", 1, " 01"},
    };
    for (const auto& c : cases) {
        std::string out;
        std::string error;
        EXPECT_TRUE(platform::TryFormat(c.Pattern, std::span(&c.Value, 1), out, &error)) << c.Pattern << ": " << error;
        EXPECT_EQ(out, c.Expected) << c.Pattern;
    }
}

TEST(FormatTest, SeveralArgumentsInAnyOrder) {
    EXPECT_EQ(platform::Format("{1} of {0}, {1}!", {3, "ten"}), "ten of 3, ten!");
    EXPECT_EQ(platform::Format("no items", {}), "no items");
    EXPECT_EQ(platform::Format("{0:N0} / {1:F1}", {1500, 2.5f}), "1,500 / 2.5");
}

TEST(FormatTest, MalformedPatternIsReportedWithoutCrashing) {
    // With one argument, {1} points past the end. The pattern {0:D2}x{0:E0} starts with a valid
    // item and fails on the second, so an output still reading kept shows that nothing is handed
    // over before the whole pattern succeeds.
    const char* patterns[] = {"{0", "{}", "{a}", "oops }", "{0:D2", "{1}", "{0:X}", "{0,}", "{0:D2}x{0:E0}", "{0:'0}"};
    for (const char* pattern : patterns) {
        std::string out = "kept";
        std::string error;
        EXPECT_FALSE(platform::TryFormat(pattern, {FormatArg(5)}, out, &error)) << pattern;
        EXPECT_FALSE(error.empty()) << pattern;
        EXPECT_EQ(out, "kept");
    }
    std::string out;
    std::string error;
    // D takes whole numbers only; a double is refused, not rounded.
    EXPECT_FALSE(platform::TryFormat("{0:D2}", {FormatArg(1.5)}, out, &error));
    EXPECT_NE(error.find("integers"), std::string::npos);

    // A pattern of its own each run: reports are remembered for the process.
    static int run = 0;
    const std::string bad = "{0} and {3} #" + std::to_string(run++);
    // Use EXPECT, not ASSERT, until the echo is back on: a fatal check returns at once and would
    // leave it off for later tests.
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    EXPECT_EQ(platform::Format(bad, {1}), bad);
    EXPECT_EQ(platform::Format(bad, {1}), bad);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1) << "the same bad pattern is reported once";
    engine::Log::SetEchoToStderr(true);
}

// Patterns come from packs: a short one must not blow up into a huge text.
TEST(FormatTest, WideItemsAreBounded) {
    std::string out;
    std::string error;
    EXPECT_TRUE(platform::TryFormat("[{0,1000}][{0,-3}]", {FormatArg(7)}, out, &error)) << error;
    // The width includes the value, hence 999 spaces before the 7; a negative width pads on the
    // right.
    EXPECT_EQ(out, "[" + std::string(999, ' ') + "7][7  ]");
    out = "kept";
    EXPECT_FALSE(platform::TryFormat("{0,1001}", {FormatArg(7)}, out, &error));
    EXPECT_NE(error.find("alignment above 1000"), std::string::npos) << error;
    EXPECT_FALSE(platform::TryFormat("{0,-999999}", {FormatArg(7)}, out, &error));
    EXPECT_EQ(out, "kept");

    // About 9 KB of pattern asking for 1.2 MB of text.
    std::string wide;
    // Each item is within the width limit, so only the bound on the total can refuse this: 1200
    // items of 1000 bytes make 1,200,000, above 1,048,576.
    for (int i = 0; i < 1200; ++i) wide += "{0,1000}";
    static int run = 0;
    wide += "#" + std::to_string(run++);
    EXPECT_FALSE(platform::TryFormat(wide, {FormatArg(1)}, out, &error));
    EXPECT_NE(error.find("would exceed 1048576 bytes"), std::string::npos) << error;
    // Exactly the limit of 1,048,576 bytes: alone it passes, with one letter in front it is a byte
    // too long.
    const std::string longArg(1u << 20, 'x');
    EXPECT_FALSE(platform::TryFormat("a{0}", {FormatArg(longArg)}, out, &error));
    EXPECT_TRUE(platform::TryFormat("{0}", {FormatArg(longArg)}, out, &error)) << error;
    EXPECT_EQ(out.size(), longArg.size());

    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    EXPECT_EQ(platform::Format(wide, {1}), wide);
    EXPECT_EQ(platform::Format(wide, {1}), wide);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1);
    engine::Log::SetEchoToStderr(true);
}

TEST(FormatTest, FormatValueFallsBackToTheGeneralForm) {
    EXPECT_EQ(platform::FormatValue(1234.5, "N1"), "1,234.5");
    // An unknown specifier is no error here, unlike in TryFormat, which refuses {0:X}.
    EXPECT_EQ(platform::FormatValue(1234.5, "Q9"), "1234.5");
}

TEST(FormatTest, InvariantNumberParsing) {
    struct Case {
        const char* Text;
        bool IntOk;
        int32_t Int;
        bool LongOk;
        int64_t Long;
        bool DoubleOk;
        double Double;
    };
    // A failed parse yields 0. Blanks around a number are accepted, separators inside it are not.
    // 2147483648 is one past the 32-bit maximum and 9223372036854775808 one past the 64-bit one,
    // so each passes only the wider parsers; 1e400 is refused rather than read as infinity.
    const Case cases[] = {
        {" 42 ", true, 42, true, 42, true, 42},
        {"+7", true, 7, true, 7, true, 7},
        {"-2147483648", true, INT32_MIN, true, INT32_MIN, true, -2147483648.0},
        {"2147483648", false, 0, true, 2147483648LL, true, 2147483648.0},
        {"9223372036854775808", false, 0, false, 0, true, 9223372036854775808.0},
        {"4.2", false, 0, false, 0, true, 4.2},
        {"1e3", false, 0, false, 0, true, 1000},
        {".5", false, 0, false, 0, true, 0.5},
        {"-.5e-1", false, 0, false, 0, true, -0.05},
        {"1,5", false, 0, false, 0, false, 0},
        {"1 000", false, 0, false, 0, false, 0},
        {"", false, 0, false, 0, false, 0},
        {"-", false, 0, false, 0, false, 0},
        {"+-1", false, 0, false, 0, false, 0},
        {"0x10", false, 0, false, 0, false, 0},
        {"12abc", false, 0, false, 0, false, 0},
        {"NaN", false, 0, false, 0, false, 0},
        {"Infinity", false, 0, false, 0, false, 0},
        {"1e400", false, 0, false, 0, false, 0},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected result, so a parser that never sets the flag is
        // caught.
        bool ok = !c.IntOk;
        EXPECT_EQ(platform::ParseInt(c.Text, &ok), c.Int) << c.Text;
        EXPECT_EQ(ok, c.IntOk) << c.Text;
        ok = !c.LongOk;
        EXPECT_EQ(platform::ParseLong(c.Text, &ok), c.Long) << c.Text;
        EXPECT_EQ(ok, c.LongOk) << c.Text;
        ok = !c.DoubleOk;
        EXPECT_DOUBLE_EQ(platform::ParseDouble(c.Text, &ok), c.Double) << c.Text;
        EXPECT_EQ(ok, c.DoubleOk) << c.Text;
    }
    bool ok = true;
    // 1e39 fits a double but not a float, whose maximum is about 3.4e38.
    EXPECT_EQ(platform::ParseFloat("1e39", &ok), 0.0f) << "beyond a float's range";
    EXPECT_FALSE(ok);
    EXPECT_FLOAT_EQ(platform::ParseFloat("-2.5", &ok), -2.5f);
    EXPECT_TRUE(ok);
}
