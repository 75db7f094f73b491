/*
 * Checks the stage popup from the outside: Player loads a player's record from JSON, Open builds
 * the popup on a stage group, and the tests read state flags, widgets, sounds, toasts and the
 * popups that follow. The record has to be loaded before Open, because the popup takes its first
 * state from it; later changes reach an open popup through Notify or the data update itself.
 * Popups are found by type through shared managers, so the tests destroy the old one and run
 * frames before they open the next.
 */
#include "StageFixture.h"

#include "client/stage/AutoModePopup.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/ui/common/StaminaChargePopup.h"

namespace {

// Player writes the count of this item, and the entry costs below (12 for 102002, 6 for 101002)
// are paid from it.
constexpr int kSTAMINA = 1011001;
constexpr int kMATERIAL = 120103;  // a normal-clear reward of chapter 1, held up to 9999

// A spot whose normal tab is the hard stage 102002: 12 stamina, three clears a
// day, open once chapter 1 (its last spot, 101006) is cleared.
StageChapterGroupData LimitedSpot() {
    StageChapterGroupData spot;
    spot.Index = 102;
    spot.StageMainGroup = 1;
    spot.StageSubGroup = 2;
    spot.StageNormal = 102002;
    return spot;
}

} // namespace

// Adds to the stage fixture what the popup's entry path needs: a template for the stamina popup, a
// way to write the player's record, and a spot with a daily limit.
class StageInformationTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // A refusal for lack of stamina opens this popup, and the tests look it up by type, so its
        // template has to be known before a test body runs.
        StaminaChargePopup::RegisterTemplate();
    }
    void TearDown() override {
        // Both hooks are static and outlive a test, while the lambdas that the tests install hold
        // references to the test's local variables. Left installed, they could be called by a
        // later test after those variables are gone.
        StageSeqData::SetScenarioStagePlayer({});
        TableManager::SetExcessPopupOpener(nullptr);
        StageTest::TearDown();
    }

    // The player: its clear records (every goal met), items and today's clears.
    static void Player(const std::string& stageList, int stamina, int clearedToday, int material = 0) {
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "level": 10}, "stageList": [)" + stageList + R"(],
                "itemList": [{"tid": )" + std::to_string(kSTAMINA) + R"(, "count": )" + std::to_string(stamina) + R"(},
                             {"tid": )" + std::to_string(kMATERIAL) + R"(, "count": )" + std::to_string(material) + R"(}],
                "todayStageClearList": [{"stageId": 102002, "clearCount": )" + std::to_string(clearedToday) + "}]}"));
    }
    // One argument does two jobs. Non-zero gives the stars "111" and is itself written as the
    // all-goals date; 0 gives "101" with the date 0, which makes a stage that is cleared while a
    // goal is still open.
    static std::string Cleared(int stage, int64_t allGoals = 1) {
        return R"({"tid": )" + std::to_string(stage) + R"(, "star": ")" + (allGoals ? "111" : "101") + R"(", "starCount": 3, "firstClearDate": 1, "purposeAllClearDate": )" +
               std::to_string(allGoals) + "}";
    }

    // The callback writes to a local variable by reference, so it has to run before Open returns.
    // If it has not, the result is null, and the tests assert on that before they use the popup.
    StageInformationPopup* Open(const StageGroupData* group, bool hard = false) {
        StageInformationPopup* opened = nullptr;
        PrefabCreator::CreateBundleSUI<StageInformationPopup>([&](StageInformationPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdatePopup(group, hard);
            popup->Show();
            opened = popup;
        });
        Frame(1.0f / 60);
        return opened;
    }

    // Open passes on the address of this object, so it has to stay in place as long as a popup
    // shows it.
    StageChapterGroupData m_Spot = LimitedSpot();
};

