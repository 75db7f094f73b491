/*
 * Checks the season pass page and its popups from outside: a test feeds in tables, a pass record,
 * a clock and server replies, then reads widget texts, on/off states and queued requests. The
 * fixture loads one small pass whose totals are easy to work out, and its helpers open the page,
 * answer the refreshes this starts and look up rows and toasts. Requests wait in a queue until a
 * test answers them, so refreshes have to be cleared before a test counts what a tap sent. Data,
 * toasts and windows outlive a loop pass, so table-driven tests tear the UI down between cases and
 * set the state the next case depends on.
 */
#include "client/features/events/EventFixture.h"
#include "client/app/Initializer.h"
#include "client/features/season_pass/SeasonPassBuyPopup.h"
#include "client/features/season_pass/SeasonPassLevelBuyPopup.h"
#include "client/features/season_pass/SeasonPassRewardSlot.h"
#include "client/features/season_pass/SeasonPass_Base.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/common/MissionListSlot.h"

namespace seasonpasstest {

// The raw JSON in LoadTables writes these item ids out as digits, so a change here has to be
// repeated there.
constexpr int kGOLD = 1001001;
constexpr int kGEM = 1002001;
constexpr int kTICKET = 1006001;
// Ties three tables together: the pass names it as ProductID, the shop row has it as its index,
// and the product list uses it as ProductListGroup.
constexpr int kPREMIUM_SHOP = 3002;

// Pass 1 with five levels (needs 100, 150, 200, 250, 300): level 2 has no free
// reward, level 3 one paid reward, levels 3 and 5 are milestones; gold has no
// holding limit, tickets stop at 10. Its event closes at 2026-06-03 09:00 KST,
// two days after the fixture's clock.
class SeasonPassTest : public EventTest {
protected:
    // A failed sign-in is a fatal assertion, and googletest then skips the test body, so no test
    // runs without the token.
    void SetUp() override {
        EventTest::SetUp();
        LoadTables(R"("BuyType": {"Vantrel": 1}, "BuyCostItem": 1002001, "BuyCostItemQty": 500)");
        // Balances start at zero so that a test states what the player holds. With tickets at 0,
        // for instance, the pass's 8 tickets fit under the limit of 10.
        SetItem(kGOLD, 0);
        SetItem(kGEM, 0);
        SetItem(kTICKET, 0);
        // Purchases carry the publisher's token.
        ASSERT_EQ(PublisherSignIn(PublisherAccount("vt-user", "vt-token", "player")), VantrelManager::kRESULT_TYPE::Success);
        // The restart counter belongs to a shared instance, so tests measure the growth since this
        // point and not its absolute value.
        m_RestartsBefore = Initializer::Instance()->RestartCount();
    }
    // premiumPrice is a JSON fragment without braces, spliced into the premium shop row, so one
    // table set serves the different payment types. Calling it again within a test replaces the
    // price and also puts the clock back to the fixture's start.
    void LoadTables(const std::string& premiumPrice) {
        // free and paid are spliced between brackets: an empty string gives an empty array, as for
        // level 2's free track, and several rewards are joined with commas.
        auto level = [](int n, const std::string& free, const std::string& paid, int isPoint, int need) {
            return R"({"Index": )" + std::to_string(100 + n) + R"(, "PassGroup": 1, "Level": )" + std::to_string(n) + R"(, "IsPoint": )" +
                   std::to_string(isPoint) + R"(, "FreeReward": [)" + free + R"(], "PaidReward": [)" + paid + R"(], "NeedExp": )" +
                   std::to_string(need) + "}";
        };
        auto reward = [](int item, int qty) {
            return R"({"RewardType": 3, "ItemID": )" + std::to_string(item) + R"(, "Qty": )" + std::to_string(qty) + "}";
        };
        // Adds 50 gems and 1 ticket to a level's paid track. Only the ticket has a holding limit,
        // so it is the part that can block a claim.
        const std::string twoPaid = reward(kGEM, 50) + "," + reward(kTICKET, 1);
        // Rows find one another by number: the event's EventTypeValue 1 is the pass group, and
        // MissionContentsType 201 links the group to its missions. Level needs are per level, so
        // the totals to reach levels 1 to 5 are 100, 250, 450, 700 and 1000.
        LoadBundles({{"Scripts/Table/PassGroup", R"([{"Index": 1, "PassGroup": 1, "PassGroup_DESC": 58401, "ProductID": 3002,
                                                     "MissionContentsType": 201, "WeeklyEXPLimit": 1000}])"},
                     {"Scripts/Table/PassList", "[" + level(1, reward(kGOLD, 500), twoPaid, 0, 100) + "," + level(2, "", twoPaid, 0, 150) + "," +
                                                    level(3, reward(kTICKET, 4), reward(kGEM, 50), 1, 200) + "," +
                                                    level(4, reward(kGOLD, 2000), twoPaid, 0, 250) + "," +
                                                    level(5, reward(kGOLD, 2500), twoPaid, 1, 300) + "]"},
                     {kEVENT, R"([{"Index": 10, "EventType": 2, "EventTypeValue": 1, "Sort": 0, "OpenDate": "202605010000", "CloseDate": "202606030900"}])"},
                     {kSHOP, "[" + Row(kPREMIUM_SHOP, R"("ShopType": 6, )" + premiumPrice) + "]"},
                     {kSHOP_PRODUCT, R"([{"Index": 1, "ProductListGroup": 3002, "RewardType": 3, "RewardTypeParam": 1002001, "RewardTypeQty": 0}])"},
                     {kITEM, R"([{"Index": 1001001, "Index_Name": 60001, "MaxStack": 0}, {"Index": 1002001, "Index_Name": 60002, "MaxStack": 0},
                                 {"Index": 1006001, "Index_Name": 60006, "MaxStack": 10}])"},
                     {"Scripts/Table/Mission", R"([{"Index": 40001, "MissionContentsType": 201, "MissionClassID": 2, "MissionClearCount": 5, "ListGroup": 40001,
                                                   "MissionStep": 1, "Mission_DESC": 58621, "RewardItem": [{"RewardType": 3, "ItemID": 9002001, "Qty": 150}]},
                                                  {"Index": 40002, "MissionContentsType": 201, "MissionClassID": 1, "MissionClearCount": 7, "ListGroup": 40002,
                                                   "MissionStep": 1, "Mission_DESC": 58622, "RewardItem": [{"RewardType": 3, "ItemID": 9002001, "Qty": 100}]}])"},
                     {kCONFIG, R"([{"Index": 1, "ConfigKey": "ResetTime", "ConfigValue": [{"Value": 500}]},
                                   {"Index": 2, "ConfigKey": "PassLevelPrice", "ConfigValue": [{"Value": 1002001}, {"Value": 100}]}])"}});
        SetNowUtc(Utc(2026, 6, 1, 0, 0));
    }
    // The player's pass record as the server sends it; `claims` one [free, paid] pair per level.
    static void SetPass(int exp, bool premium = false, const std::string& claims = "[]") {
        // Premium is told by paidDate alone: 1 for owned, 0 for not. The week's experience is
        // fixed at 0 here, so a test of the weekly cap has to write its own record. Levels beyond
        // the end of the claims list count as unclaimed.
        DataManager::Instance()->UpsertPassInfo(J(R"({"tid": 1, "exp": )" + std::to_string(exp) + R"(, "expWeekly": 0, "paidDate": )" +
                                                  (premium ? "1" : "0") + R"(, "rewardList": )" + claims + "}"));
    }
    // The page as the event screen builds it; the mission progress it asks for is answered.
    SeasonPass_Base* OpenPage() {
        SeasonPass_Base* page = PrefabCreator::CreateBundleSUI<SeasonPass_Base>();
        if (!page) return nullptr;
        page->Show();
        page->BuildByEventUI(1);
        Frame();
        AnswerMissionLists();
        return page;
    }
    // The refreshes a top change starts: mission progress, then the pass.
    void AnswerMissionLists() {
        // Answering one refresh can queue the next: the pass list is asked for once the mission
        // progress has arrived. The queue is therefore looked at again after each answer. The loop
        // stops at the first request of another kind, leaving a purchase or claim for the test to
        // check.
        while (!Pending().empty() &&
               (Path(Pending().front()) == "/api/v1/achievement/getList" || Path(Pending().front()) == "/api/v1/pass/getList"))
            Answer("{}");
    }
    // Searches only the cells the recycling list keeps alive, so a level scrolled out of view can
    // give null. Look the row up again after a refresh, since a cell may by then show another
    // level.
    static SeasonPassRewardSlot* LevelRow(SeasonPass_Base* page, int level) {
        for (engine::SceneObject* cell : page->m_RewardLoop->LiveCells())
            if (auto* slot = cell->GetComponent<SeasonPassRewardSlot>(); slot && slot->Level() == level) return slot;
        return nullptr;
    }
    // An unset reference reads as off, so a negative check alone doesn't prove that the object
    // exists.
    static bool On(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }
    static bool On(const engine::Ref<engine::Button>& button) { return button.Get() && button->GetSceneObject()->ActiveSelf(); }
    static bool On(const engine::Ref<RewardItem>& cell) { return cell.Get() && cell->GetSceneObject()->ActiveSelf(); }
    // Skips inactive children, so a toast that has been hidden no longer counts. Without a canvas
    // there are no toasts and the list is empty.
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }
    // Compares the whole text, so it fits messages shown without inserted values.
    static bool Toasted(int id) {
        const std::vector<std::string> shown = ShownToasts();
        return std::find(shown.begin(), shown.end(), TextManager::Instance()->GetBundleText(id)) != shown.end();
    }
    // Reduces rewards to item and count pairs, so one comparison covers contents, merging and
    // order at once.
    static std::vector<std::pair<int, int>> Shown(const std::vector<ViewRewardItem>& rewards) {
        std::vector<std::pair<int, int>> out;
        for (const ViewRewardItem& r : rewards) out.emplace_back(r.tid, r.count);
        return out;
    }
    int Restarts() const { return Initializer::Instance()->RestartCount() - m_RestartsBefore; }

    int m_RestartsBefore = 0;
};

