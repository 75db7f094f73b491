/*
 * Pins the results of the small helpers for text, lists, enumerations, colors, numbers, flags and
 * rectangles. Many tests are tables of an input and its expected result, with stress on
 * unreadable, empty and extreme input. The shuffle and pick tests draw from the engine's shared
 * random generator, so there the order of seeding and drawing matters.
 */
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/foundation/core/CollectionsExtension.h"
#include "client/foundation/core/ColorExtension.h"
#include "client/foundation/core/EnumExtension.h"
#include "client/foundation/core/FlagExtension.h"
#include "client/foundation/core/NumberExtension.h"
#include "client/foundation/core/StringExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "support/EngineTest.h"

namespace {

// Close and Refresh also exist in kSCREEN_NOTIFY under other numbers, so a conversion by name can
// be told from one by number. The gap before Reward leaves values such as 3 and 5 without a name.
enum class kNOTIFY { None = 0, Refresh = 1, Close = 2, Reward = 7 };
BRACKWEN_ENUM_NAMES(kNOTIFY, None, Refresh, Close, Reward)
enum class kSCREEN_NOTIFY { Close = 10, Refresh = 20, Open = 30 };
BRACKWEN_ENUM_NAMES(kSCREEN_NOTIFY, Close, Refresh, Open)
enum class kFLAG : uint32_t { None = 0, A = 1, B = 2, C = 4 };

using ExtensionsTest = EngineTest;

TEST_F(ExtensionsTest, NumbersAreReadInvariantAndUnreadableTextIsZero) {
    struct Case {
        const char* Text;
        int Int;
        double Number;
    };
    // Text has to be readable as a whole for the type asked: "4.2" and "1e3" are numbers but give
    // the int 0, not 4 or 1000. A comma is no decimal sign, so "1,5" is 0 in all three
    // conversions.
    for (const Case& c : {Case{" 42 ", 42, 42}, Case{"4.2", 0, 4.2}, Case{"1e3", 0, 1000}, Case{"1,5", 0, 0},
                          Case{"-7", -7, -7}, Case{"+3", 3, 3}, Case{"", 0, 0}, Case{"1 000", 0, 0},
                          Case{"abc", 0, 0}}) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StringExtension::ToInt(c.Text), c.Int);
        EXPECT_FLOAT_EQ(StringExtension::ToFloat(c.Text), static_cast<float>(c.Number));
        EXPECT_DOUBLE_EQ(StringExtension::ToDouble(c.Text), c.Number);
    }
}

TEST_F(ExtensionsTest, VectorsFromText) {
    struct Case {
        const char* Text;
        engine::Vector3 Expected;
    };
    // Fewer than two parts, an empty part or a bracket gives the zero vector. An unreadable part
    // such as the "x" in "1,2,x" only makes its own component 0, a missing third part is 0, and a
    // fourth is ignored.
    for (const Case& c : {Case{"1.5, -2", {1.5f, -2, 0}}, Case{"'3','4','5'", {3, 4, 5}}, Case{"\"1\",\"2\"", {1, 2, 0}},
                          Case{"(1,2)", {}}, Case{"7", {}}, Case{"1,,3", {}}, Case{"1,2,x", {1, 2, 0}},
                          Case{"1,2,3,4", {1, 2, 3}}, Case{"", {}}}) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StringExtension::ToVector3(c.Text), c.Expected);
        // The two-component form follows the same rules and just leaves out z.
        EXPECT_EQ(StringExtension::ToVector2(c.Text), engine::Vector2(c.Expected.x, c.Expected.y));
    }
}

