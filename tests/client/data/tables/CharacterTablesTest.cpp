/*
 * Checks the character side of the tables: limit break stats, side stories, skill slots, AI and
 * text groups, names, scenario placement, items that stand for characters, and skeleton lookup.
 * Most tests load a few JSON rows with LoadBundles and read them back through Tables(); two build
 * their objects by hand and need no table. Espers and guides meet in the character table, which an
 * esper reaches by its own index and a guide by its group id. The side story test with clear
 * records uses its own fixture, because it creates player data that has to be disposed of
 * afterwards.
 */
#include <gtest/gtest.h>

#include "client/data/tables/GameDataFixture.h"
#include "engine/spine/SkeletonData.h"
#include "client/data/tables/CharacterProfileTables.h"

namespace {

TEST_F(TablesTest, LimitBreakGettersGiveNothingOutsideTheirArrays) {
    // In the getters the first argument is a step counted from 1 within an array, and the second
    // picks the column suffix. Step 2 of slot 1 thus reads the second entry of the _1 arrays,
    // value 150. The _2 columns are left out on purpose to give an empty slot.
    LoadBundles({{kACTOR_MAXUP, R"([{"Index": 1,
        "AddStatType_1": [{"StatType": 103}, {"StatType": 303}], "AddValueType_1": [{"ValueType": 2}, {"ValueType": 2}],
        "AddStatValue_1": [{"StatValue": 100}, {"StatValue": 150}],
        "AddStatType_3": [{"StatType": 200}], "AddValueType_3": [{"ValueType": 1}], "AddStatValue_3": [{"StatValue": 10}]}])"}});
    const ActorMaxup* row = Tables().GetActorMaxup(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetStatType(1, 1), kSTAT::RageATKUp);
    EXPECT_EQ(row->GetStatType(2, 1), kSTAT::RageHPUp);
    EXPECT_EQ(row->GetStatValue(2, 1), 150);
    EXPECT_EQ(row->GetValueType(1, 3), kVALUE_TYPE::Add);
    EXPECT_EQ(row->GetStatValue(1, 3), 10);
    // Step 0, a slot outside 1 to 3, an empty slot, a step beyond the array.
    EXPECT_EQ(row->GetStatType(0, 1), kSTAT::None);
    EXPECT_EQ(row->GetStatType(2, 4), kSTAT::None);
    EXPECT_EQ(row->GetStatType(1, 2), kSTAT::None);
    EXPECT_EQ(row->GetStatType(3, 1), kSTAT::None);
    EXPECT_EQ(row->GetStatValue(3, 1), 0);
    // Out of range, the value type comes back as plain zero, so callers need no bounds check of
    // their own.
    EXPECT_EQ(static_cast<int>(row->GetValueType(9, 1)), 0);
}

TEST_F(TablesTest, SideStoriesSkipEmptyEntriesAndOpenByPromotion) {
    // An entry counts as empty when its AscendCount is "0", even with a story id, and also when
    // its story id is 0, even with a name. Only the middle entry passes both conditions.
    LoadBundles({{kACTOR_SIDE_STORY, R"([{"Index": 10101, "SideStoryIndex": [
        {"AscendCount": "0", "SideStoryID": 5},
        {"AscendCount": "SideStory_01", "SideStoryID": 1010101, "SideStoryDesc": 7},
        {"AscendCount": "SideStory_02", "SideStoryID": 0}]}])"}});
    const ActorSideStory* row = Tables().GetActorSideStory(10101);
    ASSERT_NE(row, nullptr);
    auto actual = row->GetActualSideStories();
    ASSERT_EQ(actual.size(), 1u);
    // The number paired with a story matches its place in the full array counted from 1. The
    // skipped first entry still takes up place 1, so this story gives 2.
    EXPECT_EQ(actual[0].first, 2);
    EXPECT_EQ(actual[0].second->SideStoryDesc, 7);
    // That paired number is also the promotion needed: at promotion 1 nothing is open, at 2 the
    // story is.
    EXPECT_TRUE(row->GetOpenSideStories(1).empty());
    EXPECT_EQ(row->GetOpenSideStories(2).size(), 1u);
}