TEST_F(SeasonPassTest, TheHeaderShowsTheLevelItsExperienceAndMaxAtTheTop) {
    struct Case {
        const char* Name;
        // Empty means that no pass record is ever sent, so this case has to stay first: the
        // records set by later cases remain in the data manager.
        std::optional<int> Exp;
        std::string Level;
        std::string Progress;
        bool CanBuyLevel;
    };
    // Progress is counted inside the current level: 300 minus the 250 that levels 1 and 2 take
    // leaves 50 of level 3's 200. At 1000 the five needs are used up exactly, so there is no next
    // level to show or to buy.
    const std::vector<Case> cases = {
        {"no pass record: level 0 and the first level's need", std::nullopt, "0", "0 / 100", true},
        {"partway through the third level", 300, "2", "50 / 200", true},
        {"the last level full", 1000, "5", "MAX", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Exp) SetPass(*c.Exp);
        SeasonPass_Base* page = OpenPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_LevelText->GetText(), c.Level);
        EXPECT_EQ(page->m_LevelProgressText->GetText(), c.Progress);
        EXPECT_EQ(page->m_LevelBuyButton->Interactable(), c.CanBuyLevel);
        if (!c.Exp) {
            EXPECT_FLOAT_EQ(page->m_LevelGauge->FillAmount(), 0);
        }
        EXPECT_EQ(page->m_WeeklyText->GetText(), "0/1,000");
        // The page is removed and a frame passes so that the next case builds a new one from its
        // own record.
        UIInstanceManager::Instance()->Destroy<SeasonPass_Base>();
        Frame();
    }
}

