/*
 * Covers stage rewards, limits, costs and lookups, then the request flow for entering and ending a
 * stage. The fixture loads one small set of linked tables that the tests share. Requests wait in
 * Pending until Answer delivers a reply, so a test can look at the state between two steps. A
 * story stage runs start request, story one, an optional story two, end request and finally the
 * end callback, and each step waits for the one before.
 */
#include <gtest/gtest.h>

#include "client/foundation/core/Constants.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/foundation/core/FlagExtension.h"
#include "client/app/SceneLoader.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"

namespace {

using kGROUP = StageRewardData::kGROUP;
using kSLOT = StageSeqData::FormSlot::kTYPE;

class StageTablesTest : public GameDataTest {
protected:
    // The story ends once its scene's load is over, as a player's end comes.
    static void EndStory() {
        // Frames are run until the scene load finishes. The limit of 600 keeps a stuck load from
        // hanging the test.
        for (int i = 0; i < 600 && SceneLoader::Instance()->IsLoading(); ++i) Frame();
        StoryManager::Instance()->TriggerStoryEndCallback();
    }
    void SetUp() override {
        GameDataTest::SetUp();
        // The rows refer to each other by index. Reward group 10 holds item 1 twice, stage 501 has
        // one story file and 502 has two, 503 costs five of an item, and 504 and 505 are the
        // normal and hard battle of one group. Group index 1 exists under both main groups, which
        // the lookup test relies on.
        LoadBundles({{kREWARD, R"([{"Index": 1, "Item": {"RewardType": 3, "ItemID": 1, "Qty": 5}},
                                   {"Index": 2, "Item": {"RewardType": 1, "ItemID": 2, "Qty": 1, "Prob": 10}},
                                   {"Index": 3, "Item": {"RewardType": 3, "ItemID": 1, "Qty": 3}},
                                   {"Index": 4, "Item": {"RewardType": 3, "ItemID": 3, "Qty": 7}},
                                   {"Index": 5, "Item": {"RewardType": 3, "ItemID": 2, "Qty": 2}}])"},
                     {kREWARD_GROUP, R"([{"Index": 10, "RewardID": [{"Reward": 1}, {"Reward": 2}, {"Reward": 3}]},
                                         {"Index": 11, "RewardID": [{"Reward": 4}, {"Reward": 5}]}])"},
                     {kSTAGE, R"([{"Index": 501, "StageType": 1, "DirectionFile1": "Story_A"},
                                  {"Index": 502, "StageType": 1, "DirectionFile1": "Story_B1", "DirectionFile2": "Story_B2"},
                                  {"Index": 503, "StageType": 1, "DirectionFile1": "Story_C", "Reqtype": {"ItemID": 1011001, "Value": 5}},
                                  {"Index": 504, "IsBattle": true, "DailyLimitCount": 3},
                                  {"Index": 505, "IsBattle": true, "BattleType": 2}])"},
                     {kSTAGE_GROUP, R"([{"Index": 1, "StageMainGroup": 1, "StageSubGroup": 1, "StageNormal": 501, "StageHard": 0},
                                        {"Index": 2, "StageMainGroup": 1, "StageSubGroup": 2, "StageNormal": 504, "StageHard": 505},
                                        {"Index": 1, "StageMainGroup": 2, "StageSubGroup": 1, "StageNormal": 502, "StageHard": 0}])"}});
        User();
    }
    // Dereferences the lookup, so it may be called just for stages loaded above.
    static const StageSeqData& Stage(int index) { return *Tables().GetStageSeqData(index); }
};

