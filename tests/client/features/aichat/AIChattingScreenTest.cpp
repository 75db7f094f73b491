/*
 * Plays the chat screen and its popups from outside: a test prepares records, owned characters and
 * items, opens the screen, calls its touch handlers and answers the pending requests with JSON.
 * Selecting a row sets the group and the pair, connecting opens the chat directly or through the
 * contact popup, and the change and reset popups then act on the open chat. Results arrive at
 * different moments, some in the call, some with the answer and some when a clip ends. The order
 * of Answer, Frame and Run is therefore part of what is tested.
 */
#include "AIChattingFixture.h"

#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/ShortcutManager.h"

namespace {

// One day in milliseconds, the unit of the clock values below.
constexpr int64_t kDAY = 86'400'000;

TEST_F(AIChattingTest, TheNoticeShowsUntilDismissedAndTheOlderKeyMovesToThePlayer) {
    PreferenceManager* preferences = PreferenceManager::Instance();
    struct Case {
        const char* Name;
        // The value stored under the older key; -2 means that the key is not written at all.
        int Old;
        bool Shown;
    };
    for (const Case& c : {Case{"nothing stored", -2, true}, Case{"the older key said hide", 1, false},
                          Case{"the older key said show", 0, true}}) {
        // Keys outlive the screen, so a choice moved by one case would otherwise decide the next.
        ClearKeys();
        if (c.Old != -2) preferences->SaveInt("AIChatting.DontShow.NoticePopup", c.Old);
        AIChatting* chat = Open(false);
        ASSERT_NE(chat, nullptr);
        EXPECT_EQ(chat->IsNoticePopupAlive(), c.Shown) << c.Name;
        if (c.Old != -2) {
            // The fallback 5 is a value no case stores, so neither check can pass on a missing
            // key. With 1 stored before, the older key must now read -1 and the player's key 1.
            EXPECT_EQ(preferences->LoadInt("AIChatting.DontShow.NoticePopup", 5), -1) << c.Name;
            EXPECT_EQ(preferences->LoadInt("AIChatting.DontShow.NoticePopup.chat-user", 5), c.Old) << c.Name;
        }
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        Answer("{}");
    }
    // The check stores the choice for this player only.
    ClearKeys();
    AIChatting* chat = Open(false);
    chat->m_NoticeToggle->SetIsOn(true);
    chat->OnTouchNoticeConfirm();
    EXPECT_FALSE(chat->IsNoticePopupAlive());
    EXPECT_EQ(preferences->LoadInt("AIChatting.DontShow.NoticePopup.chat-user", 0), 1);
    EXPECT_EQ(preferences->LoadInt("AIChatting.DontShow.NoticePopup.guest", 0), 0);
}

TEST_F(AIChattingTest, TheListBindsEveryGroupAndSelectsTheMostRecentOne) {
    // Longer than the 40 bytes a row shows, so 13 syllables (39 bytes) and the ellipsis are
    // expected below.
    Record(1, 10101, false, 100)->lastMessage = "가가가가가가가가가가가가가가";
    // The later date makes group 2 the most recent, and its character is not owned. The automatic
    // selection thus falls on a locked row, which must be selected and still not be connectable.
    Record(2, 10105, false, 200)->level = 3;
    AIChatting* chat = Open();
    ASSERT_EQ(chat->Slots().size(), 2u);
    AIChattingListSlot* first = Row(chat, 1);
    AIChattingListSlot* second = Row(chat, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->NameKeys(), (std::vector<int>{10101, 2101})) << "members by Index, the esper first";
    EXPECT_EQ(first->m_NamesText->GetText(), Text(10101) + " " + Text(2101));
    EXPECT_EQ(first->m_ContentsText->GetText(), "가가가가가가가가가가가가가…");
    EXPECT_EQ(second->m_PairLevelText->GetText(), "3");
    EXPECT_EQ(SpriteName(first->m_EsperIcon.Get()), "CharacterInfoSlotFace_10101");
    EXPECT_EQ(SpriteName(first->m_GuideIcon.Get()), "AIChattingFace_2101");
    EXPECT_FALSE(first->IsLock());
    EXPECT_TRUE(second->IsLock()) << "10105 is not owned";
    EXPECT_TRUE(second->m_Lock->ActiveSelf());

    // Group 2 is the latest: selected, but its connect stays covered.
    EXPECT_EQ(chat->Selected(), second);
    EXPECT_EQ(chat->m_GroupId, 2);
    EXPECT_EQ(chat->m_EsperIndex, 10105);
    EXPECT_FALSE(Connectable(chat));
    // Exactly one toast: the automatic selection of the locked row has shown it.
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Text(AIChattingListSlot::kLOCK_TOAST)});
    first->SetOn(true);
    EXPECT_TRUE(Connectable(chat));
    EXPECT_EQ(SpriteName(chat->m_SelectGuideIcon.Get()), "AIChattingFace_2101");

    // A later list answer rebinds the rows it has, selection untouched.
    User().aichatGroupInfo->at(1)->lastMessage = "Hi";
    chat->UpdateUI();
    // Group 2 still has the later date, 200 against 100, so picking the most recent group again
    // would have moved the selection away from the first row.
    AnswerGroupList();
    EXPECT_EQ(first->m_ContentsText->GetText(), "Hi");
    EXPECT_EQ(chat->Selected(), first);
}