TEST_F(SeasonPassTest, ThePassCountdownTicksEverySecondAndItsEndRestartsOnce) {
    SetNowUtc(Utc(2026, 6, 1, 0, 0));
    SeasonPass_Base* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TextManager* texts = TextManager::Instance();
    // From 00:00 on 1 June to 00:00 on 3 June universal time is exactly two days, given as days
    // and hours.
    EXPECT_EQ(page->m_TimeText->GetText(), texts->GetBundleTextFormating(348004, {"02", "00"}));
    // An hour and a half-minute before the end; the clock moves on with the frames.
    SetNowUtc(Utc(2026, 6, 2, 23, 0) - 30 * 1000);
    // Slightly more than a second, so at least one tick falls inside. About 1 hour and 29 seconds
    // are then left, which reads as one hour and zero minutes.
    Run(1.1f);
    EXPECT_EQ(page->m_TimeText->GetText(), texts->GetBundleTextFormating(348005, {"01", "00"}));
    EXPECT_EQ(Restarts(), 0);
    SetNowUtc(Utc(2026, 6, 3, 0, 0));
    Run(1.1f);
    EXPECT_EQ(page->m_TimeText->GetText(), texts->GetLocalText(1202));
    // Several more ticks pass after the end, so a restart tied to the tick and not to the ending
    // would be counted again here.
    Run(3);
    EXPECT_EQ(Restarts(), 1) << "the pass is over: one restart, not one a second";
}

TEST_F(SeasonPassTest, RemainingTimesUseTheTextOfTheirSize) {
    TextManager* texts = TextManager::Instance();
    const int64_t minute = 60 * 1000;
    struct Case {
        int64_t Ms;
        std::string Text;
    };
    // The two largest units are shown: days with hours, hours with minutes, minutes with seconds.
    // A long wait such as 12 days and 5 hours drops the hours and gives days alone, and zero has a
    // text of its own.
    const std::vector<Case> cases = {
        {12 * kDAY + 5 * kHOUR, texts->GetBundleTextFormating(348003, {"12"})},
        {2 * kDAY, texts->GetBundleTextFormating(348004, {"02", "00"})},
        {kHOUR + 5 * minute, texts->GetBundleTextFormating(348005, {"01", "05"})},
        {30 * 1000, texts->GetBundleTextFormating(348006, {"00", "30"})},
        {0, texts->GetLocalText(1202)},
    };
    for (const Case& c : cases) EXPECT_EQ(SeasonPass_Base::FormatRemain(c.Ms), c.Text) << c.Ms;
}