TEST_F(ExtensionsTest, TextHelpers) {
    EXPECT_TRUE(StringExtension::IsFormatted("reward {12} left"));
    EXPECT_TRUE(StringExtension::IsFormatted("{0}"));
    EXPECT_FALSE(StringExtension::IsFormatted("{x}"));
    EXPECT_FALSE(StringExtension::IsFormatted("{}"));
    EXPECT_FALSE(StringExtension::IsFormatted("{ 1}"));
    // A long run of digits from outside must neither overflow the stack nor be misread.
    const std::string digits(100000, '7');
    EXPECT_TRUE(StringExtension::IsFormatted("{" + digits + "}"));
    EXPECT_FALSE(StringExtension::IsFormatted("{" + digits));
    // Each brace could be the start of a placeholder, but the only digits follow the last one and
    // no closing brace comes.
    EXPECT_FALSE(StringExtension::IsFormatted(std::string(50000, '{') + digits));
    EXPECT_EQ(StringExtension::PascalToCamel("StageData"), "stageData");
    EXPECT_EQ(StringExtension::PascalToCamel("X"), "x");
    EXPECT_EQ(StringExtension::PascalToCamel(""), "");
    // One day after the epoch in milliseconds: 24 * 60 * 60 * 1000 = 86400000. The exact value
    // also shows that the text is read as UTC.
    EXPECT_EQ(StringExtension::ToEpochTime("197001020000", "yyyyMMddHHmm"), 86400000);
    // Empty text, and text that does not fit the format, give 0 instead of an error.
    EXPECT_EQ(StringExtension::ToEpochTime("", "yyyyMMddHHmm"), 0);
    EXPECT_EQ(StringExtension::ToEpochTime("2024-01-01", "yyyyMMddHHmm"), 0);
}

TEST_F(ExtensionsTest, MergeSortIsStableAndCallsTheComparisonOnlyWithBothRunsLeft) {
    // Tag records the original place among equal keys. Equality compares it too, so a sort that
    // swaps ties fails the check.
    struct Item {
        int Key;
        char Tag;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items{{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
    int calls = 0;
    ListExtension::MergeSort(items, [&](const Item& l, const Item& r) {
        ++calls;
        // True means that the left item belongs after the right one. For equal keys it is false,
        // which keeps the left item first, so 'b' stays before 'd'.
        return l.Key > r.Key;
    });
    EXPECT_EQ(items, (std::vector<Item>{{1, 'b'}, {1, 'd'}, {2, 'c'}, {3, 'a'}}));
    // Two merges of single items take one comparison each, and merging two pairs takes at most
    // three: 1 + 1 + 3 = 5.
    EXPECT_LE(calls, 5) << "four elements merge with at most five comparisons";

    std::vector<Item> unchanged{{2, 'a'}, {1, 'b'}, {3, 'c'}};
    // A comparison that never asks for a swap must leave even an unsorted list as it was.
    ListExtension::MergeSort(unchanged, [](const Item&, const Item&) { return false; });
    EXPECT_EQ(unchanged, (std::vector<Item>{{2, 'a'}, {1, 'b'}, {3, 'c'}}));

    // Against the standard stable sort on many ties.
    std::vector<Item> many, expected;
    // So few keys over 257 items force many ties, and a length one past a power of two makes the
    // runs uneven.
    for (int i = 0; i < 257; ++i) many.push_back({engine::Random::Range(0, 8), static_cast<char>(i)});
    expected = many;
    // The standard sort asks whether left comes before right, while MergeSort asks whether it
    // comes after. The two opposite signs therefore describe the same order.
    std::stable_sort(expected.begin(), expected.end(), [](const Item& l, const Item& r) { return l.Key < r.Key; });
    ListExtension::MergeSort(many, [](const Item& l, const Item& r) { return l.Key > r.Key; });
    EXPECT_EQ(many, expected);

    std::vector<Item> empty;
    ListExtension::MergeSort(empty, [](const Item&, const Item&) { return true; });
    EXPECT_TRUE(empty.empty());
}

TEST_F(ExtensionsTest, ShuffleKeepsTheElementsAndDrawsNothingForAnEmptyList) {
    std::vector<int> none;
    engine::Random::Seed(5);
    ListExtension::HardSuffle(none);
    int afterEmpty = engine::Random::Range(0, 1000000);
    // Seeding again with the same number replays the sequence. The first draw must match the one
    // made after the empty shuffle, or that shuffle used up a number.
    engine::Random::Seed(5);
    EXPECT_EQ(engine::Random::Range(0, 1000000), afterEmpty) << "an empty list consumes no number";

    std::vector<int> one{9};
    ListExtension::HardSuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});

    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = list;
    ListExtension::HardSuffle(shuffled);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));
    // A shuffle may by chance return the same order, but the seed set above makes the outcome the
    // same on each run.
    EXPECT_NE(shuffled, list);
}