TEST_F(AIChattingTest, AnotherRowTurnsTheFirstOffLaterWithoutItsDeselection) {
    // With both characters owned neither row is locked, so the connect's state below depends on
    // the selection alone.
    Own(10105);
    AIChatting* chat = Open();
    AIChattingListSlot* a = Row(chat, 1);
    AIChattingListSlot* b = Row(chat, 2);
    EXPECT_EQ(chat->Selected(), nullptr) << "no records, nothing selected";
    a->SetOn(true);
    EXPECT_EQ(ListSelect(chat)->Speed(), 1.0f) << "the first selection plays forward";
    Run(1);
    // For a short while both toggles are on: the screen already follows B, while A is switched off
    // between 0.05 and 0.15 seconds later.
    b->SetOn(true);
    EXPECT_EQ(chat->m_EsperIndex, 10105) << "the pair is B's at once";
    EXPECT_TRUE(a->IsOn());
    Run(0.05f);
    EXPECT_TRUE(a->IsOn());
    // Silences B's selection sound, so that whatever plays afterwards could only come from A going
    // off.
    UIPlayer()->Stop();
    Run(0.1f);
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(PlayingUISound(), 0) << "no deselection sound";
    // A's late switch-off must not be handled as a deselection by the player, or it would clear
    // the selection that B has made.
    EXPECT_EQ(chat->Selected(), b);
    EXPECT_TRUE(Connectable(chat)) << "the selected look stays";
    EXPECT_TRUE(chat->m_Character->ActiveSelf());

    // Switching B off shows the unselected look and plays the clip backward.
    b->SetOn(false);
    EXPECT_EQ(chat->Selected(), nullptr);
    EXPECT_FALSE(Connectable(chat));
    EXPECT_TRUE(chat->m_UnSelect->ActiveSelf());
    EXPECT_FALSE(chat->m_Bottom->ActiveSelf());
    EXPECT_FALSE(chat->m_WatchAnimation->IsPlaying(chat->m_WatchMoving));
    EXPECT_EQ(ListSelect(chat)->Speed(), -1.0f);
    b->SetOn(true);
    EXPECT_EQ(ListSelect(chat)->Speed(), 1.0f);
    EXPECT_TRUE(chat->m_WatchAnimation->IsPlaying(chat->m_WatchMoving));
}

TEST_F(AIChattingTest, ConnectOpensDirectlyOnlyForAGroupOpenedWithACharacter) {
    struct Case {
        const char* Name;
        bool HasRecord;
        bool IsInit;
        int Character;
        // What ShouldOpenGroup returns: true asks for a character in the contact popup, false
        // opens the chat at once.
        bool Contact;
        int Partner;
    };
    // The stored character decides the sides: in the pair 10101 and 2101, a record with 10101
    // makes 2101 the partner, and the other way round. A record that was reset still names 10101
    // but counts like no record.
    for (const Case& c : {Case{"no record", false, false, 0, true, 0}, Case{"a reset record", true, true, 10101, true, 0},
                          Case{"opened as the esper", true, false, 10101, false, 2101},
                          Case{"opened as the guide", true, false, 2101, false, 10101}}) {
        User().aichatGroupInfo.reset();
        if (c.HasRecord) Record(1, c.Character, c.IsInit);
        int selected = -1, other = -1;
        std::string locale;
        EXPECT_EQ(AIChatting::ShouldOpenGroup(1, selected, other, locale), c.Contact) << c.Name;
        // The two out values are compared only when the chat opens directly, where they name the
        // player's character and the partner.
        if (!c.Contact) {
            EXPECT_EQ(selected, c.Character) << c.Name;
            EXPECT_EQ(other, c.Partner) << c.Name;
        }
    }

    Record(1, 10101, false);
    AIChatting* chat = Open();
    chat->OnTouchConnect();
    EXPECT_EQ(Get<AIChattingContactPopup>(), nullptr);
    EXPECT_TRUE(chat->m_IsChatting);
    EXPECT_EQ(chat->m_SelectIndex, 10101);
    EXPECT_EQ(chat->m_OtherIndex, 2101);
    EXPECT_EQ(chat->m_ChatName->GetText(), Text(2101));
    EXPECT_EQ(chat->m_AssetText->GetText(), "x1");
    ASSERT_FALSE(Pending().empty());
    // Opening the chat directly sends no open request last; the newest request is for the group's
    // messages from page 0.
    EXPECT_EQ(Path(Pending().back()), "/api/v1/aiChat/getChatList");
    EXPECT_EQ(Body(Pending().back())["groupId"].AsInt(), 1);
    EXPECT_EQ(Body(Pending().back())["page"].AsInt(), 0);
}

