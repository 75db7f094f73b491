/*
 * Drives the settings screen and the popups around it through their widgets and handlers, then
 * checks what reached the settings store, the sound manager, the account data, the preferences and
 * the network. Requests are held by a scripted network, so a test first looks at what is pending
 * and then answers it as a success or a failure. Nearly all the state lives in singletons that
 * outlast a test. The fixture therefore sets the clock and the account "p" before each test, and
 * puts the build environment and the settings cache back after it. Tests that loop over cases
 * destroy or reuse the popup between rounds for the same reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/app/Initializer.h"
#include "client/app/SettingManager.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/sound/SoundManager.h"
#include "client/services/sound/SoundPlayer.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/lobby/menu/SettingFullPopup.h"
#include "client/lobby/menu/SettingPopups.h"
#include "client/lobby/menu/SettingTemplates.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/PopupFixture.h"
#include "engine/core/Preferences.h"
#include "support/ScriptedNetwork.h"

namespace {

using json = nlohmann::json;
using Settings = SettingManager::UserSettings;

// Handed to the data manager as server time in each SetUp. Expected texts and ticks are still read
// from ServerClock when needed, so no test compares against this number directly.
constexpr int64_t kSETTINGS_NOW = 1'780'000'000'000;

class SettingFullPopupTest : public PopupTest {
protected:
    // The base set-up runs first, and the templates are registered before any test creates a
    // popup. Environment and restart count are only recorded here, for TearDown and Restarts() to
    // use.
    void SetUp() override {
        PopupTest::SetUp();
        RegisterSettingTemplates();
        // From here on a request stays in Pending() until the test calls Answer(), which lets a
        // test look at the screen while a request is under way.
        m_Network.HoldRequests();
        DataManager::Instance()->SetServerDT(kSETTINGS_NOW);
        // The id "p" comes back in the UID text and in the preference keys that the reset test
        // expects to be wiped.
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(json{{"userInfo", {{"userId", "p"}}}}.dump()));
        m_Environment = BuildManageTool::Server();
        m_Restarts = Initializer::Instance()->RestartCount();
    }
    // Runs after a failed ASSERT as well, so a test may switch the environment without putting it
    // back itself. Dropping the cache makes the next test read its settings afresh.
    void TearDown() override {
        BuildManageTool::SetServer(m_Environment);
        SettingManager::ResetCache();
        PopupTest::TearDown();
    }
    // Stored settings as a player left them, before the screen opens.
    static void StoreSettings(void (*edit)(Settings&)) {
        edit(*SettingManager::Settings());
        SettingManager::Save();
        SettingManager::Refresh();
    }
    // ASSERT macros cannot be used in a function that returns a value, so a null popup is only
    // recorded here and each caller has to assert it again. The extra frame lets the popup start
    // up before it is inspected.
    SettingFullPopup* Open() {
        SettingFullPopup* popup = PrefabCreator::CreateBundleSUI<SettingFullPopup>();
        EXPECT_NE(popup, nullptr);
        Frame();
        return popup;
    }
    // Lists the texts of active toasts in child order. Without a canvas the answer is an empty
    // list, and Instance() is not touched. Children that are inactive or carry no ToastMessage are
    // passed over.
    static std::vector<std::string> ShownToasts() {
        std::vector<std::string> texts;
        if (!UIToastCanvas::HasCanvas()) return texts;
        for (engine::Transform* child : UIToastCanvas::Instance()->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                texts.push_back(toast->m_Text->GetText());
        return texts;
    }
    static std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
    // Formats the time at the moment of this call, not the moment the toast appeared. The pattern
    // stops at minutes, so the two texts agree when both times fall in the same minute.
    static std::string WithNow(int id) {
        const std::string now = platform::DateTime::FromEpochMilliseconds(ServerClock::GetLocalCurrentTime()).ToString("yyyy-MM-dd HH:mm");
        return TextManager::Instance()->GetBundleTextFormating(id, {now});
    }
    // The counter belongs to a singleton and keeps growing over the whole run, so only the
    // difference from SetUp says what this test caused.
    int Restarts() const { return Initializer::Instance()->RestartCount() - m_Restarts; }

    ScriptedNetwork m_Network;
    kBUILD_ENVIRONMENT m_Environment = kBUILD_ENVIRONMENT::LIVE;
    int m_Restarts = 0;
};

TEST_F(SettingFullPopupTest, StorySpeedStepsMapToTypingFactorsAndPageDelays) {
    struct Case {
        int Step;
        float Script;
        float Page;
    };
    // The typing factor is the step times 0.2, so step 3 gives 0.6. The page delay falls by one
    // from 5 to 2 and then ends at 1.2, not 1. Steps outside 1 to 5, here 0 and 9, give the values
    // of step 5.
    const Case cases[] = {{1, 0.2f, 5}, {2, 0.4f, 4}, {3, 0.6f, 3}, {4, 0.8f, 2}, {5, 1.0f, 1.2f}, {0, 1.0f, 1.2f}, {9, 1.0f, 1.2f}};
    for (const Case& test : cases) {
        EXPECT_FLOAT_EQ(SettingFullPopup::ScriptSpeedFloatOf(test.Step), test.Script) << test.Step;
        EXPECT_FLOAT_EQ(SettingFullPopup::PageDelayFloatOf(test.Step), test.Page) << test.Step;
    }
    SettingFullPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Setting the slider runs its change handler, which is what converts the step and saves it.
    popup->m_ScriptSpeedSlider->SetValue(2);
    popup->m_PageSpeedSlider->SetValue(1);
    // Without this the next lines would read the object the handler has just edited, and would
    // pass even if nothing had been saved.
    SettingManager::ResetCache();
    EXPECT_FLOAT_EQ(SettingManager::Settings()->ScriptSpeedFloat, 0.4f) << "written to the store";
    EXPECT_FLOAT_EQ(SettingManager::Settings()->PageDelayFloat, 5.0f);
    // The label shows the step, not the factor 0.4 that is stored.
    EXPECT_EQ(popup->m_ScriptSpeedValue->GetText(), "2");
}

TEST_F(SettingFullPopupTest, OpeningLoadsTheStoredSettingsAndAsksNothing) {
    // Values chosen so that each leaves a visible trace on the screen: index 4 reads back as
    // "English", and volume 3 as the label "3".
    StoreSettings([](Settings& s) {
        s.LanguageIndex = 4;
        s.BGMVolume = 3;
        s.IsStorySkip = true;
    });
    SettingFullPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CommonPopup>()) << "the language handler ran idle";
    EXPECT_EQ(popup->CurrentLanguage(), "English");
    EXPECT_EQ(popup->m_LanguageDropdown->Value(), 4);
    EXPECT_EQ(popup->m_BGMVolumeValue->GetText(), "3");
    // Stored volumes run in tenths of the sound manager's scale, so 3 becomes 0.3. Opening the
    // screen applies it without a slider being moved.
    EXPECT_FLOAT_EQ(SoundManager::Instance()->BGMVolume(), 0.3f);
    EXPECT_TRUE(popup->m_StorySkipToggle->IsOn());
    EXPECT_EQ(popup->m_UIDText->GetText(), "p");
    EXPECT_FALSE(popup->m_ResolutionObject->ActiveSelf()) << "desktop options hidden";
    EXPECT_FALSE(popup->m_AlarmButton->ActiveSelf());
    EXPECT_EQ(Restarts(), 0);
    // Choosing the language already in use asks nothing either.
    popup->m_LanguageDropdown->SetValue(0);
    popup->m_LanguageDropdown->SetValue(4);
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<CommonPopup>()) << "another language asks";
}

TEST_F(SettingFullPopupTest, TheEffectSliderPlaysTheSampleOnlyWhenTheVolumeChanges) {
    StoreSettings([](Settings& s) { s.SFXVolume = 10; });
    // Brings the sound manager in line with the stored 10, so opening the screen has no effect
    // volume to change.
    SoundManager::Instance()->SetSFXVolume(1.0f);
    SettingFullPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Looks through the live players for one that is playing this key, so other sounds running at
    // the same time do not count.
    const auto playing = [](int key) {
        for (SoundPlayer* player : engine::FindObjectsOfType<SoundPlayer>())
            if (player->IsPlaying() && player->GetKey() == key) return true;
        return false;
    };
    const int sample = TableManager::Instance()->GetConfigDataValue<int>("Setting_Sample_SFX", 1);
    // With a sample key of 0 the checks below would say nothing about a real sound.
    ASSERT_NE(sample, 0);
    // Calls the handler directly with the value already stored, so the test covers the handler's
    // own comparison and does not depend on whether the slider reports an unchanged value.
    popup->OnSFXVolumeChanged(10);
    EXPECT_FALSE(playing(sample)) << "the volume stayed";
    popup->m_SFXVolumeSlider->SetValue(4);
    EXPECT_TRUE(playing(sample));
    EXPECT_FLOAT_EQ(SettingManager::Settings()->SFXVolume, 4);
    EXPECT_FLOAT_EQ(SoundManager::Instance()->UIVolume(), 0.4f) << "the effects set the UI volume too";
}

TEST_F(SettingFullPopupTest, ALanguageChangeNotConfirmedPutsTheDropdownBack) {
    enum class kCLOSE { Cancel, Outside };
    // Cancel button and escape are separate ways out of the question, and both must undo the
    // choice. The enum value is printed on failure to tell which round broke.
    for (kCLOSE close : {kCLOSE::Cancel, kCLOSE::Outside}) {
        StoreSettings([](Settings& s) { s.LanguageIndex = 4; });
        SettingFullPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        // The dropdown already shows 3 while the question is open, so backing out has to restore
        // the widget as well as leave the setting alone.
        popup->m_LanguageDropdown->SetValue(3);
        CommonPopup* question = Get<CommonPopup>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->m_Message->GetText(), Bundle(SettingFullPopup::kTEXT_LANGUAGE_CONFIRM));
        // The first of the two buttons is the one that declines.
        if (close == kCLOSE::Cancel) question->m_TwoButtons.front().Button->OnTouchButton();
        else question->OnEscapeEvent();
        // Lets the question finish closing before its absence is checked.
        Run(1);
        EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CommonPopup>());
        EXPECT_EQ(popup->m_LanguageDropdown->Value(), 4) << static_cast<int>(close);
        EXPECT_EQ(popup->CurrentLanguage(), "English");
        EXPECT_EQ(SettingManager::Settings()->LanguageIndex, 4);
        EXPECT_EQ(Restarts(), 0);
        // The next round needs a newly opened screen that loads the stored index again.
        UIInstanceManager::Instance()->Destroy<SettingFullPopup>();
        Frame();
    }
}

TEST_F(SettingFullPopupTest, NotificationSwitchesKeepTheConsentInStep) {
    // One toggle is turned per case. The Before flags are the state at opening; WeeklyAfter is the
    // expected consent, DayRecorded whether a consent day remains, and Toasts the new messages in
    // order.
    struct Case {
        const char* Name;
        bool NightBefore, StaminaBefore, WeeklyBefore;
        bool Night; // the toggle turned, else stamina
        bool On;
        bool WeeklyAfter;
        bool DayRecorded;
        std::vector<int> Toasts;
    };
    // In these cases the weekly consent ends up on when either switch is still on. Turning stamina
    // on records today, while turning night on gives consent but no day. The night switch shows
    // the agree toast in both directions, and switching off the last flag adds the disagree toast.
    // With night still on, turning stamina off changes neither consent nor day and shows nothing.
    const std::vector<Case> cases = {
        {"stamina on", false, false, false, false, true, true, true, {SettingFullPopup::kTEXT_PUSH_AGREE}},
        {"night on", false, false, false, true, true, true, false, {SettingFullPopup::kTEXT_PUSH_AGREE}},
        {"night off, weekly off", true, false, false, true, false, false, false,
         {SettingFullPopup::kTEXT_PUSH_AGREE, SettingFullPopup::kTEXT_PUSH_DISAGREE}},
        {"last flag off", false, true, true, false, false, false, false, {SettingFullPopup::kTEXT_PUSH_DISAGREE}},
        {"another flag still on", true, true, true, false, false, true, true, {}},
    };
    for (const Case& test : cases) {
        // Static so that the lambda below can read the case without capturing it, which
        // StoreSettings requires.
        static Case current;
        current = test;
        StoreSettings([](Settings& s) {
            s.IsNightAlarm = current.NightBefore;
            s.IsStamina = current.StaminaBefore;
            // The other alarm flags also count as switches, so they are cleared to leave night and
            // stamina alone to decide the outcome.
            s.IsExplorationEnd = s.IsSeasonStart = s.IsSeasonEnd = s.IsEvent = false;
        });
        ::SettingData& consent = DataManager::Instance()->SettingData();
        consent.IS_AGREE_WEEKLY_PUSH = test.WeeklyBefore;
        // One second after the epoch lies far from the current time, so a day that was kept can be
        // told from one that was written again.
        consent.AGREE_PUSH_DAY_TICKS = test.WeeklyBefore ? platform::DateTime::FromEpochMilliseconds(1'000).Ticks() : 0;
        const int64_t dayBefore = consent.AGREE_PUSH_DAY_TICKS;
        SettingFullPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        // Toasts from an earlier round may still be up, so only those added after this count
        // belong to the case.
        const size_t shown = ShownToasts().size();
        (test.Night ? popup->m_NightAlarmToggle : popup->m_StaminaToggle)->SetIsOn(test.On);
        EXPECT_EQ(consent.IS_AGREE_WEEKLY_PUSH, test.WeeklyAfter) << test.Name;
        const int64_t now = platform::DateTime::FromEpochMilliseconds(ServerClock::GetLocalCurrentTime()).Ticks();
        // There are three outcomes: 0 when no day is recorded, the old ticks when consent already
        // existed, and the current time when it was newly given.
        EXPECT_EQ(consent.AGREE_PUSH_DAY_TICKS, test.DayRecorded ? (test.WeeklyBefore ? dayBefore : now) : 0) << test.Name;
        std::vector<std::string> toasts;
        for (int id : test.Toasts) toasts.push_back(WithNow(id));
        const std::vector<std::string> after = ShownToasts();
        // Old toasts can vanish in between. If 2 were shown and 1 is left, the minimum starts the
        // range at the end and gives an empty list instead of an iterator past it.
        EXPECT_EQ(std::vector<std::string>(after.begin() + std::min(shown, after.size()), after.end()), toasts) << test.Name;
        UIInstanceManager::Instance()->Destroy<SettingFullPopup>();
        Run(5);
    }
}

TEST_F(SettingFullPopupTest, TheVersionNamesTheEnvironmentOutsideLive) {
    BuildManageTool::SetServer(kBUILD_ENVIRONMENT::LIVE);
    EXPECT_EQ(SettingFullPopup::VersionArgument(), "1.4.0");
    // Outside LIVE the environment's name and a space go in front of the version. TearDown puts
    // the saved environment back.
    BuildManageTool::SetServer(kBUILD_ENVIRONMENT::QA);
    EXPECT_EQ(SettingFullPopup::VersionArgument(), std::string("QA ") + BuildManageTool::VersionName());
    SettingFullPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_VersionText->GetText(),
              TextManager::Instance()->GetBundleTextFormating(SettingFullPopup::kTEXT_VERSION, {std::string("QA ") + BuildManageTool::VersionName()}));
}

// ---- Redeem code ----------------------------------------------------------------------------

class RedeemCodePopupTest : public SettingFullPopupTest {
protected:
    // The popup needs an explicit Show() after creation. EXPECT does not stop the function, hence
    // the null check before the call.
    RedeemCodePopup* OpenRedeem() {
        auto* popup = PrefabCreator::CreateBundleSUI<RedeemCodePopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) popup->Show();
        Frame();
        return popup;
    }
};

TEST_F(RedeemCodePopupTest, TheCodeIsCleanedAsItIsTypedOrPasted) {
    const std::string forty(40, 'K');
    struct Case {
        std::string In;
        std::string Out;
    };
    // Letters become upper case; spaces, hyphens, tabs and line breaks are dropped, and so are
    // letters outside ASCII, which leaves "9" of the fourth input. The result is cut at 30
    // characters.
    const Case cases[] = {{" ab-12 cd ", "AB12CD"}, {forty, std::string(30, 'K')}, {"", ""}, {"é-ß 9", "9"}, {"\tz\n", "Z"}};
    for (const Case& test : cases) EXPECT_EQ(RedeemCodePopup::Sanitize(test.In), test.Out) << test.In;
    RedeemCodePopup* popup = OpenRedeem();
    ASSERT_NE(popup, nullptr);
    for (const Case& test : cases) {
        // Setting the text runs the same cleaning through the field's change handler, and the
        // button follows the cleaned text, not the raw input.
        popup->m_InputField->SetText(test.In);
        EXPECT_EQ(popup->m_InputField->GetText(), test.Out) << test.In;
        EXPECT_EQ(popup->m_CheckButton->Interactable(), !test.Out.empty()) << test.In;
    }
    popup->m_InputField->SetText("");
    // Typing takes another route than SetText, so the cleaning is checked there too, on a field
    // that has been activated first.
    popup->m_InputField->ActivateInputField();
    popup->m_InputField->TypeText("welcome brackwen");
    EXPECT_EQ(popup->m_InputField->GetText(), "WELCOMEBRACKWEN") << "typed";
}

TEST_F(RedeemCodePopupTest, ARefusalReenablesTheControlsAndSuccessToastsAndCloses) {
    RedeemCodePopup* popup = OpenRedeem();
    ASSERT_NE(popup, nullptr);
    popup->m_InputField->SetText("spring2026");
    // The request is now held, which makes the busy state below observable.
    popup->OnTouchCheckButton();
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    EXPECT_EQ(ScriptedNetwork::Path(m_Network.Pending().front()).find("/coupon/use") != std::string::npos, true);
    EXPECT_EQ(json::parse(m_Network.Pending().front().Content.value_or("{}")).value("code", ""), "SPRING2026");
    EXPECT_FALSE(popup->m_CheckButton->Interactable());
    EXPECT_FALSE(popup->m_InputField->Interactable());
    // Calls the handler directly, so the guard against a second request is tested apart from the
    // disabled button.
    popup->OnTouchCheckButton();
    EXPECT_EQ(m_Network.Pending().size(), 1u) << "one request while busy";
    // The second argument makes the answer a failure.
    ASSERT_TRUE(m_Network.Answer("", true));
    ASSERT_EQ(Get<RedeemCodePopup>(), popup) << "a refusal leaves it open";
    EXPECT_TRUE(popup->m_CheckButton->Interactable());
    EXPECT_TRUE(popup->m_InputField->Interactable());
    // The cleaned code stays in the field, so the player can correct it or send it again.
    EXPECT_EQ(popup->m_InputField->GetText(), "SPRING2026");
    EXPECT_TRUE(ShownToasts().empty());
    // Sending once more proves that the refusal cleared the busy state and did not merely
    // re-enable the widgets.
    popup->OnTouchCheckButton();
    ASSERT_TRUE(m_Network.Answer("{}"));
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<RedeemCodePopup>());
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Bundle(RedeemCodePopup::kREDEEM_MAIL)});
}

// ---- Data reset and consent -------------------------------------------------------------------

TEST_F(SettingFullPopupTest, TheResetPhraseMustMatchExactly) {
    auto* popup = PrefabCreator::CreateBundleSUI<DataResetPopup_1>();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    const std::string phrase = Bundle(DataResetPopup_1::kRESET_POPUP_CODE);
    // An empty phrase would make substr(1) below throw, and would make the "wrong" inputs
    // meaningless.
    ASSERT_FALSE(phrase.empty());
    EXPECT_FALSE(popup->m_CheckButton->Interactable());
    // A trailing space, a missing first byte and an extra leading letter: the comparison neither
    // trims nor accepts a part of the phrase.
    for (const std::string& typed : {phrase + " ", phrase.substr(1), std::string("x") + phrase}) {
        popup->m_InputField->SetText(typed);
        EXPECT_FALSE(popup->m_CheckButton->Interactable()) << typed;
    }
    popup->m_InputField->SetText(phrase);
    EXPECT_TRUE(popup->m_CheckButton->Interactable());
    // A matching phrase does not reset anything by itself; it replaces this popup with the second
    // one, where the request is confirmed.
    popup->OnTouchCheckButton();
    Frame();
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<DataResetPopup_1>());
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<DataResetPopup_2>());
}

TEST_F(SettingFullPopupTest, AResetWipesOnlyThisAccountsRecordsAndAFailedOneNothing) {
    // The account id stands in front of some keys and at the end of others, so the wipe has to
    // build each key for "p".
    const std::vector<std::string> mine = {"p.LocalUserData", "LOCAL_PROFILE_FRAME_p", "LOCAL_ILLUST_FRAME_p", "StickerSave_p"};
    // Records of another account "q", and a key with the bare prefix and no id. They would be lost
    // if the wipe went by prefix instead of by whole key.
    const std::vector<std::string> others = {"q.LocalUserData", "LOCAL_PROFILE_FRAME_q", "StickerSave_q", "StickerSave_"};
    DataManager::Instance()->SettingData().LOGIN_TYPE = kLOGIN_TYPE::Guest;
    // The failure comes first: it leaves the popup open with all records in place, and the second
    // round then confirms on that same popup through CreateOrGet.
    for (bool fails : {true, false}) {
        for (const auto& key : mine) engine::Preferences::SetString(key, "{}");
        for (const auto& key : others) engine::Preferences::SetString(key, "{}");
        PrefabCreator::CreateOrGetBundleSUI<DataResetPopup_2>(nullptr);
        DataResetPopup_2* reset = Get<DataResetPopup_2>();
        ASSERT_NE(reset, nullptr);
        reset->Show();
        reset->OnTouchConfirm();
        ASSERT_EQ(m_Network.Pending().size(), 1u);
        EXPECT_NE(ScriptedNetwork::Path(m_Network.Pending().front()).find("/users/userInit"), std::string::npos);
        ASSERT_TRUE(m_Network.Answer(json{{"userInfo", {{"userId", "p"}}}}.dump(), fails));
        // The keys survive exactly when the request failed, so nothing may be deleted before the
        // answer has arrived.
        for (const auto& key : mine) EXPECT_EQ(engine::Preferences::HasKey(key), fails) << key << (fails ? " after a failure" : "");
        for (const auto& key : others) EXPECT_TRUE(engine::Preferences::HasKey(key)) << key;
        EXPECT_EQ(Restarts(), fails ? 0 : 1);
        if (fails) {
            EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<DataResetPopup_2>()) << "stays open";
        }
    }
    // These outlive the test in the preferences. The account's own keys need no clean-up, since
    // the successful round removed them.
    for (const auto& key : others) engine::Preferences::DeleteKey(key);
}

TEST_F(SettingFullPopupTest, TwoTapsOnTheResetConfirmSendOneRequestAndAFailureLetsItGoAgain) {
    DataManager::Instance()->SettingData().LOGIN_TYPE = kLOGIN_TYPE::Guest;
    PrefabCreator::CreateOrGetBundleSUI<DataResetPopup_2>(nullptr);
    DataResetPopup_2* reset = Get<DataResetPopup_2>();
    ASSERT_NE(reset, nullptr);
    reset->Show();
    reset->OnTouchConfirm();
    reset->OnTouchConfirm();
    ASSERT_EQ(m_Network.Pending().size(), 1u);
    ASSERT_TRUE(m_Network.Answer(json{{"userInfo", {{"userId", "p"}}}}.dump(), true));
    // Had the second tap queued a request, it would still be waiting here after the first was
    // answered.
    EXPECT_TRUE(m_Network.Pending().empty()) << "the second tap sent nothing";
    // The failure must release the guard that swallowed the second tap, or the player could not
    // try again without reopening the popup.
    reset->OnTouchConfirm();
    ASSERT_EQ(m_Network.Pending().size(), 1u) << "a failed reset can be confirmed again";
    ASSERT_TRUE(m_Network.Answer(json{{"userInfo", {{"userId", "p"}}}}.dump(), true));
    EXPECT_EQ(Restarts(), 0);
}

TEST_F(SettingFullPopupTest, TheConsentDayShowsADashUntilOneIsRecorded) {
    ::SettingData& consent = DataManager::Instance()->SettingData();
    // Zero ticks stand for "no day recorded" and are shown as a dash instead of a formatted date.
    consent.AGREE_PUSH_DAY_TICKS = 0;
    auto* popup = PrefabCreator::CreateBundleSUI<AdvertisementPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Show();
    EXPECT_EQ(popup->m_DayText->GetText(), "-");
    consent.SetAGREE_PUSH_DAY(*platform::DateTime::FromParts(2026, 3, 9));
    // The text is built in Show(), so a changed consent day appears only after showing the popup
    // again. Month and day are padded to two digits.
    popup->Show();
    EXPECT_EQ(popup->m_DayText->GetText(), TextManager::Instance()->GetBundleTextFormating(AdvertisementPopup::kTEXT_AGREE_DAY, {"2026.03.09"}));
    popup->OnTouchBack();
    Run(1);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<AdvertisementPopup>()) << "gone at the hide clip's end";
}

} // namespace