TEST_F(ExtensionsTest, RandomPickWorksOnAnySequenceAndReportsAnEmptyOne) {
    // A std::list has no index access, so the pick has to work by walking the sequence.
    std::list<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    // With even picks, the chance of missing a given name in 200 draws is (2/3)^200, which is
    // practically zero.
    for (int i = 0; i < 200; ++i) {
        auto pick = ListExtension::GetRandom(names);
        ASSERT_TRUE(pick.has_value());
        seen.insert(*pick);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

    engine::LogCapture log;
    EXPECT_EQ(ListExtension::GetRandom(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(log.CountContaining("empty sequence"), 1);
}

TEST_F(ExtensionsTest, IterationAndIndexSearch) {
    std::vector<int> values{5, 7, 5, 9};
    EXPECT_EQ(ArrayExtension::IndexOf(values, 5), 0);
    EXPECT_EQ(ArrayExtension::IndexOf(values, 4), -1);
    // The search also takes a condition; 7 at index 1 is the first value above 6.
    EXPECT_EQ(ArrayExtension::IndexOf(values, [](int v) { return v > 6; }), 1);
    EXPECT_EQ(ArrayExtension::IndexOf(std::vector<int>{}, 5), -1);

    std::vector<int> visited;
    CollectionsExtension::ForEachSafety(values, [&](int v) {
        visited.push_back(v);
        // The callback erases from the list being walked. The first call removes both 5s, yet the
        // third visit still sees a 5, so the walk cannot depend on the live list.
        std::erase(values, v);
    });
    EXPECT_EQ(visited, (std::vector<int>{5, 7, 5, 9})) << "every element there at the start";
    EXPECT_TRUE(values.empty());

    std::map<std::string, int> counts{{"a", 1}, {"b", 2}};
    std::string walk;
    // The callback gets key and value separately, in the map's key order.
    CollectionsExtension::ForEach(counts, [&](const std::string& k, int& v) { walk += k + std::to_string(v); });
    EXPECT_EQ(walk, "a1b2");
}

TEST_F(ExtensionsTest, EnumerationsByName) {
    // The name decides, not the number: Refresh is 1 in the source and 20 in the target.
    EXPECT_EQ(EnumExtension::Parse<kSCREEN_NOTIFY>(kNOTIFY::Refresh), kSCREEN_NOTIFY::Refresh);
    EXPECT_EQ(EnumExtension::Parse<kSCREEN_NOTIFY>(kNOTIFY::Reward), std::nullopt) << "no member of that name";
    EXPECT_EQ(EnumExtension::Parse<kSCREEN_NOTIFY>(static_cast<kNOTIFY>(30)), kSCREEN_NOTIFY::Open)
        << "an unnamed value goes by its number";
    // A number is converted without asking whether a member has it; IsDefined is the call that
    // checks.
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>(5), static_cast<kNOTIFY>(5));
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>("Close"), kNOTIFY::Close);
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>("close"), std::nullopt) << "case matters";
    // Text made of digits is read as a number, so "7" gives Reward.
    EXPECT_EQ(EnumExtension::Parse<kNOTIFY>("7"), kNOTIFY::Reward);
    EXPECT_TRUE(EnumExtension::IsDefined<kNOTIFY>(7));
    EXPECT_FALSE(EnumExtension::IsDefined<kNOTIFY>(3));
    EXPECT_FALSE(EnumExtension::IsDefined(static_cast<kNOTIFY>(3)));
    EXPECT_EQ(EnumToString(static_cast<kNOTIFY>(3)), "3");

    struct Case {
        int Team;
        const char* Asset;
    };
    // "710thRegiment" could not be a C++ identifier, so an asset name need not equal its
    // enumerator. A value without an entry falls back to its number, as 9 does.
    for (const Case& c : {Case{0, "None"}, Case{1, "710thRegiment"}, Case{2, "Taeul"}, Case{6, "ResearchInstitute"},
                          Case{9, "9"}}) {
        EXPECT_EQ(EnumExtension::ToAssetString(static_cast<kTEAM_TYPE>(c.Team)), c.Asset);
    }
}