TEST_F(StageTablesTest, RewardItemsCountARepeatedGroupOnce) {
    StageRewardData rewards;
    rewards.FirstClear = 10;
    rewards.NormalClear = 10;
    rewards.PurposeAllclear = 11;
    // Both flags lead to group 10, which counts once: item 1 gives 5 + 3 = 8 and item 2 gives 1.
    // Counting it per flag would give 16 and 2.
    const ItemQuantities firstAndNormal = rewards.GetRewardItems(FlagExtension::Add(kGROUP::FirstClear, kGROUP::NormalClear));
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Pairs(firstAndNormal.begin(), firstAndNormal.end()), (Pairs{{1, 8}, {2, 1}}));
    // Group 11 adds 7 of item 3 and 2 of item 2, raising the latter to 3. The result is ordered by
    // item id, not by reward row.
    const ItemQuantities all = rewards.GetRewardItems(
        FlagExtension::Add(FlagExtension::Add(kGROUP::FirstClear, kGROUP::NormalClear), kGROUP::PurposeAllclear));
    EXPECT_EQ(Pairs(all.begin(), all.end()), (Pairs{{1, 8}, {2, 3}, {3, 7}}));
    EXPECT_TRUE(rewards.GetRewardItems(kGROUP::No).empty());
}

TEST_F(StageTablesTest, RemainingClearsToday) {
    int rest = 0;
    // The limit is 3, so no clears leave 3 and two clears leave 1.
    EXPECT_TRUE(Stage(504).TryGetRestClearCount(rest));
    EXPECT_EQ(rest, 3);
    SetTodayClears(504, 2);
    EXPECT_TRUE(Stage(504).TryGetRestClearCount(rest));
    EXPECT_EQ(rest, 1);
    // Stage 505 sets no daily limit: the call returns false and writes -1, replacing the 1 left
    // from before.
    EXPECT_FALSE(Stage(505).TryGetRestClearCount(rest));
    EXPECT_EQ(rest, -1);
}

TEST_F(StageTablesTest, SlotRuleTable) {
    struct Case {
        int Type;
        int Value;
        kSLOT Rule;
    };
    // For types 1 and 2 the value decides: 0 leaves the slot to the user, while 7 or 5 makes it
    // Experience. Type 3 is blocked with or without a value.
    for (const Case& c : {Case{1, 0, kSLOT::User}, Case{1, 7, kSLOT::Experience}, Case{2, 0, kSLOT::User},
                          Case{2, 5, kSLOT::Experience}, Case{3, 7, kSLOT::Block}, Case{3, 0, kSLOT::Block}}) {
        StageSeqData::FormSlot slot;
        slot.Type = static_cast<kSLOT>(c.Type);
        slot.Value = c.Value;
        EXPECT_EQ(slot.GetSlotRule(), c.Rule) << c.Type << "/" << c.Value;
    }
}

TEST_F(StageTablesTest, CostKindAndSpotLookups) {
    struct Case {
        int Item;
        StageReqData::kTYPE Type;
    };
    // Gold has no kind of its own here and counts as Stamina.
    for (const Case& c : {Case{Constants::GoldItemCode, StageReqData::kTYPE::Stamina},
                          Case{Constants::StaminaItemCode, StageReqData::kTYPE::Stamina},
                          Case{Constants::DungeonTicketItemCode, StageReqData::kTYPE::DailyTicket},
                          Case{Constants::ChallengeTicketItemCode, StageReqData::kTYPE::ChallengeTicket}}) {
        StageReqData cost;
        cost.ItemID = c.Item;
        cost.Value = 1;
        EXPECT_EQ(cost.NeedType(), c.Type) << c.Item;
        EXPECT_FALSE(cost.IsFree());
    }
    // Stage 501 has no Reqtype in its row, and such a cost is free.
    EXPECT_TRUE(Stage(501).Reqtype.IsFree());
    // Stages 504 and 505 sit in the same row as normal and hard, so both lead to the same pointer.
    EXPECT_EQ(Tables().GetStageGroupDataBySequenceIndex(505), Tables().GetStageGroupDataBySequenceIndex(504));
    // Two rows have StageHard 0, meaning no hard stage. Zero must not match them.
    EXPECT_EQ(Tables().GetStageGroupDataBySequenceIndex(0), nullptr);
    // With two arguments the first is the main group and the second the index. With the index
    // alone, the row of main group 1 is found even though main group 2 also has an index 1.
    EXPECT_EQ(Tables().GetStageGroupData(2, 1)->StageNormal, 502);
    EXPECT_EQ(Tables().GetStageGroupData(1)->StageNormal, 501);
    EXPECT_TRUE(Tables().GetStageGroupData(1, 2)->IsNormalBattle());
    EXPECT_FALSE(Tables().GetStageGroupData(1, 1)->IsNormalBattle());
    EXPECT_EQ(Tables().GetStageSeqDataByBattleType(StageSeqData::kTYPE::MainHard)->Index, 505);
}

