/*
 * Exercises the pair reward popup through the chatting screen that owns it: which levels get a
 * row, how experience becomes a percent, how a row's button follows the level shown, how a claim
 * reaches the server and comes back, and how the popup closes. Each test enters through OpenPair,
 * which prepares the player's record, opens the screen and touches its pair button. From there the
 * tests call the popup or its rows directly and read the result from Slots(), the texts and the
 * pending requests. A row's state comes from two inputs, the received levels in the record and the
 * level shown, and the received levels win.
 */
#include "AIChattingFixture.h"

#include "client/data/tables/LevelTables.h"
#include "client/features/aichat/PairInfoPopup.h"
#include "client/features/aichat/PairListSlot.h"
#include "engine/input/InputDriver.h"

namespace {

using kSTATE = PairListSlot::kBUTTON_STATE;

// The pair popup of group 1 (10101 with 2101) opened from the chatting view at a level and exp.
class PairInfoPopupTest : public AIChattingTest {
protected:
    // The received levels go into the record before the screen opens, while level and exp are
    // written onto the open screen just before the touch, so the popup takes over exactly these
    // numbers. The row has to be on first, because OnTouchPair() has no argument to say which pair
    // is meant. Returns null when the screen did not open.
    PairInfoPopup* OpenPair(int level, int exp, std::vector<int> received = {}) {
        Record(1, 10101, false, 10)->reward = std::move(received);
        m_Chat = Open();
        if (!m_Chat) return nullptr;
        Row(m_Chat, 1)->SetOn(true);
        m_Chat->m_CurrentLevel = level;
        m_Chat->m_CurrentExp = exp;
        m_Chat->OnTouchPair();
        return m_Chat->m_PairInfoPopup.Get();
    }
    // Finds a row by its level, not its position, since levels without a reward are left out of
    // the list: in the first test level 4 sits at index 1. Null when the level has no row.
    static PairListSlot* Slot(PairInfoPopup* popup, int level) {
        for (const engine::Ref<PairListSlot>& ref : popup->Slots())
            if (PairListSlot* row = ref.Get(); row && row->LevelReq() == level) return row;
        return nullptr;
    }
    // Keeps the order of the list, so a comparison checks the sorting as well as the members.
    static std::vector<int> Levels(PairInfoPopup* popup) {
        std::vector<int> levels;
        for (const engine::Ref<PairListSlot>& ref : popup->Slots()) levels.push_back(ref->LevelReq());
        return levels;
    }
    // The button roots on: exactly the one of the row's state, and the mark with Received.
    static void ExpectState(PairListSlot* row, kSTATE state) {
        // A failed ASSERT here leaves this helper but not the calling test, so a test that goes on
        // to use the row has to assert it itself.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->ButtonState(), state) << "level " << row->LevelReq();
        for (const PairListSlot::ButtonsState& button : row->m_Buttons)
            EXPECT_EQ(button.Root->ActiveSelf(), button.State == state) << "level " << row->LevelReq();
        EXPECT_EQ(row->m_Done->ActiveSelf(), state == kSTATE::Received) << "level " << row->LevelReq();
    }
    // Filters the pending requests by path, so that other traffic of the screen does not disturb
    // the count. The result is a copy and does not shrink when a request is answered; call it
    // again after an Answer.
    static std::vector<platform::HttpRequest> Claims(const std::vector<platform::HttpRequest>& pending) {
        std::vector<platform::HttpRequest> claims;
        for (const platform::HttpRequest& request : pending)
            if (Path(request) == "/api/v1/aiChat/getReward") claims.push_back(request);
        return claims;
    }

