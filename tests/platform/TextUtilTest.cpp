#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/TextUtil.h"

TEST(TextUtilTest, CuttingAtAByteLimitNeverSplitsACharacter) {
    const std::pair<size_t, const char*> cases[] = {
        {0, ""}, {1, "a"}, {3, "a"}, {4, "a"}, {5, "a😀"}, {6, "a😀b"}, {100, "a😀b"},
    };
    for (auto [limit, expected] : cases) EXPECT_EQ(platform::CutUtf8("a😀b", limit), expected) << limit;
    EXPECT_EQ(platform::CutUtf8("한글", 5), "한");
    EXPECT_EQ(platform::CutUtf8("한글", 6), "한글");
    // A malformed byte is a character of its own.
    EXPECT_EQ(platform::CutUtf8("a\xff" "b", 2), "a\xff");
    EXPECT_EQ(platform::CutUtf8("a\xe2\x82" "b", 3), "a\xe2\x82");

    EXPECT_EQ(platform::Utf8ByteLength("a😀b"), 6u);
    EXPECT_EQ(platform::Utf16Length("a😀b"), 4u);
    EXPECT_EQ(platform::Utf16Length("한글"), 2u);
    EXPECT_TRUE(platform::IsValidUtf8("a😀b한"));
    EXPECT_FALSE(platform::IsValidUtf8("a\xc0\x80"));
    EXPECT_EQ(platform::FromUtf16(platform::ToUtf16("a😀b한")), "a😀b한");
    EXPECT_EQ(platform::ToUtf16("😀").size(), 2u);
}

TEST(TextUtilTest, InvariantCaseMapping) {
    EXPECT_EQ(platform::ToUpperInvariant("abc xyz 123 ~"), "ABC XYZ 123 ~");
    EXPECT_EQ(platform::ToLowerInvariant("ABC Xyz"), "abc xyz");
    EXPECT_EQ(platform::ToLowerInvariant("KR\xff"), "kr\xff") << "malformed bytes pass through";
#ifdef BRACKWEN_HAVE_ICU
    EXPECT_EQ(platform::ToUpperInvariant("äöü ß σ"), "ÄÖÜ ß Σ");
    EXPECT_EQ(platform::ToLowerInvariant("ΣΑΣ ÀÉ"), "σασ àé");
    EXPECT_EQ(platform::ToLowerInvariant("한글 ÄB"), "한글 äb");
#endif
}

TEST(TextUtilTest, OrdinalComparisonFollowsUtf16Units) {
    EXPECT_LT(platform::CompareOrdinal("a", "b"), 0);
    EXPECT_LT(platform::CompareOrdinal("B", "a"), 0);
    EXPECT_LT(platform::CompareOrdinal("", "a"), 0);
    EXPECT_GT(platform::CompareOrdinal("ab", "a"), 0);
    EXPECT_EQ(platform::CompareOrdinal("가나", "가나"), 0);
    // U+1F600 is a surrogate pair (0xD83D...) and sorts before U+FF61 in UTF-16,
    // though its UTF-8 bytes are larger.
    EXPECT_LT(platform::CompareOrdinal("😀", "\uFF61"), 0);
    EXPECT_LT(platform::CompareOrdinal("\uD7FF", "😀"), 0);
    EXPECT_NE(platform::CompareOrdinal("a\xfe", "a\xff"), 0) << "distinct malformed texts stay distinct";
}

TEST(TextUtilTest, CultureComparisonForNameSorting) {
    std::vector<std::string> names = {"banana", "Apple", "apple", "Banana", "cherry"};
    std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return platform::CompareCulture(a, b) < 0; });
#ifdef BRACKWEN_HAVE_ICU
    EXPECT_EQ(names, (std::vector<std::string>{"apple", "Apple", "banana", "Banana", "cherry"}));
    EXPECT_LT(platform::CompareCulture("가", "나", "ko"), 0);
    EXPECT_LT(platform::CompareCulture("a", "B", "en-US"), 0);
    EXPECT_EQ(platform::CompareCulture("same", "same", "ko"), 0);
#else
    EXPECT_EQ(names, (std::vector<std::string>{"Apple", "Banana", "apple", "banana", "cherry"}));
#endif
}

TEST(TextUtilTest, Base64) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {std::string("\x00\xff\x10\x80", 4), "AP8QgA=="}, {"\xfb\xff", "+/8="},
    };
    for (auto& [bytes, text] : cases) {
        EXPECT_EQ(platform::Base64Encode(bytes), text);
        EXPECT_EQ(platform::Base64Decode(text), bytes) << text;
    }
    EXPECT_EQ(platform::Base64Decode("Zm9v\r\nYg =="), "foob");
    for (const char* bad : {"Zg=", "Z$==", "=Zg=", "Zg==Zg==", "Zm9v!", "Z==="}) {
        std::string error;
        EXPECT_FALSE(platform::Base64Decode(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(TextUtilTest, Guids) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        platform::Guid guid = platform::Guid::NewGuid();
        std::string text = guid.ToString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(platform::Guid::Parse(text), guid);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50u);

    auto known = platform::Guid::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    ASSERT_TRUE(known);
    const std::array<uint8_t, 16> bytes = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                           0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(known->ToByteArray(), bytes);
    EXPECT_EQ(known->ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(platform::Guid::Parse("00112233445566778899aabbccddeeff"), known);
    EXPECT_TRUE(platform::Guid().IsEmpty());
    for (const char* bad : {"", "0011223-4455-6677-8899-aabbccddeeff0", "00112233-4455-6677-8899-aabbccddeefg",
                            "00112233_4455-6677-8899-aabbccddeeff"})
        EXPECT_FALSE(platform::Guid::Parse(bad)) << bad;
}
