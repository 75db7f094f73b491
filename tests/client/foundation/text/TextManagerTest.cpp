/*
 * Builds small JSON string tables in memory, loads them through TextManager and reads the texts
 * back by id. A table reaches the manager in one of three ways: as a string, as a file under the
 * resource root, or inside an installed scripts pack. The loader tests look at what a second load
 * keeps or replaces and at what happens to broken input, while the lookup tests look at
 * formatting, fixed id ranges and components filled from ids. Texts are held per kind, but both
 * story kinds share one set of voice ids, so the order of loads and clears matters there. The
 * markup tests call static functions and need no fixture.
 */
#include <set>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/text/TextMeshProInitializer.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

// The enumerations belong to the tables; only their numbers matter here.
constexpr kELEMENTAL Elemental(int value) { return static_cast<kELEMENTAL>(value); }
constexpr kTEAM_TYPE Team(int value) { return static_cast<kTEAM_TYPE>(value); }
constexpr kDAY_TYPE Day(int value) { return static_cast<kDAY_TYPE>(value); }

using kTEXT_TYPE = TextManager::kTEXT_TYPE;

namespace {

// An empty language is left out of Script instead of being written as "". Entry(5, "", "five")
// gives {"Index": 5, "SoundID": 0, "Script": {"English": "five"}}. The texts go in unescaped, so a
// quote or backslash in one would break the JSON.
std::string Entry(int index, const std::string& korean, const std::string& english, int soundId = 0) {
    std::string script;
    if (!korean.empty()) script += "\"Korean\": \"" + korean + "\"";
    // The comma is written only when a Korean text stands before it. The std::string around the
    // choice is needed because two plain character pointers cannot be added.
    if (!english.empty()) script += std::string(script.empty() ? "" : ", ") + "\"English\": \"" + english + "\"";
    return "{\"Index\": " + std::to_string(index) + ", \"SoundID\": " + std::to_string(soundId) + ", \"Script\": {" +
           script + "}}";
}

// Joins the entries into a JSON array; an empty list gives "[]", which is still a valid table.
std::string Table(const std::vector<std::string>& entries) {
    std::string json = "[";
    // The separator goes before each entry but the first, so no trailing comma is left to make the
    // JSON invalid.
    for (size_t i = 0; i < entries.size(); ++i) json += (i ? ", " : "") + entries[i];
    return json + "]";
}

// The paths carry no extension: the packs are filled under the path plus ".json", and
// LoadBundleTextFile takes the extension as its own argument.
const std::string kBUNDLE_PATH = "Scripts/STRING/STRING_BUNDLE";
const std::string kSTORY_PATH = "Scripts/STRING/STRING_STORY";
const std::string kGUIDE_PATH = "Scripts/STRING/STRING_GUIDE";

} // namespace

using TextLoaderTest = TextTest;

// The first entry claims its id even when it lacks the current language, so id 5 reads as empty
// although its second entry has a Korean text.
TEST_F(TextLoaderTest, FirstEntryOfAnIdWinsEvenWithoutAText) {
    // Id 5 first has no Korean text, id 6 first has one: later duplicates change neither.
    WriteResource("Scripts/STRING_LOCAL.json", Table({Entry(5, "", "five"), Entry(5, "다섯", "five again"),
                                                      Entry(6, "여섯", ""), Entry(6, "또 여섯", "")}));
    // The path is given without ".json", unlike the name the file was written under.
    ASSERT_TRUE(Texts().LoadLocalTextFile("Scripts/STRING_LOCAL"));
    EXPECT_EQ(Texts().GetLocalText(5), "");
    EXPECT_EQ(Texts().GetLocalText(6), "여섯");
    // An id not in the table reads as empty too, so the result alone does not tell it from id 5,
    // which is there without a text.
    EXPECT_EQ(Texts().GetLocalText(7), "");
}

