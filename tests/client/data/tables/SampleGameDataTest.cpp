/*
 * Boots the sample content on top of a table fixture, then follows ids from row to row and checks
 * that they land on existing rows and texts. SetUp also gathers what the boot logged above plain
 * information, and the first test demands that this is empty. The tests walk the tables from a
 * parent row to the rows it names, and small static helpers report a broken id together with a
 * label for its origin. ASSERT guards a pointer that is read next, while EXPECT lets a walk go on
 * and report further broken ids. No test changes a table row, but one sets the server time.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/foundation/core/Constants.h"
#include "client/app/SampleBoot.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/data/tables/LevelTables.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "platform/DateTime.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/StaminaTables.h"

namespace {

// The items, rewards, stages, dungeons, challenge, contents and stamina rows
// of the sample world name only rows and texts that exist.
class SampleGameDataTest : public GameDataTest {
protected:
    // The base fixture comes first because the boot builds on it. The log capture ends with this
    // method, so the messages are copied into a member for the tests to read.
    void SetUp() override {
        GameDataTest::SetUp();
        engine::LogCapture log;
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        // The copy is made before the script texts load, so the collected messages are those of
        // the boot alone. The text load answers with a flag that is asserted instead.
        for (const auto& entry : log.Entries())
            if (entry.Level != engine::kLOG_LEVEL::Info) m_Messages += entry.Message + "\n";
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts,
                                                                kBUNDLE_TEXT, ".json"));
    }
    // Resources go back to the fixture's own root before the base class tears down, so that the
    // sample directory does not stay in use for tests that follow.
    void TearDown() override {
        UseResources(Root());
        GameDataTest::TearDown();
    }

    // An empty string counts as missing, so a text that exists but is blank fails as well.
    static void ExpectText(const std::string& what, int id) {
        EXPECT_FALSE(TextManager::Instance()->GetBundleText(id).empty()) << what << ": text " << id;
    }
    static void ExpectItem(const std::string& what, int id) { EXPECT_NE(Tables().GetItem(id), nullptr) << what << ": item " << id; }
    // Group 0 stands for no reward and passes. An ASSERT in here leaves only this helper, so the
    // calling test carries on with its next check.
    static void ExpectRewardGroup(const std::string& what, int group) {
        if (group == 0) return;
        const RewardGroupData* row = Tables().GetRewardGroupData(group);
        ASSERT_NE(row, nullptr) << what << ": reward group " << group;
        // Compares the rows found with the ids listed: a group that lists three rewards of which
        // two resolve gives 2 against 3 and fails.
        EXPECT_EQ(Tables().GetRewardDatas(group).size(), row->RewardID.size()) << what << ": group " << group;
        // The item table is consulted for rewards of the Item type only; for other types the
        // ItemID is left unchecked.
        for (const RewardData* reward : Tables().GetRewardDatas(group))
            if (reward->Item.RewardType == kREWARD_TYPE::Item) ExpectItem(what, reward->Item.ItemID);
    }

    // One message per line, empty when the boot logged nothing but Info.
    std::string m_Messages;
};

TEST_F(SampleGameDataTest, ItemsAndStaminaAgreeWithTheBuildConstants) {
    EXPECT_TRUE(m_Messages.empty()) << m_Messages;
    // These three are filled by MaxStamina and overwritten by MaxDungeonTicket further down, so
    // the stamina checks have to stay between the two calls.
    int itemId = 0, havingMax = 0, max = 0;
    ASSERT_TRUE(Tables().MaxStamina(itemId, havingMax, max));
    EXPECT_EQ(itemId, Constants::StaminaItemCode);
    ASSERT_NE(Tables().GetItem(itemId), nullptr);
    // The holding limit stands in the configuration and again as the item's stack size. A change
    // to one has to be made in the other too.
    EXPECT_EQ(Tables().GetItem(itemId)->MaxStack, havingMax);
    ASSERT_NE(Tables().GetChargingPeriodData(itemId), nullptr);
    EXPECT_GT(Tables().GetChargingPeriodData(itemId)->ChargeTimeLong(), 0);
    ASSERT_TRUE(Tables().MaxDungeonTicket(itemId, havingMax, max));
    EXPECT_EQ(itemId, Constants::DungeonTicketItemCode);
    EXPECT_EQ(Tables().GetItem(Constants::GoldItemCode)->ItemType, Item::kITEM_TYPE::Gold);

    // A fresh capture starts here so that the warning count after the loop covers only the names
    // and descriptions built inside it.
    engine::LogCapture log;
    for (const Item* item : Tables().GetItems()) {
        const std::string what = "item " + std::to_string(item->Index);
        ExpectText(what, item->Index_Name);
        EXPECT_FALSE(item->GetItemName().empty()) << what;
        EXPECT_FALSE(item->GetItemDesc().empty()) << what;
    }
    // Every description found the rows it formats with.
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 0);
    for (const ChargingPeriodData* period : Tables().GetChargingPeriodDatas()) ExpectItem("charging period", period->ItemID);
    // For each group the highest charge count must be positive before row 1 is read. The item paid
    // and the item returned are looked up for that first row alone.
    for (StaminaChargeData::kGROUP group :
         {StaminaChargeData::kGROUP::Stamina, StaminaChargeData::kGROUP::DungeonTicket, StaminaChargeData::kGROUP::AIChattingTicket}) {
        ASSERT_GT(Tables().GetStaminaChargeMaxCount(group), 0);
        const StaminaChargeData* row = Tables().GetStaminaChargeData(group, 1);
        ASSERT_NE(row, nullptr);
        ExpectItem("charge price", row->PayItemID);
        ExpectItem("charge return", row->ReturnItemID);
    }
    for (const ActorData* actor : Tables().GetActorDatas()) {
        // An actor with 0 has no such reward and is skipped. For the others the material is named
        // twice, directly and through the reward row, and both must be the same item.
        if (actor->MaxUpReward == 0) continue;
        const RewardData* reward = Tables().GetRewardData(actor->MaxUpReward);
        ASSERT_NE(reward, nullptr) << actor->Index;
        EXPECT_EQ(reward->Item.ItemID, actor->MaxUpMaterial) << actor->Index;
        ExpectItem("limit-break material", actor->MaxUpMaterial);
    }
}

TEST_F(SampleGameDataTest, CostGroupsOfPromotionsAndDrawsExist) {
    // Pairs of a label and a cost group id. They are collected first so that one loop can check
    // them alike: two limits with three promotions give six, two banners with two prices give
    // four, ten in all.
    std::vector<std::pair<std::string, int>> named;
    for (const LevelLimit* limit : {Tables().GetActorLevelLimit(1), Tables().GetGuideLevelLimit(1)}) {
        ASSERT_NE(limit, nullptr);
        for (int promotion = 1; promotion <= 3; ++promotion) named.emplace_back("promotion", limit->GetCostGroup(promotion));
    }
    for (int banner : {1, 2}) {
        const GachaData* gacha = Tables().GetGachaData(banner);
        ASSERT_NE(gacha, nullptr) << banner;
        named.emplace_back("one draw", gacha->GachaOnceCost());
        named.emplace_back("ten draws", gacha->Gacha10thCost());
    }
    for (const auto& [what, index] : named) {
        const CostGroup* group = Tables().GetCostGroup(index);
        ASSERT_NE(group, nullptr) << what << ": cost group " << index;
        // Checked apart because the loop below would pass over an empty group without testing
        // anything.
        EXPECT_FALSE(group->Item.empty()) << index;
        for (const CostGroup::IndexQtyData& cost : group->Item) {
            ExpectItem(what, cost.Index);
            EXPECT_GT(cost.Qty, 0) << index;
        }
    }
}

TEST_F(SampleGameDataTest, StagesNameExistingRows) {
    // Filled by the chapter walk and read by the stage loop after it, which uses it to find main
    // stages that no map shows. The two loops cannot change places.
    std::set<int> inChapters;
    for (const ChapterGroupData* chapter : Tables().GetChapterGroupDatas()) {
        ExpectText("chapter", chapter->ChapterString);
        EXPECT_NE(Tables().GetContentsData(chapter->ContentUnlock), nullptr) << chapter->StageMainGroup;
        const auto spots = Tables().GetStageGroupDatas(chapter->StageMainGroup);
        ASSERT_FALSE(spots.empty()) << chapter->StageMainGroup;
        for (const StageChapterGroupData* spot : spots)
            for (int stage : spot->STAGE()) {
                // A 0 in the list is an unused place, not a stage id.
                if (stage == 0) continue;
                ASSERT_NE(Tables().GetStageSeqData(stage), nullptr) << stage;
                inChapters.insert(stage);
            }
    }
    // The number is fixed to the sample content, so adding or removing a map spot means changing
    // it here.
    EXPECT_EQ(Tables().GetStageGroupDatas().size(), 9u);
    for (const StageSeqData* stage : Tables().GetStageSeqDatas()) {
        const std::string what = "stage " + std::to_string(stage->Index);
        ExpectText(what, stage->Index_DESC);
        // A stage may leave its unlock at 0 and be open without condition, whereas the chapter
        // loop above demands a row for every chapter.
        if (stage->ContentUnlock != 0) {
            EXPECT_NE(Tables().GetContentsData(stage->ContentUnlock), nullptr) << what;
        }
        if (!stage->Reqtype.IsFree()) ExpectItem(what, stage->Reqtype.ItemID);
        ExpectRewardGroup(what, stage->RewardGroup.FirstClear);
        ExpectRewardGroup(what, stage->RewardGroup.PurposeAllclear);
        ExpectRewardGroup(what, stage->RewardGroup.NormalClear);
        // The two kinds of stage need different data: a battle has exactly five formation slots,
        // and a stage without a battle needs the name of its first direction file.
        if (stage->IsBattle) {
            EXPECT_EQ(stage->Slot.size(), 5u) << what;
        } else {
            EXPECT_FALSE(stage->DirectionFile1.empty()) << what;
        }
        // A main stage must be reachable: from a chapter's map, as the configured prologue, or as
        // a side story. Other battle types are not held to this.
        if (stage->BattleType == StageSeqData::kTYPE::MainNormal || stage->BattleType == StageSeqData::kTYPE::MainHard) {
            // The prologue is played before any map is open, from the title.
            const bool prologue = stage->Index == Tables().GetConfigDataValue<int>("Prologue_Stage_01", 1);
            EXPECT_TRUE(inChapters.contains(stage->Index) || prologue || stage->StageType == StageSeqData::kSTAGE_TYPE::SideStory) << what;
        }
    }
    // The side stories of the character tables are stages.
    for (const ActorData* actor : Tables().GetActorDatas()) {
        // An actor without side stories yields null and is passed over.
        if (const ActorSideStory* stories = Tables().GetActorSideStory(actor->Index)) {
            for (const auto& [position, entry] : stories->GetActualSideStories()) {
                EXPECT_NE(Tables().GetStageSeqData(entry->SideStoryID), nullptr) << entry->SideStoryID;
            }
        }
    }
    // The comparison in the stage loop only notices the prologue if it meets it. Here the
    // configured id itself has to lead to a row.
    EXPECT_NE(Tables().GetStageSeqData(Tables().GetConfigDataValue<int>("Prologue_Stage_01", 1)), nullptr);
}

// The prologue's guided battle has one normal attack before the skill attack it
// points at: its team is the lent trainee alone, whose normal attack earns what
// its skill attack costs.
TEST_F(SampleGameDataTest, TheProloguesTraineeCanPayItsSkillWithOneNormalAttack) {
    const StageSeqData* prologue = Tables().GetStageSeqData(Tables().GetConfigDataValue<int>("Prologue_Stage_01", 1));
    ASSERT_NE(prologue, nullptr);
    ASSERT_EQ(prologue->Slot.size(), 5u);
    using kSLOT = StageSeqData::FormSlot::kTYPE;
    // Slots 0 to 2 must be blocked and slot 3 must hold the lent character. The rule of slot 4 is
    // not tested.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(prologue->Slot[k].GetSlotRule(), kSLOT::Block) << "slot " << k << " is closed to the player's own espers";
    ASSERT_EQ(prologue->Slot[3].GetSlotRule(), kSLOT::Experience);
    // In an Experience slot the value is the id of a spawner row. That row names the actor, whose
    // base skill group then gives the two skills compared below.
    const SpawnerNPCData* trainee = Tables().GetSpawnerNPCData(prologue->Slot[3].Value);
    ASSERT_NE(trainee, nullptr);
    const ActorData* actor = Tables().GetActorData(trainee->ActorID);
    ASSERT_NE(actor, nullptr);
    const SkillData* normal = Tables().GetSkillData(actor->BaseSkillGroup.NormalAttack);
    const SkillData* skill = Tables().GetSkillData(actor->BaseSkillGroup.Active1S);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(skill, nullptr);
    // A gain is stored as a positive number and a cost as a negative one, hence the minus sign. A
    // gain of 20 would cover a cost of -20, since 20 >= 20, but not one of -30.
    EXPECT_GE(normal->ResourceSp, -skill->ResourceSp);
    // Lent for the prologue only: it is kept out of the lists of espers.
    ASSERT_NE(Tables().GetCharacterData(actor->Index), nullptr);
    EXPECT_FALSE(Tables().GetCharacterData(actor->Index)->IsService);
}

TEST_F(SampleGameDataTest, DungeonChallengeAndContentsNameExistingRows) {
    for (const DungeonGroupData* group : Tables().GetDungeonGroupDatas()) {
        ExpectText("dungeon group", group->Index_DESC);
        const auto mains = Tables().GetDungeonMainGroupDatas(group->DungeonGroup);
        ASSERT_FALSE(mains.empty());
        for (const DungeonMainGroupData* main : mains) {
            // The parent number worked out from the child must match the parent whose list the
            // child was found in. The same holds for sub groups two lines down.
            EXPECT_EQ(TableManager::MainToUpperDungeonGroup(main->MainGroup), group->DungeonGroup);
            for (const DungeonSubGroupData* sub : Tables().GetDungeonSubGroupDatas(main->MainGroup)) {
                EXPECT_EQ(TableManager::SubToUpperMainGroup(sub->SubGroup), main->MainGroup);
                const auto steps = Tables().GetDungeonStageGroupDatas(sub->SubGroup);
                ASSERT_FALSE(steps.empty());
                for (const DungeonStageGroupData* step : steps) {
                    const StageSeqData* stage = Tables().GetStageSeqData(step->StageID);
                    ASSERT_NE(stage, nullptr) << step->StageID;
                    EXPECT_EQ(stage->BattleType, StageSeqData::kTYPE::Daily);
                    EXPECT_EQ(stage->Reqtype.NeedType(), StageReqData::kTYPE::DailyTicket);
                }
            }
        }
    }
    // The season is picked by the current time, so the server time is set before the lookup. A
    // season that does not cover this moment would give null.
    DataManager::Instance()->SetServerDT(platform::DateTime::ParseExact("202606011200", "yyyyMMddHHmm")->ToEpochMilliseconds());
    const ChallengeBossData* season = Tables().GetCurrentChallengeBossData();
    ASSERT_NE(season, nullptr);
    ExpectText("season", season->BossDesc);
    ASSERT_NE(Tables().GetStageSeqData(season->StageSeqID), nullptr);
    EXPECT_EQ(Tables().GetStageSeqData(season->StageSeqID)->BattleType, StageSeqData::kTYPE::Challenge);
    for (const ChallengeBossData::GroupData& rule : season->ChallengeDamageID) {
        ASSERT_NE(Tables().GetChallengeDamageData(rule.Group), nullptr) << rule.Group;
        ExpectText("damage rule", Tables().GetChallengeDamageData(rule.Group)->Challenge_Desc);
    }
    for (int grade = 1; grade <= 4; ++grade) EXPECT_FALSE(season->GetGradeString(grade).empty()) << grade;
    ExpectItem("challenge reward", season->RewardItemID());

    for (int id : {1001, 1002, 1003, 1004, 1101, 1102}) {
        std::string message;
        // The call tells whether the row could be answered for. An empty message is acceptable
        // only if the row has no unlock condition, as tested next.
        ASSERT_TRUE(Tables().TryGetContentsUnlockMessage(id, message)) << id;
        const ContentsData* row = Tables().GetContentsData(id);
        if (row->UnlockCondition != ContentsData::kCONDITION::No) {
            EXPECT_FALSE(message.empty()) << id;
        }
    }
    // The sample world has exactly one open seasonal event, and its currency is read from that
    // entry. The three banners are pinned by number in the same way.
    EXPECT_EQ(Tables().GetOpenEvents(EventData::kEVENT_TYPE::Seasonal).size(), 1u);
    ExpectItem("event currency", Tables().GetOpenEvents(EventData::kEVENT_TYPE::Seasonal)[0]->CurrencyItemID);
    EXPECT_EQ(Tables().GetAllBanners().size(), 3u);
    for (kCONTENTS_GROUP group : {kCONTENTS_GROUP::Battle, kCONTENTS_GROUP::Campaign, kCONTENTS_GROUP::DailyDungeon,
                                  kCONTENTS_GROUP::Exploration, kCONTENTS_GROUP::AIChatting, kCONTENTS_GROUP::Event,
                                  kCONTENTS_GROUP::PairRoom}) {
        // The numeric value of the enum is the row id, so renumbering the enum breaks the link to
        // the table.
        const ContentsGroupData* row = Tables().GetContentsGroupData(static_cast<int>(group));
        ASSERT_NE(row, nullptr) << EnumToString(group);
        // Only groups of this type have to supply an unlock message; the rest need no more than
        // their row.
        if (row->ContentsType == ContentsGroupData::kCONTENTS_TYPE::ConditionOpenDim) {
            EXPECT_FALSE(Tables().GetContentsGroupUnlockMessage(*row).empty()) << EnumToString(group);
        }
    }
}

} // namespace