TEST_F(SeasonPassTest, TheDailyCountdownRunsOnTheMissionsPageAndAFullDayRemainsAtTheReset) {
    SeasonPass_Base* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TextManager* texts = TextManager::Instance();
    // 04:59:30 Korean time is 19:59:30 the day before on the universal clock.
    SetNowUtc(Utc(2026, 5, 31, 19, 59) + 30 * 1000);
    // Opening the tab refreshes the countdown at once; the text is read below before any frame has
    // run.
    page->OnTouchMissionTab();
    EXPECT_TRUE(On(page->MissionPage));
    EXPECT_FALSE(On(page->RewardPage));
    EXPECT_EQ(page->m_DailyMissionTimeText->GetText(), texts->GetBundleTextFormating(348006, {"00", "30"}));
    Run(1.1f);
    EXPECT_NE(page->m_DailyMissionTimeText->GetText(), texts->GetBundleTextFormating(348006, {"00", "30"})) << "ticking each second";
    // The reset is at 05:00 Korean time, which is 20:00 universal time. At that very moment the
    // count has moved on to the next reset, so it shows one day and zero hours and not an ended
    // text.
    SetNowUtc(Utc(2026, 5, 31, 20, 0));
    page->OnTouchMissionTab();
    EXPECT_EQ(page->m_DailyMissionTimeText->GetText(), texts->GetBundleTextFormating(348004, {"01", "00"}));
    page->OnTouchRewardTab();
    const std::string shown = page->m_DailyMissionTimeText->GetText();
    // An hour's jump leaves 23 hours to the reset, which would read differently from the full day
    // shown. An unchanged text therefore proves that the count has stopped, not merely that too
    // little time went by.
    SetNowUtc(Utc(2026, 5, 31, 21, 0));
    Run(1.1f);
    EXPECT_EQ(page->m_DailyMissionTimeText->GetText(), shown) << "off the missions page the daily countdown stops";
}

TEST_F(SeasonPassTest, TheMissionsPageBuildsAFrameLaterTheFirstTimeAndRebuildsInPlace) {
    SeasonPass_Base* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The expected count comes from the loaded table, so adding missions to the fixture doesn't
    // break this test. The check for more than zero keeps the comparisons from passing on an empty
    // list.
    const size_t missions = TableManager::Instance()->GetMissionDatas(201).size();
    ASSERT_GT(missions, 0u);
    page->OnTouchMissionTab();
    EXPECT_TRUE(page->MissionSlots().empty()) << "the first opening waits a frame";
    Frame();
    EXPECT_EQ(page->MissionSlots().size(), missions);
    page->OnTouchRewardTab();
    // From the second opening on, the slots are there at once with no frame in between. The
    // container's child count is compared too, since leftover rows would show up there even if the
    // slot list had been reset.
    page->OnTouchMissionTab();
    EXPECT_EQ(page->MissionSlots().size(), missions);
    EXPECT_EQ(page->m_MissionSlotContainer->ChildCount(), static_cast<int>(missions)) << "rebuilt, not appended";

    // Written by hand because SetPass sends a weekly experience of 0. Here it is 1000, equal to
    // the group's WeeklyEXPLimit, so the cap is reached.
    DataManager::Instance()->UpsertPassInfo(J(R"({"tid": 1, "exp": 1000, "expWeekly": 1000, "paidDate": 0, "rewardList": []})"));
    // Counts are taken relative to this, because refreshes may already be waiting in the queue.
    const size_t sent = Pending().size();
    page->OnTouchMissionAll();
    EXPECT_EQ(Pending().size(), sent) << "the week's experience is full";
    EXPECT_TRUE(Toasted(SeasonPass_Base::kTEXT_WEEKLY_CAPPED));
    // A mission claimed on the page still refreshes the progress.
    MissionListSlot::OnPassUpdate().Invoke();
    ASSERT_EQ(Pending().size(), sent + 1);
    EXPECT_EQ(Path(Pending().back()), "/api/v1/achievement/getList");
    // The two refreshes run in sequence: the pass request joins the queue only when the progress
    // request has been answered.
    Answer("{}");
    ASSERT_FALSE(Pending().empty());
    EXPECT_EQ(Path(Pending().back()), "/api/v1/pass/getList");
}