TEST_F(ExtensionsTest, ValueHelpers) {
    // Brightness is the largest channel. Here it goes from 0.8 to 0.4, so each channel is halved,
    // while alpha becomes 1 whatever it was.
    engine::Color c = ColorExtension::PreviewBrightness({0.2f, 0.4f, 0.8f, 0.5f}, 0.4f);
    EXPECT_FLOAT_EQ(c.r, 0.1f);
    EXPECT_FLOAT_EQ(c.g, 0.2f);
    EXPECT_FLOAT_EQ(c.b, 0.4f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(ColorExtension::GetBrightness(c), 0.4f);
    EXPECT_FLOAT_EQ(ColorExtension::PreviewBrightness({0.5f, 0.5f, 1.0f, 1}, 2.0f).b, 2.0f) << "not clamped";
    // Black has a largest channel of 0 and so no ratio to scale by; the result is a grey of the
    // wanted brightness.
    EXPECT_EQ(ColorExtension::PreviewBrightness({0, 0, 0, 0}, 0.3f), (engine::Color{0.3f, 0.3f, 0.3f, 1}));

    EXPECT_TRUE(NumberExtension::IsEquals(0.1f, 0.1f));
    // The next float after 1 already counts as different, so the comparison allows not even the
    // smallest step.
    EXPECT_FALSE(NumberExtension::IsEquals(1.0f, std::nextafter(1.0f, 2.0f)));
    struct Case {
        int64_t Value;
        const char* Text;
    };
    // Digits below the unit are cut, not rounded: 1999 gives "1K" and -2500000 gives "-2M". M is
    // the largest unit shown here. INT64_MIN has no positive counterpart, so the sign cannot be
    // handled by negating the value.
    for (const Case& k : {Case{0, "0"}, Case{999, "999"}, Case{1999, "1K"}, Case{-2500000, "-2M"},
                          Case{INT64_MIN, "-9223372036854M"}}) {
        EXPECT_EQ(NumberExtension::ToFormattedString(k.Value), k.Text);
    }

    EXPECT_EQ(FlagExtension::Add(kFLAG::A, kFLAG::C), static_cast<kFLAG>(5));
    EXPECT_EQ(FlagExtension::Remove(static_cast<kFLAG>(7), kFLAG::B), static_cast<kFLAG>(5));
    // Inversion flips the given bits: 5 is 101 and 6 is 110, which leaves 011, or 3.
    EXPECT_EQ(FlagExtension::Inversion(static_cast<kFLAG>(5), static_cast<kFLAG>(6)), static_cast<kFLAG>(3));
    EXPECT_TRUE(FlagExtension::Has(static_cast<kFLAG>(7), static_cast<kFLAG>(6)));
    // One absent bit is enough: A holds bit 1 of the 3 asked for but not bit 2.
    EXPECT_TRUE(FlagExtension::Missing(kFLAG::A, static_cast<kFLAG>(3)));

    // Adds position and size field by field; it is not the rectangle that encloses both.
    EXPECT_EQ(RectExtension::Sum({1, 2, 3, 4}, {10, 20, 30, 40}), (engine::Rect{11, 22, 33, 44}));
}

} // namespace