// The overlapping rows fix the order of the checks: stamina, then the daily limit, then the
// chapter lock. 5/3/false fails all three and reports Charge; 50/3/false fails the last two and
// reports Limit. The row 12/2/true sits on both borders: stamina equal to the cost is enough, and
// the third clear of the day is still allowed.
TEST_F(StageInformationTest, EntryChecksRefuseInOrderWithTheirOwnNotice) {
    enum Refusal { None, Charge, Limit, Locked };
    struct Case {
        int stamina;
        int clearedToday;
        bool chapterCleared;
        Refusal refusal;
    };
    const Case cases[] = {
        {50, 0, true, None},     {50, 2, true, None},     {50, 3, true, Limit},  {50, 0, false, Locked},
        {50, 3, false, Limit},   {5, 0, true, Charge},    {5, 3, false, Charge}, {12, 2, true, None},
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.stamina) + "/" + std::to_string(c.clearedToday) + "/" + std::to_string(c.chapterCleared);
        Player(c.chapterCleared ? Cleared(101006) : "", c.stamina, c.clearedToday);
        StageInformationPopup* popup = Open(&m_Spot);
        ASSERT_NE(popup, nullptr) << at;
        ASSERT_EQ(popup->SeqIndex(), 102002);
        const int state = popup->CurrentState();
        // Compared with the full mask, not with zero: if Available is made of several bits, one of
        // them alone must not count as available.
        EXPECT_EQ((state & StageInformationPopup::Available) == StageInformationPopup::Available, c.refusal == None) << at;
        EXPECT_EQ(popup->m_EntryButtonDisableCover->ActiveSelf(), c.refusal != None) << at;
        EXPECT_TRUE(popup->m_ClearLimitRoot->ActiveSelf());
        // The text shows the clears that are left, not those used: after 2 clears it reads 1 of 3,
        // and after 3 it reads 0 of 3.
        EXPECT_EQ(popup->m_ClearLimitText->GetText(),
                  TextManager::Instance()->GetBundleTextFormating(StageInformationPopup::kTEXT_CLEAR_LIMIT, {3 - c.clearedToday, 3}))
            << at;

        // Stopped first, so that the refusal sound checked below belongs to this call of CanEntry
        // and not to the opening of the popup.
        UIPlayer()->Stop();
        EXPECT_EQ(popup->CanEntry(*popup->GetStageSeqData()), c.refusal == None) << at;
        // CanEntry answers at once, but its popup or toast is looked for after a frame has passed.
        Frame(1.0f / 60);
        EXPECT_EQ(Get<StaminaChargePopup>() != nullptr, c.refusal == Charge) << at;
        EXPECT_EQ(Dumped(TextManager::Instance()->GetBundleText(StageInformationPopup::kTEXT_LIMIT_REACHED)), c.refusal == Limit) << at;
        EXPECT_EQ(Dumped("Clear chapter"), c.refusal == Locked) << at;
        if (c.refusal != None) {
            EXPECT_EQ(UIPlayer()->GetKey(), StageInformationPopup::kSOUND_REFUSED) << at;
        }

        // The next row searches by type again, so a charge popup left over from this row would be
        // taken for its own.
        UIInstanceManager::Instance()->Destroy<StaminaChargePopup>();
        UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
        Run(3);  // the toasts fade
    }
}

// Group 101 costs nothing and has no daily limit, so even 0 stamina leaves it available, and both
// the price and the limit are hidden. The second half starts at 5 stamina against a cost of 12 and
// raises it to 40 while the popup is open.
TEST_F(StageInformationTest, AFreeStageWithoutALimitHidesBothAndGainingStaminaLiftsTheCover) {
    const StageGroupData* first = Tables().GetStageGroupData(101);
    Player("", 0, 0);
    StageInformationPopup* popup = Open(first);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->m_EntryCurrencyRoot->ActiveSelf());
    EXPECT_FALSE(popup->m_ClearLimitRoot->ActiveSelf());
    EXPECT_EQ(popup->CurrentState() & StageInformationPopup::Available, StageInformationPopup::Available);
    UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
    Frame(1.0f / 60);

    Player(Cleared(101006), 5, 0);
    popup = Open(&m_Spot);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_EntryCurrencyRoot->ActiveSelf());
    EXPECT_EQ(popup->m_EntryCurrencyQtyText->GetText(), "12");
    EXPECT_TRUE(popup->CurrentState() & StageInformationPopup::LessEntryCurrency);
    EXPECT_TRUE(popup->m_EntryButtonDisableCover->ActiveSelf());
    // The payload has nothing but the item list. The clear of 101006 must survive it, or the
    // chapter lock would keep the cover on. No Notify or UpdatePopup follows, so the popup has to
    // react to the data change by itself.
    DataManager::Instance()->ParseToUserData(
        platform::JSONNode::Parse(R"({"itemList": [{"tid": )" + std::to_string(kSTAMINA) + R"(, "count": 40}]})"));
    EXPECT_FALSE(popup->CurrentState() & StageInformationPopup::LessEntryCurrency);
    EXPECT_TRUE(popup->CurrentState() & StageInformationPopup::EnoughClearCurrency);
    EXPECT_FALSE(popup->m_EntryButtonDisableCover->ActiveSelf());
    EXPECT_FALSE(popup->m_SweepButtonDisableCover->ActiveSelf());
}