TEST_F(AIChattingTest, TheContactPopupOpensTheChosenCharactersChat) {
    AIChatting* chat = Open();
    Row(chat, 1)->SetOn(true);
    // The popup is opened twice, backed out of the first time and kept the second. A listener
    // count of 1 in both rounds shows that reopening does not stack listeners, which would run a
    // toggle's action twice.
    for (int opening = 0; opening < 2; ++opening) {
        chat->OnTouchConnect();
        AIChattingContactPopup* popup = Get<AIChattingContactPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->m_EsperToggle->IsOn()) << opening;
        EXPECT_FALSE(popup->m_GuideToggle->IsOn()) << opening;
        EXPECT_EQ(popup->m_EsperToggle->OnValueChanged().RuntimeListenerCount(), 1) << opening;
        EXPECT_EQ(popup->m_GuideToggle->OnValueChanged().RuntimeListenerCount(), 1) << opening;
        EXPECT_EQ(SpriteName(popup->m_GuideImage.Get()), "ChangeCharacterSlotFace_2101");
        if (opening == 0) {
            popup->OnTouchBack();
            Run(0.5f);
            EXPECT_EQ(Get<AIChattingContactPopup>(), nullptr);
        }
    }
    AIChattingContactPopup* popup = Get<AIChattingContactPopup>();
    // Stops the opening's sound, so that the next one heard belongs to the toggle.
    UIPlayer()->Stop();
    popup->m_GuideToggle->SetIsOn(true);
    EXPECT_EQ(PlayingUISound(), AIChattingContactPopup::kSOUND_TOGGLE);
    EXPECT_FALSE(popup->m_EsperToggle->IsOn());
    popup->OnTouchConfirm();
    ASSERT_FALSE(Pending().empty());
    EXPECT_EQ(Path(Pending().back()), "/api/v1/aiChat/open");
    EXPECT_EQ(Body(Pending().back())["userCharacterId"].AsInt(), 2101);
    // The answer settles who speaks: 2101 becomes the player's character, 10101 the partner, and
    // sending is not locked.
    Answer(R"({"chatGroupInfo": {"groupId": 1, "userCharacterId": 2101, "isInit": false}})");
    EXPECT_TRUE(chat->m_IsChatting);
    EXPECT_EQ(chat->m_SelectIndex, 2101);
    EXPECT_EQ(chat->m_OtherIndex, 10101);
    EXPECT_FALSE(chat->m_SendLock);
    Run(0.5f);
    EXPECT_EQ(Get<AIChattingContactPopup>(), nullptr) << "closed by its hide clip";
}

