/*
 * Tests sending several exploration teams at once and claiming several areas together. The
 * automatic batch proposes areas and teams, the player selects rows, and one request starts them
 * all. A claim is merged into the stored records, and its reward popup shows the teams from before
 * that merge. Repeating from there opens the batch popup again with the claimed areas. The tests
 * stand in for the server by answering pending requests, and they check both the popups and the
 * request bodies.
 */
#include <gtest/gtest.h>

#include <set>

#include "ExplorationFixture.h"
#include "client/data/tables/ExploreTables.h"
#include "client/features/exploration/ExplorationPreview.h"
#include "client/features/exploration/ExplorationRewardPopup.h"
#include "client/features/exploration/ExplorationSettingListSlot.h"
#include "client/features/exploration/ExplorationSettingPopup.h"
#include "client/features/exploration/ExplorationTemplates.h"
#include "client/services/net/ExplorationClaim.h"
#include "client/services/net/NetworkManager.h"

namespace {

// Five open areas (the fixture's first two, then 3 to 5 without conditions)
// and nine espers; teams of four.
class ExplorationBatchPopupTest : public ExplorationFixture<PopupTest> {
protected:
    void SetUp() override {
        ExplorationFixture<PopupTest>::SetUp();
        // The durations are 4, 8 and 12 hours, addressed by a time index from 0 to 2, so index 1
        // means 8 hours. The minimum of 4 is the team size that the tests expect. Areas 1 and 2
        // have member conditions, while 3 to 5 take any team.
        GameDataTest::LoadBundles({{kCONFIG, R"([
            {"Index": 7, "ConfigKey": "ExploreTime", "ConfigValue": [{"Value": 4}, {"Value": 8}, {"Value": 12}], "StringValue": "24"},
            {"Index": 8, "ConfigKey": "ExploreTimeBuff", "ConfigValue": [{"Value": 1}, {"Value": 2}, {"Value": 3}], "StringValue": "4"},
            {"Index": 9, "ConfigKey": "ExploreExtraBuff", "ConfigValue": [{"Value": 500}, {"Value": 1500}], "StringValue": "2000"},
            {"Index": 10, "ConfigKey": "ExploreMin", "ConfigValue": [{"Value": 4}], "StringValue": ""}])"},
                                   {kACTOR, R"([{"Index": 10101, "Elemental": 1, "TeamType": 2, "Grade": 3},
                                  {"Index": 10102, "Elemental": 3, "TeamType": 2, "Grade": 3},
                                  {"Index": 10103, "Elemental": 4, "TeamType": 5, "Grade": 3},
                                  {"Index": 10104, "Elemental": 4, "TeamType": 5, "Grade": 5},
                                  {"Index": 10105, "Elemental": 1, "TeamType": 5, "Grade": 3},
                                  {"Index": 10106, "Elemental": 4, "TeamType": 5, "Grade": 3},
                                  {"Index": 10107, "Elemental": 2, "TeamType": 1, "Grade": 4},
                                  {"Index": 10108, "Elemental": 2, "TeamType": 1, "Grade": 2},
                                  {"Index": 10109, "Elemental": 6, "TeamType": 3, "Grade": 1}])"},
                                   {kITEM, R"([{"Index": 1002001, "Grade": 4}, {"Index": 1001001, "Grade": 1}])"},
                                   {kEXPLORE, R"([
            {"Index": 1, "Index_DESC": 57101, "ElementalCondition": [{"value": 1}], "TeamCondition": [{"value": 2}],
             "BasicReward": [{"ItemID": 1002001, "RewardType": 3, "Qty": 60}], "SlotResource": "Explore_Slot_01"},
            {"Index": 2, "Index_DESC": 57102, "ElementalCondition": [{"value": 1}], "TeamCondition": [{"value": 2}],
             "BasicReward": [{"ItemID": 1002001, "RewardType": 3, "Qty": 5}], "SlotResource": "Explore_Slot_02"},
            {"Index": 3, "Index_DESC": 57103, "BasicReward": [{"ItemID": 1001001, "RewardType": 3, "Qty": 100}], "SlotResource": "Explore_Slot_03"},
            {"Index": 4, "Index_DESC": 57104, "BasicReward": [{"ItemID": 1001001, "RewardType": 3, "Qty": 200}], "SlotResource": "Explore_Slot_04"},
            {"Index": 5, "Index_DESC": 57101, "BasicReward": [{"ItemID": 1001001, "RewardType": 3, "Qty": 300}], "SlotResource": "Explore_Slot_01"}])"}});
        RegisterExplorationTemplates();
        SetLevel(5);
        // Nine espers make two whole teams of four with one left over, so a third area cannot be
        // filled.
        SetEspers({{10101, 1}, {10102, 1}, {10103, 1}, {10104, 1}, {10105, 1}, {10106, 1}, {10107, 1}, {10108, 1}, {10109, 1}});
    }
    static ExplorationSettingPopup* OpenAutomatic() {
        PrefabCreator::CreateBundleSUI<ExplorationSettingPopup>([](ExplorationSettingPopup* popup) {
            // The proposals are made before the popup is shown, so its rows are already there when
            // this helper returns.
            popup->SettingByAutomatic();
            popup->Show();
        });
        return Get<ExplorationSettingPopup>();
    }
    // Reads the data behind the icons, so the row must have been filled. The order of the slots is
    // kept, and comparisons therefore also check the order of the team.
    static std::vector<int> Members(const ExplorationSettingListSlot& row) {
        std::vector<int> tids;
        for (const auto& icon : row.m_CharacterSlots) tids.push_back(icon->EsperData->tid);
        return tids;
    }
    // Keeps the order of the rows, so that tests can check which area comes first.
    static std::vector<int> Areas(const std::vector<engine::Ref<ExplorationSettingListSlot>>& rows) {
        std::vector<int> areas;
        for (const auto& row : rows) areas.push_back(row->Data->Index);
        return areas;
    }
};