TEST_F(StageInformationTest, RewardsListGroupsStillToComeFirstThenReceivedOnesTaggedDone) {
    const StageGroupData* second = Tables().GetStageGroupData(102);
    using Tag = RewardItem::kTAG;
    // Reduces each range to its group and the tag of its first reward. A range with Max below Min
    // is empty and has no reward to ask, so it gives -1 in place of a tag.
    const auto tags = [](const StageInformationPopup& popup) {
        std::vector<std::pair<kSTAGE_REWARD_GROUPS, int>> out;
        for (const auto& range : popup.RewardRanges())
            out.emplace_back(range.Division, range.Max < range.Min ? -1 : popup.RewardTag(range.Min));
        return out;
    };
    using G = kSTAGE_REWARD_GROUPS;
    Player("", 50, 0);
    StageInformationPopup* popup = Open(second);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(tags(*popup), (std::vector<std::pair<G, int>>{{G::Purpose_Allclear, int(Tag::Achieve3Star)},
                                                          {G::First_Clear, int(Tag::Bonus)},
                                                          {G::Normal_Clear, int(Tag::Normal)}}));
    EXPECT_EQ(popup->m_RewardContent->Children().size(), popup->Rewards().size());
    EXPECT_FALSE(popup->m_SweepButton->GetSceneObject()->ActiveSelf()) << "never cleared";

    // The same popup stays open and is told to read the new record. The normal reward can be
    // earned again, so it moves to the front, and the two that are paid once fall behind it.
    Player(Cleared(101002), 50, 0);
    popup->Notify(StageInformationPopup::kNOTIFY::UpdateTab);
    EXPECT_EQ(tags(*popup), (std::vector<std::pair<G, int>>{{G::Normal_Clear, int(Tag::Normal)},
                                                          {G::Purpose_Allclear, int(Tag::Done)},
                                                          {G::First_Clear, int(Tag::Done)}}));
    EXPECT_TRUE(popup->m_SweepButton->GetSceneObject()->ActiveSelf()) << "cleared with every goal";

    // Cleared, but with the all-goals date at 0: that group is still to come and returns to the
    // front. The sweep needs this date too, so a plain clear is not enough to show its button.
    Player(Cleared(101002, 0), 50, 0);
    popup->Notify(6);
    EXPECT_FALSE(popup->m_SweepButton->GetSceneObject()->ActiveSelf()) << "a goal is missing";
    EXPECT_EQ(tags(*popup).front().first, G::Purpose_Allclear);

    UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
    Frame(1.0f / 60);
    Player("", 50, 0);
    popup = Open(Tables().GetStageGroupData(101));
    EXPECT_FALSE(popup->m_SweepButton->GetSceneObject()->ActiveSelf()) << "a story stage is never swept";
}

// The groups are bits in one number. A first clear can give all three; with every goal met the
// normal one is left; with a goal open the all-goals bit comes back, but the first-clear bit does
// not.
TEST_F(StageInformationTest, TheExcessCheckCoversTheGroupsTheNextClearCanGive) {
    using K = StageRewardData::kGROUP;
    Player("", 50, 0);
    EXPECT_EQ(StageInformationPopup::NextClearGroups(101002), int(K::FirstClear) | int(K::PurposeAllclear) | int(K::NormalClear));
    Player(Cleared(101002), 50, 0);
    EXPECT_EQ(StageInformationPopup::NextClearGroups(101002), int(K::NormalClear));
    Player(Cleared(101002, 0), 50, 0);
    EXPECT_EQ(StageInformationPopup::NextClearGroups(101002), int(K::NormalClear) | int(K::PurposeAllclear));

    std::vector<int> opened;
    TableManager::SetExcessPopupOpener([&](const std::vector<int>& ids) { opened = ids; });
    // 9998 is one short of the cap, so the reward of a normal clear no longer fits. The stage has
    // no other reason to refuse at 50 stamina, which leaves the excess check as the cause, and it
    // names just the item that overflows.
    Player(Cleared(101002), 50, 0, 9998);
    StageInformationPopup* popup = Open(Tables().GetStageGroupData(102));
    ASSERT_NE(popup, nullptr);
    UIPlayer()->Stop();
    EXPECT_FALSE(popup->CanEntry(*popup->GetStageSeqData()));
    EXPECT_EQ(opened, std::vector<int>{kMATERIAL});
    EXPECT_EQ(UIPlayer()->GetKey(), StageInformationPopup::kSOUND_REFUSED);
}

