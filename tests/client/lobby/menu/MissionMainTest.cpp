/*
 * Checks the mission screen and its rows against a small set of tables that the fixture loads
 * itself. Progress records are written straight into the user data, and the screen combines them
 * with the tables into an ordered list plus one bonus mission. The tests then call touch handlers
 * or animation events and look at the rows, the held requests, the opened popups and a log of
 * followed shortcuts. Tables and records have to be ready before Open, because that is where the
 * list is built.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/tips/TipPopup.h"
#include "client/lobby/MissionMain.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/ui/common/MissionListSlot.h"
#include "client/lobby/menu/MissionTemplates.h"
#include "client/ui/common/PopupFixture.h"
#include "client/ui/common/RewardItem.h"
#include "engine/core/BuildPaths.h"

namespace {

using kBUTTON = MissionListSlot::kBUTTON_STATE;
using kTYPE = MissionData::kCONTENTS_TYPE;

// Log of the arguments each followed shortcut received. It is static so that the registered
// handler needs no pointer to a fixture, which also means it outlives a test and SetUp has to
// clear it.
std::vector<std::vector<int>>& Followed() {
    static std::vector<std::vector<int>> followed;
    return followed;
}

// Daily missions: 11 claimable, 5 in progress without a place, 7 in progress
// with one (shortcut 9901 with 4 and 6), 3 claimed, and the bonus 20. Weekly:
// 30 in progress and the bonus 31. Mission 11's rewards name an esper and gold.
class MissionMainTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterMissionTemplates();
        PrefabCreator::CreatePoolBundle<RewardItem>(6);
        m_Network.HoldRequests();
        // A row's state comes from its record's value against MissionClearCount: 11 stands at 1 of
        // 1, 5 at 1 of 3. The bonus rows 20 and 31 are the ones whose class has MissionGroup1 14.
        // ListGroup equals Index throughout, so a record for group 5 belongs to mission 5.
        LoadBundles({{"Scripts/Table/Sound", SampleTable("Sound")},
                     {"Scripts/Table/MissionClassID", R"([{"Index": 101, "MissionGroup1": 1, "MissionGroup2": 2, "MissionGroup3": 1},
                                                          {"Index": 102, "MissionGroup1": 7, "MissionGroup2": 8, "MissionGroup3": 1},
                                                          {"Index": 201, "MissionGroup1": 14, "MissionGroup2": 2, "MissionGroup3": 1},
                                                          {"Index": 202, "MissionGroup1": 14, "MissionGroup2": 3, "MissionGroup3": 1}])"},
                     {"Scripts/Table/Mission", R"([
            {"Index": 3, "MissionContentsType": 1, "MissionClassID": 102, "MissionClearCount": 1, "ListGroup": 3, "MissionStep": 1},
            {"Index": 5, "MissionContentsType": 1, "MissionClassID": 102, "MissionClearCount": 3, "ListGroup": 5, "MissionStep": 1},
            {"Index": 7, "MissionContentsType": 1, "MissionClassID": 102, "MissionClearCount": 3, "ListGroup": 7, "MissionStep": 1,
             "SceneID": 9901, "SceneParameter": [{"Value": 4}, {"Value": 6}]},
            {"Index": 11, "MissionContentsType": 1, "MissionClassID": 101, "MissionClearCount": 1, "ListGroup": 11, "MissionStep": 1,
             "RewardItem": [{"RewardType": 1, "ItemID": 10101, "Qty": 1}, {"RewardType": 3, "ItemID": 1001001, "Qty": 500}]},
            {"Index": 20, "MissionContentsType": 1, "MissionClassID": 201, "MissionClearCount": 4, "ListGroup": 20, "MissionStep": 1},
            {"Index": 30, "MissionContentsType": 2, "MissionClassID": 102, "MissionClearCount": 5, "ListGroup": 30, "MissionStep": 1},
            {"Index": 31, "MissionContentsType": 2, "MissionClassID": 202, "MissionClearCount": 3, "ListGroup": 31, "MissionStep": 1}])"}});
        // Missions 7, 20, 30 and 31 get no record and count as not started; the row of 7 shows
        // 0/3.
        Record(3, 1, true);
        Record(5, 1);
        Record(11, 1);
        Followed().clear();
        ShortcutManager::Instance()->Register(9901, [](const std::vector<int>& args) { Followed().push_back(args); });
    }
    void TearDown() override {
        if (RedDotManager::HasInstance()) RedDotManager::Instance()->DisposeObject();
        PopupTest::TearDown();
    }
    // The sample world's own rows of a table (the UI sounds).
    static std::string SampleTable(const std::string& name) {
        // Reads the file from the source tree. If it cannot be opened, the result is an empty
        // string and not an error here.
        std::ifstream in(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/packs/scripts/Scripts/Table/" + name + ".json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Writes a progress record without a server reply, creating the map on first use and replacing
    // any earlier record of the same group. The step is fixed at 1 to match MissionStep in the
    // table rows.
    static void Record(int listGroup, int value, bool isReward = false) {
        UserData& user = User();
        if (!user.achievementList) user.achievementList = std::make_shared<UserMap<int, UserAchievementData>>();
        auto record = std::make_shared<UserAchievementData>();
        record->listGroup = listGroup;
        record->step = 1;
        record->value = value;
        record->isReward = isReward;
        (*user.achievementList)[listGroup] = record;
    }
    // Fills the list before showing the screen, so the rows exist when the show clip comes to
    // reveal them. On failure it returns null, which callers check with ASSERT_NE.
    MissionMain* Open(kTYPE type = kTYPE::DailyMission) {
        MissionMain* screen = PrefabCreator::CreateBundleSUI<MissionMain>();
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        screen->UpdateUI(type);
        screen->Show();
        Frame();
        return screen;
    }
    static std::vector<int> Indexes(const std::vector<const MissionData*>& rows) {
        std::vector<int> indexes;
        for (const MissionData* row : rows) indexes.push_back(row->Index);
        return indexes;
    }
    // Finds a row by mission Index and not by position, so tests do not depend on the sort order.
    // It returns null when no live cell shows that mission.
    static MissionListSlot* Row(MissionMain* screen, int index) {
        for (engine::SceneObject* cell : screen->m_ScrollOfMission->LiveCells())
            if (auto* slot = cell->GetComponent<MissionListSlot>(); slot && slot->Data() && slot->Data()->Index == index) return slot;
        return nullptr;
    }
    // Matches part of the path, so "achievement/getReward" would also count requests to
    // "achievement/getRewardAll". A test that counts single claims must not claim all as well.
    size_t Sent(const std::string& path) const {
        size_t n = 0;
        for (const auto& request : m_Network.Sent())
            if (ScriptedNetwork::Path(request).find(path) != std::string::npos) ++n;
        return n;
    }
    static std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
};

TEST_F(MissionMainTest, ClaimableRowsComeFirstThenInProgressThenClaimedAndTheBonusSitsApart) {
    MissionMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The table lists these as 3, 5, 7, 11. The claimable 11 moves to the front and the claimed 3
    // to the end, while 5 and 7 keep their order. The bonus 20 is not in the list.
    EXPECT_EQ(Indexes(screen->Missions()), (std::vector<int>{11, 5, 7, 3}));
    ASSERT_NE(screen->BonusMissionData(), nullptr);
    EXPECT_EQ(screen->BonusMissionData()->Index, 20);
    // Compares pointers: the bonus slot shows the very object that the screen reports.
    EXPECT_EQ(screen->m_BonusMissionSlot->Data(), screen->BonusMissionData());

    screen->OnTouchWeeklyMission(true);
    EXPECT_EQ(screen->ContentsType(), kTYPE::WeeklyMission);
    EXPECT_EQ(Indexes(screen->Missions()), (std::vector<int>{30}));
    ASSERT_NE(screen->BonusMissionData(), nullptr);
    EXPECT_EQ(screen->BonusMissionData()->Index, 31);
}

TEST_F(MissionMainTest, EachRowShowsTheButtonOfItsStateAndItsGauge) {
    MissionMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        int index;
        kBUTTON button;
        const char* gauge;
    };
    // One mission for each open state. 5 and 7 are both unfinished, but only 7 has a SceneID, so
    // its button leads to a place instead of just showing progress.
    for (Case c : {Case{11, kBUTTON::Receive, "1/1"}, Case{5, kBUTTON::InProgress, "1/3"}, Case{7, kBUTTON::Movement, "0/3"}}) {
        SCOPED_TRACE(c.index);
        MissionListSlot* row = Row(screen, c.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ButtonState(), c.button);
        EXPECT_EQ(row->m_TextOfGauge->GetText(), c.gauge);
        int shown = 0;
        // Checks each button against the state and counts the visible ones. The count also catches
        // a state that has no button, where every comparison could hold with nothing shown.
        for (const auto& button : row->m_Buttons) {
            EXPECT_EQ(button.Root->ActiveSelf(), button.State == c.button);
            shown += button.Root->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
    }
    MissionListSlot* claimable = Row(screen, 11);
    ASSERT_EQ(claimable->RewardSlots().size(), 2u) << "the esper entry is drawn too, as an item";
}

TEST_F(MissionMainTest, GoFollowsTheRowsPlaceWithItsParameters) {
    MissionMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    MissionListSlot* row = Row(screen, 7);
    ASSERT_NE(row, nullptr);
    row->OnTouchShortcut();
    // The two SceneParameter values arrive as one argument list, and the single inner list shows
    // that the shortcut ran once.
    EXPECT_EQ(Followed(), (std::vector<std::vector<int>>{{4, 6}}));
}

TEST_F(MissionMainTest, ClaimAllWithNothingClaimableSendsNothing) {
    // Weekly holds only mission 30, at 0 of 5. Mission 11 is claimable under Daily at the same
    // time, so the check covers the shown tab and not all missions.
    MissionMain* screen = Open(kTYPE::WeeklyMission);
    ASSERT_NE(screen, nullptr);
    screen->OnTouchReceiveAll();
    Frame();
    EXPECT_EQ(Sent("achievement/getRewardAll"), 0u);
    // The same handler now sends one request, which shows that the earlier silence came from the
    // list and not from a dead button.
    screen->OnTouchDailyMission(true);
    screen->OnTouchReceiveAll();
    Frame();
    EXPECT_EQ(Sent("achievement/getRewardAll"), 1u) << "mission 11 is claimable";
}

TEST_F(MissionMainTest, APassMissionOverTheWeeklyCapIsRefusedWithAToast) {
    MissionMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    MissionListSlot* row = Row(screen, 11);
    ASSERT_NE(row, nullptr);
    // Takes a copy so that changing the contents type to that of a pass mission leaves the loaded
    // table row as it was.
    MissionData pass = *row->Data();
    pass.MissionContentsType = 1000001;
    row->UpdateUI(pass);
    row->SetPassGroup(5);
    // A precondition on the test data: if group 5 were not capped, the refusal below would have no
    // cause.
    ASSERT_TRUE(DataManager::Instance()->IsPassWeeklyCapped(5));
    row->OnTouchReceive();
    Frame();
    EXPECT_EQ(Sent("achievement/getReward"), 0u);
    EXPECT_TRUE(Dumped(Bundle(MissionListSlot::kTEXT_PASS_WEEKLY_CAPPED)));

    // Group 0 stands for no pass. The same row and mission now send the request, so the cap was
    // the only thing in the way.
    row->SetPassGroup(0);
    row->OnTouchReceive();
    Frame();
    EXPECT_EQ(Sent("achievement/getReward"), 1u) << "outside a pass screen the cap is not asked";
}

TEST_F(MissionMainTest, AClaimedRowSaysSo) {
    MissionMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    MissionListSlot* row = Row(screen, 3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ButtonState(), kBUTTON::Received);
    // Tapping a claimed row's button answers with a message.
    row->OnTouchReceived();
    Frame();
    EXPECT_TRUE(Dumped(Bundle(MissionListSlot::kTEXT_RECEIVED)));
}

TEST_F(MissionMainTest, TheShowClipRevealsTheRowsOneAfterAnotherWhileTouchesWait) {
    MissionMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    auto* group = screen->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    // Replaces the screen's groups with this one, so the touch checks below depend on it alone.
    screen->m_ArrayOfCanvasGroup = {engine::Ref<engine::CanvasGroup>(group)};
    // The delay counts frames at 60 per second.
    screen->m_ListSlotAnimDelay = 30;  // half a second
    const auto shown = [screen] {
        int n = 0;
        for (engine::SceneObject* cell : screen->m_ScrollOfMission->LiveCells()) n += cell->ActiveSelf() ? 1 : 0;
        return n;
    };
    const int rows = static_cast<int>(screen->m_ScrollOfMission->LiveCells().size());
    // With fewer than three rows, the later check for two visible rows could not tell a gradual
    // reveal from all rows showing at once.
    ASSERT_GE(rows, 3);
    // The clip events are called by hand here. The start event hides every row and stops touches.
    screen->OnAnimationStart();
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_EQ(shown(), 0);
    // Starts the reveal; the first row appears on the next frame, without waiting for the delay.
    screen->UpdateSlotAnimation();
    Frame();
    EXPECT_EQ(shown(), 1);
    // Slightly longer than one delay of 0.5 s, so exactly one more row appears. With four rows the
    // remaining two need another second, which the 2 s run below covers.
    Run(0.55f);
    EXPECT_EQ(shown(), 2);
    Run(2.0f);
    EXPECT_EQ(shown(), rows);
    screen->OnAnimationEnd();
    EXPECT_TRUE(group->BlocksRaycasts());
}

TEST_F(MissionMainTest, HelpOpensTheMissionTipsOnTopAndEscapeHidesWithItsSound) {
    // Has to come before OnTouchHelp, which creates the popup from this template.
    TipPopup::RegisterTemplate();
    MissionMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnTouchHelp();
    ASSERT_NE(Get<TipPopup>(), nullptr);
    EXPECT_EQ(UIOrderManager::Instance()->GetTopSUI(kTAG::PopupCanvas, true), Get<TipPopup>());
    // Removes the tips and lets a frame pass, so the escape below acts on the mission screen
    // alone.
    UIInstanceManager::Instance()->Destroy<TipPopup>();
    Frame();
    // Silences any sound left from opening the help, so the one found afterwards comes from the
    // escape.
    SoundManager::Instance()->StopUI();
    screen->OnEscapeEvent();
    EXPECT_EQ(PlayingUISound(), MissionMain::kSOUND_ESCAPE);
    EXPECT_TRUE(screen->GetSceneObject()->ActiveSelf()) << "until its hide clip ends";
    Run(0.5f);
    EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf());
}

// Covers the same reveal as the test with manual events, but here the template's own clip has to
// fire them.
TEST_F(MissionMainTest, TheTemplatesShowClipRevealsTheRowsThroughItsEventsAndTheHideClipHidesTheScreen) {
    MissionMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    engine::Animation* animation = screen->m_Animation.Get();
    ASSERT_NE(animation, nullptr);
    ASSERT_FALSE(screen->m_ArrayOfCanvasGroup.empty());
    engine::CanvasGroup* group = screen->m_ArrayOfCanvasGroup.front().Get();
    EXPECT_TRUE(animation->IsPlaying(screen->m_AnimationShow));
    EXPECT_FALSE(group->BlocksRaycasts()) << "the clip's start holds touches back";
    const auto shown = [screen] {
        int n = 0;
        for (engine::SceneObject* cell : screen->m_ScrollOfMission->LiveCells()) n += cell->ActiveSelf() ? 1 : 0;
        return n;
    };
    const int rows = static_cast<int>(screen->m_ScrollOfMission->LiveCells().size());
    ASSERT_GE(rows, 2);
    // Compares with less than instead of an exact number, because Open has already run a frame and
    // the first row may be visible.
    EXPECT_LT(shown(), rows) << "the rows wait for their reveal";
    // One second has to be enough for both the staggered reveal and the end of the clip.
    Run(1.0f);
    EXPECT_EQ(shown(), rows);
    EXPECT_TRUE(group->BlocksRaycasts()) << "the clip's end lets touches through";
    MissionListSlot* first = Row(screen, screen->Missions().front()->Index);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->m_Animation.Get(), nullptr);
    EXPECT_FALSE(first->m_ShowAnimationName.empty());
    // Escape starts the hide clip, and the screen object is switched off only after it has played.
    screen->OnEscapeEvent();
    EXPECT_TRUE(animation->IsPlaying(screen->m_AnimationHide));
    Run(0.5f);
    EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf());
}

} // namespace
