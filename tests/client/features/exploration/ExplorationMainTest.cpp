/*
 * Plays the exploration screen through its whole life for one local player: records are planted,
 * the screen is opened or refreshed, simulated time is run, and the covers, pop-ups and held
 * requests are compared. A record's remaining time decides what an area button shows, and the
 * buttons together decide which of the two bottom buttons are covered. Changes to a record reach
 * an open screen through Refresh or through a timer that ends. The static team builder is tested
 * apart from the screen, with a plain list of espers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ExplorationFixture.h"
#include "client/features/exploration/ExplorationMain.h"
#include "client/ui/common/ExplorationRewardItem.h"
#include "client/features/exploration/ExplorationSettingPopup.h"
#include "client/features/exploration/ExplorationTemplates.h"
#include "client/features/exploration/ExplorationTimer.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/story/StoryManager.h"

namespace {

// The screen over the sample world's packs (templates, pictures, texts) with
// the fixture's three areas; the player is level 5, so area 3 stays locked.
class ExplorationMainTest : public ExplorationFixture<PopupTest> {
protected:
    // Six espers at level 1 are a fixed quantity for the tests below: they make one team of four
    // and leave two over, and sending three away leaves too few for a team. Changing the number or
    // the level here changes those results.
    void SetUp() override {
        ExplorationFixture<PopupTest>::SetUp();
        RegisterExplorationTemplates();
        StoryManager::Instance()->CacheAssetPaths(false);
        SetLevel(5);
        SetEspers({{10101, 1}, {10102, 1}, {10103, 1}, {10104, 1}, {10105, 1}, {10106, 1}});
    }
    // Asks for an existing screen before making a new one, so a second call in a test would show
    // the same screen again. The result is fetched with Get rather than kept from the callback,
    // which turns a screen that was not created into a null that the callers can assert on.
    ExplorationMain* Open() {
        PrefabCreator::CreateOrGetBundleSUI<ExplorationMain>([](ExplorationMain* screen) {
            screen->Show();
            screen->UpdateUI();
        });
        return Get<ExplorationMain>();
    }
    // Finds a button by the index of its area, not by its place in the list, so the tests do not
    // depend on the order. It returns a reference and therefore throws when no button fits;
    // GoogleTest reports that exception as a failure of the running test.
    static ExplorationMainButton& Button(ExplorationMain& screen, int area) {
        for (const auto& button : screen.m_MainButtons)
            if (button && button->Data && button->Data->Index == area) return *button.Get();
        throw std::out_of_range("no button for area " + std::to_string(area));
    }
    // An unset reference counts as hidden. Only the object's own flag is read, so a part can count
    // as shown while its parent is switched off.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveSelf(); }
};

// Puts the three areas in three different states at one opening: ended, exploring and locked. That
// leaves no area ready to start, which is why the batch button is covered while the receive button
// is not.
TEST_F(ExplorationMainTest, EachAreaShowsItsStateAndTheCoversFollowTheRecords) {
    // The fourth argument is the time left in milliseconds. A value below zero is an exploration
    // that ended that long ago and whose rewards have not been taken.
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, -1'000);       // ended: rewards wait
    SetRecord(2, 0, {10105, 10106, 10101, 10102}, 3 * kHOUR);  // exploring
    ExplorationMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The size is asserted, not just expected, because the next line indexes the third button.
    ASSERT_EQ(screen->m_MainButtons.size(), 3u) << "every area, the locked one too, in table order";
    EXPECT_EQ(screen->m_MainButtons[2]->Data->Index, 3);

    ExplorationMainButton& ended = Button(*screen, 1);
    EXPECT_TRUE(Shown(ended.m_RootComplete));
    EXPECT_FALSE(ended.m_ExplorationTimer->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Shown(ended.m_RootLock));
    EXPECT_EQ(ended.m_TitleText->GetText(), "Ruined Subway Station");
    ASSERT_EQ(ended.m_RewardItems.size(), 1u);
    EXPECT_EQ(ended.m_RewardItems[0]->ItemID(), 1002001);
    // A 720 x 960 picture covers the 340 x 300 frame: the larger ratio, 340 / 720.
    EXPECT_NEAR(ended.m_MainImage->GetTransform()->LocalScale().x, 340.0f / 720, 1e-4);

    ExplorationMainButton& exploring = Button(*screen, 2);
    EXPECT_FALSE(Shown(exploring.m_RootComplete));
    EXPECT_TRUE(exploring.m_ExplorationTimer->IsTicking());
    // After 1.5 seconds the three hours stand at about 2:59:58. Searching backwards from position
    // 0 is a test for the beginning of the text, so the last digit may differ with the length of a
    // frame.
    Run(1.5f);
    EXPECT_EQ(exploring.m_ExplorationTimer->m_TimeText->GetText().rfind("2:59:5", 0), 0u) << exploring.m_ExplorationTimer->m_TimeText->GetText();

    ExplorationMainButton& locked = Button(*screen, 3);
    EXPECT_TRUE(Shown(locked.m_RootLock));
    EXPECT_EQ(locked.m_UnlockConditionText->GetText(), "Opens at player level 50");

    // These objects are covers that lie over a button while it has nothing to do, so a hidden
    // cover means that the button can be used.
    EXPECT_FALSE(Shown(screen->m_DeactiveButtonReceive)) << "area 1 can be received";
    EXPECT_TRUE(Shown(screen->m_DeactiveButtonAutoFormation)) << "no open area is ready";
    EXPECT_FALSE(screen->IsWaitingForUnblocking()) << "nothing is blocked: the wait ends at once";

    locked.OnTouch();
    EXPECT_TRUE(Dumped("This area is still locked."));
    EXPECT_EQ(Get<ExplorationDetailPopup>(), nullptr);

    // The handler is called directly although its cover is shown, so the refusal has to come from
    // the handler's own check and not from the cover.
    screen->OnTouchAutoFormation();
    EXPECT_TRUE(Dumped("No area can start an exploration now."));
    EXPECT_EQ(Get<ExplorationSettingPopup>(), nullptr);
}

// Goes round twice because the second opening meets a detail that was opened before. Adding the
// screen's escape handler on each opening would still pass the first round and fail in the second.
TEST_F(ExplorationMainTest, AnAreaOpensItsDetailAndEscapingItRefreshesTheScreen) {
    ExplorationMain* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Opening the screen may already have brought notices, so the count is taken here and the
    // rounds compare the difference.
    const size_t notices = screen->ReceivedNotices().size();
    for (int round = 0; round < 2; ++round) {
        Button(*screen, 2).OnTouch();
        auto* detail = Get<ExplorationDetailPopup>();
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->Data(), &Area(2));
        EXPECT_TRUE(detail->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf()) << "the screen waits hidden";
        detail->OnEscapeEvent();
        EXPECT_TRUE(screen->GetSceneObject()->ActiveSelf());
        // The expected count is one more after the first escape and two more after the second. A
        // handler added again in the second round would make it three.
        EXPECT_EQ(screen->ReceivedNotices().size(), notices + round + 1) << "one refresh per escape, however often it opened";
    }
}

// Checks the empty case first, where a toast takes the place of the request, and then two ended
// areas that travel in one request.
TEST_F(ExplorationMainTest, ReceiveAllClaimsTheEndedAreasInRecordOrder) {
    ExplorationMain* screen = Open();
    screen->OnTouchReceiveAll();
    EXPECT_TRUE(Dumped("There are no rewards to receive."));
    EXPECT_TRUE(Pending().empty());

    // Area 2 is recorded before area 1, although area 1 ended four seconds earlier. The expected
    // list [2,1] therefore cannot come from sorting by area or by end time.
    SetRecord(2, 1, {10101, 10102, 10103, 10104}, -1'000);
    SetRecord(1, 0, {10105, 10106}, -5'000);
    // The records changed under an open screen, and the cover takes up the new state when the
    // screen is refreshed.
    screen->Refresh();
    EXPECT_FALSE(Shown(screen->m_DeactiveButtonReceive));
    screen->OnTouchReceiveAll();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/exploration/getReward");
    EXPECT_EQ(Body(Pending()[0])["stepList"].ToString(), "[2,1]") << "as the records came, not by area";
}

// Two open areas are blocked for different times. The screen waits for the shorter block, since
// one ready area is enough to uncover the batch button.
TEST_F(ExplorationMainTest, TheBatchCoverClearsWhenTheShortestBlockEnds) {
    // A remaining time of 0 means that no exploration is running; the fifth argument is the block
    // that is still left, in milliseconds.
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, 0, 30'000);
    SetRecord(2, 0, {10101, 10102, 10103, 10104}, 0, 90'000);
    ExplorationMain* screen = Open();
    EXPECT_TRUE(Shown(screen->m_DeactiveButtonAutoFormation));
    EXPECT_TRUE(screen->IsWaitingForUnblocking());
    Run(29.5f);
    EXPECT_TRUE(Shown(screen->m_DeactiveButtonAutoFormation));
    // Together with the 29.5 seconds before it this makes 30.5, just past area 1's block of 30
    // seconds and far from area 2's 90.
    Run(1);
    EXPECT_FALSE(Shown(screen->m_DeactiveButtonAutoFormation)) << "area 1 is ready";
    EXPECT_FALSE(screen->IsWaitingForUnblocking());

    // Area 2 still has about 59.5 of its 90 seconds left, so blocking area 1 again leaves no area
    // ready and the wait has to start anew.
    SetRecord(1, 0, {10101, 10102, 10103, 10104}, 0, 60'000);
    screen->Refresh();
    EXPECT_TRUE(screen->IsWaitingForUnblocking()) << "a new block starts a new wait";
    screen->Hide();
    EXPECT_FALSE(screen->IsWaitingForUnblocking()) << "hiding stops it";
}

// Two conditions are tested apart: the cover looks at whether an area is ready, and the touch also
// counts the free espers. With three of six away the button is uncovered and the touch is still
// refused.
TEST_F(ExplorationMainTest, TheBatchNeedsAWholeTeamOffExploration) {
    SetRecord(1, 0, {10101, 10102, 10103}, 3 * kHOUR);
    ExplorationMain* screen = Open();
    EXPECT_FALSE(Shown(screen->m_DeactiveButtonAutoFormation)) << "area 2 is ready";
    screen->OnTouchAutoFormation();
    EXPECT_TRUE(Dumped("Not enough free espers for a team.")) << "three free espers, teams of four";
    EXPECT_EQ(Get<ExplorationSettingPopup>(), nullptr);

    // Setting the time to 0 brings the three espers back. The screen is not refreshed in between,
    // so the touch has to work from the records as they are now.
    SetRecord(1, 0, {10101, 10102, 10103}, 0);
    screen->OnTouchAutoFormation();
    auto* batch = Get<ExplorationSettingPopup>();
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->Proposals().size(), 1u) << "six espers make one team of four";
    // Areas 1 and 2 are both ready but there is one team to give, and the later area gets it.
    EXPECT_EQ(batch->Proposals()[0].Step, 2) << "the last ready area first";
}

TEST_F(ExplorationTest, AutomaticTeamsTakeTheBestEspersAndNeverOneTwice) {
    // Area 1 favours element 1 and team 2: 10101 matches both, 10105 the element, 10102 the team.
    SetEspers({{10106, 1}, {10104, 1}, {10103, 20}, {10102, 1}, {10105, 1}, {10101, 1}});
    // Works on a list of its own, because MakeAutoFormation takes the espers it chooses out of the
    // list it is given. That removal is what keeps one esper from joining two teams.
    UserList<UserEsperData> espers;
    for (const auto& [tid, esper] : *User().esperList) espers.push_back(esper);
    // Turning the list round shows that the ranking decides the team, not the order in which the
    // espers arrive.
    std::reverse(espers.begin(), espers.end());
    auto tids = [](const UserList<UserEsperData>& list) {
        std::vector<int> out;
        for (const auto& e : list) out.push_back(e->tid);
        return out;
    };
    const UserList<UserEsperData> first = ExplorationMain::MakeAutoFormation(espers, Area(1));
    // Element before team; then 10104 (grade SSR) over 10103 (level 20), and 10106 is last.
    EXPECT_EQ(tids(first), (std::vector<int>{10101, 10105, 10102, 10104}));
    EXPECT_EQ(tids(espers), (std::vector<int>{10103, 10106}));
    // With two espers left the team is simply short: the call returns both and leaves the list
    // empty.
    const UserList<UserEsperData> second = ExplorationMain::MakeAutoFormation(espers, Area(3));
    EXPECT_EQ(tids(second), (std::vector<int>{10103, 10106})) << "what is left, level high to low";
    EXPECT_TRUE(espers.empty());

    // Ties in everything go to the lower table index whatever the given order.
    SetEspers({{10106, 1}, {10103, 1}});
    // Given with 10106 in front, the pair has to come back with 10103 first, so an unchanged order
    // would fail.
    UserList<UserEsperData> tied{(*User().esperList)[10106], (*User().esperList)[10103]};
    EXPECT_EQ(tids(ExplorationMain::MakeAutoFormation(tied, Area(3))), (std::vector<int>{10103, 10106}));
}

} // namespace

namespace {

// Reaches the same pair of screen and detail without touching a button. The number in braces is
// handed on as the area, and escaping the detail must refresh the screen just as it does after a
// touch.
TEST_F(ExplorationMainTest, TheAreaShortcutOpensTheScreenAndTheDetailOfItsArea) {
    // The shortcuts are set up before the first question to the manager; the validity is asserted
    // so that a missing shortcut is told apart from a screen that failed to open.
    ShortcutManager::Instance()->Initialization();
    ASSERT_TRUE(ShortcutManager::Instance()->IsValidShortcut(1010000, {2}));
    ShortcutManager::Instance()->MoveToAcquireLocation(1010000, {2});
    auto* screen = Get<ExplorationMain>();
    auto* detail = Get<ExplorationDetailPopup>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Data(), &Area(2));
    EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf());
    const size_t notices = screen->ReceivedNotices().size();
    detail->OnEscapeEvent();
    EXPECT_TRUE(screen->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(screen->ReceivedNotices().size(), notices + 1);
    // The same detail is used a second time. A handler added again would raise the count by two at
    // the next escape instead of one.
    ShortcutManager::Instance()->MoveToAcquireLocation(1010000, {2});
    detail->OnEscapeEvent();
    EXPECT_EQ(screen->ReceivedNotices().size(), notices + 2) << "the shortcut's handler is set once";
}

TEST_F(ExplorationMainTest, RewardIconsTakeTheirItemsGradeAndOpenItsInformation) {
    ExplorationMain* screen = Open();
    // The reward list is read with at, which throws on an empty list where an index would read
    // past its end.
    ExplorationRewardItem& icon = *Button(*screen, 1).m_RewardItems.at(0).Get();
    EXPECT_EQ(icon.m_Background->GetColor(), ColorHelper::GradeToInventorySlotColor(kGRADE::SR).first.ToColor()) << "item 1002001 is SR";
    icon.OnTouch();
    auto* info = Get<ItemInfoPopup>();
    ASSERT_NE(info, nullptr) << "a touch opens the item's information";
}

} // namespace

namespace {

// The exploration has one second left when the screen opens, so its end falls within the run of
// 1.5 seconds. The timer has to tell the button, and the button the screen, with no Refresh in
// between.
TEST_F(ExplorationMainTest, AnEndingTimerLightsItsAreaAndTheReceiveButton) {
    SetRecord(2, 0, {10101, 10102, 10103, 10104}, 1'000);
    ExplorationMain* screen = Open();
    ExplorationMainButton& area = Button(*screen, 2);
    EXPECT_TRUE(Shown(screen->m_DeactiveButtonReceive));
    EXPECT_FALSE(Shown(area.m_RootComplete));
    Run(1.5f);
    EXPECT_TRUE(Shown(area.m_RootComplete)) << "without a refresh from outside";
    EXPECT_FALSE(Shown(screen->m_DeactiveButtonReceive));
    EXPECT_FALSE(area.m_ExplorationTimer->GetSceneObject()->ActiveSelf());

    // The screen gives its buttons back to their pool instead of destroying them, which is why the
    // reference to the area can still be read below.
    screen->DisposeObject();
    // The event is static and outlives the screen, so a listener left behind would later be called
    // for a screen that is gone.
    EXPECT_FALSE(ExplorationMainButton::OnRewardState.Contains(screen)) << "the screen stops listening";
    EXPECT_TRUE(screen->m_MainButtons.empty());
    EXPECT_FALSE(area.GetSceneObject()->ActiveSelf()) << "back in its pool";
}

} // namespace