    AIChatting* m_Chat = nullptr;
};

// Level 2 has quantities 0 and 0 and gets no row. Level 3 has 0 and 5: the 5 earns it a row, yet
// the row draws the first item and lifts its 0 to 1. Level 5 has -2 and is left out. The row of
// group 2, quantity 9, must not leak into group 1.
TEST_F(PairInfoPopupTest, OnlyLevelsWithAPositiveQuantityAreListedAndAZeroFirstQuantityShowsOne) {
    InstallScriptsPack({{"Scripts/Table/ChatLevel", R"([
        {"Index": 1, "ChatGroup": 1, "Level": 1, "TotalExp": "0", "NeedExp": "100", "Reward": {"RewardType": [], "ItemID": [], "Qty": []}},
        {"Index": 2, "ChatGroup": 1, "Level": 2, "TotalExp": "100", "NeedExp": "100", "Reward": {"RewardType": [3, 3], "ItemID": [1002001, 1001001], "Qty": [0, 0]}},
        {"Index": 3, "ChatGroup": 1, "Level": 3, "TotalExp": "200", "NeedExp": "100", "Reward": {"RewardType": [3, 3], "ItemID": [1002001, 1001001], "Qty": [0, 5]}},
        {"Index": 4, "ChatGroup": 1, "Level": 4, "TotalExp": "300", "NeedExp": "100", "Reward": {"RewardType": [3], "ItemID": [1001001], "Qty": [7]}},
        {"Index": 5, "ChatGroup": 1, "Level": 5, "TotalExp": "400", "NeedExp": "0", "Reward": {"RewardType": [3], "ItemID": [1002001], "Qty": [-2]}},
        {"Index": 6, "ChatGroup": 2, "Level": 1, "TotalExp": "0", "NeedExp": "100", "Reward": {"RewardType": [3], "ItemID": [1002001], "Qty": [9]}}])"}});
    // The table is read again before the popup opens, so that it works from the rows installed
    // above.
    TableManager::Instance()->LoadChatLevelDatas();

    // Level 2 is shown and level 4 is marked as received, so level 4 is Received although it was
    // not reached, while level 3 is still InProgress.
    PairInfoPopup* popup = OpenPair(2, 0, {4});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Levels(popup), (std::vector<int>{3, 4})) << "all-zero and negative quantities carry no reward";
    EXPECT_EQ(popup->MaxLevel(), 5) << "the group's last row, rewarded or not";
    PairListSlot* third = Slot(popup, 3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Reward().tid, 1002001) << "the first item, though its quantity is 0";
    EXPECT_EQ(third->Reward().count, 1);
    EXPECT_EQ(third->m_Text->GetText(), TextManager::Instance()->GetBundleTextFormating(PairListSlot::kTITLE_TEXT, {3}));
    EXPECT_EQ(third->m_LevelIconText->GetText(), "3");
    EXPECT_EQ(Slot(popup, 4)->Reward().count, 7);
    ExpectState(third, kSTATE::InProgress);
    ExpectState(Slot(popup, 4), kSTATE::Received);
    for (const engine::Ref<PairListSlot>& ref : popup->Slots())
        EXPECT_EQ(ref->GetSceneObject()->GetTransform()->Parent(), popup->m_ListContent.Get());
    // The sibling index follows the position in the list, not the level: level 4 is the second of
    // two rows.
    EXPECT_EQ(Slot(popup, 4)->GetSceneObject()->GetTransform()->GetSiblingIndex(), 1);

    // A group without level rows: nothing listed, level 0 whatever the server says.
    popup->UpdateUI(10101, 2101, 7);
    popup->ApplyLevelFromGroup(3, 10);
    // The two rows listed for group 1 have to be dropped by the update, not just left without
    // successors.
    EXPECT_TRUE(popup->Slots().empty());
    EXPECT_EQ(popup->CurrentLevel(), 0);
    EXPECT_EQ(popup->m_ExpText->GetText(), TextManager::Instance()->GetBundleTextFormating(PairInfoPopup::kPERCENT_TEXT, {0}));
}

// The percent is cut, so 199 of 200, which is 99.5, gives 99. A goal of zero or one that cannot be
// read as a number counts as full and gives 100, while a missing row gives 0.
TEST_F(PairInfoPopupTest, ThePercentDividesByTheLevelsGoalAndNeverByZero) {
    const auto row = [](const char* need) {
        ChatLevelData data;
        data.NeedExp = need;
        return data;
    };
    struct Case {
        const char* Name;
        int Exp;
        // An empty optional is handed to ExpPercent as a null pointer, the form in which a missing
        // level row reaches it.
        std::optional<ChatLevelData> Row;
        int Percent;
    };
    for (const Case& c : {Case{"a quarter", 50, row("200"), 25}, Case{"cut, not rounded", 199, row("200"), 99},
                          Case{"the last level has no goal", 40, row("0"), 100}, Case{"a goal that is no number", 40, row("x"), 100},
                          Case{"no row for the level", 50, std::nullopt, 0},
                          // Single precision, as the level rule computes it: 29, 57 and 58 of 100 land one low
                          // in doubles (57 / 100 * 100 is 56.99999...), 53 and 59 land one low in floats.
                          Case{"29 of 100", 29, row("100"), 29}, Case{"53 of 100", 53, row("100"), 52},
                          Case{"57 of 100", 57, row("100"), 57}, Case{"58 of 100", 58, row("100"), 58},
                          Case{"59 of 100", 59, row("100"), 58}})
        EXPECT_EQ(PairInfoPopup::ExpPercent(c.Exp, c.Row ? &*c.Row : nullptr), c.Percent) << c.Name;

    // On the popup: the goal is the row of the level the server sent, even past the table's end.
    PairInfoPopup* popup = OpenPair(3, 150);
    // 150 exp at level 3 shows as 50 percent, which a goal of 300 gives.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_LevelText->GetText(), "3");
    EXPECT_EQ(popup->m_ExpText->GetText(), TextManager::Instance()->GetBundleTextFormating(PairInfoPopup::kPERCENT_TEXT, {50}));
    popup->ApplyLevelFromGroup(5, 70);
    EXPECT_EQ(popup->m_ExpText->GetText(), TextManager::Instance()->GetBundleTextFormating(PairInfoPopup::kPERCENT_TEXT, {100}));
    // Level and percent part ways here: the level shown is clamped from 9 to 5, but the percent
    // looks for the row of level 9, finds none and gives 0. With the row of the clamped level it
    // would be 100, as in the step before.
    popup->ApplyLevelFromGroup(9, 70);
    EXPECT_EQ(popup->CurrentLevel(), 5);
    EXPECT_EQ(popup->m_ExpText->GetText(), TextManager::Instance()->GetBundleTextFormating(PairInfoPopup::kPERCENT_TEXT, {0}));
}

TEST_F(PairInfoPopupTest, TheScreensPairButtonFillsThePopupAndRowsFollowTheLevelShown) {
    PairInfoPopup* popup = OpenPair(3, 150, {2});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(m_Chat->m_PairInfoObject->ActiveSelf());
    EXPECT_EQ(popup->GroupId(), 1);
    EXPECT_EQ(popup->m_EsperName->GetText(), Text(10101));
    EXPECT_EQ(popup->m_GuideName->GetText(), Text(2101));
    EXPECT_EQ(SpriteName(popup->m_EsperIcon.Get()), "CharacterInfoSlotFace_10101");
    EXPECT_EQ(SpriteName(popup->m_GuideIcon.Get()), "AIChattingFace_2101");
    // Level 1 is absent because it carries no reward.
    EXPECT_EQ(Levels(popup), (std::vector<int>{2, 3, 4, 5}));
    ExpectState(Slot(popup, 2), kSTATE::Received);
    ExpectState(Slot(popup, 3), kSTATE::Receive);
    ExpectState(Slot(popup, 4), kSTATE::InProgress);

    struct Case {
        int Shown;
        int Clamped;
        kSTATE Fourth;
        kSTATE Fifth;
    };
    // 12 is clamped to 5, which makes levels 4 and 5 claimable; -3 is clamped to 0, which puts
    // both back in progress. Level 2 stays Received throughout, even at level 0, because it was
    // collected.
    for (const Case& c : {Case{4, 4, kSTATE::Receive, kSTATE::InProgress}, Case{12, 5, kSTATE::Receive, kSTATE::Receive},
                          Case{-3, 0, kSTATE::InProgress, kSTATE::InProgress}}) {
        popup->SetLevel(c.Shown);
        EXPECT_EQ(popup->CurrentLevel(), c.Clamped) << c.Shown;
        EXPECT_EQ(popup->m_LevelText->GetText(), std::to_string(c.Clamped));
        ExpectState(Slot(popup, 4), c.Fourth);
        ExpectState(Slot(popup, 5), c.Fifth);
        ExpectState(Slot(popup, 2), kSTATE::Received);
    }
    // The last case left the level at 0, so arriving at 5 means the touch goes straight to the top
    // level and not up by one.
    popup->OnTouchTestLevelUp();
    EXPECT_EQ(popup->CurrentLevel(), 5);
}

TEST_F(PairInfoPopupTest, AClaimSendsOnceAndShowsTheRewardOnlyWhenGranted) {
    PairInfoPopup* popup = OpenPair(4, 0, {2});
    ASSERT_NE(popup, nullptr);
    PairListSlot* third = Slot(popup, 3);
    PairListSlot* fourth = Slot(popup, 4);
    ASSERT_TRUE(third && fourth);

    // Refused: the row stays claimable, no reward shows, and it may be claimed again.
    third->OnTouchReceive();
    // The second touch comes while the first claim is unanswered and must not send another.
    third->OnTouchReceive();
    ASSERT_EQ(Claims(Pending()).size(), 1u);
    EXPECT_EQ(Body(Claims(Pending())[0])["groupId"].AsInt(), 1);
    EXPECT_EQ(Body(Claims(Pending())[0])["level"].AsInt(), 3);
    ExpectState(third, kSTATE::Receive);
    // The true marks the answer as an error. It has to lift the block on a second claim, or the
    // next touch below would send nothing.
    Answer("{}", true);
    ExpectState(third, kSTATE::Receive);
    EXPECT_FALSE(third->IsReceived());
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr);