TEST_F(AIChattingTest, AViewChangeChecksTheSendLockTheCooldownAndTheCost) {
    Record(1, 10101, false, 10);
    AIChatting* chat = Open();
    chat->OnTouchConnect();
    Answer("{}");
    // Set by hand to stand for a message still under way. This lock stops the popup from opening
    // at all, whereas the cooldown and the cost are checked at its confirm.
    chat->m_SendLock = true;
    chat->OnTouchChange();
    EXPECT_EQ(Get<AIChattingChangePopup>(), nullptr);
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Text(AIChatting::kSEND_LOCKED_TOAST)});
    chat->m_SendLock = false;

    std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData();
    const int64_t now = ServerClock::GetKST();
    // With a 60 minute cooldown this leaves 60,001 ms, or slightly less as the clock runs on. Both
    // come out as 1 minute, so the toast does not depend on the test's speed.
    local->CHANGE_AI_COOLTIME = now - 59 * 60000 + 1;
    chat->OnTouchChange();
    AIChattingChangePopup* popup = Get<AIChattingChangePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_TargetName->GetText(), Text(2101));
    EXPECT_EQ(popup->m_ItemIndex, 1002001) << "the configured cost";
    EXPECT_EQ(popup->m_PropertyCount->GetText(), "50");
    popup->OnTouchConfirm();
    EXPECT_EQ(ShownToasts().back(), TextManager::Instance()->GetBundleTextFormating(AIChattingChangePopup::kBUNDLE_COOLDOWN_TOAST, {1}));
    // Other requests may be pending, so the refusal is proved by the newest path not being the
    // swap.
    EXPECT_TRUE(Pending().empty() || Path(Pending().back()) != "/api/v1/aiChat/swap");

    local->CHANGE_AI_COOLTIME = 0;
    // One short of the cost of 50 is refused; exactly 50 further down is enough.
    SetItem(1002001, 49);
    UIPlayer()->Stop();
    popup->OnTouchConfirm();
    EXPECT_EQ(PlayingUISound(), AIChattingConfirmPopup::kSOUND_REFUSED);
    EXPECT_EQ(ShownToasts().back(), Text(AIChattingConfirmPopup::kSHORT_TOAST));
    SetItem(1002001, 50);
    popup->OnTouchConfirm();
    ASSERT_FALSE(Pending().empty());
    EXPECT_EQ(Path(Pending().back()), "/api/v1/aiChat/swap");
    // Only with this answer do the two sides trade places and the time of the change get stored,
    // which starts the next cooldown.
    Answer(R"({"chatGroupInfo": {"groupId": 1, "userCharacterId": 2101}})");
    EXPECT_EQ(chat->m_SelectIndex, 2101) << "the player speaks as the former partner";
    EXPECT_EQ(chat->m_OtherIndex, 10101);
    EXPECT_EQ(chat->m_ChatName->GetText(), Text(10101));
    EXPECT_GE(local->CHANGE_AI_COOLTIME, now);
    ASSERT_NE(Get<AIChattingChangeAnimation>(), nullptr);
    // The overlay shows 2101, the character the player has just become, not the new partner.
    EXPECT_EQ(SpriteName(Get<AIChattingChangeAnimation>()->m_Image.Get()), "Ld_Profile_2101_0");
    Run(0.1f);
    EXPECT_TRUE(chat->m_CharacterAnimation->IsPlaying(chat->m_GuideChattingChange)) << "the new partner is an esper";
    Run(2);
    EXPECT_EQ(Get<AIChattingChangeAnimation>(), nullptr) << "the overlay closes at its clip's end";
    EXPECT_EQ(Get<AIChattingChangePopup>(), nullptr);
}

TEST_F(AIChattingTest, AResetSwitchesTheRowOffOnceAndReturnsToTheList) {
    Record(1, 10101, false, 10);
    SetItem(1015001, 1);
    AIChatting* chat = Open();
    chat->OnTouchConnect();
    Answer("{}");
    // Locked on purpose: unlike a view change, a reset must go ahead in this state.
    chat->m_SendLock = true;
    chat->OnTouchReset();
    AIChattingResetPopup* popup = Get<AIChattingResetPopup>();
    ASSERT_NE(popup, nullptr) << "a reset is not held back by a send";
    EXPECT_EQ(popup->m_ItemIndex, 1015001);
    popup->OnTouchConfirm();
    ASSERT_FALSE(Pending().empty());
    EXPECT_EQ(Path(Pending().back()), "/api/v1/aiChat/init");
    int offs = 0;
    // Added just before the answer, so it counts only the switch-offs which the reset causes. A
    // second one would mean that the deselection is handled twice.
    Row(chat, 1)->m_Toggle->OnValueChanged().AddListener([&](bool isOn) { offs += isOn ? 0 : 1; });
    Answer(R"({"chatGroupInfo": {"groupId": 1, "userCharacterId": 10101, "isInit": true}})");
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(chat->Selected(), nullptr);
    EXPECT_FALSE(chat->m_IsChatting);
    // Back on the list, the screen asks for the groups again.
    EXPECT_EQ(Path(Pending().back()), "/api/v1/aiChat/getGroupList");
    int selected = 0, other = 0;
    std::string locale;
    // The answer's isInit has reached the user's record, so the group now counts as not opened,
    // although the record still names 10101.
    EXPECT_TRUE(AIChatting::ShouldOpenGroup(1, selected, other, locale)) << "the next opening asks again";
}

