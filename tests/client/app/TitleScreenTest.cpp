/*
 * Exercises the title screen and the settings popup through their real UI objects, with scripted
 * network answers, recorded platform calls and counted restarts in place of the outside world. A
 * test usually seeds shared singletons (user data, settings, bundles), opens the screen, calls a
 * touch handler or sets a control, answers the pending request or dialog, and checks what was
 * stored or shown. Because those singletons outlive a single screen, cases inside one test close
 * the screen and reset what they changed before the next case opens. The settings tests reuse the
 * title fixture, so they start from the same texts and user.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TitleFixture.h"
#include "client/services/net/PublisherFixture.h"
#include "client/app/SceneLoader.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"
#include "engine/scene/SceneManager.h"
#include "client/app/AdjustManager.h"
#include "client/app/AdjustSetting.h"
#include "client/foundation/core/Constants.h"
#include "platform/attribution/AttributionSDK.h"
#include "client/app/QueuePopup.h"
#include "client/app/SettingManager.h"
#include "client/app/SettingPopup.h"
#include "client/app/TitleUI.h"
#include "client/foundation/core/GameManager.h"
#include "client/runner/GameWiring.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/player/UserInfoData.h"
#include "client/data/player/UserProgressData.h"
#include "client/services/sound/SoundManager.h"
#include "client/services/sound/SoundPlayer.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/assets/PackBuilder.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/app/GameNoticePopup.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDump.h"

namespace {

class TitleScreenTest : public TitleTest {
protected:
    void SetUp() override {
        // The base fixture has to be ready before bundles are loaded on top of it. The rows below
        // hold the texts that later checks compare literally, such as 358017 for the guest
        // warning.
        TitleTest::SetUp();
        LoadBundles({{kBUNDLE_TEXT, R"([{"Index": 358506, "SoundID": 0, "Script": {"English": "Ver. {0}"}},
            {"Index": 358015, "SoundID": 0, "Script": {"English": "Account Protection"}},
            {"Index": 358017, "SoundID": 0, "Script": {"English": "A guest account is lost"}},
            {"Index": 51012, "SoundID": 0, "Script": {"English": "There are no notices."}},
            {"Index": 346318, "SoundID": 0, "Script": {"English": "Change the language?"}},
            {"Index": 346314, "SoundID": 0, "Script": {"English": "English"}}])"}});
        // A fatal failure here makes gtest skip the test body, so no test compares texts against a
        // table that was not loaded.
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        // Tests write the nickname straight through this pointer, so it must exist before the body
        // runs.
        User().userInfo = std::make_shared<UserInfoData>();
        User().userInfo->userId = "100000001";
    }
    void TearDown() override {
        // The build type is a static shared by the whole process. The version label test leaves it
        // at DEV, so it goes back to LIVE before the base fixture is torn down.
        Constants::kBUILD_TYPE = kBUILD_ENVIRONMENT::LIVE;
        TitleTest::TearDown();
    }
    // Returns the opened title, or null after recording a non-fatal failure; gtest's ASSERT macros
    // cannot be used in a function that returns a value. Callers that go on to read members
    // therefore assert on the pointer themselves.
    static TitleUI* OpenTitle() {
        TitleUI* title = PrefabCreator::CreateBundleSUI<TitleUI>();
        EXPECT_NE(title, nullptr);
        return title;
    }
    // Destroys the title and then runs one frame, so a following OpenTitle does not share a frame
    // with the destroy.
    static void CloseTitle() {
        UIInstanceManager::Instance()->Destroy<TitleUI>();
        Frame();
    }
    // The left button of the shared message box (Cancel in the title's dialogs).
    static void PressLeft(CommonPopup& box) {
        // The button is picked by its Position, not by its place in the list, and entries without
        // a button are skipped. If nothing matches, nothing is pressed and no failure is recorded,
        // so the caller has to check the effect.
        for (const auto& entry : box.m_TwoButtons)
            if (entry.Position == CommonPopup::kPOSITION::Left && entry.Button) entry.Button->OnTouchButton();
    }
};

// Checks values that are decided when the title opens, which is why each case changes the static
// or the setting first and then opens a fresh title.
TEST_F(TitleScreenTest, TheVersionLabelTheIconAndTheAccountLinkFollowTheBuildAndTheKind) {
    struct Build {
        kBUILD_ENVIRONMENT Environment;
        const char* Label;
    };
    for (const Build& b : {Build{kBUILD_ENVIRONMENT::LIVE, "Ver. 1.4.0"}, Build{kBUILD_ENVIRONMENT::QA, "Ver. QA 1.4.0"},
                           Build{kBUILD_ENVIRONMENT::DEV, "Ver. DEV 1.4.0"}}) {
        Constants::kBUILD_TYPE = b.Environment;
        TitleUI* title = OpenTitle();
        ASSERT_NE(title, nullptr);
        // The environment name goes inside the {0} of text 358506: "Ver. {0}" becomes "Ver. QA
        // 1.4.0" for QA, while LIVE adds no name and gives "Ver. 1.4.0".
        EXPECT_EQ(title->m_TextOfVersionName->GetText(), b.Label);
        CloseTitle();
    }
    struct Kind {
        kLOGIN_TYPE Type;
        const char* Icon;
    };
    // None maps to an empty icon name instead of a default picture. The same table drives the
    // account link check, where Guest is the only kind that may see the link.
    for (const Kind& k : {Kind{kLOGIN_TYPE::Guest, "Common_Profile"}, Kind{kLOGIN_TYPE::Google, "Platform_AOS"},
                          Kind{kLOGIN_TYPE::Apple, "Platform_IOS"}, Kind{kLOGIN_TYPE::Vantrel, "Platform_Vantrel02"},
                          Kind{kLOGIN_TYPE::Steam, "Platform_Steam"}, Kind{kLOGIN_TYPE::None, ""}}) {
        SCOPED_TRACE(EnumToString(k.Type));
        EXPECT_EQ(TitleUI::LoginIconName(k.Type), k.Icon);
        Setting().LOGIN_TYPE = k.Type;
        TitleUI* title = OpenTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->m_RootOfVantrelAccountLink->ActiveSelf(), k.Type == kLOGIN_TYPE::Guest);
        CloseTitle();
    }
}

// Opens the title three times: once with a nickname, then twice without. Game start is expected
// from each opening, first start only from the second one, because the stored flag blocks it on
// the third.
TEST_F(TitleScreenTest, FirstStartIsSentOnceAndOnlyForAPlayerWithoutANickname) {
    // Settings and recorded events left by earlier tests would change the counts, so both are
    // dropped before the manager is initialised.
    AdjustSetting::Unload();
    platform::AttributionSDK::Reset();
    AdjustManager* attribution = AdjustManager::Instance();
    attribution->Initialization();
    const std::string gameStart = attribution->TokenOf(AdjustManager::kEVENT_NAME::GAME_START);
    const std::string firstStart = attribution->TokenOf(AdjustManager::kEVENT_NAME::FIRST_START);
    // The tallies below recognise events by token alone, so an empty token would make a count of
    // matches meaningless.
    ASSERT_FALSE(gameStart.empty() || firstStart.empty());
    User().userInfo->nickname = "Commander";
    OpenTitle();
    CloseTitle();
    // The flag must still be false here. If a player with a nickname set it, the later openings
    // could never send the event.
    EXPECT_FALSE(Setting().IS_FIRST_START_EVENT);
    User().userInfo->nickname.clear();
    OpenTitle();
    CloseTitle();
    OpenTitle();
    for (int i = 0; i < 60; ++i) Frame();
    int gameStarts = 0, firstStarts = 0;
    for (const auto& tracked : platform::AttributionSDK::Recorded()) {
        // Each comparison yields 0 or 1, so adding it counts the matching events.
        gameStarts += tracked.Sent.Token == gameStart;
        firstStarts += tracked.Sent.Token == firstStart;
    }
    EXPECT_EQ(gameStarts, 3);
    EXPECT_EQ(firstStarts, 1);
    EXPECT_TRUE(Setting().IS_FIRST_START_EVENT);
}

// Walks the sign-out in order: kinds that ignore the button, a guest who dismisses or cancels the
// question, then a guest who confirms. The recorded platform calls must stay empty until the
// confirmation.
TEST_F(TitleScreenTest, SignOutDoesNothingForNoneOrSteamAndAsksAGuestFirst) {
    RecordPlatform();
    for (kLOGIN_TYPE kind : {kLOGIN_TYPE::None, kLOGIN_TYPE::Steam}) {
        Setting().LOGIN_TYPE = kind;
        OpenTitle()->OnTouchLogOut();
        EXPECT_TRUE(m_PlatformCalls.empty()) << EnumToString(kind);
        EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CommonPopup>());
        CloseTitle();
    }
    Setting().LOGIN_TYPE = kLOGIN_TYPE::Guest;
    TitleUI* title = OpenTitle();
    title->OnTouchLogOut();
    CommonPopup* confirm = Screen<CommonPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->m_Message->GetText(), "A guest account is lost");
    EXPECT_EQ(confirm->m_Title->GetText(), "Account Protection");
    confirm->OnEscapeEvent();
    // The popup is checked after thirty frames, not at once, so a close that takes some frames to
    // play out would still be noticed.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(Shown<CommonPopup>()) << "a tap outside the dialog does not close it";
    EXPECT_TRUE(m_PlatformCalls.empty());
    PressLeft(*confirm);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(m_PlatformCalls.empty()) << "cancel keeps the guest signed in";
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<TitleUI>());

    // Confirmed: the sign-out, the login queue, then the restart.
    title->OnTouchLogOut();
    Screen<CommonPopup>()->OnTouchConfirm();
    // Comparing the whole list proves that exactly one sign-out was sent, although the question
    // was opened twice.
    EXPECT_EQ(m_PlatformCalls, std::vector<std::string>{"SignOut"});
    QueuePopup* queue = Screen<QueuePopup>();
    ASSERT_NE(queue, nullptr);
    QueuePopup::LoginGrantedData grant;
    grant.ticketId = "queue-ticket";
    // Granting the queue ticket is what finishes the sign-out: after it the client has restarted
    // once and the stored login kind is None.
    queue->UpdateLogin(grant);
    EXPECT_EQ(Restarts(), 1);
    EXPECT_EQ(Setting().LOGIN_TYPE, kLOGIN_TYPE::None);
}

// Runs the start button twice against the same tutorial table. The first time group 5 is not
// cleared and its tutorial begins; the second time it is, and the lobby scene loads instead.
TEST_F(TitleScreenTest, StartGoesIntoTheFirstTutorialUntilItIsClearedThenIntoTheLobby) {
    // Group 5 has Trigger 1 and is started from the title. Group 100 has Trigger 2 and stays
    // uncleared throughout, which shows that an open group alone is not enough to hold back the
    // lobby.
    LoadBundles({{"Scripts/Table/TutorialDialogue", R"([{"Index": 1, "Group": 5, "Trigger": 1}, {"Index": 2, "Group": 100, "Trigger": 2}])"}});
    int lobbies = 0;
    engine::SceneManager::RegisterScene("Title", 0, [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Lobby", 1, [&lobbies](engine::Scene&) { ++lobbies; });
    engine::SceneManager::LoadScene("Title");

    OpenTitle()->OnTouchStart();
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<TitleUI>());
    ASSERT_NE(TutorialManager::Instance()->CurrentData(), nullptr);
    EXPECT_EQ(TutorialManager::Instance()->CurrentData()->ID(), 500) << "the game-start group's first step";
    EXPECT_FALSE(SceneLoader::Instance()->IsLoading()) << "the step waits before it leads anywhere";
    // Ends the running tutorial, so that the later check for no playing tutorial judges the second
    // start and not what the first one left behind.
    TutorialManager::Instance()->DisposeObject();

    // Feeds a server-style answer that lists group 5 as done, which is how the player data learns
    // that the first tutorial is cleared.
    DataManager::Instance()->ParseToUserData(J(R"({"tutorialList": [{"groupId": 5}]})"));
    OpenTitle()->OnTouchStart();
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<TitleUI>());
    EXPECT_FALSE(TutorialManager::Instance()->IsTutorialPlaying()) << "an other-content group does not start here";
    EXPECT_TRUE(SceneLoader::Instance()->IsLoading());
    // Loading is asynchronous: the flag is already set after the touch, but the Lobby callback is
    // counted only after frames have run.
    Frames(120);
    EXPECT_EQ(lobbies, 1);
}

// Linking takes two steps, a binding at the publisher and then a connect request to the game
// server. The stored kind may change only when both succeed, so the first two cases each fail one
// step.
TEST_F(TitleScreenTest, TheAccountLinkStoresThePublisherKindOnlyWhenTheServerAnswered) {
    struct Case {
        const char* Name;
        bool BindSucceeds;
        bool ServerFails;
        kLOGIN_TYPE Stored;
    };
    for (const Case& c : {Case{"a refused binding", false, false, kLOGIN_TYPE::Guest}, Case{"a refused link", true, true, kLOGIN_TYPE::Guest},
                          Case{"linked", true, false, kLOGIN_TYPE::Vantrel}}) {
        SCOPED_TRACE(c.Name);
        platform::VantrelSDK::Settings settings = PublisherAccount("vt-guest-0001", "vt-guest-token");
        settings.BindSucceeds = c.BindSucceeds;
        settings.BoundProfile.user_id = "vt-guest-0001";
        settings.BoundProfile.account = "linked-account";
        settings.BoundToken = "vt-bound-token";
        ASSERT_EQ(PublisherSignIn(settings), VantrelManager::kRESULT_TYPE::Success);
        // Set after the sign-in and before the title opens, because the link button asserted below
        // is shown for guests only. It also puts the kind back to Guest for each case.
        DataManager::Instance()->SetLoginType(kLOGIN_TYPE::Guest);
        TitleUI* title = OpenTitle();
        ASSERT_TRUE(title->m_RootOfVantrelAccountLink->ActiveSelf());
        title->OnTouchAccountLink();
        Frames(5);
        // A refused binding must send nothing to the server, so only the other cases have a
        // request to answer. The empty pending list is checked for all three.
        if (c.BindSucceeds) {
            ASSERT_EQ(Pending().size(), 1u);
            EXPECT_EQ(Path(Pending().front()), "/api/v1/connectUser");
            // The request has to carry the token returned by the binding, not the "vt-guest-token"
            // of the earlier sign-in.
            EXPECT_EQ(ScriptedNetwork::Header(Pending().front(), "vt-access-token"), "vt-bound-token");
            Answer(R"({"userInfo": {"userId": "100000001"}})", c.ServerFails);
            Frames(5);
        }
        EXPECT_TRUE(Pending().empty());
        EXPECT_EQ(Setting().LOGIN_TYPE, c.Stored);
        EXPECT_EQ(title->m_RootOfVantrelAccountLink->ActiveSelf(), c.Stored == kLOGIN_TYPE::Guest) << "hidden once linked";
        CloseTitle();
        // Drops the publisher session, so the next case signs in with its own settings.
        VantrelManager::Instance()->DisposeObject();
    }
}

// With nothing stored, a failed request and an empty list end the same way, in a toast. What
// decides is the stored list, as the last part shows by opening the popup on a failed request.
TEST_F(TitleScreenTest, AnEmptyNoticeListGivesTheToastEvenWhenTheRequestFails) {
    struct Case {
        const char* Answer;
        bool IsError;
        bool Popup;
    };
    for (const Case& c : {Case{"", true, false}, Case{R"({"notificationList": []})", false, false}}) {
        OpenTitle()->OnTouchNotice();
        Answer(c.Answer, c.IsError);
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_NE(engine::UIDump::Dump().find("There are no notices."), std::string::npos) << c.IsError;
        EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<GameNoticePopup>());
        CloseTitle();
        // The toast is found by searching a dump of the UI for its text. Without this wait the
        // text from the first case could still be there and satisfy the second.
        for (int i = 0; i < 300; ++i) Frame();
    }
    // A stored list opens the notice popup (an error answer leaves the stored list as it was).
    auto notices = std::make_shared<UserList<NotificationData>>();
    auto notice = std::make_shared<NotificationData>();
    // The notice carries an English message, and the popup is expected to show that one entry.
    notice->message.push_back({"Welcome", "English", "", "", ""});
    notices->push_back(notice);
    DataManager::Instance()->SetNotificationData(notices);
    OpenTitle()->OnTouchNotice();
    Answer("", true);
    GameNoticePopup* popup = Screen<GameNoticePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownCount(), 1);
}

// Zeros mark empty slots and are dropped while the order is kept. An object entry adds its
// Actor_Id to the values and also fills actorData: [0, 10102, 10103, {Actor_Id 10105}] gives
// 10102, 10103, 10105 with guest 10105. A guest of 0 in the table means that actorData is null.
TEST_F(TitleScreenTest, TheCurrentFormationGivesTheLineUpWithoutZeros) {
    struct Case {
        const char* Formation;
        std::vector<int> Values;
        int Guest;
    };
    for (const Case& c : {Case{"[10101, 0, 10103]", {10101, 10103}, 0}, Case{"[10101, 10102, 10103, 0]", {10101, 10102, 10103}, 0},
                          Case{"[10101, 10102, 10103, 10104]", {10101, 10102, 10103, 10104}, 0},
                          Case{R"([0, 10102, 10103, {"Actor_Id": 10105, "NpcCha_Level": 30}])", {10102, 10103, 10105}, 10105},
                          Case{"[]", {}, 0}}) {
        SCOPED_TRACE(c.Formation);
        const auto record = TitleUI::ReadCurrentFormation(platform::JSONNode::Parse(c.Formation));
        // Even "[]" has to give a record with no values, not a null pointer.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->values, c.Values);
        EXPECT_EQ(record->actorData ? record->actorData->Actor_Id : 0, c.Guest);
    }
}

// The prologue starts its stage at once with a formation the server holds, and
// saves the formation first otherwise; the answer's line-up and the stage row go
// to the battle's entry, and a refused start goes no further.
TEST_F(TitleScreenTest, ThePrologueSavesAnUnsavedFormationBeforeItStartsItsStage) {
    // The config row names stage 101001 for the prologue, and the stage table supplies the row
    // that is handed to the battle's entry.
    LoadBundles({{kCONFIG, R"([{"Index": 9, "ConfigKey": "Prologue_Stage_01", "ConfigValue": [{"Value": 101001}], "StringValue": ""}])"},
                 {kSTAGE, R"([{"Index": 101001, "DirectionFile1": "Story_101001"}])"}});
    std::vector<int> entered;
    // Replaces the real entry into battle with a recorder. It captures a local vector by
    // reference, so the test runs the app wiring again at its end.
    TitleUI::SetStageEntry([&](const StageSeqData& stage) { entered.push_back(stage.Index); });
    struct Case {
        const char* Name;
        std::optional<bool> LocalOnly;  // none: the player has no formation 0
        std::vector<std::string> Paths;
        std::string FormationBody;
        bool StartRefused;
    };
    const Case cases[] = {
        {"a saved formation", false, {"/api/v1/stage/enter"}, "", false},
        {"a formation made on the client", true, {"/api/v1/battle/changeFormation", "/api/v1/stage/enter"},
         R"({"num":0,"name":"","form":[10101,10102,0,0]})", false},
        {"no formation", std::nullopt, {"/api/v1/battle/changeFormation", "/api/v1/stage/enter"}, R"({"num":0,"name":"","form":[0,0,0,0]})",
         false},
        {"a refused start", false, {"/api/v1/stage/enter"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        entered.clear();
        // The line-up is global and would survive from the case before. The refused start relies
        // on this reset, since it expects the pointer to be still null.
        GameManager::Instance()->InGameUserEsperData = nullptr;
        User().formationInfoList = std::make_shared<UserFormationData>();
        // This asks whether the optional holds a value, not whether the flag is true. A saved
        // formation has the value false and still gets its formation 0; only nullopt leaves the
        // slot empty.
        if (c.LocalOnly) {
            auto formation = std::make_shared<UserFormationData::Formation>(*c.LocalOnly);
            formation->SetFORM({10101, 10102, 0, 0});
            User().formationInfoList->Set(0, formation);
        }
        TitleUI* title = OpenTitle();
        ASSERT_NE(title, nullptr);
        title->StartPrologue();
        std::vector<std::string> paths;
        for (size_t step = 0; step < c.Paths.size(); ++step) {
            const std::vector<platform::HttpRequest> pending = Pending();
            // Exactly one pending request per step proves the order: the stage request must not go
            // out before the save has been answered.
            ASSERT_EQ(pending.size(), 1u) << "one request at a time, step " << step;
            paths.push_back(ScriptedNetwork::Path(pending[0]));
            if (paths.back() == "/api/v1/battle/changeFormation") {
                // A player without a formation still sends a save, with four zeros as its form.
                EXPECT_EQ(pending[0].Content.value_or(""), c.FormationBody);
                // The stage starts whatever the save answered.
                Answer("", true);
            } else {
                EXPECT_EQ(pending[0].Content.value_or(""), R"({"stageId":101001,"formationNum":0,"isNPC":true})");
                if (c.StartRefused) Answer("", true);
                else Answer(R"({"currentFormation":[10101,0,10102,{"Actor_Id":10105,"NpcCha_Level":30}]})");
            }
        }
        EXPECT_EQ(paths, c.Paths);
        EXPECT_TRUE(Pending().empty());
        if (c.StartRefused) {
            EXPECT_TRUE(entered.empty());
            EXPECT_EQ(GameManager::Instance()->InGameUserEsperData, nullptr);
        } else {
            EXPECT_EQ(entered, std::vector<int>{101001});
            const auto lineUp = GameManager::Instance()->InGameUserEsperData;
            ASSERT_NE(lineUp, nullptr);
            // The values come from the stage answer, not from the formation that was saved:
            // [10101, 0, 10102, guest 10105] loses its zero and ends with the guest.
            EXPECT_EQ(lineUp->values, (std::vector<int>{10101, 10102, 10105}));
            ASSERT_NE(lineUp->actorData, nullptr);
            EXPECT_EQ(lineUp->actorData->NpcCha_Level, 30);
        }
        CloseTitle();
    }
    GameManager::Instance()->InGameUserEsperData = nullptr;
    WireWidgetsAndApp();
}

// Adds the settings popup to the title fixture, with helpers that read back what was saved and
// tell whether a given sound is playing.
class SettingPopupTest : public TitleScreenTest {
protected:
    // May return null after a non-fatal failure, so tests assert on the result before using it.
    SettingPopup* Open() {
        SettingPopup* popup = PrefabCreator::CreateBundleSUI<SettingPopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) popup->Show();
        return popup;
    }
    static std::shared_ptr<SettingManager::UserSettings> Stored() {
        // Refreshing before reading makes the checks look at saved settings, not at edits that
        // live only in memory.
        SettingManager::Refresh();
        return SettingManager::Settings();
    }
    // True only if some player is playing at this moment with this key; one that has stopped but
    // still holds the key does not count.
    static bool Playing(int key) {
        for (SoundPlayer* player : engine::FindObjectsOfType<SoundPlayer>())
            if (player->IsPlaying() && player->GetKey() == key) return true;
        return false;
    }
};

TEST_F(SettingPopupTest, OpeningAsksNothingAndTheSameLanguageDoesNothing) {
    SettingManager::Settings()->LanguageIndex = 4;
    SettingManager::Save();
    SettingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CommonPopup>()) << "loading calls the language handler without asking";
    EXPECT_EQ(popup->CurrentLanguage(), "English");
    EXPECT_FALSE(popup->m_ResolutionObject->ActiveSelf());
    EXPECT_FALSE(popup->m_FrameObject->ActiveSelf());
    EXPECT_FALSE(popup->m_WindowModeToggle->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(popup->m_SubwayModeObject->ActiveSelf()) << "this build is uncensored";
    EXPECT_EQ(popup->m_LanguageDropdown->Options()[4].Text, "English");
    popup->m_LanguageDropdown->SetValue(4);
    // Setting the dropdown to the value it already has may not reach the handler, so the handler
    // is also called directly with the same index.
    popup->OnLanguageValueChanged(4);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CommonPopup>());
}

// Leaving the question by its cancel button or by escape must have the same result: the old index
// in the list and in the settings, and no restart.
TEST_F(SettingPopupTest, ACancelledLanguageChangePutsTheListBackAndStoresNothing) {
    for (const char* way : {"cancel", "escape"}) {
        SCOPED_TRACE(way);
        SettingPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        const int before = popup->m_LanguageDropdown->Value();
        popup->m_LanguageDropdown->SetValue(3);
        CommonPopup* ask = Screen<CommonPopup>();
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->m_Message->GetText(), "Change the language?");
        if (std::string(way) == "cancel") PressLeft(*ask);
        else ask->OnEscapeEvent();
        for (int i = 0; i < 60; ++i) Frame();
        // Putting the old index back changes the dropdown a second time. No popup after sixty
        // frames shows that this change does not raise the question again.
        EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CommonPopup>());
        EXPECT_EQ(popup->m_LanguageDropdown->Value(), before);
        EXPECT_EQ(Stored()->LanguageIndex, before);
        EXPECT_EQ(Restarts(), 0);
        UIInstanceManager::Instance()->Destroy<SettingPopup>();
    }
}

TEST_F(SettingPopupTest, AConfirmedLanguageIsStoredAndTheClientRestartsInIt) {
    SettingManager::Settings()->LanguageIndex = 4;
    SettingManager::Save();
    SettingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->CurrentLanguage(), "English");
    // Read while English is active, as a reference: after the switch to index 0 the same text
    // number must give different, non-empty text.
    const std::string english = TextManager::Instance()->GetLocalText(1400);
    popup->m_LanguageDropdown->SetValue(0);
    ASSERT_NE(Screen<CommonPopup>(), nullptr);
    Screen<CommonPopup>()->OnTouchConfirm();
    EXPECT_EQ(Stored()->LanguageIndex, 0);
    EXPECT_EQ(LocalizationSettings::GetCurrentLanguage(), "Korean");
    EXPECT_EQ(Restarts(), 1);
    EXPECT_NE(TextManager::Instance()->GetLocalText(1400), english) << "the local texts are read again in the new language";
    EXPECT_FALSE(TextManager::Instance()->GetLocalText(1400).empty());
}

TEST_F(SettingPopupTest, ASampleOnlyOnARealChangeAndResetsWriteOnlyTheirGroup) {
    // The sample is found through a chain: the config names sound 1001, the sound row gives folder
    // and path, and these lead to a clip in the sound bundle. The clip path below has to agree
    // with that row.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "Setting_Sample_SFX", "ConfigValue": [{"Value": 1001}], "StringValue": ""}])"},
                 {"Scripts/Table/Sound", R"([{"Index": 1001, "SoundType": 1, "Sort": 1, "Volume": 100, "FolderPath": "Sound/SFX",
                                           "Path": "UI_Click"}])"}});
    // The thirty-second length keeps the clip playing long enough for the checks that follow the
    // slider change.
    std::vector<engine::PackSourceAsset> clips{{ResourceManager::Instance()->BundleResourceRoot() + "Sound/SFX/UI_Click.ogg",
                                                engine::kASSET_KIND::Audio, {{"length", 30.0}}, std::nullopt}};
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(engine::PackBuilder::WritePack("sound", clips, nullptr, bytes, error)) << error;
    BundleManager::Instance()->AddLoadedBundle(BundleName(kBUNDLE::SOUND), engine::AssetPack::OpenMemory(std::move(bytes), "sound"));
    SettingManager::Settings()->SFXVolume = 10;
    SettingManager::Settings()->GraphicIndex = 2;
    SettingManager::Save();
    // A stored volume of 10 matches an applied volume of 1.0, so opening the popup makes no real
    // change and must stay silent.
    SoundManager::Instance()->SetSFXVolume(1.0f);
    SettingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Playing(1001)) << "opening with the volume applied plays no sample";
    popup->OnSFXVolumeChanged(10);
    EXPECT_FALSE(Playing(1001));
    popup->m_SFXVolumeSlider->SetValue(4);
    EXPECT_TRUE(Playing(1001));
    EXPECT_FLOAT_EQ(Stored()->SFXVolume, 4);
    EXPECT_EQ(popup->m_SFXVolumeValue->GetText(), "4");

    // Two groups are reset after the volume was changed to 4. Volume 4 and graphic index 2 must
    // survive, which proves that a reset does not write the whole settings object back to
    // defaults.
    popup->InitializeAlarm();
    popup->InitializeSystem();
    const auto stored = Stored();
    EXPECT_TRUE(stored->IsStamina && stored->IsEvent && stored->IsNightAlarm);
    EXPECT_FALSE(stored->IsStorySkip || stored->IsAutoLock);
    EXPECT_FLOAT_EQ(stored->SFXVolume, 4) << "a reset leaves the other groups";
    EXPECT_EQ(stored->GraphicIndex, 2);
}

} // namespace

namespace {

// These controls are inactive in the popup, yet setting their values must still reach the screen
// and the saved settings. Index 1 gives 1600 by 900, and frame index 3 gives 120 frames per
// second.
TEST_F(SettingPopupTest, TheHiddenControlsSetTheScreenModeResolutionAndFrameRate) {
    SettingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->m_ResolutionDropdown->SetValue(1);
    EXPECT_EQ(engine::Screen::Width(), 1600);
    EXPECT_EQ(engine::Screen::Height(), 900);
    EXPECT_TRUE(engine::Screen::FullScreen());
    popup->m_WindowModeToggle->SetIsOn(true);
    EXPECT_FALSE(engine::Screen::FullScreen());
    EXPECT_EQ(engine::Screen::Width(), 1600) << "the window keeps the chosen resolution";
    popup->m_FrameDropdown->SetValue(3);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 120);
    const auto stored = Stored();
    EXPECT_EQ(stored->ResolutionIndex, 1);
    EXPECT_TRUE(stored->IsWindowedMode);
    EXPECT_EQ(stored->FrameIndex, 3);
}

} // namespace