TEST_F(TextLoaderTest, MainStoryVoiceWinsOverGuidingStory) {
    // Id 10 is in both tables with different voices, id 11 has voice 0, and id 12 is in the
    // guiding table alone.
    InstallScriptsPack({{kSTORY_PATH + ".json", Table({Entry(10, "본편", "main", 111), Entry(11, "둘", "two", 0)})},
                        {kGUIDE_PATH + ".json", Table({Entry(10, "가이딩", "guiding", 999), Entry(12, "셋", "three", 333)})}});
    // The order of these two loads decides the result: a voice once recorded for an id is not
    // replaced, so the main story has to be loaded first for 111 to win over 999.
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::MainStory, kBUNDLE::Scripts, kSTORY_PATH, ".json"));
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::GuidingStory, kBUNDLE::Scripts, kGUIDE_PATH, ".json"));
    EXPECT_EQ(Texts().GetStorySoundID(10), 111);
    EXPECT_EQ(Texts().GetStorySoundID(12), 333);
    // A recorded 0 and an unknown id give the same answer, so 0 means "no voice" to callers.
    EXPECT_EQ(Texts().GetStorySoundID(11), 0);
    EXPECT_EQ(Texts().GetStorySoundID(13), 0);
    // The texts are separate for the two kinds, so both stories may use id 10 and each keeps its
    // own line; only the voices are shared.
    EXPECT_EQ(Texts().GetMainStoryText(10), "본편");
    EXPECT_EQ(Texts().GetGuidingStoryText(10), "가이딩");

    // Reloading the stories keeps the voices until they are cleared, as the title road does.
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::GuidingStory, kBUNDLE::Scripts, kGUIDE_PATH, ".json"));
    EXPECT_EQ(Texts().GetStorySoundID(10), 111);
    // After the clear only the guiding story is loaded, and id 10 now gives 999. Nothing but the
    // earlier record had kept that voice out.
    Texts().ClearStorySoundID();
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::GuidingStory, kBUNDLE::Scripts, kGUIDE_PATH, ".json"));
    EXPECT_EQ(Texts().GetStorySoundID(10), 999);
}

TEST_F(TextLoaderTest, EnglishTableSurvivesAReloadAndKeepsItsFirstText) {
    InstallScriptsPack({{kBUNDLE_PATH + ".json", Table({Entry(1, "[b]하나[/b]", "[b]One[/b]"), Entry(2, "둘", "")})}});
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_PATH, ".json"));
    // The current text has its markup converted, while the English table keeps the brackets as
    // they were written.
    EXPECT_EQ(Texts().GetBundleText(1), "<b>하나</b>");
    EXPECT_EQ(Texts().GetBundleENGText(1), "[b]One[/b]");

    // Installs a pack with the same table again, now with other texts and a third id, to stand for
    // changed content between two loads.
    InstallScriptsPack({{kBUNDLE_PATH + ".json", Table({Entry(1, "일", "First"), Entry(2, "이", "Second"),
                                                         Entry(3, "삼", "Third")})}});
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_PATH, ".json"));
    // The current-language table is replaced by the reload, but the English table only gains ids
    // it has not met: id 1 keeps its first text and id 3 is added.
    EXPECT_EQ(Texts().GetBundleText(1), "일");
    EXPECT_EQ(Texts().GetBundleENGText(1), "[b]One[/b]");
    EXPECT_EQ(Texts().GetBundleENGText(2), ""); // recorded without English the first time
    EXPECT_EQ(Texts().GetBundleENGText(3), "Third");
}

// With English as the stored language both lookups draw on the same source text: GetBundleText
// returns it converted and GetBundleENGText returns it raw.
TEST_F(TextLoaderTest, WithEnglishCurrentTheEnglishTableHoldsTheUnconvertedText) {
    StoreLanguage("English");
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(1, "하나", "[ff0000]One[-]")}), kTEXT_TYPE::Bundle, true, true));
    EXPECT_EQ(Texts().GetBundleText(1), "<color=#ff0000>One</color>");
    EXPECT_EQ(Texts().GetBundleENGText(1), "[ff0000]One[-]");
}