TEST_F(ExplorationBatchPopupTest, TheAutomaticBatchFillsTheLastReadyAreasWhileAWholeTeamRemains) {
    // Area 5 has been explored before with time index 2 and is ready again. Its old team does not
    // take its members out of the pool, as eight of the nine espers are still proposed.
    SetRecord(5, 2, {10101, 10102, 10103, 10104}, 0);
    ExplorationSettingPopup* popup = OpenAutomatic();
    ASSERT_NE(popup, nullptr);
    // Areas are filled from the last one down. Area 5 takes four espers and area 4 another four;
    // the one left cannot make a team, so areas 3, 2 and 1 get no row.
    EXPECT_EQ(Areas(popup->m_ListSlots), (std::vector<int>{5, 4}));
    std::set<int> proposed;
    for (const auto& row : popup->m_ListSlots) {
        EXPECT_EQ(row->m_CharacterSlots.size(), 4u);
        // The set is shared by both rows, so an esper proposed in two teams fails the insert and
        // is named in the message.
        for (int tid : Members(*row)) EXPECT_TRUE(proposed.insert(tid).second) << tid << " twice";
        EXPECT_TRUE(row->m_SeletToggle->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(row->m_ExplorationReady->m_IncreaseButton->GetSceneObject()->ActiveSelf()) << "each row's duration can change";
        EXPECT_FALSE(row->m_ExplorationReady->IsUsingRewardSlotTag);
    }
    EXPECT_EQ(proposed.size(), 8u) << "one of the nine espers is left";
    // Proposals run parallel to the rows, so entry 0 belongs to area 5. A recorded duration is
    // taken over, and an area without a record starts at the shortest one.
    EXPECT_EQ(popup->Proposals()[0].TimeIndex, 2) << "area 5's last duration";
    EXPECT_EQ(popup->Proposals()[1].TimeIndex, 0) << "area 4 has no record";
    // Member icons: the face chip on the grade's colours, the stroke a third opaque.
    const ExplorationCharacterListSlot& icon = *popup->m_ListSlots[0]->m_CharacterSlots[0].Get();
    EXPECT_EQ(SpriteName(icon.m_Icon.Get()), "Exploration_SettingSlot_Facechip_" + std::to_string(icon.EsperData->tid));
    EXPECT_FLOAT_EQ(icon.m_InnerStroke->GetColor().a, 1.0f / 3.0f);
}

TEST_F(ExplorationBatchPopupTest, ExploreSendsTheSelectedRowsInOneRequestAndClosesOnSuccess) {
    ExplorationSettingPopup* popup = OpenAutomatic();
    ASSERT_EQ(popup->m_ListSlots.size(), 2u);
    // Area 5 has no record in this test and starts at time index 0, so one step up must appear as
    // 1 in the request.
    popup->m_ListSlots[0]->m_ExplorationReady->OnTouchIncreaseTimeIndex();
    for (const auto& row : popup->m_ListSlots) row->SetIsSelect(false);
    popup->OnTouchExplore();
    // With no row selected, nothing may be sent and the player gets a message instead.
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(Dumped("Choose at least one area to explore."));

    popup->m_ListSlots[0]->SetIsSelect(true);
    popup->OnTouchExplore();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/exploration/start");
    // The list holds one entry per selected row, with the area, the time index and the team. Row 0
    // is area 5, so the step is 5 and the form has four members.
    const platform::JSONNode list = Body(Pending()[0])["explorationStepInfoList"];
    ASSERT_EQ(list.Count(), 1) << "only the selected row";
    EXPECT_EQ(list[0]["step"].AsInt(), 5);
    EXPECT_EQ(list[0]["explorationTimeStep"].AsInt(), 1);
    EXPECT_EQ(list[0]["form"].Count(), 4);
    Answer("", true);
    ASSERT_EQ(Get<ExplorationSettingPopup>(), popup) << "a refused start leaves the popup as it was";
    EXPECT_EQ(popup->m_ListSlots.size(), 2u);

    // Touched again with no other change, which shows that the selection and the proposals outlast
    // the refusal.
    popup->OnTouchExplore();
    Answer(R"({"explorationList": []})");
    // The popup closes on the successful answer, and the frame lets its removal finish before the
    // lookup.
    Frame();
    EXPECT_EQ(Get<ExplorationSettingPopup>(), nullptr);

    // The rows come back from their pool selected, as the template has them.
    popup = OpenAutomatic();
    ASSERT_EQ(popup->m_ListSlots.size(), 2u);
    for (const auto& row : popup->m_ListSlots) EXPECT_TRUE(row->IsSelect());
}

TEST_F(ExplorationBatchPopupTest, AClaimShowsOneRowPerAreaWithTheTeamThatWent) {
    // The negative last argument puts the end in the past, so both areas can be claimed. The teams
    // share no member, which makes a mix-up between rows visible.
    SetRecord(3, 1, {10101, 10102, 10103, 10104}, -1'000);
    SetRecord(1, 0, {10105, 10106, 10107, 10108}, -5'000);
    // Area 3 is named before area 1, and the popup must keep that order instead of sorting by
    // area.
    NetworkManager::Instance()->ReqExploreReward({3, 1}, nullptr);
    ASSERT_EQ(Pending().size(), 1u);
    // This answer empties the teams of the areas it paid.
    Answer(R"({"explorationList": [{"step": 3, "timeStep": 1, "form": [], "restartDate": 0, "endDate": 0},
                                   {"step": 1, "timeStep": 0, "form": [], "restartDate": 0, "endDate": 0}],
              "viewRewardList": [{"rewardType": 3, "tid": 1001001, "count": 200, "step": 3},
                                 {"rewardType": 3, "tid": 1002001, "count": 60, "step": 1},
                                 {"rewardType": 3, "tid": 1002001, "count": 7, "step": 3}]})");
    ExplorationRewardPopup* popup = Get<ExplorationRewardPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Areas(popup->m_ExplorationList), (std::vector<int>{3, 1}));
    // The answer has already emptied the stored teams, so the row can only be filled from the
    // record kept from before the merge.
    const ExplorationSettingListSlot& first = *popup->m_ExplorationList[0].Get();
    EXPECT_EQ(Members(first), (std::vector<int>{10101, 10102, 10103, 10104})) << "the team as it went, not as merged";
    EXPECT_EQ(Members(*popup->m_ExplorationList[1].Get()), (std::vector<int>{10105, 10106, 10107, 10108}));
    // Rewards are matched to rows by their step. The first and third entries belong to area 3
    // although area 1's entry lies between them.
    ASSERT_EQ(first.m_ExplorationReady->RewardItems().size(), 2u) << "both of area 3's entries, in answer order";
    EXPECT_FALSE(first.m_SeletToggle->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(first.m_ExplorationReady->m_IncreaseButton->GetSceneObject()->ActiveSelf());
    // The record's time index 1 picks the second configured duration.
    EXPECT_EQ(first.m_ExplorationReady->m_TimeText->GetText(), "8 hours") << "area 3's duration";
    EXPECT_TRUE(DataManager::Instance()->GetExplorationData(3)->form.empty()) << "the store holds the merged record";
    // The kept record is needed only while the popup is filled. If it stayed, a later claim could
    // show an old team.
    EXPECT_EQ(ExplorationClaim::RecordBeforeMerge(3), nullptr) << "nothing of the claim outlives its popup's fill";
}

TEST_F(ExplorationBatchPopupTest, RepeatProposesTheClaimedAreasWithTheirLastTeamsAndTheServerDecides) {
    // The two areas have different time indexes, 2 and 1, so that the proposals show whether each
    // row took its own.
    SetRecord(3, 2, {10101, 10102, 10103, 10104}, -1'000);
    SetRecord(1, 1, {10105, 10106, 10107, 10108}, -5'000);
    NetworkManager::Instance()->ReqExploreReward({3, 1}, nullptr);
    // The teams stay on the areas; meanwhile 10101 went out on area 2.
    Answer(R"({"explorationList": [{"step": 3, "timeStep": 2, "form": [10101, 10102, 10103, 10104], "restartDate": 0, "endDate": 0},
                                   {"step": 1, "timeStep": 1, "form": [10105, 10106, 10107, 10108], "restartDate": 0, "endDate": 0},
                                   {"step": 2, "timeStep": 0, "form": [10101, 10109], "restartDate": 0, "endDate": 1800010800000}],
              "viewRewardList": [{"rewardType": 3, "tid": 1001001, "count": 300, "step": 3},
                                 {"rewardType": 3, "tid": 1002001, "count": 120, "step": 1}]})");
    ExplorationRewardPopup* reward = Get<ExplorationRewardPopup>();
    ASSERT_NE(reward, nullptr);
    // Repeat leads from the reward popup to the batch popup. The frame after it lets the first one
    // go before the lookups.
    reward->OnTouchRepeat();
    Frame();
    EXPECT_EQ(Get<ExplorationRewardPopup>(), nullptr) << "repeat closes the reward popup";
    ExplorationSettingPopup* batch = Get<ExplorationSettingPopup>();
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(Areas(batch->m_ListSlots), (std::vector<int>{3, 1}));
    // The answer also sent 10101 to area 2 with an end date set, so that esper is busy. The client
    // still proposes the last team unchanged and leaves the decision to the server.
    EXPECT_EQ(Members(*batch->m_ListSlots[0].Get()), (std::vector<int>{10101, 10102, 10103, 10104})) << "10101 is out, still proposed";
    EXPECT_EQ(batch->Proposals()[0].TimeIndex, 2);
    EXPECT_EQ(batch->Proposals()[1].TimeIndex, 1);
    batch->OnTouchExplore();
    ASSERT_EQ(Pending().size(), 1u);
    // Both rows start out selected, so both are sent without any further touch, including the one
    // with the busy esper.
    EXPECT_EQ(Body(Pending()[0])["explorationStepInfoList"].Count(), 2);
    Answer("", true);
    EXPECT_EQ(Get<ExplorationSettingPopup>(), batch) << "refused by the server: the popup stays";
}

} // namespace
