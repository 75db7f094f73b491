/*
 * Opens the lobby screen on small tables and a known player, then acts as a user would with
 * panels, view mode, the back key and a locked button. Results are read from the panels' active
 * state, the current transition, the last interface sound, the built app events and the shown
 * texts. A test that needs more tables calls Install before Open, which parses the player, loads
 * the scene and returns the screen or null. Panels close over several frames, so tests tell the
 * state right after a request from the state once its transition has ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/app/LobbyReopenFixture.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserLobbyData.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyEventQueue.h"
#include "TestLobbyEvents.h"
#include "client/lobby/LobbyPanel.h"
#include "client/lobby/LobbyUI.h"
#include "client/ui/common/AppEventManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/ScriptedNetwork.h"

namespace {

using Brackwen::Lobby::LobbyPanel;

class LobbyUITest : public LobbyReopenTest {
protected:
    void SetUp() override {
        LobbyReopenTest::SetUp();
        m_Network.Transport().SetHandler([](const platform::HttpRequest&) {
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"));
        });
        Install({});
        // The built events are static and outlive a test; clearing them lets each count start from
        // zero.
        AppEventManager::ClearBuiltEvents();
    }
    // The lobby's tables and texts with `extra` beside them.
    static void Install(Files extra) {
        // The list comes in by value, so the shared tables are appended to this function's own
        // copy.
        extra.push_back({"Scripts/Table/ChapterGroup", R"([{"Index": 1, "StageMainGroup": 1, "ChapterString": 0}])"});
        extra.push_back({kACTOR, R"([{"Index": 10101, "Type": 1}])"});
        // Both texts take a number for {0}: level 3 reads "Lv.3", and text 900 with 5 reads "Reach
        // level 5."
        extra.push_back({kBUNDLE_TEXT, R"([{"Index": 331044, "SoundID": 0, "Script": {"English": "Lv.{0}"}},
                                          {"Index": 900, "SoundID": 0, "Script": {"English": "Reach level {0}."}}])"});
        LoadBundles(extra);
        // Reads the text table out of the Scripts bundle, so the bundles have to be loaded first.
        TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json");
    }

    // The argument is a JSON array of finished tutorials, empty by default. Returns null when the
    // scene does not load, so callers assert the result before using it.
    LobbyUI* Open(const std::string& tutorials = R"([])") {
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "level": 3, "exp": 0, "nickname": "Wren"}, "tutorialList": )" + tutorials + "}"));
        FlashShopObserver::Instance()->Sleep();
        if (!Load(kSCENE::Lobby)) return nullptr;
        return UIInstanceManager::Instance()->GetObject<LobbyUI>();
    }
    static int LastUISound() { return SoundManager::Instance()->UIPlayer()->GetKey(); }
    // Playing key 0 wipes the last key. Without it a repeated sound could not be told from the one
    // before.
    static void ClearUISound() { SoundManager::Instance()->PlayUI(0); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    ScriptedNetwork m_Network;
};

TEST_F(LobbyUITest, OpeningAPanelTwicePlaysTheSoundTwiceButStartsOneTransition) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    LobbyPanel* menu = lobby->m_MenuPanel.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->IsActivePanel());

    lobby->OnTouchMenuPanel(true);
    EXPECT_EQ(LastUISound(), 6);
    EXPECT_TRUE(menu->IsActivePanel());
    // Kept for comparison: the same pointer later means that no new transition was built.
    engine::SequencePtr first = lobby->CurrentSequence();
    ASSERT_NE(first, nullptr);
    // Otherwise the 6 left by the first touch would satisfy the next check even if the second
    // touch were silent.
    ClearUISound();
    lobby->OnTouchMenuPanel(true);
    EXPECT_EQ(LastUISound(), 6);
    EXPECT_EQ(lobby->CurrentSequence(), first) << "a second request to open starts nothing";
    // The event is built for each touch, also for the one that starts no transition, hence 2.
    EXPECT_EQ(std::ranges::count(AppEventManager::BuiltEvents(), "LOBBY_MENU"), 2);

    // Lets the opening finish, so that the close below starts from a panel at rest.
    Frames(60);
    lobby->OnTouchMenuPanel(false);
    EXPECT_EQ(LastUISound(), 7);
    EXPECT_TRUE(menu->IsActivePanel()) << "the panel stays until its closing transition ends";
    engine::SequencePtr closing = lobby->CurrentSequence();
    ClearUISound();
    lobby->OnTouchMenuPanel(false);
    EXPECT_EQ(LastUISound(), 7);
    EXPECT_EQ(lobby->CurrentSequence(), closing);
    Frames(60);
    EXPECT_FALSE(menu->IsActivePanel());
    EXPECT_FALSE(lobby->AnyPanelEnabled());
}

TEST_F(LobbyUITest, ShowingPlaysTheShowClipAndTheButtonsGiveWayWhileAPanelIsOpen) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->m_LobbyAnimation.Get(), nullptr);
    ASSERT_FALSE(lobby->m_LobbyAnimationShow.empty());
    // The lobby is already open, so it is hidden first to make Show start the clip within this
    // test.
    lobby->Hide();
    lobby->Show();
    EXPECT_TRUE(lobby->m_LobbyAnimation->IsPlaying(lobby->m_LobbyAnimationShow));
    ASSERT_FALSE(lobby->m_ShowButtons.empty());
    ASSERT_FALSE(lobby->m_HideButtons.empty());
    // The group's alpha is the visible effect of both button lists: 1 at rest, 0 with the panel
    // open, 1 again after closing.
    auto* buttons = lobby->m_ViewModeRoot->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_FLOAT_EQ(buttons->Alpha(), 1);
    lobby->OnTouchMenuPanel(true);
    Frames(60);
    EXPECT_FLOAT_EQ(buttons->Alpha(), 0) << "the show list played as the panel opened";
    lobby->OnTouchMenuPanel(false);
    Frames(60);
    EXPECT_FLOAT_EQ(buttons->Alpha(), 1) << "the hide list played as it closed";
}

TEST_F(LobbyUITest, ANewPanelTransitionCompletesTheRunningOneFirst) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // A bare ChangePanel made by hand stands in as the second panel, so the test is about the
    // transitions and not about the editor's content.
    engine::SceneObject* holder = engine::SceneObject::CreateUI("ChangePanel", lobby->CacheTransform());
    auto* change = holder->AddComponent<Brackwen::Lobby::ChangePanel>();
    // Inactive, as a closed panel would be; the later active check then shows that the touch
    // opened it.
    holder->SetActive(false);
    lobby->m_LobbyChangePanel = change;

    lobby->OnTouchMenuPanel(true);
    Frames(60);
    lobby->OnTouchMenuPanel(false);
    // One frame is enough to have the close running and too few to end it, which the assert below
    // confirms.
    Frame();
    engine::SequencePtr closing = lobby->CurrentSequence();
    ASSERT_TRUE(lobby->m_MenuPanel->IsActivePanel()) << "still closing";
    // No frame runs between this call and the checks, so the old transition has to be completed
    // inside the call. Were it merely replaced, the menu panel would stay active.
    lobby->OnTouchLobbyChange(true);
    EXPECT_TRUE(closing->IsComplete());
    EXPECT_FALSE(lobby->m_MenuPanel->IsActivePanel()) << "the closing transition ended at once";
    EXPECT_TRUE(change->IsActivePanel());
    EXPECT_TRUE(change->PanelState);
    EXPECT_NE(lobby->CurrentSequence(), closing);
}

TEST_F(LobbyUITest, WhileTheEditorFollowsTheSettingARandomBackgroundWithNothingToPickIsLeftAsItIs) {
    // This world has no lobby background at all.
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    engine::SceneObject* holder = engine::SceneObject::CreateUI("ChangePanel", lobby->CacheTransform());
    lobby->m_LobbyChangePanel = holder->AddComponent<Brackwen::Lobby::ChangePanel>();
    holder->SetActive(false);
    // The first number of each list is the random flag: the standing is fixed on 10101, while the
    // background is random and names a group instead of a background.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"userState": {"lobbyImageType": 11, "lobbyCharacter": [0, 1, 10101], "lobbyBackground": [1, 3]}})"));
    std::shared_ptr<UserLobbyData> origin = UserLobbyData::Origin();
    ASSERT_NE(origin, nullptr);
    lobby->OnTouchLobbyChange(true);
    // Each change redraws the lobby; an empty pick changes nothing more, so the redraw ends.
    origin->SetLobbyBackgroundData({true, 0, BookData::LOBBY_BACKGROUND_GROUP::Etc});
    // The index is still the 0 passed in, because the tables hold no background that a redraw
    // could put there.
    EXPECT_EQ(origin->LobbyBackgroundData().Index, 0);
    lobby->OnTouchLobbyChange(false);
}

TEST_F(LobbyUITest, BackLeavesViewModeAndClosesTheMenuAtOnceButNeverTheLobby) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // The menu is opened before view mode, so a single back press has two things to undo.
    lobby->OnTouchMenuPanel(true);
    Frames(60);
    lobby->OnTouchViewMode();
    ASSERT_TRUE(lobby->IsEnabledViewMode());
    EXPECT_FALSE(lobby->m_ViewModeRoot->ActiveSelf());
    EXPECT_TRUE(lobby->m_ViewModeScreen->ActiveSelf());

    lobby->OnEscapeEvent();
    EXPECT_FALSE(lobby->IsEnabledViewMode());
    EXPECT_TRUE(lobby->m_ViewModeRoot->ActiveSelf());
    EXPECT_FALSE(lobby->m_ViewModeScreen->ActiveSelf());
    // The wanted state turns false at once, while the panel itself stays active until its
    // transition ends; hence the frames before the next check.
    EXPECT_FALSE(lobby->m_MenuPanel->PanelState);
    Frames(60);
    EXPECT_FALSE(lobby->m_MenuPanel->IsActivePanel());
    // With view mode and menu both closed there is nothing left to undo, and the lobby must stay
    // active and registered.
    lobby->OnEscapeEvent();
    EXPECT_TRUE(lobby->CacheGameObject()->ActiveSelf());
    EXPECT_EQ(UIInstanceManager::Instance()->GetObject<LobbyUI>(), lobby);
}

TEST_F(LobbyUITest, TheUserInformationFollowsThePlayerData) {
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    LobbyUserInformaiton* info = lobby->m_UserInfo.Get();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_LevelText->GetText(), "Lv.3");
    EXPECT_EQ(info->m_NameText->GetText(), "Wren");
    // No frame runs before the checks, so the parse itself has to bring the new level and name to
    // the shown block.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "level": 4, "nickname": "Ada"}})"));
    EXPECT_EQ(info->m_LevelText->GetText(), "Lv.4");
    EXPECT_EQ(info->m_NameText->GetText(), "Ada");
    // The menu panel's own block redraws when the panel opens.
    lobby->OnTouchMenuPanel(true);
    EXPECT_EQ(lobby->m_MenuPanel->m_UserInformation->m_NameText->GetText(), "Ada");
}

TEST_F(LobbyUITest, TheLevelGaugeFillsWithTheLevelsProgress) {
    // Level 3 needs 200 exp to fill; level 4 needs 0, which stands for a level without further
    // progress.
    Install({{"Scripts/Table/AccountLevel", R"([{"Index": 3, "Level": 3, "NeedExp": 200}, {"Index": 4, "Level": 4, "NeedExp": 0}])"}});
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    LobbyUserInformaiton* info = lobby->m_UserInfo.Get();
    ASSERT_NE(info, nullptr);
    engine::Image* gauge = info->m_LevelGauage.Get();
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->Type(), engine::kIMAGE_TYPE::Filled);
    EXPECT_EQ(gauge->FillMethod(), engine::kFILL_METHOD::Horizontal);
    EXPECT_EQ(gauge->FillOrigin(), 0) << "the gauge grows from the left";
    // Fill is exp over need: 50 / 200 = 0.25. At 199 the fill is 0.995 and the text rounds up to
    // 100% while the bar is still short of full. At level 4 the need is 0, so 120 exp has to give
    // an empty gauge and not a division by zero.
    struct Case {
        int level, exp;
        float fill;
        const char* percentage;
    } cases[] = {{3, 0, 0.0f, "0%"}, {3, 50, 0.25f, "25%"}, {3, 199, 0.995f, "100%"}, {3, 200, 1.0f, "100%"}, {4, 120, 0.0f, "0%"}};
    for (const Case& c : cases) {
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "nickname": "Wren", "level": )" + std::to_string(c.level) + R"(, "exp": )" +
            std::to_string(c.exp) + "}}"));
        SCOPED_TRACE("level " + std::to_string(c.level) + ", exp " + std::to_string(c.exp));
        EXPECT_FLOAT_EQ(gauge->FillAmount(), c.fill);
        EXPECT_EQ(info->m_LevelPercentage->GetText(), c.percentage);
    }
    // The menu panel's block fills the same way when it opens.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "level": 3, "exp": 50}})"));
    lobby->OnTouchMenuPanel(true);
    EXPECT_FLOAT_EQ(lobby->m_MenuPanel->m_UserInformation->m_LevelGauage->FillAmount(), 0.25f);
}

TEST_F(LobbyUITest, BeforeTheFirstTutorialEndsNoLobbyEventStartsButTheSummaryIsLive) {
    // One tutorial row of group 1 against an empty player list leaves the first tutorial open; the
    // second half of the test lists group 1 as done.
    Install({{"Scripts/Table/TutorialDialogue", R"([{"Index": 1, "Group": 1, "Trigger": 1}])"}});
    bool ran = false;
    // One event is queued before the lobby opens and one after, since neither order may get past
    // the open tutorial.
    LobbyEventQueue::Instance()->Enqueue(CallbackLobbyEvent::Make([&] { ran = true; }));
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    LobbyEventQueue::Instance()->Enqueue(CallbackLobbyEvent::Make([&] { ran = true; }));
    // Events start after the fade, so a check made earlier would find the flag false for the wrong
    // reason.
    ASSERT_TRUE(FadeOutEnded());
    Frames(10);
    EXPECT_FALSE(ran);
    EXPECT_EQ(lobby->m_UserInfo->m_NameText->GetText(), "Wren");

    ASSERT_TRUE(Load(kSCENE::Title));
    // The pointer is taken anew because the former screen belonged to the scene just left.
    lobby = Open(R"([{"groupId": 1}])");
    ASSERT_NE(lobby, nullptr);
    // Queued afresh, so the result does not depend on the two earlier events surviving the scene
    // change.
    LobbyEventQueue::Instance()->Enqueue(CallbackLobbyEvent::Make([&] { ran = true; }));
    ASSERT_TRUE(FadeOutEnded());
    Frames(10);
    EXPECT_TRUE(ran) << "the first event runs when the loading screen has faded out";
}

TEST_F(LobbyUITest, ADimmedControlExplainsItselfUntilItsConditionAndTheBackKeyRebindsIt) {
    // The row asks for level 5 and names text 900 as its explanation. Open signs in a level 3
    // player, so the control is dimmed.
    Install({{"Scripts/Table/ContentsGroupList",
              R"([{"Index": 17, "ContentsType": 3, "UnlockCondition": 1, "Value": [{"Value": 5}], "UnlockCondition_DESC": 900}])"}});
    LobbyUI* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->OnTouchMenuPanel(true);
    Frames(30);
    engine::Button* exploration = lobby->m_ExplorationButton->GetComponent<engine::Button>();
    ASSERT_TRUE(lobby->m_ExplorationButton->ActiveSelf()) << "dimmed, not hidden";
    EXPECT_FALSE(lobby->m_CombinationButton->ActiveSelf()) << "no row: hidden";
    {
        engine::LogCapture log;
        ClearUISound();
        // The press is accepted although the control is dimmed: it leads to the explanation
        // instead of the feature.
        EXPECT_TRUE(exploration->Press());
        EXPECT_EQ(LastUISound(), 13);
        EXPECT_TRUE(log.Contains("Reach level 5."));
    }
    EXPECT_EQ(std::ranges::count(AppEventManager::BuiltEvents(), "MENU_EXPLORATION"), 0);

    // Level 5 meets the condition, yet the button keeps the handler it was given at level 3 until
    // something binds it again.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "p", "level": 5}})"));
    exploration->Press();
    EXPECT_EQ(std::ranges::count(AppEventManager::BuiltEvents(), "MENU_EXPLORATION"), 0) << "bound while it was locked";
    // Pressed again without a frame in between, so the new binding has to happen within the back
    // key's handling.
    lobby->OnEscapeEvent();
    exploration->Press();
    EXPECT_EQ(std::ranges::count(AppEventManager::BuiltEvents(), "MENU_EXPLORATION"), 1) << "the back key bound it anew";
}

} // namespace