TEST_F(TextLoaderTest, ReloadClearsOnlyItsOwnKindAndConvertsWhereAsked) {
    // The third argument decides whether the texts of this kind are cleared first; it is true here
    // and false in the last load of this test.
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(1, "[b]로컬[/b]", "")}), kTEXT_TYPE::Local, true, true));
    WriteResource("Scripts/STRING_SERVERERROR.json", Table({Entry(100, "[b]오류[/b]", "")}));
    ASSERT_TRUE(Texts().LoadServerErrorTextFile("Scripts/STRING_SERVERERROR"));
    // Server error texts come back with their brackets, whereas the local text loaded above was
    // converted.
    EXPECT_EQ(Texts().GetServerErrorText(100), "[b]오류[/b]");
    EXPECT_EQ(Texts().GetLocalText(1), "<b>로컬</b>");

    // Clearing removes id 1 of the local texts but leaves the server error texts alone, because
    // each kind has its own table.
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(2, "새", "")}), kTEXT_TYPE::Local, true, true));
    EXPECT_EQ(Texts().GetLocalText(1), "");
    EXPECT_EQ(Texts().GetLocalText(2), "새");
    EXPECT_EQ(Texts().GetServerErrorText(100), "[b]오류[/b]");
    // Without clearing, the new entry joins the old ones: id 2 stays readable beside id 3.
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(3, "더", "")}), kTEXT_TYPE::Local, false, true));
    EXPECT_EQ(Texts().GetLocalText(2), "새");
    EXPECT_EQ(Texts().GetLocalText(3), "더");
}

TEST_F(TextLoaderTest, FailedReloadKeepsTheTextsItHad) {
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(1, "하나", "One")}), kTEXT_TYPE::Bundle, true, true));
    // The pack exists but lacks the string table, so the bundle load further down fails on the
    // missing file and not on a missing pack.
    InstallScriptsPack({{"Scripts/Other.json", "[]"}});
    struct Case {
        const char* Name;
        std::string Json;
    };
    // Three ways to fail: JSON cut off in the middle, valid JSON whose root is an object and not
    // an array, and no text at all.
    const std::vector<Case> cases = {
        {"truncated", "[{\"Index\": 1, \"Script\": {\"Korean\": \"깨짐\""},
        {"object", "{\"Index\": 1}"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count below starts from zero every time.
        engine::LogCapture log;
        EXPECT_FALSE(Texts().ParseJsonToDictionary(c.Json, kTEXT_TYPE::Bundle, true, true, "STRING_BUNDLE")) << c.Name;
        // The name handed in as the last argument has to turn up in exactly one message, which
        // tells a maintainer which table was bad.
        EXPECT_EQ(log.CountContaining("STRING_BUNDLE"), 1) << c.Name;
        // Clearing was asked for, yet the old text is still there: a table must not be emptied
        // until the new JSON has proved readable.
        EXPECT_EQ(Texts().GetBundleText(1), "하나") << c.Name;
    }
    engine::LogCapture log;
    EXPECT_FALSE(Texts().LoadBundleTextFile(kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_PATH, ".json"));
    EXPECT_FALSE(Texts().LoadLocalTextFile("Scripts/NO_SUCH_FILE"));
    // One error for the pack file and one for the resource file.
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 2);
    EXPECT_EQ(Texts().GetBundleText(1), "하나");
    EXPECT_EQ(Texts().GetBundleENGText(1), "One");
}

TEST_F(TextLoaderTest, BadEntriesAreSkippedAndReported) {
    engine::LogCapture log;
    // Four odd entries: an index that is a string, an entry without Script, a bare number in place
    // of an object, and a text that is a number. None of them makes the whole load fail.
    ASSERT_TRUE(Texts().ParseJsonToDictionary(
        R"([{"Index": "seven", "Script": {"Korean": "x"}}, {"Index": 8}, 3, {"Index": 9, "Script": {"Korean": 42}}])",
        kTEXT_TYPE::Local, true, true));
    // A numeric text is taken over as its digits, so 42 becomes "42".
    EXPECT_EQ(Texts().GetLocalText(9), "42");
    EXPECT_EQ(Texts().GetLocalText(8), "");
    // The whole call logs one warning, not one for each entry of odd shape.
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1);
}