TEST_F(AIChattingTest, TheHeartStaysInRangeAndTheClockShowsLocalTime) {
    // A fixed seed makes the random steps repeatable, so a failure can be run again.
    engine::Random::Seed(108);
    AIChatting* chat = Open(false);
    for (int seed = 0; seed < 20; ++seed) {
        // Each refresh draws a new start between 60 and 99; the 200 updates that follow may wander
        // further, but only from kMIN_HEART to kMAX_HEART.
        chat->UpdateUI();
        EXPECT_GE(chat->m_Heart, 60);
        EXPECT_LE(chat->m_Heart, 99);
        for (int tick = 0; tick < 200; ++tick) {
            chat->UpdateHeart();
            ASSERT_GE(chat->m_Heart, AIChatting::kMIN_HEART);
            ASSERT_LE(chat->m_Heart, AIChatting::kMAX_HEART);
        }
        EXPECT_EQ(chat->m_HeartText->GetText(), std::to_string(chat->m_Heart));
    }
    // The distance of local time from UTC. Taking it off the server time below makes the local
    // reading the same in whichever zone the test runs.
    const int64_t offset = ServerClock::GetLocalCurrentTime() - ServerClock::GetUniversalTime();
    const int64_t midnight = 20000 * kDAY;
    // Local time becomes 00:05:30, and the seconds are dropped, giving "00:05".
    ServerClock::SetServerDT(midnight + 5 * 60000 + 30000 - offset);
    chat->UpdateTime();
    EXPECT_EQ(chat->m_TimeText->GetText(), "00:05");
    ServerClock::SetServerDT(midnight + 13 * 3600000 + 7 * 60000 - offset);
    // UpdateTime is not called here: the screen's own routine has to come round within this time.
    // The 1.1 seconds cannot change the expected minute, as the clock starts at 13:07:00.
    Run(1.1f);
    EXPECT_EQ(chat->m_TimeText->GetText(), "13:07") << "the clock routine ticks";
    // The server clock is shared, so the changed time must not reach the tests that follow.
    ServerClock::Reset();
}

TEST_F(AIChattingTest, EscapeClosesOnceAndTheBackButtonLeavesTheChattingViewFirst) {
    Record(1, 10101, false, 10);
    AIChatting* chat = Open();
    chat->OnTouchConnect();
    Answer("{}");
    // While chatting, this button leaves only the chatting view; the screen stays and shows the
    // list.
    chat->OnTouchBack();
    EXPECT_FALSE(chat->m_IsChatting);
    EXPECT_NE(Get<AIChatting>(), nullptr);
    Answer("{}");
    Run(0.5f);
    // The view goes out of use at once but stays active until its clip has played, hence the run
    // before this check.
    EXPECT_FALSE(chat->m_ChattingObject->ActiveSelf()) << "the view clip's event hides it";
    UIPlayer()->Stop();
    // Pressed on the list, where there is no view left to go back from, so the whole screen
    // closes.
    engine::InputDriver::PressBack();
    Frame();
    EXPECT_EQ(Get<AIChatting>(), nullptr);
}

TEST_F(AIChattingTest, ARowWithoutASecondMemberShowsNoGuideAndStaysCovered) {
    // The row is made without a screen, so Bind is tested alone, with a null in place of its first
    // argument.
    engine::SceneObject* made = engine::Instantiate(AIChatting::kROW_TEMPLATE_PATH);
    ASSERT_NE(made, nullptr);
    AIChattingListSlot* row = made->GetComponent<AIChattingListSlot>();
    const std::vector<int> pair{10101, 2101}, one{10101};
    // The full pair goes first to put a portrait on the guide's icon. Without it, the clearing
    // checked below would have nothing to clear.
    row->Bind(nullptr, 9, &pair, "", 0);
    EXPECT_EQ(SpriteName(row->m_GuideIcon.Get()), "AIChattingFace_2101");
    row->Bind(nullptr, 9, &one, "", 4);
    // The space between the names remains although the second name is missing.
    EXPECT_EQ(row->m_NamesText->GetText(), Text(10101) + " ");
    // A second image given the empty sprite supplies the name to compare with, so the test need
    // not know it.
    engine::Image* empty = engine::SceneObject::CreateUI("Probe", made->GetTransform())->AddComponent<engine::Image>();
    ResourcesLoad::SetEmptySprite(empty);
    EXPECT_EQ(SpriteName(row->m_GuideIcon.Get()), SpriteName(empty)) << "the guide's portrait is cleared";
    EXPECT_TRUE(row->IsLock()) << "no one to chat with";
    EXPECT_EQ(row->m_PairLevelText->GetText(), "4");
    // A missing member list is accepted too: it gives no names and a locked row.
    row->Bind(nullptr, 9, nullptr, "", 0);
    EXPECT_TRUE(row->NameKeys().empty());
    EXPECT_TRUE(row->IsLock());
    // No screen owns this row, so the test has to remove it.
    engine::Object::DestroyImmediate(made);
}