TEST_F(StageTablesTest, ClearDataIsWrittenWithItsKeysInOrder) {
    // Compared as text because the order of keys and the number format matter too: counts are
    // written as 0, the two totals as 0.0.
    EXPECT_EQ(platform::ToJSONText(ClearData{}),
              R"({"deathFriendly":0,"clearTurn":0,"killMonster":0,"maxHeal":0,"maxDamage":0,"maxDebuffTurn":0,)"
              R"("maxBuffTurn":0,"guiding":{"total":0,"pair":0,"esper":[]},"ultimateSkill":{"total":0,"esper":[]},)"
              R"("attackWeakness":{"total":0,"esper":[],"elemental":[]},"isTeamBuff":false,"totalDamage":0.0,"totalHP":0.0})");
    ClearData data;
    // Adding to an id already present raises its count: 1 + 3 = 4 for 10102. Entries keep the
    // order in which they were first added, so 10102 stays ahead of 10101.
    ClearData::AddCount(data.guiding.esper, 10102, 1);
    ClearData::AddCount(data.guiding.esper, 10101, 2);
    ClearData::AddCount(data.guiding.esper, 10102, 3);
    ClearData::AddCount(data.attackWeakness.elemental, kELEMENTAL::Nature, 2);
    data.totalDamage = 1234567.5;
    const platform::JSONNode node = platform::ToJSON(data);
    EXPECT_EQ(node["guiding"]["esper"].ToString(), R"([{"tid":10102,"count":4},{"tid":10101,"count":2}])");
    // The elemental is written as its number, not its name.
    EXPECT_EQ(node["attackWeakness"]["elemental"].ToString(), R"([{"elemental":3,"count":2}])");
    EXPECT_EQ(node["totalDamage"].AsDouble(), 1234567.5);
}