TEST_F(SeasonPassTest, ALevelRiseWaitsForTheRewardPopupToCloseOrALevelPurchase) {
    SetPass(250);
    SeasonPass_Base* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Repeats the same total after the page has opened. This first report sets the level to
    // compare with; without it the rise to 450 would be the first report and not count as a rise.
    SetPass(250);
    EXPECT_FALSE(page->PendingLevelUp()) << "the first report of the group is where the player stands";
    // 450 is exactly what levels 1 to 3 need together (100, 150 and 200), so the level goes from 2
    // to 3. The 700 that follows reaches level 4 in the same way and replaces the waiting 3.
    SetPass(450);
    EXPECT_EQ(page->PendingLevelUp(), 3);
    SetPass(700);
    EXPECT_EQ(page->PendingLevelUp(), 4) << "the last rise wins";
    EXPECT_EQ(Get<SeasonPassLevelUp>(), nullptr);
    ViewRewardItem gold;
    gold.tid = kGOLD;
    gold.count = 1;
    // Any reward popup will do here; its closing is what releases the waiting level.
    PrefabCreator::CreateBundleSUI<CommonRewardPopup>([gold](CommonRewardPopup* p) { p->UpdatePopupSorting({gold}); });
    EXPECT_EQ(Get<SeasonPassLevelUp>(), nullptr) << "never under a reward popup";
    // Going back closes the reward popup, and the level-up window then appears with the latest
    // level, 4, and clears the waiting one.
    ASSERT_TRUE(engine::InputDriver::PressBack());
    Frame();
    ASSERT_NE(Get<SeasonPassLevelUp>(), nullptr);
    EXPECT_EQ(Get<SeasonPassLevelUp>()->m_LevelText->GetText(), "4");
    EXPECT_FALSE(page->PendingLevelUp());
    Run(2);
    EXPECT_EQ(Get<SeasonPassLevelUp>(), nullptr) << "it closes when its clip ends";

    // A level bought: shown once the purchase answers.
    SetItem(kGEM, 100);
    page->OnTouchBuyLevel();
    ASSERT_NE(Get<SeasonPassLevelBuyPopup>(), nullptr);
    Run(0.5f);
    // Clears the refreshes, so the purchase is the only request left to count below.
    AnswerMissionLists();
    Get<SeasonPassLevelBuyPopup>()->OnTouchConfirm();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending().front()), "/api/v1/pass/buyLevel");
    // The body carries how many levels to buy, not the level to reach: the player is at 4 here and
    // going to 5.
    EXPECT_EQ(Body(Pending().front())["level"].AsInt(), 1);
    // The reply brings the new pass record with it. Its 1000 experience makes level 5, and the
    // level-up window shows without a reward popup having to close first.
    Answer(R"({"passInfo": {"tid": 1, "exp": 1000, "expWeekly": 0, "paidDate": 0, "rewardList": []}})");
    ASSERT_NE(Get<SeasonPassLevelUp>(), nullptr);
    EXPECT_EQ(Get<SeasonPassLevelUp>()->m_LevelText->GetText(), "5");
}