TEST_F(TablesTest, SkillSlotsByKind) {
    ActorData actor;
    // Each value equals its place counted from 1, so the expected number in a case names the slot
    // that was read: Special takes the fifth and Passive_Always the sixth.
    actor.BaseSkillGroup = {1, 2, 3, 4, 5, 6};
    ActorSkillup costs;
    // The other cost lists stay empty, and the loop still expects a non-null pointer for them.
    // Null means that the kind has no cost list, not that the list is empty.
    costs.Ultimate = {{100, 2}};
    struct Case {
        kSkillType Type;
        int Skill;
    };
    for (const Case& c : {Case{kSkillType::Normal, 1}, Case{kSkillType::Active, 2}, Case{kSkillType::Special, 5},
                          Case{kSkillType::Passive_Always, 6}, Case{kSkillType::Guiding, 0}, Case{kSkillType::None, 0}}) {
        // Kinds without a slot, such as Guiding and None, give skill 0, and the same 0 tells the
        // next check to expect null.
        EXPECT_EQ(actor.GetSkillGroup(c.Type), c.Skill) << static_cast<int>(c.Type);
        EXPECT_EQ(costs.GetSkillUpMaterial(c.Type) == nullptr, c.Skill == 0) << static_cast<int>(c.Type);
    }
    // Costs for Special come from the Ultimate list, the one filled above with quantity 2.
    EXPECT_EQ(costs.GetSkillUpMaterial(kSkillType::Special)->at(0).Qty, 2);
}

TEST_F(TablesTest, AiRowsAndLinesGroupAcrossSeparateRuns) {
    // The rows of AI group 5 are split by a row of group 6, and Index 1 occurs in both groups, so
    // a row is identified only by group and index together. The text rows of character 10101 are
    // likewise split by one of 10102.
    LoadBundles({{kACTOR_AI, R"([{"Index": 1, "AIGroupID": 5}, {"Index": 1, "AIGroupID": 6}, {"Index": 2, "AIGroupID": 5, "ActionType": 3}])"},
                 {kCHARACTER_TEXT, R"([{"Index": 1, "CharacterGroup": 10101, "TextTypeGroup": 1},
                                       {"Index": 2, "CharacterGroup": 10102, "TextTypeGroup": 1},
                                       {"Index": 3, "CharacterGroup": 10101, "TextTypeGroup": 21},
                                       {"Index": 4, "CharacterGroup": 10101, "TextTypeGroup": 1}])"}});
    const std::vector<ActorAI>* group = Tables().GetActorAIGroup(5);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[1].ActionType, kACTIONTYPE::Special);
    ASSERT_NE(Tables().GetActorAI(5, 2), nullptr);
    // Index 2 exists in group 5 but not in 6, and group 7 does not exist; both cases give null.
    EXPECT_EQ(Tables().GetActorAI(6, 2), nullptr);
    EXPECT_EQ(Tables().GetActorAI(7, 1), nullptr);

    using kCHAR_TEXT_TYPE = CharacterTextData::kCHAR_TEXT_TYPE;
    const auto* touch = Tables().GetCharacterTextDatas(10101, kCHAR_TEXT_TYPE::LobbyTouch);
    ASSERT_NE(touch, nullptr);
    // Rows 1 and 4 are gathered in table order. Row 2 has the same text type but another
    // character, and row 3 has another type.
    ASSERT_EQ(touch->size(), 2u);
    EXPECT_EQ((*touch)[0].Index, 1);
    EXPECT_EQ((*touch)[1].Index, 4);
    // A known character without lines of the type gives null just as an unknown character does, so
    // callers must test the pointer before looping.
    EXPECT_EQ(Tables().GetCharacterTextDatas(10101, kCHAR_TEXT_TYPE::LobbyPeriod), nullptr);
    EXPECT_EQ(Tables().GetCharacterTextDatas(999, kCHAR_TEXT_TYPE::LobbyTouch), nullptr);
    ASSERT_NE(Tables().GetCharacterTextDatasGroup(10101), nullptr);
    EXPECT_EQ(Tables().GetCharacterTextDatasGroup(10101)->size(), 3u);
}