TEST_F(StageTablesTest, StartMergesTheAnswerBeforeTheCallback) {
    int calls = 0;
    Network().ReqStageStart(501, 2, true, [&](const platform::JSONNode& node, bool isError) {
        ++calls;
        EXPECT_FALSE(isError);
        // The item list has already been merged into the user data when the callback runs, so the
        // callback can read the new quantity of 7.
        EXPECT_EQ(UserDataQuery::GetUserItemQty(1011001), 7);
        // The merged part is taken out of the node; other keys such as currentFormation are left
        // for the callback.
        EXPECT_FALSE(node.HasKey("itemList"));
        EXPECT_EQ(node["currentFormation"].AsInt(), 2);
    });
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending().front()), "/api/v1/stage/enter");
    EXPECT_TRUE(Network().NetworkProgress()->IsShown()) << "sent with the wait overlay";
    EXPECT_EQ(*Pending().front().Content, R"({"stageId":501,"formationNum":2,"isNPC":true})");
    Answer(R"({"itemList": [{"tid": 1011001, "count": 7}], "currentFormation": 2})");
    // Without this count the expectations inside the callback would go unnoticed if it never ran.
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTablesTest, StoryStageWithoutASecondFileEndsRightAfterTheFirst) {
    int errors = 0;
    int ended = 0;
    Stage(501).StartScenarioStage([&] { ++errors; }, [&] { ++ended; });
    // The story must not begin until the server has accepted the start.
    EXPECT_FALSE(StoryManager::Instance()->IsPlayingStory());
    Answer("{}");
    ASSERT_TRUE(StoryManager::Instance()->IsPlayingStory());
    EXPECT_EQ(StoryManager::Instance()->StoryFile(), "Story_A");
    EXPECT_EQ(StoryManager::Instance()->m_CurrentStageData->Index, 501);
    EXPECT_TRUE(Pending().empty());

    EndStory();
    ASSERT_EQ(Pending().size(), 1u);
    const platform::HttpRequest end = Pending().front();
    EXPECT_EQ(Path(end), "/api/v1/stage/end");
    EXPECT_EQ(Body(end)["stageId"].AsInt(), 501);
    EXPECT_TRUE(Body(end)["isClear"].AsBool());
    // A story has no battle to report, so the end request carries a ClearData with its default
    // values.
    EXPECT_EQ(Body(end)["clearData"].ToString(), platform::ToJSONText(ClearData{}));
    // The end callback waits for the server's answer, not for the end of the story.
    EXPECT_EQ(ended, 0);
    Answer("{}");
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(StageTablesTest, StoryStageWithASecondFilePlaysItBeforeTheEnd) {
    int ended = 0;
    Stage(502).StartScenarioStage(nullptr, [&] { ++ended; });
    Answer("{}");
    EndStory();
    // Ending the first story sends nothing, it just starts the second file. The end request
    // follows the second story.
    EXPECT_TRUE(Pending().empty());
    ASSERT_TRUE(StoryManager::Instance()->IsPlayingStory());
    EXPECT_EQ(StoryManager::Instance()->StoryFile(), "Story_B2");
    EndStory();
    ASSERT_EQ(Pending().size(), 1u);
    Answer("{}");
    EXPECT_EQ(ended, 1);
}

TEST_F(StageTablesTest, StoryStageStopsOnAStartError) {
    int errors = 0;
    int ended = 0;
    Stage(501).StartScenarioStage([&] { ++errors; }, [&] { ++ended; });
    // The second argument marks the answer as failed.
    Answer("", true);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(StoryManager::Instance()->IsPlayingStory());
    EXPECT_TRUE(Pending().empty());

    // A cost the player cannot pay sends nothing and fails at once.
    engine::LogCapture log;
    Stage(503).StartScenarioStage([&] { ++errors; }, [&] { ++ended; });
    // The counter carries on from the first failure, so 2 means one more error, raised without
    // waiting for an answer.
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(StoryManager::Instance()->IsPlayingStory());
    // With enough stamina it is sent.
    SetItem(1011001, 5);
    // The cost is 5 and the player now holds exactly 5, so an equal amount is enough.
    Stage(503).StartScenarioStage([&] { ++errors; }, [&] { ++ended; });
    EXPECT_EQ(Pending().size(), 1u);
    EXPECT_EQ(ended, 0);
}

TEST_F(StageTablesTest, AFailedEndStillEndsTheFlowButRecordsNoClear) {
    int errors = 0;
    int ended = 0;
    Stage(501).StartScenarioStage([&] { ++errors; }, [&] { ++ended; });
    Answer("{}");
    EndStory();
    engine::LogCapture log;
    Answer("", true);
    // Once the story has been played, a failed end request still calls the end callback, so the
    // player is not left stuck. The error callback stays at 0, and the failure shows up as a
    // warning in the log.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(errors, 0);
    // The clear is not recorded locally, because the server did not confirm it.
    EXPECT_FALSE(Stage(501).IsCleared());
    EXPECT_EQ(log.CountContaining("stage 501: the end request failed", engine::kLOG_LEVEL::Warning), 1);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(StageTablesTest, UnknownStageIsRefusedWithoutARequest) {
    bool failed = false;
    // The callback runs inside the call itself, with the error flag set and an empty node. The
    // flag starts as false, so a callback that never ran would fail the test.
    Network().ReqStageStart(999, [&](const platform::JSONNode& node, bool isError) { failed = isError && node.IsNone(); });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(Pending().empty());
}

} // namespace