TEST(TextMarkupTest, BracketMarkupBecomesRichTags) {
    struct Case {
        std::string Input, Expected;
    };
    // A colour is exactly six letters or digits in brackets, and they need not be hexadecimal:
    // [zz12zz] is converted, while five or seven characters, or a hyphen among six, leave the text
    // as it is. [c] and [/c] vanish, [-] closes a colour, and tag letters must be lower case. A
    // colour that is never closed stays open in the result.
    const std::vector<Case> cases = {
        {"[b][ff0000]Alert[-][/b]", "<b><color=#ff0000>Alert</color></b>"},
        {"[c][00FF00]x[-][/c]", "<color=#00FF00>x</color>"},
        {"[i]a[/i] [s]b[/s]", "<i>a</i> <s>b</s>"},
        {"[zz12zz]", "<color=#zz12zz>"},
        {"[ff0000]a[-] [ff0000]b[-] [00ff00]c", "<color=#ff0000>a</color> <color=#ff0000>b</color> <color=#00ff00>c"},
        {"[ABCDE]", "[ABCDE]"},
        {"[ABCDEF1]", "[ABCDEF1]"},
        {"[B]x[/B] [color]y[/color]", "[B]x[/B] [color]y[/color]"},
        {"[ff00-0]", "[ff00-0]"},
        {"[b", "[b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextManager::BBCode2RichTag(c.Input), c.Expected) << c.Input;
}

TEST(TextMarkupTest, TagAndNewLineRemoval) {
    EXPECT_EQ(TextManager::RemoveRichTextTag("<b><color=#ff0000>Alert</color></b>!"), "Alert!");
    // Whatever stands between "<" and the next ">" counts as a tag, even in plain prose: " b and c
    // " goes with its signs, leaving the two spaces around it.
    EXPECT_EQ(TextManager::RemoveRichTextTag("a < b and c > d"), "a  d");
    // A tag does not reach across a line break, so this one stays.
    EXPECT_EQ(TextManager::RemoveRichTextTag("<b\n>x"), "<b\n>x");
    // Both carriage returns and line feeds are dropped with nothing put in their place, so the
    // words run together.
    EXPECT_EQ(TextManager::RemoveNewLine("one\r\ntwo\n\nthree\rfour"), "onetwothreefour");
}

using TextLookupTest = TextTest;

TEST_F(TextLookupTest, FormattingFillsArgumentsAndFallsBackToTheRawText) {
    // A bad pattern is reported once per process: each run of the test formats patterns not seen before.
    static int run = 0;
    // Gives " #1" on the first run and " #2" on the next when the tests are repeated in one
    // process, so each run's warnings are counted afresh.
    const std::string tag = " #" + std::to_string(++run);
    const std::string missing = "{0} and {1}" + tag;
    const std::string unbalanced = "x}" + tag;
    ASSERT_TRUE(Texts().ParseJsonToDictionary(
        Table({Entry(1, missing, ""), Entry(2, "{0:D2}:{1:D2} {2:#,0}", ""), Entry(3, "", "only English"),
               Entry(4, "{{{0}}} {0:N1}", ""), Entry(5, unbalanced, "")}),
        kTEXT_TYPE::Bundle, true, true));
    // D2 pads to two digits, so 5 and 7 become 05 and 07; #,0 groups by thousands, so 1234567
    // becomes 1,234,567.
    EXPECT_EQ(Texts().GetBundleTextFormating(2, {5, 7, 1234567}), "05:07 1,234,567");
    // Doubled braces stand for literal ones, so {{{0}}} is a brace, the argument and a brace. N1
    // rounds the half away from zero: 2.25 gives 2.3, where rounding to even would give 2.2.
    EXPECT_EQ(Texts().GetBundleTextFormating(4, {2.25}), "{2.25} 2.3");
    {
        engine::LogCapture log;
        // The pattern asks for two arguments and gets one. The caller receives the raw pattern and
        // no exception, so a bad table entry still shows something on screen.
        EXPECT_EQ(Texts().GetBundleTextFormating(1, {"one"}), missing);
        EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1);
    }
    {
        engine::LogCapture log;
        EXPECT_EQ(Texts().GetBundleTextFormating(5, {}), unbalanced);
        EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 1);
    }
    // An id without a Korean text and an unknown id both give an empty text, whatever the
    // arguments are.
    EXPECT_EQ(Texts().GetBundleTextFormating(3, {1}), "");
    EXPECT_EQ(Texts().GetBundleTextFormating(99, {1}), "");

    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(1, "{0}개", "")}), kTEXT_TYPE::Local, true, true));
    EXPECT_EQ(Texts().GetLocalTextFormating(1, {3}), "3개");
}