TEST_F(AIChattingTest, TheShortcutsOpenTheScreenAndAGroupsShortcutConnectsWhetherItsRowIsFoundOrNot) {
    ShortcutManager::Instance()->Initialization();
    Own(10105);
    Record(1, 10101, false, 10);
    Record(2, 10105, false, 5);
    // Without an argument the shortcut only opens the screen and connects nothing. The row is
    // chosen when the list answer arrives, by the later date: 10 for group 1 against 5 for group
    // 2.
    ShortcutManager::Instance()->MoveToAcquireLocation(1700000, {});
    AIChatting* chat = Get<AIChatting>();
    ASSERT_NE(chat, nullptr);
    AnswerGroupList();
    ASSERT_EQ(chat->Slots().size(), 2u);
    EXPECT_FALSE(chat->m_IsChatting);
    ASSERT_EQ(chat->Selected(), Row(chat, 1)) << "the group chatted in last is chosen";
    // The group's shortcut switches its row on when the list has one, then connects either way.
    const struct {
        const char* What;
        int Group;
        int Chosen;
        int Partner;
    } cases[] = {{"a group the list lacks: the row chosen connects", 99, 1, 2101}, {"the group's row is switched on and connects", 2, 2, 2104}};
    // The cases build on each other. Group 99 has no row, so row 1 stays chosen and its chat
    // opens. The second shortcut then arrives with that chat open and must move to row 2 and
    // partner 2104.
    for (const auto& c : cases) {
        ShortcutManager::Instance()->MoveToAcquireLocation(1710000, {c.Group});
        // Comparing the pointers shows that no second screen was made over the first.
        EXPECT_EQ(Get<AIChatting>(), chat) << c.What << ": the screen is reused";
        EXPECT_EQ(chat->Selected(), Row(chat, c.Chosen)) << c.What;
        EXPECT_TRUE(chat->m_IsChatting) << c.What << ": connected";
        EXPECT_EQ(chat->m_OtherIndex, c.Partner) << c.What;
    }
}

TEST_F(AIChattingTest, EachWayOfClosingAPopupPlaysTheClosingSoundOnce) {
    Record(1, 10101, false, 10);
    SetItem(1015001, 1);
    AIChatting* chat = Open();
    chat->OnTouchConnect();
    Answer("{}");
    constexpr int kCLOSE = AIChattingConfirmPopup::kSOUND_CLOSE;
    // The back button: at once, and not again when the hide clip ends.
    chat->OnTouchReset();
    Get<AIChattingResetPopup>()->OnTouchBack();
    EXPECT_EQ(PlayingUISound(), kCLOSE);
    // Clears the closing sound, so the silence after the hide clip shows that its end adds no
    // second one.
    UIPlayer()->Stop();
    Run(0.5f);
    EXPECT_EQ(Get<AIChattingResetPopup>(), nullptr);
    EXPECT_EQ(PlayingUISound(), 0);
    // The back key.
    chat->OnTouchReset();
    UIPlayer()->Stop();
    engine::InputDriver::PressBack();
    Frame();
    EXPECT_EQ(Get<AIChattingResetPopup>(), nullptr);
    EXPECT_EQ(PlayingUISound(), kCLOSE);
    // A confirmation: silent until the hide clip's end closes it.
    chat->OnTouchReset();
    // Clears the sound of opening, so the silence after the confirm belongs to the confirm itself.
    UIPlayer()->Stop();
    Get<AIChattingResetPopup>()->OnTouchConfirm();
    EXPECT_EQ(PlayingUISound(), 0);
    Run(0.5f);
    EXPECT_EQ(Get<AIChattingResetPopup>(), nullptr);
    EXPECT_EQ(PlayingUISound(), kCLOSE);
}

} // namespace