TEST_F(SeasonPassTest, RowsShowEachTrackLockedClaimableOrClaimed) {
    struct Case {
        const char* Name;
        bool Premium;
        int Level;
        bool FreeCell, FreeClaimable, FreeDone;
        // One entry per paid cell. Each list needs two entries even for a level with one paid
        // reward, because the loop below reads both positions.
        std::vector<bool> PaidCells, PaidLocks, PaidClaimable, PaidDone;
        bool LockBack, ActiveBack, DoneBack;
    };
    // At 300 experience levels 1 and 2 are reached; level 1's free reward is claimed.
    const std::vector<Case> cases = {
        {"claimed free reward, paid locked", false, 1, true, false, true, {true, true}, {true, true}, {false, false}, {false, false}, true, false, false},
        {"no free reward", false, 2, false, false, false, {true, true}, {true, true}, {false, false}, {false, false}, true, false, false},
        {"premium: a reached level is claimable", true, 2, false, false, false, {true, true}, {false, false}, {true, true}, {false, false}, false, true, false},
        {"premium: one paid reward, above the level", true, 3, true, false, false, {true, false}, {false, false}, {false, false}, {false, false}, false, false, false},
        {"without premium above the level: locked", false, 3, true, false, false, {true, false}, {true, false}, {false, false}, {false, false}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The claims list has an entry for level 1 only, free taken and paid not; the levels after
        // it have none and read as unclaimed. Sending the record again in each case also resets
        // premium ownership.
        SetPass(300, c.Premium, "[[1,0]]");
        SeasonPass_Base* page = OpenPage();
        ASSERT_NE(page, nullptr);
        SeasonPassRewardSlot* row = LevelRow(page, c.Level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(On(row->m_FreeRewardItem), c.FreeCell);
        EXPECT_EQ(On(row->m_FreeClaimCover), c.FreeClaimable);
        EXPECT_EQ(On(row->m_FreeActive), c.FreeClaimable);
        EXPECT_EQ(On(row->m_FreeDone), c.FreeDone);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(On(row->m_PaidRewardItems[i]), c.PaidCells[i]) << i;
            EXPECT_EQ(On(row->m_PaidLock[i]), c.PaidLocks[i]) << i;
            EXPECT_EQ(On(row->m_PaidActiveMarks[i]), c.PaidClaimable[i]) << i;
            EXPECT_EQ(On(row->m_PaidClaimCovers[i]), c.PaidClaimable[i]) << i;
            EXPECT_EQ(On(row->m_PaidDoneMarks[i]), c.PaidDone[i]) << i;
        }
        EXPECT_EQ(On(row->m_PaidLockBack), c.LockBack);
        EXPECT_EQ(On(row->m_PaidActiveBack), c.ActiveBack);
        EXPECT_EQ(On(row->m_PaidDoneBack), c.DoneBack);
        EXPECT_EQ(On(page->m_PremiumLock), !c.Premium);
        UIInstanceManager::Instance()->Destroy<SeasonPass_Base>();
        Frame();
    }
}

TEST_F(SeasonPassTest, TheMilestoneSlotShowsTheNextMilestoneInViewWithItsClaimState) {
    // The pairs mark the free rewards of levels 1 and 5 as claimed, so the milestone slot has a
    // claimed state to show for level 5.
    SetPass(1000, false, "[[1,0],[0,0],[0,0],[0,0],[1,0]]");
    SeasonPass_Base* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SeasonPassRewardSlot* special = page->m_SpecialSlot.Get();
    ASSERT_NE(special, nullptr);
    // Every level is in view: the right-most, 5, is a milestone itself.
    EXPECT_EQ(special->Level(), 5);
    EXPECT_TRUE(On(special->m_FreeDone)) << "its free reward was claimed";
    EXPECT_FALSE(On(special->m_FreeClaimCover));
    EXPECT_TRUE(On(special->m_PaidLockBack)) << "no premium pass";

    // Two levels and a part of a third fit a narrower list.
    engine::RecyclingScrollList* list = page->m_RewardLoop.Get();
    // Five cells of 180 with four gaps of 10 make 940, and a view of 450 leaves 490 to scroll.
    // That is the divisor used for the position below.
    list->GetTransform()->SetSizeDelta({450, 420});
    Frame();
    // Moved as a drag moves it, by one level (180 and 10 apart) of the 490 it can move: 2 and 3 are whole.
    list->SetHorizontalNormalizedPosition(190.0f / 490);
    Frame();
    EXPECT_EQ(special->Level(), 3) << "the right-most whole level is a milestone";
    // The view now covers 0 to 450. Level 2 ends at 370 and is whole, while level 3 runs from 380
    // to 560 and is cut off, so the slot looks ahead from 2. After the one-level move the view
    // covers 190 to 640, where level 3 is whole and level 4, ending at 750, is not.
    list->SetHorizontalNormalizedPosition(0);
    Frame();
    EXPECT_EQ(special->Level(), 3) << "level 2 is the right-most whole level; the next milestone is 3";
    list->SetHorizontalNormalizedPosition(1);
    Frame();
    EXPECT_EQ(special->Level(), 5);
}

TEST_F(SeasonPassTest, OneClaimIsRefusedWhenAnyRewardWouldPassItsLimitAndMarkedWhenGranted) {
    SetPass(1000, true);
    // Exactly at the ticket's limit of 10, so even one more is too many.
    SetItem(kTICKET, 10);
    SeasonPass_Base* page = OpenPage();
    ASSERT_NE(page, nullptr);
    SeasonPassRewardSlot* row = LevelRow(page, 1);
    ASSERT_NE(row, nullptr);
    // This is the cover over the gems, which have no limit. The refusal shows that a level's paid
    // rewards are claimed together, so one that doesn't fit holds back the others.
    row->m_PaidClaimCovers[0]->OnClick().Invoke();
    EXPECT_TRUE(Pending().empty()) << "the ticket would pass ten";
    EXPECT_TRUE(Toasted(317106));

    // The free track is checked separately: its 500 gold has no limit, so it goes through while
    // the paid track stays refused.
    row->m_FreeClaimCover->OnClick().Invoke();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending().front()), "/api/v1/pass/getReward");
    EXPECT_EQ(Body(Pending().front())["payType"].AsInt(), 0);
    Answer(R"({"viewRewardList": [{"rewardType": 3, "tid": 1001001, "count": 500}]})");
    // The reply held only the rewards and no pass record, so the claim mark comes from the client
    // itself once the answer is in.
    EXPECT_TRUE(DataManager::Instance()->IsFreeClaimed(1, 1));
    // The row is looked up again in place of reusing the earlier pointer, as the refresh may have
    // given the cell to another level.
    EXPECT_TRUE(On(LevelRow(page, 1)->m_FreeDone));
    EXPECT_FALSE(On(LevelRow(page, 1)->m_FreeClaimCover));
    ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
}

