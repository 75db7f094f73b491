#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/Regex.h"

using platform::Regex;

namespace {
std::vector<std::string> Values(const Regex& regex, std::string_view text) {
    std::vector<std::string> values;
    for (auto& match : regex.Matches(text)) values.push_back(match.Value);
    return values;
}
} // namespace

TEST(RegexTest, PatternsOfTheTextAndAssetCode) {
    struct Case {
        const char* Pattern;
        bool IgnoreCase;
        const char* Text;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {R"(\{\d+\})", false, "Get {0} of {12} {x} {}", {"{0}", "{12}"}},
        {R"(\[[a-zA-Z0-9]{6}\])", false, "[ff00AA]red[-] [12345] [GGGGGG]", {"[ff00AA]", "[GGGGGG]"}},
        {"<.*?>", false, "<b>bold</b>\n<i", {"<b>", "</b>"}},
        {R"([\r\n]+)", false, "a\r\nb\nc", {"\r\n", "\n"}},
        {R"(^PacketLog_.*\.log$)", false, "PacketLog_20240101.log", {"PacketLog_20240101.log"}},
        {R"(^PacketLog_.*\.log$)", false, "xPacketLog_.log", {}},
        {".*[Ss]cripts/[Ss]tory.*", false, "Assets/Bundle/scripts/Story/ch1.json", {"Assets/Bundle/scripts/Story/ch1.json"}},
        {R"(.*[Bb]ackgrounds/([Ss]cenario[Bb][Gg]|[Ee]tc).*)", false, "backgrounds/etc/a.png", {"backgrounds/etc/a.png"}},
        {R"(<(?!/)\s*[^>]*>)", true, "<COLOR=red>a</color><b>", {"<COLOR=red>", "<b>"}},
        {R"(</[^>\s]*>)", false, "<b>a</b></ i>", {"</b>"}},
        {R"(\(이\)가|\(와\)과)", false, "철수(이)가 영희(와)과", {"(이)가", "(와)과"}},
        {R"(\d+)", false, "id12_x345", {"12", "345"}},
        {"body_.*", true, "BODY_Arm", {"BODY_Arm"}},
    };
    for (const auto& c : cases) {
        Regex regex(c.Pattern, c.IgnoreCase);
        ASSERT_TRUE(regex.IsValid()) << c.Pattern << ": " << regex.Error();
        EXPECT_EQ(Values(regex, c.Text), c.Expected) << c.Pattern;
        EXPECT_EQ(regex.IsMatch(c.Text), !c.Expected.empty()) << c.Pattern;
    }
}

TEST(RegexTest, PositionsAndGroupsAreByteOffsets) {
    Regex regex(R"(\((이|와)\)(가|과))");
    auto matches = regex.Matches("철수(이)가 영희(와)과");
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].Position, 6u);
    EXPECT_EQ(matches[0].Length, std::string("(이)가").size());
    EXPECT_EQ(matches[1].Position, std::string("철수(이)가 영희").size());
    ASSERT_EQ(matches[1].Groups.size(), 3u);
    EXPECT_EQ(matches[1].Groups[1].Value, "와");
    EXPECT_EQ(matches[1].Groups[2].Value, "과");

    Regex optional("(a)|(b)");
    auto match = optional.Match("xb");
    ASSERT_TRUE(match);
    EXPECT_FALSE(match->Groups[1].Matched);
    EXPECT_TRUE(match->Groups[2].Matched);
    EXPECT_FALSE(optional.Match("ab", 2));
    EXPECT_EQ(optional.Match("ab", 1)->Value, "b");
}

TEST(RegexTest, Replacing) {
    EXPECT_EQ(Regex("<.*?>").Replace("<b>hi</b> <i>there</i>", ""), "hi there");
    EXPECT_EQ(Regex(R"((\w+)@(\w+))").Replace("me@home you@work", "$2:$1 $$ [$0] [$&] ${1}"),
              "home:me $ [me@home] [me@home] me work:you $ [you@work] [you@work] you");
    EXPECT_EQ(Regex("(a)").Replace("aa", "$9$"), "$9$$9$") << "a missing group is left as written";
    EXPECT_EQ(Regex(R"(\d+)").Replace("a1b22", [](const platform::RegexMatch& m) { return "<" + m.Value + ">"; }),
              "a<1>b<22>");
    EXPECT_EQ(Regex("x*").Replace("ab", "-"), "-a-b-");
}

TEST(RegexTest, InvalidPatternMatchesNothing) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    Regex regex("(unclosed");
    engine::Log::SetEchoToStderr(true);
    EXPECT_FALSE(regex.IsValid());
    EXPECT_FALSE(regex.Error().empty());
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 1);
    EXPECT_FALSE(regex.IsMatch("(unclosed"));
    EXPECT_TRUE(regex.Matches("anything").empty());
    EXPECT_EQ(regex.Replace("kept", "x"), "kept");
    EXPECT_FALSE(Regex().IsMatch(""));
}

TEST(RegexTest, LongTextsDoNotExhaustTheStack) {
    std::string text = "<" + std::string(1000000, 'a') + ">";
    Regex regex("<.*?>");
#ifdef BRACKWEN_HAVE_ICU
    auto match = regex.Match(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Length, text.size());
#else
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    EXPECT_FALSE(regex.IsMatch(text));
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 1);
    engine::Log::SetEchoToStderr(true);
#endif
}