TEST_F(StageInformationTest, EntryOpensTheBattleReadyPopupOrPlaysAStoryStageOnce) {
    Player("", 50, 0);
    StageInformationPopup* popup = Open(Tables().GetStageGroupData(102));
    ASSERT_NE(popup, nullptr);
    popup->OnTouchEntry();
    Frame(1.0f / 60);
    BattleReadyPopup* ready = Get<BattleReadyPopup>();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->m_StageData, Tables().GetStageSeqData(101002));
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf()) << "hidden under the battle-ready popup";
    // Closing the battle-ready popup has to bring the stage popup back, since it was hidden and
    // not destroyed.
    UIInstanceManager::Instance()->Destroy<BattleReadyPopup>();
    Frame(1.0f / 60);
    EXPECT_TRUE(popup->GetSceneObject()->ActiveSelf());
    UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
    Frame(1.0f / 60);

    std::vector<std::function<void(bool)>> starts;
    StageSeqData::ScenarioStagePlayer player;
    // Keeps the answer instead of calling it, so the request stays in flight for as long as the
    // test wants. The flag in the answer reports failure: true is a refused start, false lets the
    // story begin.
    player.ReqStageStart = [&](int, std::function<void(bool)> answer) { starts.push_back(std::move(answer)); };
    std::vector<std::string> stories;
    player.EnterStory = [&](const StageSeqData&, const std::string& file, std::function<void()>) { stories.push_back(file); };
    StageSeqData::SetScenarioStagePlayer(player);
    popup = Open(Tables().GetStageGroupData(101));
    ASSERT_NE(popup, nullptr);
    popup->OnTouchEntry();
    EXPECT_TRUE(popup->IsWaitForResponse());
    popup->OnTouchEntry();
    EXPECT_EQ(starts.size(), 1u) << "a second tap while the start is in flight sends nothing";
    starts.front()(true);
    EXPECT_FALSE(popup->IsWaitForResponse()) << "a refused start lets the player try again";
    popup->OnTouchEntry();
    ASSERT_EQ(starts.size(), 2u);
    starts.back()(false);
    // One story from three taps: the second was swallowed while waiting and the first ended in a
    // refusal, so neither may enter the story.
    EXPECT_EQ(stories, std::vector<std::string>{"Story_101001"});
}

// The hard tab is offered by the contents row whose id is the hard stage's own id (none:
// offered); the hard stage's ContentUnlock then guards only its entry.
TEST_F(StageInformationTest, TheHardTabIsOfferedByTheContentsRowOfTheHardStagesOwnId) {
    // Every row asks for the hard tab. Where it is not offered, the popup falls back to the normal
    // stage, as with 101003. The last row shows that tab and entry are separate: a clear of 101001
    // offers 1020102, yet its entry stays covered.
    const struct {
        const char* What;
        int Group;
        std::string Clears;
        bool Offered;
        int Shown;
        bool EntryLocked;
    } cases[] = {
        {"102002 has no contents row; its entry waits for chapter 1", 102, "", true, 102002, true},
        {"102002 with chapter 1 cleared", 102, Cleared(101006), true, 102002, false},
        {"1020102's own row wants a chapter 1 goal", 103, "", false, 101003, false},
        {"1020102's own row met", 103, Cleared(101001), true, 1020102, true},
    };
    for (const auto& c : cases) {
        Player(c.Clears, 50, 0);
        const StageChapterGroupData* group = Tables().GetStageGroupData(c.Group);
        ASSERT_NE(group, nullptr) << c.What;
        StageInformationPopup* popup = Open(group, true);
        ASSERT_NE(popup, nullptr) << c.What;
        EXPECT_EQ(popup->HardToggle()->GetSceneObject()->ActiveSelf(), c.Offered) << c.What;
        EXPECT_EQ(group->IsHardUnlocked(), c.Offered) << c.What << ": the same rule as the hard-stage lookups";
        EXPECT_EQ(popup->CurrentMode(), c.Offered ? StageSeqData::kTYPE::MainHard : StageSeqData::kTYPE::MainNormal) << c.What;
        EXPECT_EQ(popup->SeqIndex(), c.Shown) << c.What;
        EXPECT_EQ(popup->m_ButtonRootHard->ActiveSelf(), c.Offered) << c.What;
        EXPECT_EQ(popup->m_ButtonRootNormal->ActiveSelf(), !c.Offered) << c.What;
        EXPECT_EQ(popup->m_EntryButtonDisableCover->ActiveSelf(), c.EntryLocked) << c.What;
        // A row without the hard tab is on the normal one already, so there is nothing to switch
        // back from.
        if (c.Offered) {
            popup->m_NormalStageToggle->SetIsOn(true);
            EXPECT_EQ(popup->SeqIndex(), group->StageNormal) << c.What;
            EXPECT_TRUE(popup->m_ButtonRootNormal->ActiveSelf()) << c.What;
        }
        UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
        Run(1);
    }
}