TEST_F(SeasonPassTest, ClaimAllTakesTheLevelsBeforeTheFirstThatWouldOverflow) {
    struct Case {
        const char* Name;
        int TicketsHeld;
        bool Sends;
        std::vector<std::pair<int, int>> Preview;
        // The last level included in the claim; 0 means that not even level 1 fits.
        int MaxLevel;
    };
    // With 5 tickets held, levels 1 and 2 bring the total to 7 and level 3's 4 would make 11, so
    // the claim ends at level 2. Level 3's gems stay behind with its tickets, and so do levels 4
    // and 5, although their single tickets would fit. With nothing held, the tickets add up to 1 +
    // 1 + 4 + 1 + 1 = 8.
    const std::vector<Case> cases = {
        // Level 3's four tickets would pass ten beside levels 1 and 2's two: its gold stays too.
        {"level 3 overflows", 5, true, {{kGOLD, 500}, {kGEM, 100}, {kTICKET, 2}}, 2},
        {"level 1 overflows", 10, false, {}, 0},
        // Every level fits: gold of levels 1, 4 and 5 in one entry.
        {"nothing overflows", 0, true, {{kGOLD, 5000}, {kGEM, 250}, {kTICKET, 8}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The empty claims list wipes the marks left by the case before; the last case needs all
        // five levels unclaimed.
        SetPass(1000, true);
        SetItem(kTICKET, c.TicketsHeld);
        SeasonPass_Base* page = OpenPage();
        ASSERT_NE(page, nullptr);
        const SeasonPass_Base::ClaimAllPreview preview = page->BuildClaimAllPreview(1);
        EXPECT_EQ(Shown(preview.Rewards), c.Preview);
        EXPECT_EQ(preview.MaxClaimableLevel, c.MaxLevel);
        page->OnTouchRewardAll();
        // The limit message appears for a partial claim too, not only when nothing can be sent.
        EXPECT_EQ(Toasted(317106), c.MaxLevel < 5);
        if (!c.Sends) {
            EXPECT_TRUE(Pending().empty());
        } else {
            ASSERT_EQ(Pending().size(), 1u);
            EXPECT_EQ(Path(Pending().front()), "/api/v1/pass/getRewardAll");
            EXPECT_FALSE(page->m_RewardAllButton->Interactable()) << "off until the answer";
            // The reply is empty, so the marks and the popup's rewards checked below come from
            // what the client worked out before sending.
            Answer("{}");
            EXPECT_EQ(page->m_RewardAllButton->Interactable(), c.MaxLevel < 5) << "on while a level is left to claim";
            for (int level = 1; level <= 5; ++level) {
                // Level 2 has no free reward, so it is never marked as claimed on the free track,
                // even when the claim passes it.
                EXPECT_EQ(DataManager::Instance()->IsFreeClaimed(1, level), level <= c.MaxLevel && level != 2) << level;
                // Position 0 is used because it exists on each level; level 3 has just the one
                // paid reward.
                EXPECT_EQ(DataManager::Instance()->IsPaidClaimed(1, level, 0), level <= c.MaxLevel) << level;
            }
            CommonRewardPopup* popup = Get<CommonRewardPopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->RewardSlots().size(), c.Preview.size());
        }
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        // Gives toasts time to go away. The last case expects no limit message and follows one
        // that shows it.
        Run(3);
    }
}

TEST_F(SeasonPassTest, ThePremiumPopupSendsOnePlainPurchaseAndOwningItHidesThePremiumButtons) {
    struct Case {
        const char* Name;
        std::string Price;
        std::string Shown;
    };
    TextManager* texts = TextManager::Instance();
    const std::vector<Case> cases = {
        {"gems", R"("BuyType": {"Vantrel": 1}, "BuyCostItem": 1002001, "BuyCostItemQty": 500)", texts->GetBundleTextFormating(333018, {500})},
        {"free", R"("BuyType": {"Vantrel": 0})", texts->GetBundleText(333029)},
        {"second-publisher points", R"("BuyType": {"Vantrel": 3}, "BuyCashText": {"Vantrel": 50})", texts->GetBundleTextFormating(118, {50})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reloads the tables with this case's price before the page opens, since the page reads
        // the price as it is built.
        LoadTables(c.Price);
        // Enough for the 500 gem price; the other two payment types don't draw on it.
        SetItem(kGEM, 1000);
        SeasonPass_Base* page = OpenPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_QuantityText->GetText(), c.Shown);
        page->OnTouchPremiumPass();
        SeasonPassBuyPopup* popup = Get<SeasonPassBuyPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_BuyText->GetText(), TextManager::Instance()->GetBundleTextFormating(353013, {TextManager::Instance()->GetBundleText(58401)}));
        // Two taps with no answer between them, as a double tap would give.
        popup->OnTouchConfirm();
        popup->OnTouchConfirm();
        ASSERT_EQ(Pending().size(), 1u) << "a second tap while the first purchase is under way sends nothing";
        EXPECT_EQ(Path(Pending().front()), "/api/v1/shop/purchase");
        EXPECT_EQ(Body(Pending().front())["receipt"].Text(), "{}") << "no receipt";
        Answer(R"({"viewRewardList": []})");
        // The reply lists no rewards and no pass record, so a successful purchase is enough to
        // mark the pass as owned.
        EXPECT_TRUE(DataManager::Instance()->HasPremium(1));
        Run(1);
        // Owning the pass can start refreshes; they are answered so that the queue is clear before
        // the page is checked.
        AnswerMissionLists();
        EXPECT_EQ(Get<SeasonPassBuyPopup>(), nullptr);
        EXPECT_FALSE(On(page->m_PremiumPassButton));
        EXPECT_FALSE(On(page->m_MissionPremiumPassButton));
        EXPECT_FALSE(On(page->m_PremiumLock));
        // Calls the handler directly, since the button is hidden by now. The handler has its own
        // ownership check and answers with a toast in place of a popup.
        page->OnTouchPremiumPass();
        EXPECT_EQ(Get<SeasonPassBuyPopup>(), nullptr);
        EXPECT_TRUE(Toasted(SeasonPass_Base::kTEXT_PREMIUM_OWNED));
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        // The purchase left the pass marked as owned, and no SetPass runs in this loop to replace
        // that. Without the reset the next price would start with its buttons hidden.
        DataManager::Instance()->SetPremiumOwned(1, false);
    }
}

