/*
 * Loads small made-up JSON tables through the fixture's LoadBundles and compares stat results with
 * sums worked out by hand. LevelFormulaHelper is checked for single terms such as growth, speed or
 * promotion, and StateHelper for the totals that combine them. The formulas find their rows by key
 * in the shared table stores, so a test loads its tables before it asks for a stat. One test also
 * fills the DataManager singleton, which the fixture resets afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "client/data/player/DataManager.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/LevelFormulaHelper.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/TableFixture.h"

namespace {

// Growth, divisor and growth-factor rows of made-up stats, so that each case
// names its own rows. Divisor 2, growth factor 1.5 (value 2 of its row).
// Rows are out of threshold order on purpose: the formula sorts them.
constexpr const char* kGROWTH_CONFIG = R"([
    {"ConfigKey": "T_Value_1", "ConfigValue": [{"Value": 2}]},
    {"ConfigKey": "GrowType7_T", "ConfigValue": [{"Value": 9}, {"Value": 9}, {"Value": 1.5}]},
    {"ConfigKey": "two_20", "StringValue": "TWO", "ConfigValue": [{"Value": 20}, {"Value": 2}, {"Value": 5}]},
    {"ConfigKey": "two_10", "StringValue": "TWO", "ConfigValue": [{"Value": 10}, {"Value": 2}, {"Value": 3}]},
    {"ConfigKey": "three_30", "StringValue": "THREE", "ConfigValue": [{"Value": 30}, {"Value": 2}, {"Value": 7}]},
    {"ConfigKey": "three_10", "StringValue": "THREE", "ConfigValue": [{"Value": 10}, {"Value": 2}, {"Value": 3}]},
    {"ConfigKey": "three_20", "StringValue": "THREE", "ConfigValue": [{"Value": 20}, {"Value": 2}, {"Value": 5}]},
    {"ConfigKey": "above", "StringValue": "ABOVE", "ConfigValue": [{"Value": 10}, {"Value": 3}, {"Value": 4}]},
    {"ConfigKey": "below", "StringValue": "BELOW", "ConfigValue": [{"Value": 10}, {"Value": 4}, {"Value": 4}]},
    {"ConfigKey": "odd", "StringValue": "ODD", "ConfigValue": [{"Value": 10}, {"Value": 9}, {"Value": 4}]},
    {"ConfigKey": "F_Value_1", "ConfigValue": [{"Value": 1}]},
    {"ConfigKey": "GrowType7_F", "ConfigValue": [{"Value": 0}, {"Value": 0}, {"Value": 1}]},
    {"ConfigKey": "fine", "StringValue": "FINE", "ConfigValue": [{"Value": 10}, {"Value": 2}, {"Value": 0.1}]}
])";

class StatFormulaTest : public TablesTest {
protected:
    // User data sits in a singleton that outlives the test, so without this reset the esper owned
    // in one test would still be there in the next. HasInstance skips the reset when there is
    // nothing to reset.
    void TearDown() override {
        if (DataManager::HasInstance()) DataManager::Instance()->ResetUserData();
        TablesTest::TearDown();
    }

    // Growth type 7 fills the {0} of a key pattern such as GrowType{0}_T, which leads to the row
    // GrowType7_T. The other fields keep their defaults.
    static ActorData GrowingActor() {
        ActorData actor;
        actor.GrowType = 7;
        return actor;
    }
};

// A segment row holds its threshold, its kind and its amount per level, and the rows of one stat
// share a StringValue. The factor multiplies base and growth together: THREE at level 25 grows by
// 15 + 37.5 + 17.5 = 70, so the result is (70 + 100) * 1.5 = 255.
TEST_F(StatFormulaTest, LevelByStateCountsSegmentsAsTheGameDoes) {
    LoadBundles({{kCONFIG, kGROWTH_CONFIG}});
    const ActorData actor = GrowingActor();
    const double base = 100;
    struct Case {
        const char* rows;
        int level;
        double growth; // the sum of amount x levels / divisor
    };
    // TWO at level 25 shows that the last row is not cut off at its threshold of 20: it counts all
    // 15 levels past the first row's 10. Both single thresholds are strict, since level 10 gives 0
    // for ABOVE and for BELOW. A row of kind 9, as in ODD, adds nothing.
    const Case cases[] = {
        {"TWO", 5, 5 * 3 / 2.0},
        {"TWO", 15, 10 * 3 / 2.0 + 5 * 5 / 2.0},
        {"TWO", 25, 10 * 3 / 2.0 + 15 * 5 / 2.0},
        // The second segment counts min(25 - 10, 20) = 15 levels and the third
        // 5 more: 30 levels counted for level 25.
        {"THREE", 25, 10 * 3 / 2.0 + 15 * 5 / 2.0 + 5 * 7 / 2.0},
        // Kind 3 counts only above its threshold, kind 4 only below it.
        {"ABOVE", 10, 0},
        {"ABOVE", 11, 10 * 4 / 2.0},
        {"BELOW", 5, 5 * 4 / 2.0},
        {"BELOW", 10, 0},
        {"ODD", 30, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LevelFormulaHelper::LevelByState(actor, c.level, 100, c.rows, "T_Value_1", "GrowType{0}_T"),
                         (c.growth + base) * 1.5)
            << c.rows << " at level " << c.level;

    // The amount times the levels is a single-precision product inside the
    // double sum (0.1f * 3 in float is not 0.1f * 3 in double).
    EXPECT_DOUBLE_EQ(LevelFormulaHelper::LevelByState(actor, 3, 0, "FINE", "F_Value_1", "GrowType{0}_F"),
                     static_cast<double>(0.1f * 3.0f));
}

// Unlike in LevelByState, the factor scales only the growth, and the base speed is added after it.
// At level 10 the 50 row gives 0.3 * 10 * 2 + 100 = 106; sorting the steps first would pick the 20
// row and give 104.
TEST_F(StatFormulaTest, SpeedTakesTheFirstStepInTableOrderThatReachesTheLevel) {
    // Steps out of threshold order: the 50 row comes first and serves every level up to 50.
    LoadBundles({{kCONFIG, R"([
        {"ConfigKey": "spd_50", "StringValue": "SPD_PER_LEVEL", "ConfigValue": [{"Value": 50}, {"Value": 0}, {"Value": 0.3}]},
        {"ConfigKey": "spd_20", "StringValue": "SPD_PER_LEVEL", "ConfigValue": [{"Value": 20}, {"Value": 0}, {"Value": 0.2}]},
        {"ConfigKey": "GrowType7_SPD", "ConfigValue": [{"Value": 0}, {"Value": 0}, {"Value": 2}]}])"}});
    ActorData actor = GrowingActor();
    actor.StatValueGroup.SpdValue = 100;
    // The table value is a float, so the expected sum starts from 0.3f widened to double. The
    // double 0.3 would differ by more than EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(LevelFormulaHelper::LevelSpdState(actor, 10), static_cast<double>(0.3f) * 10 * 2 + 100);
    // The threshold belongs to its own step, so level 50 still gives 30 + 100 = 130.
    EXPECT_DOUBLE_EQ(LevelFormulaHelper::LevelSpdState(actor, 50), static_cast<double>(0.3f) * 50 * 2 + 100);
    // No step reaches the level: the base speed alone.
    EXPECT_DOUBLE_EQ(LevelFormulaHelper::LevelSpdState(actor, 51), 100);
}

// The stat of the level rows is interpolated first, then multiplied by the grade factor, and the
// guide's own stat is added last, unscaled. One config row supplies the factors of both SR and
// SSR; R has none.
TEST_F(StatFormulaTest, GuideLevelStatInterpolatesBetweenRowsAndScalesByGrade) {
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "GuideType_ATK_1", "ConfigValue": [{"Value": 0}, {"Value": 0}, {"Value": 1.25}],
                                "StringValue": "1.5"}])"},
                 {"Scripts/Table/GuideLevelGroup", R"([{"Index": 1, "Level": 1, "StatValueGroup": {"AtkValue": 10}},
                                                       {"Index": 2, "Level": 10, "StatValueGroup": {"AtkValue": 40}},
                                                       {"Index": 3, "Level": 20, "StatValueGroup": {"AtkValue": 80}}])"}});
    GuideData guide;
    guide.GuideType = GuideData::kGUIDE_TYPE::ATK;
    guide.StatType1 = kSTAT::ATK;
    guide.StatValue1 = 5;
    struct Case {
        kGRADE grade;
        int level;
        double expected;
    };
    // Level 15 lies halfway between the rows for 10 and 20, so the row stat is 40 + 4 * 5 = 60.
    // With the guide's own 5 that makes 65 for R, 80 for SR and 95 for SSR.
    const Case cases[] = {
        {kGRADE::R, 10, 40 + 5},                      // at a row: that row's stat
        {kGRADE::R, 15, 40 + (80 - 40) / 10.0 * 5 + 5}, // between rows
        {kGRADE::R, 25, 80 + 5},                      // past the last row: the last row's stat
        {kGRADE::SR, 15, 1.25 * 60 + 5},              // value 2 of the grade row
        {kGRADE::SSR, 15, 1.5 * 60 + 5},              // its text read as a number
    };
    for (const Case& c : cases) {
        guide.Grade = c.grade;
        EXPECT_DOUBLE_EQ(LevelFormulaHelper::GuideLevelStat(guide, c.level, kSTAT::ATK), c.expected)
            << "grade " << static_cast<int>(c.grade) << " level " << c.level;
    }
    // No own DEF and no DEF in the rows.
    guide.Grade = kGRADE::R;
    EXPECT_DOUBLE_EQ(LevelFormulaHelper::GuideLevelStat(guide, 15, kSTAT::DEF), 0);
}

// Rates are stored in hundredths of a percent. For an esper 1234 becomes 12.34 and shows with one
// decimal as 12.3, while NpcStat hands on the stored 1234. An actor without a row, such as 11,
// gives 0 instead of an error.
TEST_F(StatFormulaTest, PercentStatsShowInPercentForEspersAndStayInHundredthsForLentCharacters) {
    LoadBundles({{kACTOR, R"([{"Index": 10, "Type": 1, "StatValueGroup": {"CriValue": 1234, "HitValue": 10000}}])"}});
    const ActorData* actor = Tables().GetActorData(10);
    ASSERT_NE(actor, nullptr);
    EXPECT_DOUBLE_EQ(StateHelper::StateSingleDouble(*actor, 1, 0, 0, kSTAT::CRI, false, false), 12.3);
    EXPECT_DOUBLE_EQ(StateHelper::StateSingleDouble(*actor, 1, 0, 0, kSTAT::HIT, false, false), 100.0);

    SpawnerNPCData npc;
    npc.ActorID = 10;
    npc.NpcChaLevel = 1;
    EXPECT_DOUBLE_EQ(StateHelper::NpcStat(npc, kSTAT::CRI), 1234);
    npc.ActorID = 11;
    EXPECT_DOUBLE_EQ(StateHelper::NpcStat(npc, kSTAT::CRI), 0);
}

// Promotion n adds up steps 1 to n, and step n reads entry n of the parallel type, kind and value
// lists. Step 1 is therefore a rate of 500 and step 2 a flat 7. The lists ending in 2 give step 1
// a second bonus, for stat 200, which must not show up in ATK.
TEST_F(StatFormulaTest, PromotionStepsAddTheirRatesAndFlatBonuses) {
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "ATK_Value_1", "ConfigValue": [{"Value": 1}]},
                               {"ConfigKey": "GrowType1_ATK", "ConfigValue": [{"Value": 0}, {"Value": 0}, {"Value": 1}]}])"},
                 {kACTOR, R"([{"Index": 10, "Type": 1, "GrowType": 1, "ActorLevelLimitID": 4,
                               "StatValueGroup": {"AtkValue": 200}}])"},
                 {"Scripts/Table/ActorLevelLimit", R"([{"Index": 4,
                     "AddStatType1": [{"StatType": 100}, {"StatType": 100}],
                     "AddValueType1": [{"ValueType": 2}, {"ValueType": 1}],
                     "AddStatValue1": [{"StatValue": 500}, {"StatValue": 7}],
                     "AddStatType2": [{"StatType": 200}],
                     "AddValueType2": [{"ValueType": 2}],
                     "AddStatValue2": [{"StatValue": 900}]}])"}});
    const ActorData* actor = Tables().GetActorData(10);
    ASSERT_NE(actor, nullptr);
    // The rate acts on the level stat before the flat part is added: 200 * 1.05 = 210, then 210 +
    // 7 = 217. Promotion 3 finds no third entry and stays at 217.
    struct Case {
        int promotion;
        double atk;
    };
    // A rate of 500 is 5 %; the second step adds 7 flat.
    for (const Case& c : {Case{0, 200}, Case{1, 210}, Case{2, 217}, Case{3, 217}})
        EXPECT_DOUBLE_EQ(StateHelper::StateSingleDouble(*actor, 1, c.promotion, 0, kSTAT::ATK, false, false), c.atk)
            << "promotion " << c.promotion;
    // The helper sums one kind at a time and returns rates as a fraction, 500 / 10000 = 0.05. Step
    // 2 is flat and leaves the rate alone.
    EXPECT_DOUBLE_EQ(LevelFormulaHelper::ActorPromotionStat(*actor, 2, kSTAT::ATK, kVALUE_TYPE::Rage), 0.05);
    EXPECT_DOUBLE_EQ(LevelFormulaHelper::ActorPromotionStat(*actor, 2, kSTAT::DEF, kVALUE_TYPE::Add), 0);
}

// The rates of the character's and the guide's promotion are added, not multiplied, and act on the
// character's level stat alone. The flat bonuses follow, and the fraction is dropped once, at the
// end. The guide's grade 3 is R, so no grade factor enters.
TEST_F(StatFormulaTest, LentCharacterCountsLimitBreakAndItsGuideRowButNoChipsets) {
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "ATK_Value_1", "ConfigValue": [{"Value": 1}]},
                               {"ConfigKey": "GrowType1_ATK", "ConfigValue": [{"Value": 0}, {"Value": 0}, {"Value": 1}]}])"},
                 {kACTOR, R"([{"Index": 10, "Type": 1, "GrowType": 1, "ActorLevelLimitID": 4, "MaxUpStat": 6,
                               "StatValueGroup": {"AtkValue": 201}}])"},
                 {"Scripts/Table/ActorLevelLimit", R"([{"Index": 4, "AddStatType1": [{"StatType": 100}],
                     "AddValueType1": [{"ValueType": 2}], "AddStatValue1": [{"StatValue": 500}]}])"},
                 {"Scripts/Table/ActorMaxup", R"([{"Index": 6, "AddStatType_1": [{"StatType": 100}, {"StatType": 100}],
                     "AddValueType_1": [{"ValueType": 1}, {"ValueType": 1}],
                     "AddStatValue_1": [{"StatValue": 30}, {"StatValue": 40}]}])"},
                 {kGUIDE, R"([{"Index": 20, "Grade": 3, "GuideType": 101, "GuideLevelLimit": 8,
                               "StatType1": 100, "StatValue1": 5}])"},
                 {"Scripts/Table/GuideLevelGroup", R"([{"Index": 1, "Level": 1, "StatValueGroup": {"AtkValue": 10}},
                                                       {"Index": 2, "Level": 10, "StatValueGroup": {"AtkValue": 40}}])"},
                 {"Scripts/Table/GuideLevelLimit", R"([{"Index": 8,
                     "AddStatType1": [{"StatType": 100}, {"StatType": 100}],
                     "AddValueType1": [{"ValueType": 2}, {"ValueType": 2}],
                     "AddStatValue1": [{"StatValue": 1000}, {"StatValue": 1000}],
                     "AddStatType2": [{"StatType": 100}], "AddValueType2": [{"ValueType": 1}],
                     "AddStatValue2": [{"StatValue": 7}]}])"}});
    SpawnerNPCData npc;
    npc.ActorID = 10;
    npc.NpcChaLevel = 1;
    npc.NpcChaAscend = 1;
    npc.NpcChaMaxup = 2;
    npc.NpcGuideID = 20;
    npc.NpcGuideLevel = 10;
    // The guide's limit row has two rate steps of 1000, and promotion 1 takes just the first.
    npc.NpcGuideAscend = 1;
    npc.NpcGuide_Maxup = 2; // a guide's limit break adds nothing
    // Rate: 1 + 5 % (promotion) + 10 % (guide promotion 1); flat: limit breaks 1 and 2 (30 + 40),
    // the guide's level-10 row and own stat (40 + 5), its promotion's 7.
    const double expected = std::trunc(201 * (1 + 0.05 + 0.10) + 30 + 40 + 40 + 5 + 7);
    // 201 * 1.15 = 231.15, and the flat bonuses make 122, so 353.15 is truncated to 353.
    EXPECT_DOUBLE_EQ(StateHelper::NpcStat(npc, kSTAT::ATK), expected);
    EXPECT_DOUBLE_EQ(LevelFormulaHelper::ActorLimitBreakStat(*Tables().GetActorData(10), 1, kSTAT::ATK, kVALUE_TYPE::Add), 30);

    // Without a guide row the guide terms drop out.
    npc.NpcGuideID = 99;
    EXPECT_DOUBLE_EQ(StateHelper::NpcStat(npc, kSTAT::ATK), std::trunc(201 * 1.05 + 30 + 40));
    // The same guide on its own: level row, own stat and promotion flat bonus.
    EXPECT_DOUBLE_EQ(StateHelper::StateGuideDouble(Tables().GetGuideData(20), 1, 10, kSTAT::ATK), 40 + 5 + 7);
    // A null guide is accepted and counts as 0. In the check before this one the guide's 10 %
    // promotion rate stays out, and the result is the flat 52.
    EXPECT_DOUBLE_EQ(StateHelper::StateGuideDouble(nullptr, 1, 10, kSTAT::ATK), 0);
}

TEST(StatText, RatesShowAsPercentAndFlatValuesWithTheirSign) {
    struct Case {
        double value;
        kVALUE_TYPE kind;
        bool sign;
        const char* text;
    };
    // The sign flag works differently for each kind: it puts a percent sign after a rate (250 /
    // 100 = 2.5) and a plus before an Add value, but leaves an AddMinus value bare.
    const Case cases[] = {
        {250, kVALUE_TYPE::Rage, true, "2.5%"}, {250, kVALUE_TYPE::Rage, false, "2.5"},
        {12, kVALUE_TYPE::Add, true, "+12"},    {12, kVALUE_TYPE::Add, false, "12"},
        {30, kVALUE_TYPE::AddMinus, true, "30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateHelper::AddRageValueToString(c.value, c.kind, c.sign), c.text)
            << c.value << " kind " << static_cast<int>(c.kind) << " sign " << c.sign;
    EXPECT_EQ(StateHelper::StateGuideString(nullptr, kSTAT::ATK), "0");
}

// The owned esper and the preview share tid 10 and level 1, and the user data stays set for both.
// A preview that took its gear from the owned esper would come out at 270 instead of 200.
TEST_F(StatFormulaTest, APreviewCopyIgnoresTheGuideAndChipsetsOfTheOwnedEsper) {
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "ATK_Value_1", "ConfigValue": [{"Value": 1}]},
                               {"ConfigKey": "GrowType1_ATK", "ConfigValue": [{"Value": 0}, {"Value": 0}, {"Value": 1}]}])"},
                 {kACTOR, R"([{"Index": 10, "Type": 1, "GrowType": 1, "StatValueGroup": {"AtkValue": 200}}])"},
                 {kGUIDE, R"([{"Index": 20, "Grade": 3, "GuideType": 101}])"},
                 {"Scripts/Table/GuideLevelGroup", R"([{"Index": 1, "Level": 1, "StatValueGroup": {"AtkValue": 10}},
                                                       {"Index": 2, "Level": 10, "StatValueGroup": {"AtkValue": 40}}])"},
                 {"Scripts/Table/Chipset", R"([{"Index": 40, "ChipsetTypeGroup": 1}])"},
                 {"Scripts/Table/ChipsetLevel", R"([{"Index": 1, "Level": 1, "ChipsetTypeGroup": 1, "MainStatType": 100,
                                                     "MainValueType": 1, "MainValue": 20}])"},
                 {"Scripts/Table/ChipsetOptionGroup", R"([{"Index": 7, "SubGroup": 1, "SubStatType": 100, "SubValueType": 2}])"}});

    auto user = std::make_shared<UserData>();
    auto esper = std::make_shared<UserEsperData>();
    esper->esperId = "e1";
    esper->tid = 10;
    esper->level = 1;
    esper->equipGuideId = "g1";
    esper->equipChipsetList = {"", "c1"};
    // Espers are keyed by tid, guides and chipsets by their own string id. The keys have to match
    // the ids the esper carries, or its gear is not found.
    user->esperList = std::make_shared<UserMap<int, UserEsperData>>();
    user->esperList->emplace(10, esper);
    auto guide = std::make_shared<UserGuideData>();
    guide->guideId = "g1";
    guide->tid = 20;
    guide->level = 10;
    user->guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
    user->guideList->emplace("g1", guide);
    auto chipset = std::make_shared<UserChipsetData>();
    chipset->chipsetId = "c1";
    // Chipset row 40 belongs to type group 1, whose level 1 row gives the main option, a flat 20
    // ATK.
    chipset->tid = 40;
    chipset->level = 1;
    // Option row 7 says ATK with value type 2, so the 500 counts as a rate of 5 %.
    chipset->subSlotData = {ChipsetOptionData{7, 500, false}};
    user->chipsetList = std::make_shared<UserMap<std::string, UserChipsetData>>();
    user->chipsetList->emplace("c1", chipset);
    DataManager::Instance()->SetUserData(user);

    // 200 raised by the option's 5 %, plus the guide's 40 and the main option's 20.
    EXPECT_DOUBLE_EQ(StateHelper::StateSingleDouble(*esper, kSTAT::ATK), 270);
    const auto preview = UserEsperData::MakePreview(10, 1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(StateHelper::StateSingleDouble(*preview, kSTAT::ATK), 200);
}

} // namespace