TEST_F(TablesTest, NamesAndCharacterKeysOfEspersAndGuides) {
    LoadBundles({{kACTOR, R"([{"Index": 10101}, {"Index": 10102}])"},
                 {kGUIDE, R"([{"Index": 20101, "Index_DESC": 2101, "GuideGroupID": 2101}])"},
                 {kCHARACTER, R"([{"Index": 10101, "Type": 1, "Name_DESC": 1001}, {"Index": 2101, "Type": 2, "Name_DESC": 1021},
                                  {"Index": 9001, "Type": 21}])"}});
    using kCLASS = UserCharacterData::kCLASS;
    // The name comes from the linked character row's Name_DESC, not from the actor or guide row.
    // The guide's own Index_DESC of 2101 is not what is returned; 1021 is.
    EXPECT_EQ(Tables().GetActorData(10101)->NAME_INDEX(), 1001);
    EXPECT_EQ(Tables().GetGuideData(20101)->NAME_INDEX(), 1021);
    // No character row: no name rather than a failure.
    EXPECT_EQ(Tables().GetActorData(10102)->NAME_INDEX(), 0);

    // Guide 20101 maps to 2101 through its GuideGroupID, whereas an esper index is used unchanged.
    // A guide index without a row, like 20999, maps to 0.
    EXPECT_EQ(CharacterData::ToCharacterTableIndex(*Tables().GetGuideData(20101)), 2101);
    EXPECT_EQ(CharacterData::ToCharacterTableIndex(10101, kCLASS::Esper), 10101);
    EXPECT_EQ(CharacterData::ToCharacterTableIndex(20999, kCLASS::Guide), 0);

    EXPECT_EQ(Tables().GetCharacterDatas(kCLASS::Guide).size(), 1u);
    EXPECT_EQ(Tables().GetCharacterData(2101)->Class(), kCLASS::Guide);
    // The row of Type 21 belongs to neither the esper nor the guide type but is still part of the
    // full list.
    EXPECT_EQ(Tables().GetCharacterDatas().size(), 3u);
}

TEST_F(TablesTest, ScenarioPlacement) {
    // A scale of 0 means no scaling and becomes 1; otherwise the factor applies to x and y while z
    // stays 1.
    CharacterData::Scenario unscaled{1, 2, 3, 0};
    EXPECT_EQ(unscaled.GetScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(unscaled.GetPosition(), engine::Vector3(1, 2, 3));
    CharacterData::Scenario scaled{0, 0, 0, 0.8f};
    EXPECT_EQ(scaled.GetScale(), engine::Vector3(0.8f, 0.8f, 1));
    CharacterData none;
    EXPECT_EQ(none.GetScenarioValue().GetPosition(), engine::Vector3(0, 0, 0));
    // This reads the raw field, which stays 0 when nothing was loaded. GetScale would turn that
    // same 0 into 1.
    EXPECT_EQ(none.GetScenarioValue().Scale, 0.0f);
}

// Side stories against the player's clear records.
class SideStoryReadTest : public GameDataTest {
protected:
    void TearDown() override {
        // The player data is disposed of before the base teardown, and HasInstance covers a test
        // that ended before any was created.
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        GameDataTest::TearDown();
    }
};

TEST_F(SideStoryReadTest, ReadSideStoriesAreTheNamedOnesWhoseStageIsCleared) {
    // Each entry probes one condition: 901 has a cleared stage but no name, 902 has a name but no
    // clear, and 903 has both.
    LoadBundles({{kACTOR_SIDE_STORY, R"([{"Index": 10101, "SideStoryIndex": [
        {"AscendCount": "0", "SideStoryID": 901},
        {"AscendCount": "SideStory_01", "SideStoryID": 902},
        {"AscendCount": "SideStory_02", "SideStoryID": 903}]}])"}});
    const ActorSideStory* row = Tables().GetActorSideStory(10101);
    ASSERT_NE(row, nullptr);
    // Without player data nothing has been read.
    EXPECT_TRUE(row->GetReadSideStories().empty());
    // Stage 901 is cleared but its entry is empty.
    SetClear(901, 3);
    SetClear(903, 1);
    auto read = row->GetReadSideStories();
    ASSERT_EQ(read.size(), 1u);
    // Story 903 stands in the third place, and the two entries left out before it do not shift its
    // number.
    EXPECT_EQ(read[0].first, 3);
    EXPECT_EQ(read[0].second->SideStoryID, 903);
}

TEST_F(TablesTest, ItemsThatStandForCharactersAndChipsets) {
    LoadBundles({{"Scripts/Table/Item", R"([{"Index": 1, "ActorID": 10101, "IsLock": true}, {"Index": 2, "ActorID": 10101},
                                            {"Index": 3, "GuideID": 20101}, {"Index": 4, "ChipsetID": 30101}])"}});
    // The first row in table order, locked or not.
    ASSERT_NE(Tables().GetItemByActorIndex(10101), nullptr);
    // Items 1 and 2 both name actor 10101; the locked item 1 comes first and is returned.
    EXPECT_EQ(Tables().GetItemByActorIndex(10101)->Index, 1);
    ASSERT_NE(Tables().GetItemByGuideIndex(20101), nullptr);
    EXPECT_EQ(Tables().GetItemByGuideIndex(20101)->Index, 3);
    ASSERT_NE(Tables().GetItemByChipsetIndex(30101), nullptr);
    EXPECT_EQ(Tables().GetItemByChipsetIndex(30101)->Index, 4);
    // Each looks at its own column only.
    EXPECT_EQ(Tables().GetItemByActorIndex(20101), nullptr);
    EXPECT_EQ(Tables().GetItemByGuideIndex(30101), nullptr);
    EXPECT_EQ(Tables().GetItemByChipsetIndex(10101), nullptr);
}

TEST_F(TablesTest, SkeletonDataIsLookedUpByTheCharacterTableKey) {
    LoadBundles({{kACTOR, R"([{"Index": 10101}, {"Index": 10102}, {"Index": 10103}])"},
                 {kGUIDE, R"([{"Index": 20101, "GuideGroupID": 2101}, {"Index": 20102, "GuideGroupID": 2102}])"},
                 {kCHARACTER, R"([{"Index": 10101, "Type": 1}, {"Index": 10102, "Type": 1}, {"Index": 2101, "Type": 2},
                                  {"Index": 2102, "Type": 2}])"}});
    const std::string root = ResourceManager::Instance()->BundleResourceRoot();
    // A single root bone is all the skeleton these tests need, since they ask whether the data
    // exists and not what it contains.
    const std::string skeleton = R"({"bones": [{"name": "root"}]})";
    std::vector<engine::PackSourceAsset> assets;
    for (const char* path : {"Character/Esper/10101/Spine/Spine_LD_10101_SkeletonData.asset",
                             "Character/Guide/2101/Spine/Spine_LD_2101_SkeletonData.asset",
                             // Filed under the guide row's own id, which is not the character key.
                             "Character/Guide/20102/Spine/Spine_LD_20102_SkeletonData.asset"}) {
        engine::PackSourceAsset asset;
        // The resource root is put in front because the pack stores full asset paths.
        asset.Path = root + path;
        asset.Kind = engine::kASSET_KIND::Skeleton;
        asset.Data = std::vector<std::uint8_t>(skeleton.begin(), skeleton.end());
        assets.push_back(std::move(asset));
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(engine::PackBuilder::WritePack("character", assets, nullptr, bytes, error)) << error;
    BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::Character), engine::AssetPack::OpenMemory(std::move(bytes), "character", &error));

    EXPECT_FALSE(Tables().GetActorData(10101)->IsNoSkeletonData());
    EXPECT_FALSE(Tables().GetGuideData(20101)->IsNoSkeletonData());
    // Guide 20102 has the key 2102, under which no skeleton is packed. Looking under the row's own
    // id would find the third file and wrongly report a skeleton.
    EXPECT_TRUE(Tables().GetGuideData(20102)->IsNoSkeletonData());
    EXPECT_TRUE(Tables().GetActorData(10102)->IsNoSkeletonData());  // a character row, no skeleton
    EXPECT_TRUE(Tables().GetActorData(10103)->IsNoSkeletonData());  // no character row
}

} // namespace