TEST_F(SeasonPassTest, ThePremiumPriceReadsByThePaymentTypeWithItsCurrencysIcon) {
    const struct {
        const char* Name;
        const char* Price;
        int Text;
        // A negative amount marks a text without a number in it, which is fetched plain and not
        // formatted.
        int Amount;
        bool Icon;
        // Null leaves the picture's name unchecked; whether the icon shows at all is still
        // compared.
        const char* Sprite;
    } cases[] = {
        {"gems", R"("BuyType": {"Vantrel": 1}, "BuyCostItem": 1002001, "BuyCostItemQty": 500, "BuyCashText": {"Vantrel": 7})", 333018, 500, true, nullptr},
        {"publisher coins", R"("BuyType": {"Vantrel": 4}, "BuyCostItemQty": 0, "BuyCashText": {"Vantrel": 110})", 117, 110, true, "Icon_Item_VantrelVcoin"},
        {"free", R"("BuyType": {"Vantrel": 0}, "BuyCostItemQty": 300)", 333029, -1, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LoadTables(c.Price);
        SeasonPass_Base* page = OpenPage();
        ASSERT_NE(page, nullptr);
        TextManager* texts = TextManager::Instance();
        EXPECT_EQ(page->m_QuantityText->GetText(), c.Amount < 0 ? texts->GetBundleText(c.Text) : texts->GetBundleTextFormating(c.Text, {c.Amount}));
        EXPECT_EQ(page->m_ProductImage->GetSceneObject()->ActiveSelf(), c.Icon);
        if (c.Sprite) {
            ASSERT_NE(page->m_ProductImage->GetSprite(), nullptr);
            EXPECT_EQ(page->m_ProductImage->GetSprite()->Name(), c.Sprite);
        }
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

TEST_F(SeasonPassTest, AGuestPayingWithCoinsIsAskedToLinkTheAccount) {
    LoadTables(R"("BuyType": {"Vantrel": 4}, "BuyCashText": {"Vantrel": 110})");
    // Replaces the fixture's sign-in with an account built without the third argument, which makes
    // this player a guest.
    PublisherSignIn(PublisherAccount("vt-guest", "vt-token"));
    SeasonPass_Base* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->OnTouchPremiumPass();
    ASSERT_NE(Get<SeasonPassBuyPopup>(), nullptr);
    Get<SeasonPassBuyPopup>()->OnTouchConfirm();
    Frame();
    EXPECT_TRUE(Pending().empty()) << "a guest pays nothing";
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(358018))) << engine::UIDump::Dump();
    // The popup has to take input again after the refusal; a block left over from the confirm tap
    // would leave the player stuck on it.
    EXPECT_FALSE(Get<SeasonPassBuyPopup>()->IsBlockedInteraction());
}

TEST_F(SeasonPassTest, ALevelCostsTheConfiguredPriceAndOneOpeningBuysOnce) {
    SetPass(300);
    SeasonPass_Base* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // One gem short of the configured 100, to test the edge of the price check.
    SetItem(kGEM, 99);
    page->OnTouchBuyLevel();
    SeasonPassLevelBuyPopup* popup = Get<SeasonPassLevelBuyPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_QuantityText->GetText(), "100");
    popup->OnTouchConfirm();
    EXPECT_TRUE(Pending().empty());
    EXPECT_TRUE(Toasted(315052));
    // The same popup is used with exactly the price in hand. The refused tap before it didn't use
    // up this opening's one purchase.
    SetItem(kGEM, 100);
    popup->OnTouchConfirm();
    popup->OnTouchConfirm();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Body(Pending().front())["level"].AsInt(), 1);
    Answer("{}", true);
    // The button comes back on after the reply, yet the next tap sends nothing. The limit is thus
    // kept by the popup itself and not by the button's state.
    EXPECT_TRUE(popup->m_ConfirmButton->Interactable());
    popup->OnTouchConfirm();
    EXPECT_TRUE(Pending().empty()) << "one request per opening";
}

} // namespace seasonpasstest
