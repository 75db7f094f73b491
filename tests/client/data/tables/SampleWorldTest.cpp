/*
 * Boots the sample world, loads its bundle and local texts, and checks it as a whole: clean
 * loading, texts, links between tables, and configuration keys. SetUp counts errors and warnings
 * while booting, and the first test turns that count into a result. The text test and the world
 * test walk outwards from characters, actors and guides to the rows these name. The configuration
 * test builds the list of expected keys and compares it in both directions for one family of keys.
 * Several id lists and counts are written out here, so they have to move together with the sample
 * content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "client/app/SampleBoot.h"
#include "client/data/tables/ChatTables.h"
#include "client/data/tables/TableFixture.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/LoadingTables.h"

namespace {

// The sample world as the client ships it: built packs and built-in resources.
class SampleWorldTest : public TablesTest {
protected:
    // Runs before every test, so each one boots the sample content anew. The capture lives only as
    // long as this method, which is why the count and the messages are saved in members.
    void SetUp() override {
        TablesTest::SetUp();
        engine::LogCapture log;
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        // Taken before the two text files load, so the count speaks for the boot alone. The text
        // loads report through their own return values.
        m_Errors = log.Count(engine::kLOG_LEVEL::Error) + log.Count(engine::kLOG_LEVEL::Warning);
        for (const auto& entry : log.Entries())
            if (entry.Level != engine::kLOG_LEVEL::Info) m_Messages += entry.Message + "\n";
        // Two separate stores are filled: bundle texts, read by most checks, and local texts,
        // which the loading screen rows of the title use.
        ASSERT_TRUE(Texts().LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        ASSERT_TRUE(Texts().LoadLocalTextFile("Scripts/STRING_LOCAL"));
    }
    // The fixture's root is restored before the base class cleans up, undoing the switch to the
    // sample resources.
    void TearDown() override {
        UseResources(Root());
        TablesTest::TearDown();
    }

    static TextManager& Texts() { return *TextManager::Instance(); }

    // Every id that is not 0 has a text.
    void ExpectBundleTexts(const std::string& what, std::initializer_list<int> ids) {
        // Taking a list lets a caller hand over all text columns of a row at once, under one
        // label. A missing text does not stop the others from being checked.
        for (int id : ids) {
            if (id == 0) continue;
            EXPECT_FALSE(Texts().GetBundleText(id).empty()) << what << ": text " << id;
        }
    }

    int m_Errors = 0;
    // Printed when the count is not 0, so a failure shows which messages were logged rather than
    // just how many.
    std::string m_Messages;
};

TEST_F(SampleWorldTest, EveryTableLoadsWithoutErrorAndHoldsRows) {
    EXPECT_EQ(m_Errors, 0) << m_Messages;
    // A table that loads without complaint can still be empty, which the error count would not
    // reveal. The group name in the output tells which one it was.
    for (const TableManager::GroupRowCount& count : Tables().GetGroupRowCounts())
        EXPECT_GT(count.Rows, 0u) << count.Group;
    ASSERT_TRUE(NetworkManager::Instance()->LoadingTimeout().has_value());
}

TEST_F(SampleWorldTest, EveryTextIdARowNamesExists) {
    for (const CharacterData* row : Tables().GetCharacterDatas())
        ExpectBundleTexts("character " + std::to_string(row->Index),
                          {row->Name_DESC, row->Desc_DESC, row->Title_DESC, row->Age_DESC, row->Height_DESC, row->Birth_DESC,
                           row->Time_DESC, row->Ability_DESC, row->Break_DESC, row->Objective_DESC, row->Voice_DESC});
    for (const ActorData* actor : Tables().GetActorDatas()) {
        // Null means the actor has no lines, which is allowed. Only lines that exist must have
        // their texts.
        if (const auto* lines = Tables().GetCharacterTextDatasGroup(actor->Index))
            for (const CharacterTextData& line : *lines)
                for (const MatchingTextIndex& text : line.MatchingText) ExpectBundleTexts("line", {text.Text});
        for (int skillId : actor->BaseSkillGroup.AllSkill()) {
            // A 0 marks an empty place in the skill group; any other id must have a row.
            if (skillId == 0) continue;
            const SkillData* skill = Tables().GetSkillData(skillId);
            ASSERT_NE(skill, nullptr) << "skill " << skillId;
            ExpectBundleTexts("skill " + std::to_string(skillId), {skill->Index_DESC, skill->Desc_DESC});
            for (const Buff& buff : skill->Buff) {
                // The check goes one level deeper than the skill: the buffs it applies need a row
                // and a name of their own.
                const BuffData* row = Tables().GetBuffData(buff.Index);
                ASSERT_NE(row, nullptr) << "buff " << buff.Index;
                ExpectBundleTexts("buff", {row->Index_DESC});
            }
        }
        if (const ActorSideStory* stories = Tables().GetActorSideStory(actor->Index))
            for (const auto& [position, entry] : stories->GetActualSideStories())
                ExpectBundleTexts("side story", {entry->SideStoryDesc, entry->SideStoryInfoDesc});
    }
    // The guides are listed by id, so a new guide in the sample content is not covered until it is
    // added here and in the two similar lists below.
    for (int guideId : {20101, 20102, 20103, 20104, 20105, 20106}) {
        const GuideData* guide = Tables().GetGuideData(guideId);
        ASSERT_NE(guide, nullptr);
        ExpectBundleTexts("guide", {guide->NAME_INDEX(), guide->GuideNickname});
        const SkillData* guiding = Tables().GetSkillData(guide->BaseSkillGroup.Guiding);
        ASSERT_NE(guiding, nullptr);
        ExpectBundleTexts("guiding", {guiding->Index_DESC, guiding->Desc_DESC});
        for (const CoupleSkillData& pair : guide->CoupleSkillID) {
            // Zero or a negative number means that the pair has no passive skill.
            if (pair.Passive <= 0) continue;
            ASSERT_NE(Tables().GetSkillData(pair.Passive), nullptr) << pair.Passive;
            ExpectBundleTexts("pair passive", {Tables().GetSkillData(pair.Passive)->Index_DESC});
        }
    }
    // For this group only the first text of each line is checked, and at(0) throws for a line
    // without texts, which fails the test. If the group does not exist, nothing is checked.
    if (const auto* lines = Tables().GetCharacterTextDatasGroup(2101))
        for (const CharacterTextData& line : *lines) ExpectBundleTexts("guide line", {line.MatchingText.at(0).Text});
    // Stat codes run in steps of one hundred from 100 to 1100, which makes eleven rows without a
    // gap.
    for (int code = 100; code <= 1100; code += 100) {
        const StatData* stat = Tables().GetStatData(code);
        ASSERT_NE(stat, nullptr) << code;
        ExpectBundleTexts("stat", {stat->Index_DESC, stat->Desc_DESC});
    }
    // The row is drawn at random, so its content cannot be pinned; the check is that each of these
    // scenes has something to draw from.
    for (kSCENE scene : {kSCENE::Lobby, kSCENE::InGame, kSCENE::Story, kSCENE::Title})
        EXPECT_NE(Tables().GetRandomLoadingData(scene), nullptr) << static_cast<int>(scene);
    for (int index = 1; index <= 5; ++index) {
        const LoadingData* row = Tables().GetLoadingData(index);
        ASSERT_NE(row, nullptr) << index;
        ExpectBundleTexts("loading", {row->Title_DESC, row->Info_DESC});
    }
    // Title rows take their words from the local text file, so they are looked up with
    // GetLocalText. Their ids would be sought in the wrong store by the bundle helper.
    auto local = Tables().GetLocalLoadingDataList(LoadingData::kTYPE::Title);
    ASSERT_TRUE(local.has_value());
    for (const LoadingData* row : *local) {
        EXPECT_FALSE(Texts().GetLocalText(row->Title_DESC).empty()) << row->Title_DESC;
        EXPECT_FALSE(Texts().GetLocalText(row->Info_DESC).empty()) << row->Info_DESC;
    }
    // A tip reaches texts at three places: its own list entry, each of its pages, and the group it
    // belongs to, whose row must exist as well.
    for (const TipListData* tip : Tables().GetAllTipListData()) {
        ExpectBundleTexts("tip", {tip->ListGroup_DESC});
        for (const TipTextDesc& page : tip->Tip_DESC) ExpectBundleTexts("tip page", {page.Desc});
        ASSERT_NE(Tables().GetTipGroupData(tip->TipGroup), nullptr) << tip->TipGroup;
        ExpectBundleTexts("tip group", {Tables().GetTipGroupData(tip->TipGroup)->TipGroup_DESC});
    }
    for (int scene : {100000, 200000, 210000, 300000, 310000, 500000, 700000, 900000, 910000, 1000000, 1100000, 1110000, 1120000, 1700000}) {
        ASSERT_NE(Tables().GetSceneData(scene), nullptr) << scene;
        ExpectBundleTexts("scene", {Tables().GetSceneData(scene)->Index_DESC});
    }
    for (const TutorialDialogueData* line : Tables().GetTutorialDatas()) ExpectBundleTexts("tutorial", {line->Index_DESC});
    for (const BubbleDialogueData* line : Tables().GetBubbleDatas(1)) ExpectBundleTexts("bubble", {line->DialougeString});
    // Both limit calls hand back the configuration row through this pointer besides returning the
    // number. It starts as null so that the check after the first call proves that a row was
    // delivered.
    const ConfigData* row = nullptr;
    EXPECT_GT(Tables().GuideMaxStack(row), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->ToBundleString().empty());
    EXPECT_GT(Tables().ChipsetMaxStack(row), 0);
    EXPECT_FALSE(row->ToBundleString().empty());
    ASSERT_NE(Tables().GetConfigData("Platform_Locked_Tip"), nullptr);
    EXPECT_FALSE(Tables().GetConfigData("Platform_Locked_Tip")->ToBundleString().empty());
}

TEST_F(SampleWorldTest, TheWorldHangsTogether) {
    std::set<kELEMENTAL> elements;
    std::set<kTEAM_TYPE> teams;
    int espers = 0;
    for (const ActorData* actor : Tables().GetActorDatas()) {
        // Actor and character rows share the same index, so every actor needs a character row,
        // whatever its type.
        const CharacterData* character = Tables().GetCharacterData(actor->Index);
        ASSERT_NE(character, nullptr) << actor->Index;
        EXPECT_NE(Tables().GetActorAIGroup(actor->AIGroupID), nullptr) << actor->Index;
        // Actors that are not espers leave here, after the character and AI checks. The later
        // checks and the three tallies concern espers only.
        if (actor->Type != ActorData::kTYPE::Esper) continue;
        ++espers;
        elements.insert(actor->Elemental);
        teams.insert(actor->TeamType);
        EXPECT_NE(Tables().GetActorMaxup(actor->MaxUpStat), nullptr) << actor->Index;
        EXPECT_NE(Tables().GetActorSkillUpData(actor->SkillUpGroup, 2), nullptr) << actor->Index;
        for (int skillId : actor->BaseSkillGroup.AllSkill()) {
            if (skillId == 0) continue;
            ASSERT_NE(Tables().GetSkillData(skillId), nullptr) << skillId;
            // The skill row is asserted first because its effect id is read through the pointer
            // here. The description is then built for level 1.
            EXPECT_NE(Tables().GetEffectData(Tables().GetSkillData(skillId)->Effect), nullptr) << skillId;
            EXPECT_FALSE(Tables().GetSkillData(skillId)->GetSkillDesc(1).empty()) << skillId;
        }
    }
    EXPECT_EQ(espers, 9) << "eight to collect and the prologue's trainee";
    // The sets keep distinct values, so the nine espers must cover at least five elements and at
    // least four team types.
    EXPECT_GE(elements.size(), 5u);
    EXPECT_GE(teams.size(), 4u);
    for (int guideId : {20101, 20102, 20103, 20104, 20105, 20106}) {
        const GuideData* guide = Tables().GetGuideData(guideId);
        ASSERT_NE(guide, nullptr);
        // A guide's character row is found through a converted index, not under the guide id
        // itself.
        EXPECT_NE(Tables().GetCharacterData(CharacterData::ToCharacterTableIndex(*guide)), nullptr) << guideId;
        // Guide 20106 is checked against the cutscene of 20101; the others are looked up under
        // their own ids.
        EXPECT_NE(Tables().GetCharacterCutsceneDataByType(guideId == 20106 ? 20101 : guideId), nullptr) << guideId;
        for (const CoupleActorData& pair : guide->CoupleActorID) EXPECT_NE(Tables().GetActorData(pair.ID), nullptr) << pair.ID;
    }
    // Two buffs are pinned to their effects, 3001 to 5101 and 3010 to 5110. The second number is
    // an effect id, although the variable is called buff.
    for (const auto& [index, buff] : std::vector<std::pair<int, int>>{{3001, 5101}, {3010, 5110}})
        EXPECT_EQ(Tables().GetBuffData(index)->EffectID, buff);
    for (int group : Tables().GetAllChatGroupIds())
        for (const ChatGroupData& member : *Tables().GetChatGroupMembers(group))
            EXPECT_NE(Tables().GetCharacterData(member.CharIndex), nullptr) << member.CharIndex;
    // One name that must be accepted and one that must be refused, so a filter that lets
    // everything through fails as surely as one that blocks everything.
    EXPECT_TRUE(Tables().IsValidString("Seorin"));
    EXPECT_FALSE(Tables().IsValidString("the Admin"));
}

// Every configuration key the client reads has a row (templated keys with the
// numbers the sample world uses).
TEST_F(SampleWorldTest, TheConfigurationHoldsEveryKeyTheClientReads) {
    std::vector<std::string> keys = {
        "ATK_Value_1", "Attendancelimit_01", "Book_LD_ResoureSize", "ChatInputMax_01", "ChatResetCost", "ChatSendCost",
        "ChatSendError", "ChatViewChangeCooldown", "ChatViewChangeCost", "CurrencyExchange", "DEF_Value_1", "DMG_ATK_Value_1",
        "DMG_AVD_Value_1", "DMG_DEF_Value_1", "DMG_DEF_Value_2", "DMG_Enemy_DEF_Value_1", "DMG_Enemy_DEF_Value_2",
        "DMG_MNT_Value_1", "DMG_MNT_Value_2", "DMG_Weak_Value_1", "EventGachaTicketExchange", "ExploreExtraBuff", "ExploreMin",
        "ExploreTime", "ExploreTimeBuff", "Gacha_Jump_Chance", "Gacha_Pity_Event", "Gacha_Pity_Regular", "Guide_MaxUp_01",
        "Hp_Value_1", "Item_Chipset_ExtachtItem", "Item_Chipset_ExtachtValue", "Item_Chipset_GrantEssenceCost",
        "Item_Chipset_GrantOpenLv", "Item_Chipset_MaxLevel", "Item_Chipset_MaxLock", "Item_Chipset_MaxReset",
        "Item_Chipset_ResetOpenLv", "Item_MaxStack_Chipset", "Item_MaxStack_Guide", "Item_Resolve_ChipsetMaxLimit",
        "Item_Resolve_GuideMaxLimit", "Loading_Timeout", "LobbyBubbleSpeechPeriod", "LobbyBubbleSpeechTime",
        "Lobby_Attendance_Sort", "Lobby_Default_BG", "Login_SystemMaintenance_01", "MNT_Value_1", "Mail_MaxStorage_01",
        "Mail_MaxStorage_02", "MaxChat", "MaxDungeonTicket", "MaxStamina", "MissionResetDay", "NicknameChange",
        "NicknameLengthLimit", "PassLevelPrice", "Platform_Locked_Tip", "Prologue_Stage_01", "RegularGachaTicketExchange",
        "ResetTime", "ReturnUserDay", "STAT_CRI_Value_2", "STAT_EFTHIT_Value_1", "Setting_Sample_CV", "Setting_Sample_SFX",
        "Shop_FlashSale_link_01", "Shop_FlashSale_link_02", "Shop_navigate_01", "Shop_navigate_02", "Shop_navigate_03",
        "Skill_MaxUp_01", "Sound_Bgm_Volume", "StickerResoureSize", "TeamNameLengthLimit", "UltimateGaugeValue",
        "UserLevelUpReward", "Item_Exp_Guide_1", "Skill_MaxLevel_01", "Gacha_SideStory_01"};
    // D2 pads the number to two digits, so 3 gives Book_GU_EP2_Button_03. The loops further down
    // that use to_string add it without padding, as in Item_Resolve_GuideValue_3.
    for (int i = 1; i <= 5; ++i) keys.push_back(platform::Format("Book_GU_EP2_Button_{0:D2}", {i}));
    for (int i = 1; i <= 6; ++i) keys.push_back(platform::Format("Book_GU_EP3_Button_{0:D2}", {i}));
    for (int i = 1; i <= 6; ++i) keys.push_back("UltimateGaugeChargeValue_" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) keys.push_back("Item_Resolve_GuideValue_" + std::to_string(i));
    // Five keys per actor, for example GrowType2_ATK for grow type 2. Actors with the same grow
    // type add the same keys again, which only repeats a lookup.
    for (const ActorData* actor : Tables().GetActorDatas())
        for (const char* stat : {"ATK", "DEF", "HP", "MNT", "SPD"})
            keys.push_back(platform::Format("GrowType{0}_{1}", {actor->GrowType, stat}));
    // Five guides with eleven stats give 55 keys. A guide of type 101 reads keys ending in 1, such
    // as GuideType_ATK_1.
    for (int guideId : {20101, 20102, 20103, 20104, 20105})
        for (const char* stat : {"ATK", "AVD", "CRI_DMG", "CRI", "DEF", "EFT_HIT", "EFT_RES", "HIT", "HP", "MNT", "SPD"})
            // The guide formula reads the keys of guide type - 100.
            keys.push_back(platform::Format("GuideType_{0}_{1}", {stat, static_cast<int>(Tables().GetGuideData(guideId)->GuideType) - 100}));
    for (const std::string& key : keys) EXPECT_NE(Tables().GetConfigData(key), nullptr) << key;
    // Guide factor rows under keys no formula reads are dead weight that hides missing ones.
    std::ifstream source(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/packs/scripts/Scripts/Table/ConfigData.json");
    // With exceptions turned off, a missing or malformed file yields a discarded value. That is
    // not an array, so the assert below catches it.
    auto rows = nlohmann::json::parse(source, nullptr, false);
    ASSERT_TRUE(rows.is_array());
    // The same keys as a set, for the check in the other direction: from the rows of the file back
    // to what is read.
    const std::set<std::string> read(keys.begin(), keys.end());
    for (const auto& row : rows) {
        // A row without a key becomes an empty string and is passed over, since it lacks the
        // prefix. Only guide factor rows are tested for being read; other unread rows are
        // tolerated.
        std::string key = row.value("ConfigKey", "");
        if (key.starts_with("GuideType_")) {
            EXPECT_TRUE(read.count(key)) << key;
        }
    }
    // Rows read through their positions hold what their readers take.
    EXPECT_GE(Tables().GetConfigData("Item_Exp_Guide_1")->ConfigValue.size(), 3u);
    // Rows with several values are read by position, so the existence of the key alone would not
    // show that enough values are there.
    EXPECT_GE(Tables().GetConfigData("Skill_MaxLevel_01")->ConfigValue.size(), 2u);
    EXPECT_NE(Tables().GetBookFaceLimitConfigData(10101), nullptr);
    EXPECT_NE(Tables().GetConfigDataValue<int>("Prologue_Stage_01", 1), 0);
    int64_t reset = 0;
    Tables().ResetTime(reset);
    // The reset time comes back in milliseconds after midnight: 5 hours of 3600000 each, or
    // 18000000.
    EXPECT_EQ(reset, 5 * 3600000);
    // Scratch variables for the calls below. Only the returned flags matter, which tell that each
    // reader could take its values from the row.
    int a = 0, b = 0, c = 0;
    EXPECT_TRUE(Tables().Skill_MaxUp_01(a, b));
    EXPECT_TRUE(Tables().Guide_MaxUp_01(a, b));
    EXPECT_TRUE(Tables().Gacha_Jump_Chance(a, b, c));
    EXPECT_TRUE(Tables().Gacha_Pity_Regular(a, b));
    EXPECT_TRUE(Tables().Gacha_Pity_Event(a, b));
    EXPECT_TRUE(Tables().MaxStamina(a, b, c));
    EXPECT_TRUE(Tables().MaxDungeonTicket(a, b, c));
}

} // namespace
