/*
 * Checks how mission descriptions and titles get their placeholder arguments, first from small
 * hand-written tables and then from the sample content. The groups in a mission's class row choose
 * the kinds of argument, the kinds are sorted into slots, and a slot turns one mission parameter,
 * the clear count or the step into text. The first fixture loads its own rows and texts, so the
 * expected strings can be traced back to SetUp. The second formats the sample pack's missions in
 * English and Korean.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/ui/common/MissionFormatHelper.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

namespace {

using kSORT_ORDER = MissionFormatHelper::kSORT_ORDER;

std::vector<std::string> Texts(const std::vector<platform::FormatArg>& array) {
    std::vector<std::string> texts;
    for (const platform::FormatArg& arg : array) texts.push_back(arg.Text());
    return texts;
}

// Builds a mission whose defaults are easy to recognise in the results: a clear count of 7 and a
// step of 2. The description id is given per case because its placeholders decide the arguments,
// while the title id is 9999 throughout.
MissionData Mission(int classId, int desc, std::vector<int> parameters, int clearCount = 7, int step = 2) {
    MissionData mission;
    mission.Index = 90000 + classId;
    mission.MissionClassID = classId;
    mission.Mission_DESC = desc;
    mission.MissionTitle_DESC = 9999;
    mission.MissionClearCount = clearCount;
    mission.MissionStep = step;
    for (int value : parameters) mission.MissionParameter.push_back({value});
    return mission;
}

class MissionFormatHelperTest : public GameDataTest {
protected:
    // Descriptions by placeholder count.
    static constexpr int kPLAIN = 1, kONE = 2, kTWICE = 3, kFIVE = 4, kFOUR = 5, kTWO = 6, kTHREE = 7;

    void SetUp() override {
        GameDataTest::SetUp();
        // Some rows are there to be followed from another: guide 20101 points to character 2101,
        // whose name is text 1021, and item 400101 points to chipset 40201 of type group 2.
        LoadBundles({
            {"Scripts/Table/MissionClassID", R"([
                {"Index": 1, "MissionGroup1": 8, "MissionGroup2": 2, "MissionGroup3": 34},
                {"Index": 2, "MissionGroup1": 10, "MissionGroup2": 1, "MissionGroup3": 21},
                {"Index": 3, "MissionGroup1": 11, "MissionGroup2": 1, "MissionGroup3": 31},
                {"Index": 4, "MissionGroup1": 2, "MissionGroup2": 4, "MissionGroup3": 23},
                {"Index": 5, "MissionGroup1": 9, "MissionGroup2": 1, "MissionGroup3": 11},
                {"Index": 6, "MissionGroup1": 7, "MissionGroup2": 8, "MissionGroup3": 21},
                {"Index": 7, "MissionGroup1": 1, "MissionGroup2": 1, "MissionGroup3": 1}])"},
            {kSTAGE, R"([{"Index": 101002, "Index_DESC": 61002, "BattleType": 1}])"},
            {"Scripts/Table/DungeonMainGroup", R"([{"Index": 1, "Index_DESC": 62111, "MainGroup": 1},
                                                   {"Index": 2, "Index_DESC": 62113, "MainGroup": 11}])"},
            {kCHARACTER, R"([{"Index": 2101, "Type": 2, "Name_DESC": 1021}])"},
            {kGUIDE, R"([{"Index": 20101, "Index_DESC": 2101, "Grade": 5}])"},
            {kITEM, R"([{"Index": 400101, "Index_Name": 60040, "ChipsetID": 40201},
                        {"Index": 120103, "Index_Name": 60003}])"},
            {"Scripts/Table/Chipset", R"([{"Index": 40201, "ChipsetTypeGroup": 2}])"},
            {"Scripts/Table/GachaData", R"([{"Index": 2, "GachaType": 3}])"},
            {kCHALLENGE_BOSS, R"([{"Index": 1, "Season": 1, "BossDesc": 62201}])"},
        });
        // The constants are text ids, not counts: kFIVE is id 4, whose text holds five
        // placeholders. Team 1 reads text 161 and team 2 reads 162; element 3 reads 152 and
        // element 5 reads 154.
        LoadTexts({{kPLAIN, "Log in"}, {kONE, "Win {0} battles"}, {kTWICE, "{0} and {0} again"},
                   {kFIVE, "{0}{1}{2}{3}{4}"}, {kFOUR, "{0}{1}{2}{3}"}, {kTWO, "{0}{1}"}, {kTHREE, "{0}{1}{2}"},
                   {9999, "Title {0}"}, {61002, "Ruined Gate"}, {62111, "Gold Vault"}, {62113, "Training Hall"},
                   {1021, "Seoha"}, {1001, "Seorin Han"}, {60040, "Defense Chipset"}, {60003, "Esper Data"},
                   {348000, "Esper Pick-up"}, {356004, "Normal"}, {62201, "Fluid Mass"},
                   {161, "710th Regiment"}, {162, "Taeul"}, {154, "Control"}, {152, "Nature"}});
    }
};

// A description without placeholders returns false and no arguments, one placeholder gives the
// clear count alone, and more give the group arguments followed by the count. The list need not be
// as long as the text asks: kTWO with no class row still yields just the 7. kTWICE repeats {0} and
// is treated as more than one.
TEST_F(MissionFormatHelperTest, DescriptionArgumentsFollowTheGroupsAndThePlaceholderCount) {
    struct Case {
        const char* name;
        MissionData mission;
        bool formatted;
        std::vector<std::string> texts;
    };
    // In the first case class row 1 holds groups 8, 2 and 34, and the parameters 3, 2, 5, 4 are
    // read in turn: chapter 3, team 2 as Taeul, element 5 as Control, people 4. The 7 comes from
    // the mission's own field, so it survives when the parameters run short.
    const Case cases[] = {
        // Campaign 2/34: Chapter, Team, Elemental, People by parameter order, then the count.
        {"worked example", Mission(1, kFIVE, {3, 2, 5, 4}), true, {"3", "Taeul", "Control", "4", "7"}},
        {"no placeholder", Mission(1, kPLAIN, {3, 2, 5, 4}), false, {}},
        {"one placeholder", Mission(1, kONE, {3, 2, 5, 4}), true, {"7"}},
        {"repeated placeholder", Mission(1, kTWICE, {3, 2, 5, 4}), true, {"3", "Taeul", "Control", "4", "7"}},
        // Simulation 1/21: the season comes first and takes the first parameter.
        {"simulation", Mission(2, kFOUR, {6, 1, 3}), true, {"6", "710th Regiment", "3", "7"}},
        // Explore has no main-group rule; its third group still brings team and element.
        {"no main rule", Mission(3, kTHREE, {1, 3}), true, {"710th Regiment", "Nature", "7"}},
        // DailyDungeon 1/11: the team, then the main group above sub group 2.
        {"team dungeon", Mission(5, kTHREE, {2, 2}), true, {"Training Hall", "Taeul", "7"}},
        {"battle clear by team", Mission(6, kTHREE, {1, 4}), true, {"710th Regiment", "4", "7"}},
        {"no class row", Mission(77, kTWO, {1}), true, {"7"}},
        // Parameters short of the positions: empty texts, no out-of-range read.
        {"short parameters", Mission(1, kFIVE, {3}), true, {"3", "", "", "", "7"}},
        // A team number outside the table has no text.
        {"null team", Mission(1, kFIVE, {3, 9, 5, 4}), true, {"3", "", "Control", "4", "7"}},
    };
    for (const Case& c : cases) {
        // The list starts with a leftover entry, so a helper that appended, or returned false
        // without clearing, would fail here.
        std::vector<platform::FormatArg> array{platform::FormatArg("stale")};
        EXPECT_EQ(MissionFormatHelper::GetMissionFormat(c.mission, array), c.formatted) << c.name;
        EXPECT_EQ(Texts(array), c.texts) << c.name;
    }
}

// Titles end with the mission step, 2 here, where descriptions end with the clear count. The
// placeholders counted are those of the description: title text 9999 has one throughout, yet kTWO
// brings the esper name and kONE does not.
TEST_F(MissionFormatHelperTest, TitleArgumentsFollowTheDescriptionsCount) {
    struct Case {
        const char* name;
        MissionData mission;
        bool formatted;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"esper title", Mission(4, kTWO, {1001}), true, {"Seorin Han", "2"}},
        {"one placeholder gives the step", Mission(4, kONE, {1001}), true, {"2"}},
        // The title has a placeholder but the description none: it stays unformatted.
        {"plain description", Mission(4, kPLAIN, {1001}), false, {}},
        {"no title rule", Mission(1, kFIVE, {3, 2, 5, 4}), true, {"2"}},
        {"no class row", Mission(77, kTWO, {}), true, {"2"}},
    };
    for (const Case& c : cases) {
        std::vector<platform::FormatArg> array;
        EXPECT_EQ(MissionFormatHelper::GetTitleFormat(c.mission, array), c.formatted) << c.name;
        EXPECT_EQ(Texts(array), c.texts) << c.name;
    }
    // The caller formats the title with what it got; an empty array leaves "{0}" in place.
    EXPECT_EQ(TextManager::Instance()->GetBundleTextFormating(9999, {}), "Title {0}");
}

// Sorting puts the kinds in a fixed order whatever order they are asked in, and hands out
// parameter positions along the way. Chapter takes 0 and Team takes 1; the clear count and the
// step get -1 and -2, as they come from mission fields; ChallengeBoss sorts last but reads
// position 0 again.
TEST_F(MissionFormatHelperTest, ChallengeBossReadsTheFirstParameterWithoutMovingTheOthers) {
    std::vector<MissionFormatHelper::SortStringData> slots;
    MissionFormatHelper::SortDataList({kSORT_ORDER::ChallengeBoss, kSORT_ORDER::MissionClearCount, kSORT_ORDER::Team,
                                       kSORT_ORDER::MissionStep, kSORT_ORDER::Chapter},
                                      slots);
    std::vector<std::pair<kSORT_ORDER, int>> got;
    for (const auto& slot : slots) got.emplace_back(slot.Order, slot.ParamIndex);
    EXPECT_EQ(got, (std::vector<std::pair<kSORT_ORDER, int>>{{kSORT_ORDER::Chapter, 0},
                                                             {kSORT_ORDER::Team, 1},
                                                             {kSORT_ORDER::MissionClearCount, -1},
                                                             {kSORT_ORDER::MissionStep, -2},
                                                             {kSORT_ORDER::ChallengeBoss, 0}}));
    EXPECT_EQ(Texts(MissionFormatHelper::ParseOrderToList(Mission(1, kONE, {1, 2}), slots)),
              (std::vector<std::string>{"1", "Taeul", "7", "2", "Fluid Mass"}));

    slots.clear();
    MissionFormatHelper::SortDataList({}, slots);
    EXPECT_TRUE(slots.empty());
}

// Slots are built by hand with parameter index 0, which leaves the sorting out and tests the
// lookup of one kind at a time. A value without a row gives an empty text, but an unknown grade
// shows its number, as 9 does.
TEST_F(MissionFormatHelperTest, EachKindReadsItsRow) {
    struct Case {
        kSORT_ORDER kind;
        int value;
        std::string text;
    };
    // Some kinds take more than one hop: ChipsetGroup 2 matches chipset 40201, whose item 400101
    // carries name text 60040. GachaGroup is compared with GachaType, so 3 finds the row whose
    // Index is 2.
    const Case cases[] = {
        {kSORT_ORDER::Season, 12, "12"},
        {kSORT_ORDER::Stage, 101002, "Ruined Gate"},
        {kSORT_ORDER::Stage, 999999, ""},
        {kSORT_ORDER::Grade, 5, "SSR"},
        {kSORT_ORDER::Grade, 9, "9"},
        {kSORT_ORDER::Dungeon, 1, "Gold Vault"},
        {kSORT_ORDER::Dungeon, 22, ""},
        {kSORT_ORDER::TeamDungeon, 2, "Training Hall"},
        {kSORT_ORDER::TeamDungeon, 5, ""},
        {kSORT_ORDER::BattleContent, 1, "Normal"},
        {kSORT_ORDER::BattleContent, 101, ""},
        {kSORT_ORDER::Esper, 1001, "Seorin Han"},
        {kSORT_ORDER::Guide, 20101, "Seoha"},
        {kSORT_ORDER::Guide, 20999, ""},
        {kSORT_ORDER::Item, 120103, "Esper Data"},
        {kSORT_ORDER::Item, 5, ""},
        {kSORT_ORDER::Team, 2, "Taeul"},
        {kSORT_ORDER::Elemental, 3, "Nature"},
        {kSORT_ORDER::Elemental, 0, ""},
        {kSORT_ORDER::ChipsetGroup, 2, "Defense Chipset"},
        {kSORT_ORDER::ChipsetGroup, 3, ""},
        {kSORT_ORDER::GachaGroup, 3, "Esper Pick-up"},
        {kSORT_ORDER::GachaGroup, 1, ""},
        {kSORT_ORDER::ChallengeBoss, 1, "Fluid Mass"},
        {kSORT_ORDER::ChallengeBoss, 2, ""},
    };
    // Faults the helper has already reported are forgotten before the capture begins, so the
    // message about guide 20999 must appear here even if an earlier test met the same fault.
    MissionFormatHelper::ForgetReportedFaults();
    engine::LogCapture capture;
    for (const Case& c : cases) {
        const std::vector<MissionFormatHelper::SortStringData> slots{{c.kind, 0}};
        EXPECT_EQ(Texts(MissionFormatHelper::ParseOrderToList(Mission(1, kONE, {c.value}), slots)),
                  std::vector<std::string>{c.text})
            << static_cast<int>(c.kind) << " " << c.value;
    }
    EXPECT_TRUE(capture.Contains("no guide 20999"));
}

// The sample missions whose descriptions take group arguments format completely.
class SampleMissionFormatTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
    }
    void TearDown() override {
        UseResources(Root());
        TablesTest::TearDown();
    }
};

TEST_F(SampleMissionFormatTest, GroupArgumentsInBothLanguages) {
    for (const char* language : {"English", "Korean"}) {
        // The texts are loaded anew after the preference changes; without the reload the second
        // pass would check English again.
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, language);
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts,
                                                                kBUNDLE_TEXT, ".json"));
        int grouped = 0;
        std::vector<const MissionData*> missions;
        for (auto type : {MissionData::kCONTENTS_TYPE::UserAchievement, MissionData::kCONTENTS_TYPE::FosterAchievement,
                          MissionData::kCONTENTS_TYPE::BattleAchievement})
            for (const MissionData* mission : Tables().GetMissionDatas(type)) missions.push_back(mission);
        for (const MissionData* mission : missions) {
            std::vector<platform::FormatArg> array;
            // Missions with fewer than two arguments are passed over: a lone argument is just the
            // clear count and says nothing about groups.
            if (!MissionFormatHelper::GetMissionFormat(*mission, array) || array.size() < 2) continue;
            ++grouped;
            for (const platform::FormatArg& arg : array) EXPECT_FALSE(arg.Text().empty()) << language << " " << mission->Index;
            const std::string text = TextManager::Instance()->GetBundleTextFormating(mission->Mission_DESC, array);
            EXPECT_EQ(text.find('{'), std::string::npos) << language << ": " << text;
        }
        // The exact count keeps the loop from passing without checking anything. It has to change
        // when such missions are added to or removed from the sample.
        EXPECT_EQ(grouped, 5) << language;
    }
}

} // namespace