    // Granted: Received, and the reward popup holds the row's reward.
    third->OnTouchReceive();
    third->OnTouchReceive();
    ASSERT_EQ(Claims(Pending()).size(), 1u);
    // The answer carries the group's whole received list, and level 3 is now in it.
    Answer(R"({"chatGroupInfo": {"groupId": 1, "level": 4, "exp": 0, "reward": [2, 3]}})");
    ExpectState(third, kSTATE::Received);
    CommonRewardPopup* reward = Get<CommonRewardPopup>();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->Rewards().size(), 1u);
    EXPECT_EQ(reward->Rewards()[0].tid, 1002001);
    EXPECT_EQ(reward->Rewards()[0].count, 60);
    third->OnTouchReceive();
    EXPECT_TRUE(Claims(Pending()).empty()) << "received already";
    // Granting level 3 leaves its neighbour alone: level 4 is reached but not in the received
    // list.
    ExpectState(fourth, kSTATE::Receive);
}

TEST_F(PairInfoPopupTest, EscapeClosesThePopupFirstAndItsRowsGoBackToThePool) {
    PairInfoPopup* popup = OpenPair(3, 150);
    ASSERT_NE(popup, nullptr);
    // The references are copied because closing empties the popup's own list, and the rows are
    // examined after that.
    std::vector<engine::Ref<PairListSlot>> rows = popup->Slots();
    ASSERT_EQ(rows.size(), 4u);
    Run(0.5f);

    // Silences earlier sounds, so that the sound read below is the one of the back press.
    UIPlayer()->Stop();
    engine::InputDriver::PressBack();
    Frame();
    EXPECT_EQ(Get<AIChatting>(), m_Chat) << "only the popup closes";
    EXPECT_EQ(PlayingUISound(), 5);
    Run(0.5f);
    EXPECT_FALSE(m_Chat->m_PairInfoObject->ActiveSelf()) << "off once its hide clip ends";
    EXPECT_NE(m_Chat->m_PairInfoObject.Get(), nullptr) << "never destroyed";
    EXPECT_TRUE(popup->Slots().empty());
    for (const engine::Ref<PairListSlot>& row : rows) {
        // The rows are pooled: they stay alive, but are switched off and moved out of the list's
        // content.
        ASSERT_NE(row.Get(), nullptr);
        EXPECT_FALSE(row->GetSceneObject()->ActiveSelf());
        EXPECT_NE(row->GetSceneObject()->GetTransform()->Parent(), popup->m_ListContent.Get());
    }
    // The screen stays whole: its ticket count still follows the player's data.
    SetItem(1015001, 17);
    // The changed item reaches the screen through this event, so a count that follows shows the
    // screen is still subscribed.
    DataManager::Instance()->OnUpdatedUserData.Invoke();
    EXPECT_NE(m_Chat->m_AssetSlot->m_AssetText->GetText().find("17"), std::string::npos) << m_Chat->m_AssetSlot->m_AssetText->GetText();
    // Opened again, from the pool.
    m_Chat->OnTouchPair();
    EXPECT_EQ(popup->Slots().size(), 4u);
    popup->OnTouchBack();
    Run(0.5f);
    EXPECT_FALSE(m_Chat->m_PairInfoObject->ActiveSelf());

    engine::InputDriver::PressBack();
    Frame();
    Frame();
    EXPECT_EQ(Get<AIChatting>(), nullptr) << "then the screen";
}

} // namespace
