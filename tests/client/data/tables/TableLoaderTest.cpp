/*
 * Installs packs of JSON tables, runs the loader and checks what the stores then hold. The cases
 * cover absent, empty, broken and duplicated input, the grade and level dictionary, the built-in
 * local tables, and two lookups built on loaded rows: characters by class and the word filter.
 * LoadBundles replaces the whole pack and loads again, so a table left out of the second call is
 * gone. Where messages matter, a LogCapture is created before the load that writes them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "client/data/tables/TableFixture.h"
#include "client/data/tables/TableStores.h"
#include "client/services/net/NetworkManager.h"

namespace {

TEST_F(TablesTest, AbsentOrEmptyTableLeavesAnEmptyStoreAndClearsTheOldRows) {
    LoadBundles({{kACTOR, R"([{"Index": 1}, {"Index": 2}])"}, {kCHARACTER, R"([{"Index": 1}])"}});
    ASSERT_EQ(Tables().GetActorDatas().size(), 2u);
    ASSERT_EQ(Tables().GetCharacterDatas().size(), 1u);

    // The actor table becomes an empty array, the character table disappears.
    LoadBundles({{kACTOR, "[]"}, {kSKILL, "  \n"}});
    EXPECT_TRUE(Tables().GetActorDatas().empty());
    EXPECT_EQ(Tables().GetActorData(1), nullptr);
    EXPECT_TRUE(Tables().GetCharacterDatas().empty());
    // A table of white space alone counts as empty and leaves no default row behind under index 0.
    EXPECT_EQ(Tables().GetSkillData(0), nullptr);

    // Without a pack at all, the same.
    BundleManager::Instance()->ClearLoadedBundles();
    Tables().LoadDefaultBundles();
    EXPECT_TRUE(Tables().GetActorDatas().empty());
}

// The second row 30 is dropped whole, so its grade 5 does not overwrite grade 1, and the list
// keeps 30 in its first place. The order is that of the table, not of the keys.
TEST_F(TablesTest, DuplicatedKeyKeepsTheFirstRowAndTableOrderIsKept) {
    LoadBundles({{kACTOR, R"([{"Index": 30, "Grade": 1}, {"Index": 10, "Grade": 2}, {"Index": 30, "Grade": 5},
                              {"Index": 20, "Grade": 3}])"},
                 {kCONFIG, R"([{"ConfigKey": "A", "ConfigValue": [{"Value": 1}]},
                               {"ConfigKey": "A", "ConfigValue": [{"Value": 2}]}])"}});
    ASSERT_NE(Tables().GetActorData(30), nullptr);
    EXPECT_EQ(Tables().GetActorData(30)->Grade, kGRADE::C);
    std::vector<int> order;
    for (const ActorData* row : Tables().GetActorDatas()) order.push_back(row->Index);
    EXPECT_EQ(order, (std::vector<int>{30, 10, 20}));

    ASSERT_NE(Tables().GetConfigData("A"), nullptr);
    EXPECT_EQ(Tables().GetConfigData("A")->ConfigValue[0].Value, 1.0f);
    EXPECT_EQ(Tables().GetConfigKeyData("A"), Tables().GetConfigData("A"));
}

// A float ends near 3.4e38, so 1e39 does not fit. In the first case the bad row does not claim its
// key, and the next row A loads with 2. In the second the key is already taken, so the bad row is
// dropped without a message. In the third one bad value costs the whole row, the good 3 included.
TEST_F(TablesTest, ConfigRowBeyondTheFloatRangeIsSkippedAndLeavesItsKeyFree) {
    struct Case {
        const char* Rows;
        float Expected; // 0 when the key stays absent
        int Errors;
    };
    const Case cases[] = {
        {R"([{"ConfigKey": "A", "ConfigValue": [{"Value": 1e39}]}, {"ConfigKey": "A", "ConfigValue": [{"Value": 2}]}])", 2.0f, 1},
        {R"([{"ConfigKey": "A", "ConfigValue": [{"Value": 1}]}, {"ConfigKey": "A", "ConfigValue": [{"Value": 1e39}]}])", 1.0f, 0},
        {R"([{"ConfigKey": "A", "ConfigValue": [{"Value": 3}, {"Value": -1e39}]}])", 0.0f, 1},
    };
    for (const Case& c : cases) {
        // A new capture in each pass keeps the messages of earlier cases out of the count.
        engine::LogCapture log;
        LoadBundles({{kCONFIG, c.Rows}});
        const ConfigData* row = Tables().GetConfigData("A");
        EXPECT_EQ(row ? row->ConfigValue[0].Value : 0.0f, c.Expected) << c.Rows;
        EXPECT_EQ(log.CountContaining("row A skipped, a value is beyond the float range"), c.Errors) << c.Rows;
    }
}

// A level row of the shape the graded loader takes.
struct GradedLevel {
    int Index = 0;
    // Becomes the outer key of the dictionary: 3 is R, 4 is SR and 5 is SSR.
    kGRADE GradeGroup = kGRADE::None;
    int Level = 0;
    int Exp = 0;
    BRACKWEN_FIELDS(Index, GradeGroup, Level, Exp)
    kGRADE GetGrade() const { return GradeGroup; }
};

// Rows 1 and 3 are both R at level 1, so row 3 with its 99 is dropped and R keeps two levels. Row
// 4 has level 1 too, but under SSR, so it is no duplicate.
TEST_F(TablesTest, GradedLoadKeysByGradeThenLevelAndKeepsTheFirstPair) {
    InstallScriptsPack({{"Scripts/Test/LevelA", R"([
        {"Index": 1, "GradeGroup": 3, "Level": 1, "Exp": 10},
        {"Index": 2, "GradeGroup": 3, "Level": 2, "Exp": 20},
        {"Index": 3, "GradeGroup": 3, "Level": 1, "Exp": 99},
        {"Index": 4, "GradeGroup": 5, "Level": 1, "Exp": 40}])"},
                        {"Scripts/Test/LevelB", R"([{"Index": 5, "GradeGroup": 4, "Level": 1, "Exp": 50},
                                                    {"Index": 6, "GradeGroup": 3, "Level": 1, "Exp": 77}])"}});
    TableManager::GradeDict<GradedLevel> dict;
    Tables().LoadDataToDict("Scripts/Test/LevelA", dict);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at(kGRADE::R).size(), 2u);
    EXPECT_EQ(dict.at(kGRADE::R).at(1).Exp, 10);
    EXPECT_EQ(dict.at(kGRADE::SSR).at(1).Exp, 40);

    // The loader adds to what the store holds; clearing is the release's work.
    Tables().LoadDataToDict("Scripts/Test/LevelB", dict);
    // LevelB brings SR as a third grade. Its other row repeats R at level 1, and the first pair
    // wins across loads as well, so that Exp stays 10.
    EXPECT_EQ(dict.size(), 3u);
    EXPECT_EQ(dict.at(kGRADE::SR).at(1).Exp, 50);
    EXPECT_EQ(dict.at(kGRADE::R).at(1).Exp, 10);
}

// Callers can read StatValueGroup and BaseSkillGroup without checking whether the row had them,
// since an absent record holds zeros. A key the record does not know is ignored.
TEST_F(TablesTest, MissingKeysKeepDefaultsAndNestedRecordsAlwaysExist) {
    LoadBundles({{kACTOR, R"([{"Index": 1, "Unknown": {"x": 1}},
                              {"Index": 2, "StatValueGroup": {"AtkValue": 300}, "BaseSkillGroup": {"Ultimate": 77}}])"}});
    const ActorData* bare = Tables().GetActorData(1);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Grade, kGRADE::None);
    EXPECT_TRUE(bare->IconPath.empty());
    EXPECT_TRUE(bare->ActorGachaReward.empty());
    EXPECT_EQ(bare->StatValueGroup.HpValue, 0);
    EXPECT_EQ(bare->BaseSkillGroup.AllSkill(), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));

    const ActorData* partial = Tables().GetActorData(2);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->StatValueGroup.AtkValue, 300);
    EXPECT_EQ(partial->StatValueGroup.DefValue, 0);
    // Ultimate is the fifth of the six skills, and the absent ones keep their places as zeros.
    EXPECT_EQ(partial->BaseSkillGroup.AllSkill(), (std::array<int, 6>{0, 0, 0, 0, 77, 0}));
}

// An object in place of an array, or text that does not parse, rejects the whole table. In a
// readable array only the bad elements go: the skill table loses its text element and the row
// whose index is a word, and keeps 5 and 7.
TEST_F(TablesTest, UnreadableTableIsRejectedAndTheOthersStillLoad) {
    engine::LogCapture log;
    LoadBundles({{kACTOR, R"({"Index": 1})"},
                 {kCHARACTER, R"([{"Index": 1}, {"Index": 2)"},
                 {kSKILL, R"([{"Index": 5}, "text", {"Index": "six"}, {"Index": 7}])"},
                 {kSTAT_TABLE, R"([{"Index": 100}])"},
                 {kCONFIG, R"([{"ConfigKey": "Loading_Timeout", "ConfigValue": [{"Value": 30}]}])"}});
    EXPECT_TRUE(Tables().GetActorDatas().empty());
    EXPECT_TRUE(Tables().GetCharacterDatas().empty());
    EXPECT_EQ(log.CountContaining("table Scripts/Table/ActorData was not read: expected an array"), 1);
    EXPECT_EQ(log.CountContaining("table Scripts/Table/Character was not read"), 1);
    // Elements that are not records are dropped one by one.
    EXPECT_EQ(log.CountContaining("table Scripts/Table/SkillData: 2 rows skipped"), 1);
    EXPECT_NE(Tables().GetSkillData(5), nullptr);
    EXPECT_NE(Tables().GetSkillData(7), nullptr);
    // Tables after the bad ones load, and so does the last step.
    EXPECT_NE(Tables().GetStatData(kSTAT::ATK), nullptr);
    // The timeout comes from the config row Loading_Timeout and is handed to NetworkManager during
    // the load. It is optional, so its presence is checked before it is read.
    ASSERT_TRUE(NetworkManager::Instance()->LoadingTimeout().has_value());
    EXPECT_EQ(NetworkManager::Instance()->LoadingTimeout()->ConfigValue[0].Value, 30.0f);
}

TEST_F(TablesTest, LocalTablesLoadFromTheBuiltInResources) {
    // Both rows have index 2, so only the first is kept. With a single candidate the random pick
    // below is certain to be the row of type 4.
    WriteResource("Scripts/Table/LocalLoading.json", R"([{"Index": 2, "LoadingType": 4}, {"Index": 2, "LoadingType": 1}])");
    Tables().LoadDefaultLocal();
    ASSERT_NE(Tables().GetRandomLocalLoadingData(), nullptr);
    EXPECT_EQ(Tables().GetRandomLocalLoadingData()->LoadingType, LoadingData::kTYPE::Title);
    // The pack load leaves the built-in tables alone.
    Tables().LoadDefaultBundles();
    EXPECT_NE(Tables().GetRandomLocalLoadingData(), nullptr);
}

// Index 10 exists both as an actor and as a guide, so the class decides which table is searched.
// Row 90 has another Type but still answers as an Esper.
TEST_F(TablesTest, CharacterRowsByClass) {
    LoadBundles({{kACTOR, R"([{"Index": 10, "Type": 1, "Grade": 4}, {"Index": 90, "Type": 2}])"},
                 {kGUIDE, R"([{"Index": 10, "Grade": 3, "IconPath": "g10"}])"}});
    using kCLASS = UserCharacterData::kCLASS;
    EXPECT_EQ(Tables().GetUserCharacterData(kCLASS::None, 10), nullptr);
    const UserCharacterData* esper = Tables().GetUserCharacterData(kCLASS::Esper, 10);
    ASSERT_NE(esper, nullptr);
    EXPECT_EQ(esper->GRADE(), kGRADE::SR);
    const UserCharacterData* enemy = Tables().GetUserCharacterData(kCLASS::Esper, 90);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->CLASS(), kCLASS::Esper);
    const UserCharacterData* guide = Tables().GetUserCharacterData(kCLASS::Guide, 10);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->CLASS(), kCLASS::Guide);
    EXPECT_EQ(guide->IMAGE_PATH(), "g10");
    // The typed lookup returns the same stored row, and null when the type asked for does not fit
    // the class.
    EXPECT_EQ(Tables().GetCharacterInfoData<GuideData>(kCLASS::Guide, 10), guide);
    EXPECT_EQ(Tables().GetCharacterInfoData<ActorData>(kCLASS::Guide, 10), nullptr);
    EXPECT_EQ(Tables().GetCharacterInfoData<ActorData>(kCLASS::Esper, 10), esper);
}

TEST_F(TablesTest, WordFilter) {
    struct Case {
        const char* Filter;
        const char* Text;
        bool Valid;
    };
    const Case cases[] = {
        // Contains ignores the case of both sides.
        {R"([{"Index": 1, "FilterText": "Admin", "FilterType": 1}])", "theADMINistrator", false},
        {R"([{"Index": 1, "FilterText": "운영자", "FilterType": 1}])", "진짜운영자임", false},
        {R"([{"Index": 1, "FilterText": "admin", "FilterType": 1}])", "adm in", true},
        // Matches is exact, whole text and case.
        {R"([{"Index": 1, "FilterText": "GM", "FilterType": 2}])", "GM", false},
        {R"([{"Index": 1, "FilterText": "GM", "FilterType": 2}])", "gm", true},
        {R"([{"Index": 1, "FilterText": "GM", "FilterType": 2}])", "GM2", true},
        // An empty Contains word is in every text.
        {R"([{"Index": 1, "FilterText": "", "FilterType": 1}])", "anything", false},
        // Rows of other types are skipped; no rows pass everything.
        {R"([{"Index": 1, "FilterText": "x", "FilterType": 3}])", "x", true},
        {"[]", "admin", true},
    };
    for (const Case& c : cases) {
        // Each load replaces the filter rows of the case before, so a text is judged by its own
        // rows alone.
        LoadBundles({{kFILTER, c.Filter}});
        EXPECT_EQ(Tables().IsValidString(c.Text), c.Valid) << c.Filter << " / " << c.Text;
    }
}

} // namespace
