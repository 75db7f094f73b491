/*
 * Tests attendance boards where players meet them: the popup in the lobby, the page of an event,
 * and the attendance screen with its tabs. Cases that open one of these first load table rows and
 * store records of attended days, since the board's stamps and countdown come from both. In the
 * lobby popup a stamp plays, the day's rewards open, and closing them shows the exit button and
 * the mark on the next day; escape then moves to the next board or closes the popup. Loops destroy
 * the screens after each round so that the next starts afresh.
 */
#include <deque>

#include "EventFixture.h"
#include "client/foundation/ui/ShortcutManager.h"

namespace {

class AttendanceBoardsTest : public EventTest {
protected:
    // Fills the popup and starts the stamp, then looks the popup up again instead of keeping a
    // pointer from the callback. If no board can be shown, the popup closes during this setup and
    // the result is null.
    static DailyRewardFullPopup* OpenBoards(std::deque<const AttendanceGroupData*> boards) {
        PrefabCreator::CreateBundleSUI<DailyRewardFullPopup>([boards](DailyRewardFullPopup* popup) {
            popup->UpdateUI(boards);
            popup->ShowRewardAnimation();
        });
        return Get<DailyRewardFullPopup>();
    }
    static const AttendanceGroupData* Group(int index) { return TableManager::Instance()->GetAttendanceGroup(index); }
    // Returns the day numbers of the slots whose done mark is showing, in slot order. Empty places
    // in the list are skipped.
    static std::vector<int> Stamped(const AttendancePopup& board) {
        std::vector<int> days;
        for (const auto& slot : board.m_ListOfRewardSlot)
            if (slot && slot->m_RootOfDone->ActiveSelf()) days.push_back(slot->Value());
        return days;
    }
    // Works as Stamped does, but for the mark on the next day. A board is expected to give one
    // day, or none after its last.
    static std::vector<int> NextDayMarks(const AttendancePopup& board) {
        std::vector<int> days;
        for (const auto& slot : board.m_ListOfRewardSlot)
            if (slot && slot->m_RootOfNextDay->ActiveSelf()) days.push_back(slot->Value());
        return days;
    }
    static bool ExitShown(DailyRewardFullPopup* popup) { return popup->m_RootOfExitButton->ActiveSelf(); }
};

// The count runs on past the board's length and wraps to 1 through the number of days, as in
// (count - 1) % days + 1. Count 8 on 7 days stamps day 1, while counts 10 and 20 on 10 days stamp
// the full board and not an empty one.
TEST_F(AttendanceBoardsTest, SlotsStampTheDaysUpToTheWrappedCountAndScrollToTheCurrentDay) {
    // Board 1 repeats over 7 days, board 2 over 10 (wider than the view).
    LoadBundles({{kATTENDANCE_GROUP, "[" + Board(1, 1) + "," + Board(2, 1) + "]"},
                 {kATTENDANCE_LIST, "[" + Days(1, 7) + "," + Days(2, 10) + "]"}});
    struct Case {
        int Board;
        int Count;
        std::vector<int> Stamped;
        std::vector<int> NextDay;
        int CurrentIndex; // -1: the view does not overflow
    };
    // The next day is the wrapped count plus one, and there is none on the last day. CurrentIndex
    // is the wrapped count minus one: count 11 on board 2 wraps to day 1, so index 0.
    const Case cases[] = {
        {1, 7, {1, 2, 3, 4, 5, 6, 7}, {}, -1},
        {1, 8, {1}, {2}, -1},
        {2, 3, {1, 2, 3}, {4}, 2},
        {2, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, 9},
        {2, 11, {1}, {2}, 0},
        {2, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.Board) + " count " + std::to_string(c.Count));
        Record(c.Board, c.Count);
        DailyRewardFullPopup* popup = OpenBoards({Group(c.Board)});
        ASSERT_NE(popup, nullptr);
        AttendancePopup& board = popup->m_Popup;
        const int days = c.Board == 1 ? 7 : 10;
        ASSERT_EQ(board.m_ListOfRewardSlot.size(), static_cast<size_t>(days));
        for (int i = 0; i < days; ++i) {
            EXPECT_EQ(board.m_ListOfRewardSlot[i]->Value(), i + 1);
            EXPECT_EQ(dynamic_cast<DailyRewardSlot_Special*>(board.m_ListOfRewardSlot[i].Get()) != nullptr, i == days - 1)
                << "only the last day is the large slot";
        }
        EXPECT_EQ(board.m_ListOfRewardSlot[0]->m_TextOfDay->GetText(), Text(342000, {1}));
        EXPECT_EQ(Stamped(board), c.Stamped);
        // Called directly, so the marks can be read without waiting for the stamp and the reward
        // popup.
        board.ShowNextDayAnimation();
        EXPECT_EQ(NextDayMarks(board), c.NextDay);

        engine::ScrollRect* scroll = board.m_RewardScrollRect.Get();
        // Content and view are centred on each other, so x is overflow / 2 at the left end and
        // -overflow / 2 at the right end. With an overflow of 400 and a step of 150, index 0 gives
        // 200 and index 2 gives -100. The last index would give -1150, so it stops at -200.
        const float overflow = scroll->Content()->GetRect().width - scroll->Viewport()->GetRect().width;
        const float x = scroll->Content()->AnchoredPosition().x;
        if (c.CurrentIndex < 0) {
            EXPECT_LT(overflow, 0);
        } else if (c.CurrentIndex == days - 1) {
            EXPECT_FLOAT_EQ(x, -overflow / 2) << "the last day at the right end";
        } else {
            const float step = board.m_ListOfRewardSlot[0]->CacheTransform()->SizeDelta().x + board.m_RewardSlotLayout->Spacing();
            EXPECT_FLOAT_EQ(x, overflow / 2 - c.CurrentIndex * step) << "the current day at the left edge";
        }
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

TEST_F(AttendanceBoardsTest, CountdownsEndAtTheEventCloseOrTheRecordsLimit) {
    // 2026-06-01 00:00 UTC is 09:00 in Korea. Board 3's event closed an hour ago,
    // board 4's closes in 12 days; boards 5 and 6 (new and returning players) last 7
    // days from their records; board 7 has no event row.
    const int64_t now = Utc(2026, 6, 1, 0, 0);
    // EventTypeValue ties an event row to its board. The rows of boards 5 and 6 close years later,
    // so the seven days from the record are what ends their countdown.
    LoadBundles({{kATTENDANCE_GROUP, "[" + Board(3, 3) + "," + Board(4, 3) + "," + Board(5, 4) + "," + Board(6, 5) + "," + Board(7, 3) + "]"},
                 {kATTENDANCE_LIST, "[" + Days(3, 3) + "," + Days(4, 3) + "," + Days(5, 3) + "," + Days(6, 3) + "," + Days(7, 3) + "]"},
                 {kEVENT, R"([{"Index": 1, "EventType": 1, "EventTypeValue": 3, "OpenDate": "202605010000", "CloseDate": "202606010800"},
                              {"Index": 2, "EventType": 1, "EventTypeValue": 4, "OpenDate": "202605010000", "CloseDate": "202606130900"},
                              {"Index": 3, "EventType": 1, "EventTypeValue": 5, "OpenDate": "202605010000", "CloseDate": "203001010000"},
                              {"Index": 4, "EventType": 1, "EventTypeValue": 6, "OpenDate": "202605010000", "CloseDate": "203001010000"}])"},
                 {kCONFIG, R"([{"Index": 1, "ConfigKey": "Attendancelimit_01", "ConfigValue": [{"Value": 7}]},
                               {"Index": 2, "ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]}])"}});
    // Seven days on is 1 June, 10:00 UTC, the limit that the cases for boards 5 and 6 count
    // towards.
    const int64_t created = Utc(2026, 5, 25, 10, 0);
    struct Case {
        int Board;
        int64_t Now;
        bool Shown;
        std::string Remain;
    };
    // At 9:30 board 5 has 30 minutes left, and at 10:00 it has exactly none, which already hides
    // the countdown. Board 6 at 07:00 on 30 May has 2 days and 3 hours.
    const Case cases[] = {
        {3, now, false, ""},
        {4, now, true, Text(348003, {"12"})},
        {5, Utc(2026, 6, 1, 9, 30), true, Text(348006, {"30", "00"})},
        {6, Utc(2026, 5, 30, 7, 0), true, Text(348004, {"02", "03"})},
        {5, Utc(2026, 6, 1, 10, 0), false, ""},
        {7, now, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("board " + std::to_string(c.Board));
        SetNowUtc(c.Now);
        // Board 4 gets the same creation time as the others, yet its countdown still runs to the
        // close of its event, 12 days away.
        Record(c.Board, 1, created);
        DailyRewardFullPopup* popup = OpenBoards({Group(c.Board)});
        ASSERT_NE(popup, nullptr);
        // The configured 500 is shown as hour 5, also on boards whose countdown is hidden.
        EXPECT_EQ(popup->m_Popup.m_TextOfResetTime->GetText(), Text(342009, {5}));
        EXPECT_EQ(popup->m_Popup.IsActiveRemainTime(), c.Shown);
        EXPECT_EQ(popup->m_Popup.m_RootOfRemainTime->ActiveSelf(), c.Shown);
        if (c.Shown) {
            EXPECT_EQ(popup->m_Popup.m_TextOfRemainTime->GetText(), c.Remain);
        }
        if (c.Board == 5) {
            // CloseDate is kept on the Korean clock, not in UTC, hence the nine hours added.
            // Comparing it with a plain UTC time would be nine hours off.
            EXPECT_EQ(popup->m_Popup.CloseDate(), created + 7 * kDAY + 9 * kHOUR) << "seven days on, on the Korean clock";
        }
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

// Each step shows its two largest units and drops the rest, except that from ten days on the days
// stand alone: 12 days and 5 hours reads "12". The pair at 10 days and at 9 days 23 hours sits on
// either side of that limit. Numbers below ten are padded to two digits.
TEST_F(AttendanceBoardsTest, RemainingTimeTextsUseTheFourSteps) {
    const int64_t minute = 60 * 1000;
    const std::pair<int64_t, std::string> cases[] = {
        {12 * kDAY + 5 * kHOUR, Text(348003, {"12"})},
        {10 * kDAY, Text(348003, {"10"})},
        {9 * kDAY + 23 * kHOUR, Text(348004, {"09", "23"})},
        {kDAY, Text(348004, {"01", "00"})},
        {5 * kHOUR + 7 * minute, Text(348005, {"05", "07"})},
        {30 * minute, Text(348006, {"30", "00"})},
        {59 * 1000, Text(348006, {"00", "59"})},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(AttendancePopup::RemainText(ms), text) << ms;
}

// The same popup object serves the whole queue, so the exit button has to be hidden again for each
// new board until its rewards have been seen.
TEST_F(AttendanceBoardsTest, TheLobbyPopupWalksItsQueueOnlyAfterEachDaysRewards) {
    // Boards 1 and 3 have records; board 2 has none and is passed over.
    LoadBundles({{kATTENDANCE_GROUP, "[" + Board(1, 1) + "," + Board(2, 1) + "," + Board(3, 1) + "]"},
                 {kATTENDANCE_LIST, "[" + Days(1, 5) + "," + Days(2, 5) + "," + Days(3, 5) + "]"}});
    Record(1, 2);
    Record(3, 5);
    DailyRewardFullPopup* popup = OpenBoards({Group(1), Group(2), Group(3)});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Current()->Index, 1);
    EXPECT_FALSE(ExitShown(popup));
    engine::InputDriver::PressBack();
    Frame();
    EXPECT_EQ(Get<DailyRewardFullPopup>(), popup) << "the back key does nothing before the day's rewards";
    EXPECT_EQ(popup->Current()->Index, 1);

    // Long enough for the stamp to end, which is what opens the reward popup.
    Run(0.6f);
    CommonRewardPopup* rewards = Get<CommonRewardPopup>();
    ASSERT_NE(rewards, nullptr) << "the stamp's end shows the day's rewards";
    ASSERT_EQ(rewards->Rewards().size(), 1u);
    EXPECT_EQ(rewards->Rewards()[0].tid, 1001001);
    EXPECT_EQ(rewards->Rewards()[0].count, 200) << "day 2's reward";
    EXPECT_FALSE(ExitShown(popup));
    CloseRewardPopup();
    EXPECT_TRUE(ExitShown(popup));
    EXPECT_EQ(NextDayMarks(popup->m_Popup), std::vector<int>{3});

    // Board 2 is next in the queue but has no record, so one escape goes straight from board 1 to
    // board 3.
    popup->OnEscapeEvent();
    ASSERT_EQ(Get<DailyRewardFullPopup>(), popup);
    EXPECT_EQ(popup->Current()->Index, 3) << "a board without a record is passed over";
    EXPECT_FALSE(ExitShown(popup));
    Run(0.6f);
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
    CloseRewardPopup();
    // Board 3 is at count 5 of 5 days, so there is no day left to mark.
    EXPECT_TRUE(NextDayMarks(popup->m_Popup).empty()) << "no next day after the last";
    popup->OnEscapeEvent();
    Frame();
    EXPECT_EQ(Get<DailyRewardFullPopup>(), nullptr) << "the last board closes the popup";

    // OpenBoards still starts the reward animation after filling the popup, so that call must cope
    // with a popup that is already closing.
    EXPECT_EQ(OpenBoards({Group(2)}), nullptr) << "a first board without a record closes the popup at once";
}

// The page shows board 3 while the rewards belong to board 1. The closing of the reward popup
// therefore reaches both listeners, whatever board it was opened for.
TEST_F(AttendanceBoardsTest, OneRewardPopupTellsTheLobbyPopupAndTheEventPage) {
    LoadBundles({{kATTENDANCE_GROUP, "[" + Board(1, 1) + "," + Board(3, 3) + "]"},
                 {kATTENDANCE_LIST, "[" + Days(1, 5) + "," + Days(3, 5) + "]"}});
    Record(1, 1);
    Record(3, 2);
    EventDailyReward* page = PrefabCreator::CreateBundleSUI<EventDailyReward>();
    ASSERT_NE(page, nullptr);
    // Board 3 stands at count 2, so day 3 is marked as soon as the page is built; no reward popup
    // has to close first.
    page->BuildByEventUI(3);
    EXPECT_EQ(NextDayMarks(page->m_Popup), std::vector<int>{3}) << "the page shows its next day without a stamp";
    DailyRewardFullPopup* popup = OpenBoards({Group(1)});
    ASSERT_NE(popup, nullptr);
    Run(0.6f);
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
    EXPECT_FALSE(page->IsFinishAnimation());
    CloseRewardPopup();
    EXPECT_TRUE(ExitShown(popup));
    EXPECT_TRUE(page->IsFinishAnimation());
}

TEST_F(AttendanceBoardsTest, TheAttendanceScreenKeepsItsTabsAndShowsTheChosenBoard) {
    // Always boards 1 and 3; monthly packages 2 and 4 (both running).
    LoadBundles({{kATTENDANCE_GROUP, "[" + Board(1, 1) + "," + Board(2, 2, R"("IsShopProduct": true)") + "," + Board(3, 1) + "," +
                                         Board(4, 2, R"("IsShopProduct": true)") + "]"},
                 {kATTENDANCE_LIST, "[" + Days(1, 5) + "," + Days(2, 30) + "," + Days(3, 5) + "," + Days(4, 30) + "]"}});
    SetNowUtc(Utc(2026, 6, 1, 0, 0));
    Record(1, 2);
    // The last argument is the time the package runs out. It lies after the clock set above, so
    // packages 2 and 4 both count as running.
    Record(2, 3, 0, Utc(2026, 6, 20, 0, 0));
    Record(3, 1);
    Record(4, 3, 0, Utc(2026, 6, 20, 0, 0));
    DailyReward* screen = PrefabCreator::CreateBundleSUI<DailyReward>();
    ASSERT_NE(screen, nullptr);
    // Show comes before Initialize here and at the second opening, and Initialize is what selects
    // the first board.
    screen->Show();
    screen->Initialize();
    std::vector<int> boards;
    // Four boards give three tabs: package 4 gets none of its own and appears in the second slot
    // under the tab of package 2.
    for (const AttendanceGroupData* board : screen->Boards()) boards.push_back(board->Index);
    EXPECT_EQ(boards, (std::vector<int>{1, 2, 3})) << "the first running package stands for the packages";
    const auto& tabs = screen->m_LeftTab->m_Toggles;
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(screen->Current()->Index, 1);
    EXPECT_TRUE(tabs[0]->IsOn());
    EXPECT_TRUE(screen->m_RootOfDaily->ActiveSelf());

    engine::InputDriver::Tap(tabs[1]->GetSceneObject());
    Frame();
    EXPECT_EQ(screen->Current()->Index, 2);
    EXPECT_TRUE(screen->m_RootOfMonthly->ActiveSelf());
    EXPECT_FALSE(screen->m_RootOfDaily->ActiveSelf());
    EXPECT_EQ(screen->m_MonthlyPopup.m_ListOfMonthlyPackageSlot[0]->m_Data->Index, 2);
    EXPECT_EQ(screen->m_MonthlyPopup.m_ListOfMonthlyPackageSlot[1]->m_Data->Index, 4) << "each package has its slot under the one tab";
    // Looks at the tab's "On" child rather than at the toggle's state, so it checks what the
    // player sees.
    const auto onLook = [](const DailyRewardTab* tab) { return tab->GetTransform()->Find("On")->GetSceneObject()->ActiveSelf(); };
    EXPECT_FALSE(onLook(tabs[0].Get()));
    EXPECT_TRUE(onLook(tabs[1].Get())) << "only the chosen tab looks chosen";

    // Kept just to compare addresses. It is not dereferenced later, so the comparison would fail
    // cleanly if the tabs had been rebuilt.
    const DailyRewardTab* first = tabs[0].Get();
    screen->OnEscapeEvent();
    EXPECT_FALSE(screen->GetSceneObject()->ActiveSelf()) << "escape hides the screen";
    screen->Show();
    screen->Initialize();
    EXPECT_EQ(screen->m_LeftTab->m_Toggles[0].Get(), first) << "the same number of boards keeps the tabs";
    // Board 2 was chosen before the screen was hidden; that choice does not survive the reopening
    // although the tabs do.
    EXPECT_EQ(screen->Current()->Index, 1) << "the next opening shows the first board again";
}

TEST_F(AttendanceBoardsTest, TheAttendanceShortcutsOpenTheScreenOnceTheBoardsAnswer) {
    LoadBundles({{kATTENDANCE_GROUP, "[" + Board(1, 1) + "," + Board(3, 1) + "]"},
                 {kATTENDANCE_LIST, "[" + Days(1, 5) + "," + Days(3, 5) + "]"}});
    Record(1, 1);
    Record(3, 2);
    ShortcutManager::Instance()->Initialization();
    // Without arguments the screen falls back to its first board, 1. With {3} it opens on board 3,
    // which also shows that the argument is a board's index and not a position, as there are two
    // boards.
    const std::pair<std::vector<int>, int> cases[] = {{{}, 1}, {{3}, 3}};
    for (const auto& [args, shown] : cases) {
        SCOPED_TRACE(shown);
        ShortcutManager::Instance()->MoveToAcquireLocation(args.empty() ? 1900000 : 1910000, args);
        ASSERT_NE(Get<DailyReward>(), nullptr);
        EXPECT_FALSE(Get<DailyReward>()->GetSceneObject()->ActiveSelf()) << "hidden until the boards answer";
        // Exactly one request may be waiting. The second round expects this again, so the answer
        // given in the first must have used up its request.
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_EQ(Path(Pending()[0]), "/api/v1/event/getAttendanceList");
        Answer("{}", true);
        // The answer alone makes the screen visible; no frame is run before this check.
        ASSERT_TRUE(Get<DailyReward>()->GetSceneObject()->ActiveSelf());
        ASSERT_NE(Get<DailyReward>()->Current(), nullptr);
        EXPECT_EQ(Get<DailyReward>()->Current()->Index, shown);
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

} // namespace
