/*
 * Tests the title stage's popups: download size, maintenance, update, terms and account linking.
 * The base fixture replaces the process-wide URL opener with one that records addresses, so a test
 * can tell which page a touch opens without a browser. The terms and account fixtures derive from
 * it and add helpers that open a popup, set toggles or sign in a guest. Tests call the popups'
 * touch handlers directly, then read widgets, stored settings, recorded platform calls or sent
 * requests. Work that spans frames, such as a permission answer or a link request, needs frames
 * run before its result is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TitleFixture.h"
#include "client/app/AccountProtectPopup.h"
#include "client/app/AgreetoTermsPopup.h"
#include "client/services/net/MaintenancePopup.h"
#include "client/app/ResourceDownPopup.h"
#include "client/app/SettingManager.h"
#include "client/app/UpdatePopup.h"
#include "client/app/VantrelManager.h"
#include "client/data/player/UserInfoData.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/services/render/ColorHelper.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/ui/Device.h"
#include "client/services/net/PublisherFixture.h"

namespace {

class TitlePopupsTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        // The lambda captures this fixture and the opener is global, so TearDown has to take it
        // out again.
        UtilManager::SetURLOpener([this](const std::string& url) { m_Opened.push_back(url); });
    }
    void TearDown() override {
        // Cleared before the base teardown: the stored lambda points at this object and would
        // dangle once the test is destroyed.
        UtilManager::SetURLOpener(nullptr);
        TitleTest::TearDown();
    }
    std::vector<std::string> m_Opened;
};

TEST_F(TitlePopupsTest, TheDownloadSizeRoundsUpToWholeMebibytes) {
    struct Case {
        double Mebibytes;
        int64_t Shown;
    };
    // A fraction costs a whole unit, so 0.2 shows 1 and 3.0001 shows 4, while exact values stay
    // and 0 is not lifted to 1. 1e300 does not fit an int64_t, and converting it directly would be
    // undefined behaviour, so the result is held at INT64_MAX.
    for (const Case& c : {Case{0.2, 1}, Case{3.0, 3}, Case{3.0001, 4}, Case{0, 0}, Case{3072, 3072}, Case{1e300, INT64_MAX}})
        EXPECT_EQ(ResourceDownPopup::WholeMebibytes(c.Mebibytes), c.Shown) << c.Mebibytes;
}

TEST_F(TitlePopupsTest, EveryWayOutOfTheMaintenancePopupQuitsAndItsPageOpensOnlyOnTheWeb) {
    // The two tables are joined by the index 358025: the config row names it and the text row
    // carries the message. The same config row holds the page address in StringValue.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "Login_SystemMaintenance_01", "ConfigValue": [{"Value": 358025}],
                              "StringValue": "https://status.example/now"}])"},
                 {kBUNDLE_TEXT, R"([{"Index": 358025, "SoundID": 0, "Script": {"English": "Down for maintenance"}}])"}});
    // The text table goes into the text manager before the popup is created, because the expected
    // message comes from it.
    ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
    MaintenancePopup* popup = PrefabCreator::CreateSUI<MaintenancePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_TextOfMain->GetText(), "Down for maintenance");
    popup->OnTouchWebPage();
    EXPECT_FALSE(Quit()) << "the page is no way out";
    EXPECT_EQ(m_Opened, std::vector<std::string>{"https://status.example/now"});
    // The back key closes it through the registry, and its disposal quits.
    popup->OnEscapeEvent();
    EXPECT_TRUE(Quit());
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<MaintenancePopup>());

    // An address from the tables that is not a web page is not opened.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "Login_SystemMaintenance_01", "ConfigValue": [{"Value": 358025}],
                              "StringValue": "file:///data/local/evil"}])"}});
    // The list still holds the one address opened by the first popup, so a size of 1 means this
    // touch added nothing.
    PrefabCreator::CreateSUI<MaintenancePopup>()->OnTouchWebPage();
    EXPECT_EQ(m_Opened.size(), 1u);
}

TEST_F(TitlePopupsTest, TheUpdatePopupSendsToTheUpdatePageAndStaysOrRetriesAfterAFailedDownload) {
    // The kind is chosen in the creation callback, so the popup is already laid out for it when
    // the checks below run.
    UpdatePopup* update = PrefabCreator::CreateSUI<UpdatePopup>([](UpdatePopup* p) { p->UpdateUI(UpdatePopup::kTYPE::ClientUpdate); });
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->m_ObjectOfNeedUpdate->ActiveSelf());
    EXPECT_FALSE(update->m_ObjectOfDownloadFail->ActiveSelf());
    EXPECT_EQ(update->m_TextOfTitle->GetText(), TextManager::Instance()->GetLocalText(UpdatePopup::kTITLE_NEED_UPDATE));
    // Confirming a client update opens the page and leaves the popup up, so a second touch opens
    // the same page again and the list gets two equal entries.
    update->OnTouchConfirm();
    update->OnTouchConfirm();
    EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<UpdatePopup>()) << "the player comes back to it";
    EXPECT_EQ(m_Opened, (std::vector<std::string>{"https://play.brackwen.example/store/update", "https://play.brackwen.example/store/update"}));
    EXPECT_FALSE(Quit());
    update->OnEscapeEvent();
    EXPECT_TRUE(Quit());
    // The last check of this test looks the popup up by class, so none of the first kind may be
    // left over when the second is created.
    UIInstanceManager::Instance()->DestroyAll();

    int retries = 0;
    // The second callback is what a failed download's confirm runs. Unlike the client update, this
    // kind closes itself on confirm, and the counter shows that the callback ran exactly once.
    UpdatePopup* failed = PrefabCreator::CreateSUI<UpdatePopup>([](UpdatePopup* p) { p->UpdateUI(UpdatePopup::kTYPE::DownloadFail); },
                                                                [&retries] { ++retries; });
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->m_TextOfConfirm->GetText(), TextManager::Instance()->GetLocalText(UpdatePopup::kCONFIRM_DOWNLOAD_FAILED));
    failed->OnTouchConfirm();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<UpdatePopup>());
}

class TermsTest : public TitlePopupsTest {
protected:
    // Recording starts before the popup exists, so that sign-in calls made from it land in
    // m_PlatformCalls. A fatal assertion cannot be used in a function that returns a value, so a
    // null popup is only reported here and callers must assert on the result themselves.
    AgreetoTermsPopup* Open() {
        RecordPlatform();
        AgreetoTermsPopup* popup = PrefabCreator::CreateBundleSUI<AgreetoTermsPopup>();
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Goes through the toggle widget and not the stored setting, so the popup reacts as it does to
    // a player's touch.
    static void Set(const engine::Ref<AgreeContentToggle>& toggle, bool on) { toggle->Toggle->SetIsOn(on); }
    static bool ConfirmShown(AgreetoTermsPopup* popup) { return popup->m_RootOfConfirmButton->ActiveSelf(); }
    // Counts exact matches only; an entry with an argument, such as "SignIn Guest", is not
    // included.
    int OpenSignIns() const { return static_cast<int>(std::ranges::count(m_PlatformCalls, std::string("OpenSignIn"))); }
};

TEST_F(TermsTest, ConfirmNeedsBothRequiredConsentsAndAgreeToAllStoresNoPush) {
    struct Case {
        bool Terms, Privacy;
    };
    AgreetoTermsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(ConfirmShown(popup));
    EXPECT_FALSE(popup->m_ToggleOfWeeklyPush->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->m_ToggleOfNightPush->GetSceneObject()->ActiveSelf());
    // Confirm is called even though its button is hidden: the handler itself has to refuse,
    // storing no consent and keeping the popup open. With Terms on and Privacy off, for example,
    // IS_AGREE_TOS stays false.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        Set(popup->m_ToggleOfTermsContents, c.Terms);
        Set(popup->m_ToggleOfPrivacyPolicy, c.Privacy);
        EXPECT_FALSE(ConfirmShown(popup)) << c.Terms << c.Privacy;
        popup->OnTouchConfirm();
        EXPECT_FALSE(Setting().IS_AGREE_TOS);
        EXPECT_TRUE(UIInstanceManager::Instance()->IsCreated<AgreetoTermsPopup>());
    }
    Set(popup->m_ToggleOfTermsContents, true);
    Set(popup->m_ToggleOfPrivacyPolicy, true);
    EXPECT_TRUE(ConfirmShown(popup));

    // Agree to all: whatever the push toggles show, no push consent.
    Set(popup->m_ToggleOfWeeklyPush, true);
    // The night toggle follows the weekly one because it is locked while weekly is off. Both are
    // on here, so the false push settings below cannot simply come from untouched toggles.
    Set(popup->m_ToggleOfNightPush, true);
    popup->OnTouchAllAgreeStart();
    EXPECT_TRUE(Setting().IS_AGREE_TOS && Setting().IS_AGREE_PRIVACY_POLICY);
    EXPECT_FALSE(Setting().IS_AGREE_WEEKLY_PUSH || Setting().IS_AGREE_NIGHT_PUSH);
    EXPECT_FALSE(SettingManager::Settings()->IsNightAlarm);
    EXPECT_FALSE(Setting().IS_FIRST_CONNECTION);
    // The count runs from the moment the popup was opened, so it also shows that the refused
    // confirms in the loop opened no sign-in.
    EXPECT_EQ(OpenSignIns(), 1);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<AgreetoTermsPopup>());
}

TEST_F(TermsTest, WeeklyPushOffTurnsNightOffAndLocksIt) {
    AgreetoTermsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // A raw pointer into the popup, valid only while the popup is alive; this test never closes
    // it.
    engine::Toggle* night = popup->m_ToggleOfNightPush->Toggle.Get();
    EXPECT_FALSE(night->IsInteractable()) << "locked while the weekly push is off";
    Set(popup->m_ToggleOfWeeklyPush, true);
    EXPECT_TRUE(night->IsInteractable());
    // Turning the weekly push on also records when consent was given; zero would mean that no day
    // was stored.
    EXPECT_NE(Setting().AGREE_PUSH_DAY_TICKS, 0);
    EXPECT_EQ(popup->m_NightPushText->GetColor(), ColorHelper::HexToColor(AgreetoTermsPopup::kCOLOR_NIGHT_ENABLED).ToColor());
    night->SetIsOn(true);
    // Night is on at this point, so finding it off afterwards proves that it was switched off as
    // well as locked.
    Set(popup->m_ToggleOfWeeklyPush, false);
    EXPECT_FALSE(night->IsOn());
    EXPECT_FALSE(night->IsInteractable());
    EXPECT_EQ(popup->m_NightPushText->GetColor(), ColorHelper::HexToColor(AgreetoTermsPopup::kCOLOR_NIGHT_DISABLED).ToColor());
}

TEST_F(TermsTest, ThePagesFollowTheCountry) {
    AgreetoTermsPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // One popup serves both countries, so the address must be picked at the touch and not when the
    // popup is created: KR leads to the ko pages and US to the en pages.
    for (const char* country : {"KR", "US"}) {
        SetCountry(country);
        popup->OnTouchTermsContent();
        popup->OnTouchPrivacyPolicy();
    }
    EXPECT_EQ(m_Opened, (std::vector<std::string>{"https://brackwen.example/ko/terms", "https://brackwen.example/ko/privacy",
                                                  "https://brackwen.example/en/terms", "https://brackwen.example/en/privacy"}));
}

TEST_F(TermsTest, ConfirmingWithPushAsksForTheNotificationPermissionAndADenialWithdrawsBoth) {
    struct Case {
        bool Granted;
        bool Kept;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.Granted ? "granted" : "denied");
        // Android asks for the notification permission at run time from API 33 on, so level 34
        // makes the request happen.
        engine::Device::SetAndroidApiLevel(34);
        // Starts from the current device settings and replaces the permission answers only,
        // leaving the rest of the simulated device as it was.
        platform::DeviceBridge::Settings device = platform::DeviceBridge::GetSettings();
        device.Permissions = {{"android.permission.POST_NOTIFICATIONS", c.Granted}};
        platform::DeviceBridge::SetSettings(device);
        // The previous round's confirm cleared this flag, so each round has to set it again to
        // start as a first connection.
        Setting().IS_FIRST_CONNECTION = true;
        AgreetoTermsPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        for (const auto* toggle : {&popup->m_ToggleOfTermsContents, &popup->m_ToggleOfPrivacyPolicy, &popup->m_ToggleOfWeeklyPush,
                                   &popup->m_ToggleOfNightPush})
            Set(*toggle, true);
        // Cleared once the popup is open, so the sign-in count below belongs to this round alone.
        m_PlatformCalls.clear();
        popup->OnTouchConfirm();
        // The permission answer does not come within the touch itself; these frames give it time
        // to arrive and the popup time to act on it.
        for (int i = 0; i < 30; ++i) Frame();
        // A denial turns both push consents off although both toggles were on. It does not stop
        // the road: the first connection still ends and the sign-in opens once in either case.
        EXPECT_EQ(Setting().IS_AGREE_WEEKLY_PUSH, c.Kept);
        EXPECT_EQ(Setting().IS_AGREE_NIGHT_PUSH, c.Kept);
        EXPECT_EQ(SettingManager::Settings()->IsNightAlarm, c.Kept);
        EXPECT_FALSE(Setting().IS_FIRST_CONNECTION);
        EXPECT_EQ(OpenSignIns(), 1);
    }
}

class AccountProtectTest : public TitlePopupsTest {
protected:
    // The popup works on a signed-in player, so the user data and the guest session are in place
    // before a test body creates it.
    void SetUp() override {
        TitlePopupsTest::SetUp();
        User().userInfo = std::make_shared<UserInfoData>();
        User().userInfo->userId = "100000001";
        SignInAsGuest();
    }
    // A publisher guest whose binding will link it to a full account.
    static void SignInAsGuest() {
        // Any earlier manager is disposed first, so the sign-in starts from a new instance. This
        // matters for the second call in the middle of a test, which follows a link attempt.
        if (VantrelManager::HasInstance()) VantrelManager::Instance()->DisposeObject();
        platform::VantrelSDK::Settings guest = PublisherAccount("vt-guest-0001", "vt-token-guest-0001");
        guest.BindSucceeds = true;
        guest.BoundProfile = {"vt-user-0001", "user-0001", "0", "0"};
        guest.BoundToken = "vt-token-user-0001";
        // On a failure this returns from the helper only, leaving LOGIN_TYPE unset; a test body
        // that called it would go on.
        ASSERT_EQ(PublisherSignIn(guest), VantrelManager::kRESULT_TYPE::Success);
        Setting().LOGIN_TYPE = kLOGIN_TYPE::Guest;
    }
    // The popup keeps ownership of the button. The result is null if no button has the type, and
    // callers dereference it unchecked, so they should ask only for types the popup lists.
    static LoginButton* Button(AccountProtectPopup* popup, kLOGIN_TYPE type) {
        for (const auto& button : popup->m_ListOfLoginButton)
            if (button->LoginType == type) return button.Get();
        return nullptr;
    }
    // Counts over everything sent since the test began, so a failed link followed by a successful
    // one gives 2.
    int ConnectUsers() const {
        int n = 0;
        for (const auto& request : m_Network.Sent()) n += Path(request) == "/api/v1/connectUser";
        return n;
    }
    // Stops at the first pending request and gives up quietly after 30 frames, so the caller has
    // to check that a request is there.
    void WaitForRequest() {
        for (int i = 0; i < 30 && Pending().empty(); ++i) Frame();
    }
};

TEST_F(AccountProtectTest, OneLinkAtATimeAFailureShowsItsMessageASuccessStoresTheKind) {
    AccountProtectPopup* popup = PrefabCreator::CreateBundleSUI<AccountProtectPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Button(popup, kLOGIN_TYPE::Vantrel)->ButtonRoot->ActiveSelf());
    EXPECT_FALSE(Button(popup, kLOGIN_TYPE::Google)->ButtonRoot->ActiveSelf());

    popup->OnTouchVantrel();
    WaitForRequest();
    // Neither a repeat of the same kind nor another kind may start while the first link is under
    // way.
    popup->OnTouchVantrel();
    popup->OnTouchGoogle();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ConnectUsers(), 1) << "a second touch during the request sends nothing";
    Answer("", true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(popup->IsProgress());
    CommonPopup* message = Screen<CommonPopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_Message->GetText(), TextManager::Instance()->GetLocalText(AccountProtectPopup::kLOCAL_TEXT_LINK_FAILED));
    // Without this, a missing text would make the comparison above pass with two empty strings.
    EXPECT_FALSE(TextManager::Instance()->GetLocalText(AccountProtectPopup::kLOCAL_TEXT_LINK_FAILED).empty());
    EXPECT_EQ(Setting().LOGIN_TYPE, kLOGIN_TYPE::Guest);
    UIInstanceManager::Instance()->Destroy<CommonPopup>();

    // The player tries again and the server links it: the kind is stored, the linked views follow the player's data.
    SignInAsGuest();
    popup->OnTouchVantrel();
    WaitForRequest();
    // A new request after the failure shows that the popup accepts touches again.
    ASSERT_EQ(Pending().size(), 1u);
    // The entry ends in the bound user id that SignInAsGuest set up, and the linked view below is
    // drawn from this list.
    Answer(R"({"userInfo": {"connectList": [{"accessType": "game-vantrel-vt-user-0001"}]}})");
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(popup->IsSuccess());
    EXPECT_EQ(Setting().LOGIN_TYPE, kLOGIN_TYPE::Vantrel);
    ASSERT_TRUE(DataManager::Instance()->IsConnectPlatform(kLOGIN_TYPE::Vantrel));
    EXPECT_TRUE(Button(popup, kLOGIN_TYPE::Vantrel)->LinkedObject->ActiveSelf());
    EXPECT_FALSE(Button(popup, kLOGIN_TYPE::Google)->LinkedObject->ActiveSelf());
    popup->OnTouchVantrel();
    for (int i = 0; i < 5; ++i) Frame();
    // The 2 are the failed and the successful link; the last touch added none.
    EXPECT_EQ(ConnectUsers(), 2) << "after a success further touches are ignored";
}

} // namespace