// The times prove that the clip is not restarted. After the first back key the popup is still
// there at 0.25 s and gone at 0.35 s; had the second key at 0.15 s restarted the clip, just 0.2 s
// of it would have played by then and the popup would still be open.
TEST_F(StageInformationTest, ClosingPlaysTheHideClipOnceWhileAnImmediateCloseEndsAtItsLastFrame) {
    Player("", 50, 0);
    StageInformationPopup* popup = Open(Tables().GetStageGroupData(102));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_RootAnimation->IsPlaying(popup->m_AnimationShow));
    EXPECT_TRUE(popup->m_Badge->GetSceneObject()->ActiveSelf()) << "filled, the badge shows";
    Run(0.5f);

    popup->OnEscapeEvent();
    EXPECT_TRUE(popup->m_RootAnimation->IsPlaying(popup->m_AnimationHide));
    EXPECT_FALSE(popup->IsEscapeEvent) << "no second back key while it hides";
    Run(0.15f);
    popup->OnEscapeEvent();  // ignored while hiding: the clip is not restarted
    Run(0.1f);
    EXPECT_NE(Get<StageInformationPopup>(), nullptr) << "still hiding";
    Run(0.1f);
    EXPECT_EQ(Get<StageInformationPopup>(), nullptr) << "the first clip's end closes it";

    popup = Open(Tables().GetStageGroupData(102));
    ASSERT_NE(popup, nullptr);
    // Fetched before the close, because afterwards the popup can no longer be found by type.
    auto* group = popup->GetSceneObject()->GetComponent<engine::CanvasGroup>();
    popup->Notify(StageInformationPopup::kNOTIFY::EscapeImmediately);
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "posed at the hide clip's last frame";
    EXPECT_EQ(Get<StageInformationPopup>(), nullptr) << "closed at once";
}

TEST_F(StageInformationTest, TheSweepButtonOpensTheSweepOnlyPastTheEntryChecks) {
    const StageGroupData* second = Tables().GetStageGroupData(102);
    // The three clears today count against 102002, not 101002, so the normal stage can still be
    // swept. With 101006 cleared and 50 stamina against 12, the daily limit is the one check left
    // to refuse the hard stage.
    Player(Cleared(101002) + "," + Cleared(101006) + "," + Cleared(102002), 50, 3);
    StageInformationPopup* popup = Open(second);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_SweepButton->GetSceneObject()->ActiveSelf());
    popup->OnTouchSweep();
    Frame(1.0f / 60);
    AutoModePopup* sweep = Get<AutoModePopup>();
    ASSERT_NE(sweep, nullptr);
    // The sweep starts at one repeat, so the preview takes the cost off once: 50 - 6 = 44.
    EXPECT_EQ(sweep->SweepRepeatCount(), 1);
    EXPECT_EQ(sweep->m_CurrencyQtyBefore->GetText(), "50");
    EXPECT_EQ(sweep->m_CurrencyQtyAfter->GetText(), "44") << "101002's 6 stamina";
    UIInstanceManager::Instance()->Destroy<AutoModePopup>();
    Frame(1.0f / 60);

    // The hard stage has used up today's clears: the sweep is refused as the entry is.
    popup->OnToggleHard(true);
    ASSERT_EQ(popup->SeqIndex(), 102002);
    popup->OnTouchSweep();
    Frame(1.0f / 60);
    EXPECT_EQ(Get<AutoModePopup>(), nullptr);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(StageInformationPopup::kTEXT_LIMIT_REACHED)));
    UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
    Run(3);
}