TEST_F(TextLookupTest, PlaceholderCounts) {
    struct Case {
        std::string Text;
        int WithDuplicates, Distinct;
    };
    // Only digits directly closed by a brace count, so "{0:D2} {0}" gives 1 and "{a} {}" gives 0.
    // An index may have more than one digit: "{10}{2}{10}" has three placeholders, two of them
    // distinct.
    const std::vector<Case> cases = {
        {"{0}{0}{1}", 3, 2}, {"{1} {1} {1}", 3, 1}, {"{0:D2} {0}", 1, 1}, {"{10}{2}{10}", 3, 2},
        {"no placeholder", 0, 0}, {"{a} {}", 0, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Clearing in each round makes id 1 hold the text of this case and not that of the case
        // before.
        ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(1, cases[i].Text, "")}), kTEXT_TYPE::Bundle, true, false));
        EXPECT_EQ(Texts().GetBundleFormatPlaceholderCount(1, true), cases[i].WithDuplicates) << cases[i].Text;
        EXPECT_EQ(Texts().GetBundleFormatPlaceholderCount(1, false), cases[i].Distinct) << cases[i].Text;
    }
    EXPECT_EQ(Texts().GetBundleFormatPlaceholderCount(2, true), 0);
}

TEST_F(TextLookupTest, FixedIdsOfElementsTeamsAndDays) {
    std::vector<std::string> entries;
    // Besides the ends of each valid range the list holds the ids just outside: 149 and 157, 159
    // and 167, 51105 and 51114. A lookup that was off by one or did not check its range would
    // return such a text and fail.
    for (int id : {149, 150, 156, 157, 159, 160, 166, 167, 51105, 51106, 51113, 51114})
        entries.push_back(Entry(id, "t" + std::to_string(id), ""));
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table(entries), kTEXT_TYPE::Bundle, true, true));

    // Elements map to id 149 + n for n from 1 to 7, so 1 gives 150 and 7 gives 156; other numbers
    // give an empty text.
    EXPECT_EQ(Texts().GetBundleElementalText(Elemental(1)), "t150");
    EXPECT_EQ(Texts().GetBundleElementalText(Elemental(7)), "t156");
    EXPECT_EQ(Texts().GetBundleElementalText(Elemental(0)), "");
    EXPECT_EQ(Texts().GetBundleElementalText(Elemental(8)), "");

    // Teams start at zero: the id is 160 + n for n from 0 to 6. Outside that range there is no
    // value at all, which callers must check for, unlike the empty text of the other two lookups.
    EXPECT_EQ(Texts().GetTeamTypeText(Team(0)), "t160");
    EXPECT_EQ(Texts().GetTeamTypeText(Team(6)), "t166");
    EXPECT_EQ(Texts().GetTeamTypeText(Team(7)), std::nullopt);
    EXPECT_EQ(Texts().GetTeamTypeText(Team(-1)), std::nullopt);

    // Days map to 51105 + n for n from 1 to 8. A day outside the range gives an empty text and
    // logs an error, one for each of the two calls below.
    EXPECT_EQ(Texts().GetDayTypeText(Day(1)), "t51106");
    EXPECT_EQ(Texts().GetDayTypeText(Day(8)), "t51113");
    engine::LogCapture log;
    EXPECT_EQ(Texts().GetDayTypeText(Day(0)), "");
    EXPECT_EQ(Texts().GetDayTypeText(Day(9)), "");
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 2);
}

