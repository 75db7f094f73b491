/*
 * Checks the string helpers for paths, number grouping and character classes, and the way OneLine
 * assigns shares to its names. The tests call the functions directly and need no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/foundation/text/OneLine.h"
#include "client/foundation/text/TextExtension.h"

TEST(TextExtensionTest, Paths) {
    EXPECT_EQ(TextExtension::LastOfSlashString("a/b/c.json"), "c.json");
    EXPECT_EQ(TextExtension::LastOfSlashString("c.json"), "c.json");
    // Nothing follows the last slash, so the result is empty rather than "b".
    EXPECT_EQ(TextExtension::LastOfSlashString("a/b/"), "");
    EXPECT_EQ(TextExtension::LastOfBackSlashString("a\\b\\c.png"), "c.png");
    EXPECT_EQ(TextExtension::LastOfBackSlashString("a/b"), "a/b");
    EXPECT_EQ(TextExtension::AppendLastSlash("a/b"), "a/b/");
    EXPECT_EQ(TextExtension::AppendLastSlash("a/b/"), "a/b/");
    // An empty path stays empty; adding a slash would turn it into the root.
    EXPECT_EQ(TextExtension::AppendLastSlash(""), "");
}

TEST(TextExtensionTest, CashFormat) {
    EXPECT_EQ(TextExtension::ParseToCashFormat(1234567), "1,234,567");
    EXPECT_EQ(TextExtension::ParseToCashFormat(0), "0");
    EXPECT_EQ(TextExtension::ParseToCashFormat(-1234), "-1,234");
    EXPECT_EQ(TextExtension::ParseToCashFormat(999), "999");
    // This is the largest 32-bit int. The next value up does not fit and comes back as it was,
    // without separators, like text that is not a whole number.
    EXPECT_EQ(TextExtension::ParseToCashFormat(std::string("2147483647")), "2,147,483,647");
    EXPECT_EQ(TextExtension::ParseToCashFormat(std::string("2147483648")), "2147483648");
    EXPECT_EQ(TextExtension::ParseToCashFormat(std::string("12a")), "12a");
    EXPECT_EQ(TextExtension::ParseToCashFormat(std::string("1.5")), "1.5");
}

TEST(TextExtensionTest, CharacterClasses) {
    struct Case {
        std::string Text;
        // The two checks disagree on empty text: the first rejects it and the second accepts it.
        bool EnglishAndNumber, LettersDigitsMarks;
    };
    // The byte escapes are an "e" followed by a combining accent, accepted as a mark, and an
    // emoji, which is neither letter, digit nor mark.
    const std::vector<Case> cases = {
        {"abc123", true, true},    {"", false, true},          {"ab c", false, false}, {"한글abc", false, true},
        {"e\xCC\x81", false, true}, {"日本語", false, true},      {"a!", false, false},   {"\xF0\x9F\x98\x80", false, false},
        {"abc\n", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextExtension::IsEnglishAndNumber(c.Text), c.EnglishAndNumber) << c.Text;
        EXPECT_EQ(TextExtension::IsUnicodeCategory(c.Text), c.LettersDigitsMarks) << c.Text;
    }
    std::string builder = "abc";
    TextExtension::Clear(builder);
    EXPECT_TRUE(builder.empty());
}

TEST(TextExtensionTest, OneLineShares) {
    OneLine equal({"a", "b", "c", "d"});
    ASSERT_EQ(equal.Properties.size(), 4u);
    // Names given without ratios share the line equally, so four names get 1/4 each.
    EXPECT_FLOAT_EQ(equal.Properties[2].Ratio, 0.25f);
    OneLine pairs("a", 0.7f, "b", 0.3f);
    EXPECT_EQ(pairs.Properties[1].Name, "b");
    EXPECT_FLOAT_EQ(pairs.Properties[0].Ratio, 0.7f);
}
