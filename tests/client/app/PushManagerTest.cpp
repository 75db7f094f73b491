/*
 * Drives the push code through its public calls and through engine focus changes, then reads back
 * what reached the notification service and the device bridge. Both keep static state, so the
 * fixture resets them around each case. Time is frozen, so a fire time can be checked to the
 * millisecond. Answers to permission requests arrive only while frames are stepped, so those cases
 * check once before the answer is due and once after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/MobileNotificationManager.h"
#include "client/app/PushManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/StaminaManager.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "engine/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Device.h"
#include "platform/DeviceClock.h"
#include "platform/device/DeviceBridge.h"
#include "support/ScopedZone.h"

namespace {

using Service = platform::LocalNotifications;
using Bridge = platform::DeviceBridge;

constexpr int64_t kMIDNIGHT = 1767225600000; // 2026-01-01 00:00 UTC
constexpr int64_t kHOUR = 3600000;

// The device's zone is UTC, so local times read as the server's.
class PushManagerTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Service::Reset();
        Bridge::Reset();
        // Weekly consent alone is the starting point, so a case that expects no notice has another
        // reason for it than missing consent.
        SetConsent(true, false);
    }
    void TearDown() override {
        // The frozen clock is static as well and would carry over into the next test.
        platform::DeviceClock::Freeze(std::nullopt);
        Service::Reset();
        Bridge::Reset();
        GameDataTest::TearDown();
    }
    static PushManager& Push() { return *PushManager::Instance(); }
    static void SetConsent(bool weekly, bool night) {
        DataManager::Instance()->SettingData().IS_AGREE_WEEKLY_PUSH = weekly;
        DataManager::Instance()->SettingData().IS_AGREE_NIGHT_PUSH = night;
    }
    // Sets the server's time and the device's clock to the same instant, so the two agree
    // whichever one a fire time is worked out from.
    static void SetNow(int64_t utc) {
        DataManager::Instance()->SetServerDT(utc);
        platform::DeviceClock::Freeze(utc);
    }
    static void SetLanguage(const char* language) { engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, language); }

    // As a member it is set before SetUp runs and undone after TearDown, so the whole case sees
    // UTC.
    ScopedZone m_Zone{"UTC"};
};

TEST_F(PushManagerTest, TheStaminaNoticeFollowsTheNightRuleOfKoreanPlayersWithoutNightConsent) {
    struct Case {
        const char* Name;
        const char* Language;
        bool NightConsent;
        int64_t LeaveAt;
        // Delay from LeaveAt to the full charge, in seconds, while LeaveAt and FireAt are in
        // milliseconds.
        int Seconds;
        // Local time of the notice from the day's midnight; 0 for none.
        int64_t FireAt;
    };
    // The rows at 20:59, 21:00, 07:59 and 08:00 pin the night's edges: it starts at 21:00
    // inclusive and ends at 08:00 exclusive. 18:00 + 10800 s is exactly 21:00 and is dropped,
    // 05:00 + 10800 s is exactly 08:00 and is kept. The fire time counts, not the time of leaving.
    const Case cases[] = {
        {"22:30 + 2 h, Korean", "Korean", false, 22 * kHOUR + kHOUR / 2, 7200, 0},
        {"22:30 + 2 h, English: 00:30", "English", false, 22 * kHOUR + kHOUR / 2, 7200, 24 * kHOUR + kHOUR / 2},
        {"22:30 + 2 h, Korean with night consent", "Korean", true, 22 * kHOUR + kHOUR / 2, 7200, 24 * kHOUR + kHOUR / 2},
        {"18:00 + 2 h 59 min, Korean", "Korean", false, 18 * kHOUR, 10740, 20 * kHOUR + 59 * 60000},
        {"18:00 + 3 h, Korean", "Korean", false, 18 * kHOUR, 10800, 0},
        {"05:00 + 2 h 59 min, Korean", "Korean", false, 5 * kHOUR, 10740, 0},
        {"05:00 + 3 h, Korean", "Korean", false, 5 * kHOUR, 10800, 8 * kHOUR},
        {"stamina already full", "English", false, 12 * kHOUR, 0, 0},
    };
    for (const Case& c : cases) {
        // Without this the previous row's notice would still be counted.
        Service::Reset();
        SetLanguage(c.Language);
        SetConsent(true, c.NightConsent);
        SetNow(kMIDNIGHT + c.LeaveAt);
        Push().AddPush(PushManager::kSTAMINA_TITLE_TEXT, PushManager::kSTAMINA_BODY_TEXT, PushManager::kTYPE::StaminaMaxCharge, c.Seconds);
        ASSERT_EQ(Service::Scheduled().size(), c.FireAt ? 1u : 0u) << c.Name;
        // 0 can stand for no notice because no row expects one at the first midnight; 00:30 of the
        // next day is written as 24.5 hours.
        if (!c.FireAt) continue;
        const Service::Notification& notice = Service::Scheduled()[0];
        EXPECT_EQ(notice.Id, 100) << c.Name;
        EXPECT_EQ(notice.FireTime, kMIDNIGHT + c.FireAt) << c.Name;
        EXPECT_FALSE(notice.ShowInForeground);
        EXPECT_EQ(notice.ChannelId, "default");
    }
}

TEST_F(PushManagerTest, FocusSchedulesOnlyOnceInitialisedAndWithAStaminaManagerAndFocusBackCancelsAll) {
    SetNow(kMIDNIGHT + 12 * kHOUR);
    // A marker: it outlives the focus change as long as the manager is not initialised, and
    // initialising then removes it.
    Service::Schedule({7, "t", "x", 0, false, "default"});
    engine::Engine::SetApplicationFocus(true);
    EXPECT_EQ(Service::Scheduled().size(), 1u) << "not initialised: nothing happens";

    Push().Initialization();
    EXPECT_TRUE(Service::Scheduled().empty()) << "initialising cancels all";
    ASSERT_TRUE(Service::RegisteredChannel().has_value());
    EXPECT_EQ(Service::RegisteredChannel()->Name, "Notifications");
    EXPECT_EQ(Service::RegisteredChannel()->Description, "Main notifications");

    // Weekly consent is given here, so the missing stamina manager is what holds the notice back.
    engine::Engine::SetApplicationFocus(false);
    EXPECT_TRUE(Service::Scheduled().empty()) << "the title screen has no stamina manager";

    // Two different ids show that coming back clears everything scheduled, not just the stamina
    // notice.
    Service::Schedule({3, "t", "x", 0, false, "default"});
    Service::Schedule({100, "t", "x", 0, false, "default"});
    engine::Engine::SetApplicationFocus(true);
    EXPECT_TRUE(Service::Scheduled().empty());
}

TEST_F(PushManagerTest, LosingFocusInGameSchedulesTheStaminaNoticeWhenEitherConsentIsGiven) {
    // Stamina refills two points every 6 minutes up to 120; 7 missing make 24 minutes.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "MaxStamina", "ConfigValue": [{"Value": 1011001}, {"Value": 999}, {"Value": 120}]}])"},
                 {kCHARGING_PERIOD, R"([{"Index": 1, "ItemID": 1011001, "PeriodType": 2, "PeriodValue": 6, "ChargeAmount": 2}])"}});
    SetLanguage("English");
    SetNow(kMIDNIGHT + 12 * kHOUR);
    // 113 of 120 leaves 7 to refill. Three periods give 6, so a fourth is needed: 4 x 6 = 24
    // minutes.
    SetItem(1011001, 113);
    // The last refill is dated now, so no part of the first period has already passed.
    SetStaminaUpdateDate(kMIDNIGHT + 12 * kHOUR);
    // Called for its side effect: once the manager exists, losing focus can schedule.
    StaminaManager::Instance();
    Frame(0.0f);
    Push().Initialization();
    struct Case {
        bool Weekly, Night;
        bool Scheduled;
    };
    // Either consent is enough. The notice falls at 12:24 and the language is English, so the
    // night rule has no say here.
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        SetConsent(c.Weekly, c.Night);
        engine::Engine::SetApplicationFocus(false);
        ASSERT_EQ(Service::Scheduled().size(), c.Scheduled ? 1u : 0u) << c.Weekly << c.Night;
        if (c.Scheduled) {
            EXPECT_EQ(Service::Scheduled()[0].Id, static_cast<int>(PushManager::kTYPE::StaminaMaxCharge));
            EXPECT_EQ(Service::Scheduled()[0].FireTime, kMIDNIGHT + 12 * kHOUR + 24 * 60000);
        }
        // Also leaves the service empty for the next round's count.
        engine::Engine::SetApplicationFocus(true);
        EXPECT_TRUE(Service::Scheduled().empty()) << "coming back cancels it";
    }
}

TEST_F(PushManagerTest, AServerMessageIsShownOnlyForAKnownKind) {
    SetNow(kMIDNIGHT);
    // The first two are not numbers; the last two are, but match no kind.
    for (const char* type : {"x", "", "7", "0"}) Push().AddForegroundServerPush("Title", "Body", type);
    EXPECT_TRUE(Service::Scheduled().empty());
    // The kind's number becomes the notice's id. It fires one second from now and shows in the
    // foreground, unlike the stamina notice.
    Push().AddForegroundServerPush("Title", "Body", "3");
    ASSERT_EQ(Service::Scheduled().size(), 1u);
    EXPECT_EQ(Service::Scheduled()[0].Id, 3);
    EXPECT_EQ(Service::Scheduled()[0].Title, "Title");
    EXPECT_EQ(Service::Scheduled()[0].FireTime, kMIDNIGHT + 1000);
    EXPECT_TRUE(Service::Scheduled()[0].ShowInForeground);
}

TEST_F(PushManagerTest, ThePermissionStatusIsStoredOnceTheRequestHasAnswered) {
    // With these settings the answer is a refusal that comes after the third frame and by the
    // sixth.
    Service::SetSettings({4, false});
    MobileNotificationManager* notifications = MobileNotificationManager::Instance();
    notifications->Initialization();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(notifications->PermissionStatus(), Service::kPERMISSION_STATUS::NotRequested) << "still pending";
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(notifications->PermissionStatus(), Service::kPERMISSION_STATUS::Denied);
    EXPECT_FALSE(notifications->IsEnabledNotification());
}

TEST_F(PushManagerTest, OnAndroid13TheDialogRunsTheMatchingCallbackOnceAndEarlierSystemsGrantAtOnce) {
    struct Case {
        const char* Name;
        int ApiLevel;
        Bridge::Settings Device;
        std::string Ran;
        bool Dialog;
    };
    const std::string permission = PushManager::kPERMISSION_NOTIFICATIONS;
    Bridge::Settings granted, held, forGood;
    // Permissions sets how the dialog will answer; Held means the permission is there before
    // anyone asks, so no dialog is needed.
    granted.Permissions[permission] = true;
    held.Held = {permission};
    forGood.DontAskAgain = {permission};
    const Case cases[] = {
        {"API 32", 32, {}, "granted", false},
        {"API 33, held already", 33, held, "granted", false},
        {"API 33, allowed", 33, granted, "granted", true},
        {"API 33, refused", 33, {}, "denied", true},
        {"API 33, refused for good", 33, forGood, "denied for good", true},
    };
    for (const Case& c : cases) {
        Bridge::Reset();
        Bridge::SetSettings(c.Device);
        engine::Device::SetAndroidApiLevel(c.ApiLevel);
        std::vector<std::string> ran;
        Push().RequestPushPermissionAndroid([&ran] { ran.push_back("granted"); }, [&ran] { ran.push_back("denied"); },
                                            [&ran] { ran.push_back("denied for good"); });
        // Checked before any frame: the request is recorded within the call, and only its answer
        // comes later.
        EXPECT_EQ(Bridge::Recorded().PermissionRequests.size(), c.Dialog ? 1u : 0u) << c.Name;
        for (int i = 0; i < 3; ++i) Frame();
        // Comparing the whole list shows that one callback ran, once, and neither of the others.
        EXPECT_EQ(ran, std::vector<std::string>{c.Ran}) << c.Name;
    }
    // An answer with no request stored runs nothing: two requests, two answers, the second request's callbacks once.
    Bridge::Reset();
    std::vector<std::string> ran;
    Push().RequestPushPermissionAndroid(nullptr, [&ran] { ran.push_back("first"); }, nullptr);
    // Replaces the first request's callbacks. The first answer uses these up and the second finds
    // none, so "first" never runs.
    Push().RequestPushPermissionAndroid(nullptr, [&ran] { ran.push_back("second"); }, nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

} // namespace