TEST_F(TextLookupTest, RandomTextDrawsBothEnds) {
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(1, "a", ""), Entry(2, "b", ""), Entry(3, "c", "")}),
                                              kTEXT_TYPE::Local, true, true));
    std::set<std::string> seen;
    // With even draws the chance that 200 of them miss one of the three texts is about 3 *
    // (2/3)^200, so a failure here points to the range. If the upper end were excluded, "c" would
    // never appear.
    for (int i = 0; i < 200; ++i) seen.insert(Texts().GetRandomLocalText(1, 3));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(TextLookupTest, TextComponentsFilledFromIds) {
    // The same id has a different text in each table, so the result shows which table a component
    // was filled from.
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(7, "번들 {0}", "")}), kTEXT_TYPE::Bundle, true, true));
    ASSERT_TRUE(Texts().ParseJsonToDictionary(Table({Entry(7, "로컬 {0}", "")}), kTEXT_TYPE::Local, true, true));
    for (auto type : {TextMeshProInitializer::kTYPE::Bundle, TextMeshProInitializer::kTYPE::Local}) {
        // Registering the same path in the second round replaces the builder of the first, so the
        // next copy carries the other type.
        engine::Resources::RegisterTemplate("Test/InitializedText", [type](engine::SceneObject& root) {
            auto* init = root.AddComponent<TextMeshProInitializer>();
            init->m_Text = root.AddComponent<engine::Text>();
            init->m_TextCode = 7;
            init->m_Type = type;
        });
        auto* made = engine::Instantiate("Test/InitializedText");
        ASSERT_NE(made, nullptr);
        // The component sets the text as stored, with its placeholder still in it.
        EXPECT_EQ(made->GetComponent<engine::Text>()->GetText(),
                  type == TextMeshProInitializer::kTYPE::Bundle ? "번들 {0}" : "로컬 {0}");
        // The initializer switches itself off once it has filled the text.
        EXPECT_FALSE(made->GetComponent<TextMeshProInitializer>()->Enabled());
    }
    auto* copy = engine::SceneObject::Create("plain");
    copy->AddComponent<engine::Text>();
    auto* text = copy->GetComponent<engine::Text>();
    TMPExtension::SetLocalText(text, 7);
    EXPECT_EQ(text->GetText(), "로컬 {0}");
    TMPExtension::SetLocalTextFormating(text, 7, {1});
    EXPECT_EQ(text->GetText(), "로컬 1");
    TMPExtension::SetBundleTextFormating(text, 7, {"x"});
    EXPECT_EQ(text->GetText(), "번들 x");
}

TEST_F(TextLookupTest, SampleTextsLoadFromTheResourcesAndTheScriptsPack) {
    // Leaves the fixture's own folder for the sample resources; the pack built below is still
    // written to the temporary folder.
    engine::Resources::SetResourceRoot(BRACKWEN_SAMPLE_RESOURCES_DIR);
    ASSERT_TRUE(Texts().LoadLocalTextFile("Scripts/STRING_LOCAL"));
    ASSERT_TRUE(Texts().LoadServerErrorTextFile("Scripts/STRING_SERVERERROR"));

    auto packFile = Root() / "scripts.pack";
    engine::PackBuildOptions options;
    // The entries get the root that ResourceManager itself reports, so the short paths used for
    // loading lead to them.
    options.Prefix = ResourceManager::Instance()->BundleResourceRoot();
    auto built = engine::PackBuilder::BuildFromFolder(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/packs/scripts",
                                                      packFile, options);
    ASSERT_TRUE(built.Ok) << built.Error;
    BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::Scripts), engine::AssetPack::OpenFile(packFile));
    // Opened after the resource files were loaded, so the count below covers the three pack
    // tables.
    engine::LogCapture log;
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_PATH, ".json"));
    // Voices already recorded would win over the sample ones, so they are cleared before the main
    // story, which in turn goes before the guiding story.
    Texts().ClearStorySoundID();
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::MainStory, kBUNDLE::Scripts, kSTORY_PATH, ".json"));
    ASSERT_TRUE(Texts().LoadBundleTextFile(kTEXT_TYPE::GuidingStory, kBUNDLE::Scripts, kGUIDE_PATH, ".json"));
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning) + log.Count(engine::kLOG_LEVEL::Error), 0);

    EXPECT_EQ(Texts().GetLocalText(1), "터치하여 시작");
    EXPECT_EQ(Texts().GetLocalText(10), "<color=#FF4040>점검 중</color>입니다.");
    EXPECT_EQ(Texts().GetServerErrorText(200), "재화가 부족합니다.");
    EXPECT_EQ(Texts().GetDayTypeText(Day(8)), "매일");
    EXPECT_EQ(Texts().GetBundleENGText(1001), "Seorin Han");
    // A text looked up by one id serves as an argument for another, next to a plain number.
    EXPECT_EQ(Texts().GetBundleTextFormating(101, {Texts().GetBundleText(1001), 3}), "한서린(을)를 3개 획득했습니다.");
    EXPECT_EQ(Texts().GetStorySoundID(10003), 20002);
    EXPECT_EQ(Texts().GetStorySoundID(30002), 40002);
}
