#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/app/FirebaseManager.h"
#include "client/app/FirebasePlatform.h"
#include "client/app/PlatformManager.h"
#include "client/app/SteamPlatform.h"
#include "client/app/VantrelPlatform.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/GameDataFixture.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/cloud/CloudBackend.h"
#include "platform/notifications/LocalNotifications.h"

namespace {

using Cloud = platform::CloudBackend;
using FM = FirebaseManager;
using kAUTH = FM::kAUTH_STATE;

// A file that cannot be opened gives an empty string, not an error, so a wrong path only shows up
// in the checks that follow.
std::string SampleResource(const std::string& path) {
    std::ifstream in(std::string(BRACKWEN_SAMPLE_RESOURCES_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cloud backend's stand-in with the sample platform settings; its worker
// threads are joined before each frame, so that results arrive in order.
class CloudSignInTest : public GameDataTest {
protected:
    // The platform settings are written before a test first asks for the manager. The backend and
    // the connection signal are cleared as well, since both outlive a single test.
    void SetUp() override {
        GameDataTest::SetUp();
        WriteResource("Settings/Platform.json", SampleResource("Settings/Platform.json"));
        Cloud::Reset();
        FM::OnConnect.Clear();
    }
    // Handlers and queued main-thread work can hold references to locals of the finished test, so
    // both are dropped here before the base fixture goes.
    void TearDown() override {
        FM::OnConnect.Clear();
        Cloud::Reset();
        engine::MainThreadDispatcher::Clear();
        GameDataTest::TearDown();
    }
    // One round delivers the results that are ready, and such a result may start the next backend
    // call, which needs another round. A Google sign-in passes through the game account, Google
    // and the cloud credential in turn, hence several frames.
    static void Pump(int frames = 8) {
        for (int i = 0; i < frames; ++i) {
            Cloud::Join();
            Frame();
        }
    }
    // A fresh manager past its SDK check.
    static FM* ReadyManager() {
        // An instance left by an earlier test or table row would keep its finished SDK check and
        // its old state, so it is disposed of before a new one is made.
        if (FM::HasInstance()) FM::Instance()->DisposeObject();
        FM* manager = FM::Instance();
        manager->Initialization();
        manager->CheckAndFixDependenciesAsync(nullptr);
        Pump();
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed check is
        // reported and the test goes on.
        EXPECT_EQ(manager->InitState(), FM::kINIT_STATE::Complete);
        return manager;
    }
    // Builds the expected topics, three message types for each language: one language gives 3
    // names, five give 15. The names come from TopicName itself, so their spelling is only pinned
    // where a test compares a literal.
    static std::set<std::string> Topics(FM::kDAY_PHASE phase, const std::vector<std::string>& languages) {
        std::set<std::string> topics;
        for (const std::string& language : languages)
            for (auto type : {FM::kPUSH_MSG_TYPE::SeasonOpen, FM::kPUSH_MSG_TYPE::SeasonClose, FM::kPUSH_MSG_TYPE::Event})
                topics.insert(FM::TopicName(phase, type, language));
        return topics;
    }
};

TEST_F(CloudSignInTest, TheSdkCheckCompletesOnALaterFrameAndThenAnswersAtOnce) {
    FM* manager = FM::Instance();
    std::vector<bool> answers;
    manager->CheckAndFixDependenciesAsync([&](bool ok) { answers.push_back(ok); });
    // Joining ends the worker, but no frame has run yet, so the callback must still be waiting.
    Cloud::Join();
    EXPECT_TRUE(answers.empty());
    Pump();
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_EQ(Cloud::Recorded().Apps.size(), 1u);
    EXPECT_EQ(Cloud::Recorded().Apps[0].ProjectId, "brackwen-live");

    // No frame is pumped after this call: a finished check answers inside the call itself, and the
    // count of dependency checks stays at 1.
    manager->CheckAndFixDependenciesAsync([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(Cloud::Recorded().DependencyChecks, 1);
}

TEST_F(CloudSignInTest, AnUnavailableSdkAnswersFalseAndTheTitleRoadGoesOn) {
    Cloud::Settings settings;
    settings.DependencyStatus = "UnavailableMissing";
    Cloud::SetSettings(settings);
    std::vector<bool> answers;
    FM::Instance()->CheckAndFixDependenciesAsync([&](bool ok) { answers.push_back(ok); });
    Pump();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(FM::Instance()->InitState(), FM::kINIT_STATE::None);
    EXPECT_TRUE(Cloud::Recorded().Apps.empty());

    // The title road must not hang on a missing SDK: the continuation is called even though the
    // check answered false and no app was created.
    bool continued = false;
    FirebasePlatform().InitializationAdditional([&] { continued = true; });
    Pump();
    EXPECT_TRUE(continued);
}

TEST_F(CloudSignInTest, ClientIdsAndAppOptionsFollowTheEnvironment) {
    const kBUILD_ENVIRONMENT saved = Constants::kBUILD_TYPE;
    struct Case {
        kBUILD_ENVIRONMENT Environment;
        const char* ClientId;
        const char* Project;
    };
    // AI_QA shares the ids of DEV, and LIVE_QA uses the live project. The same manager is
    // initialized again for each row, so Initialization has to rebuild the configuration from the
    // current build type each time.
    for (const Case& c : {Case{kBUILD_ENVIRONMENT::DEV, "100000000001-dev.apps.googleusercontent.example", "brackwen-dev"},
                          Case{kBUILD_ENVIRONMENT::AI_QA, "100000000001-dev.apps.googleusercontent.example", "brackwen-dev"},
                          Case{kBUILD_ENVIRONMENT::QA, "100000000001-qa.apps.googleusercontent.example", "brackwen-qa"},
                          Case{kBUILD_ENVIRONMENT::LIVE_QA, "100000000001-live.apps.googleusercontent.example", "brackwen-live"}}) {
        Constants::kBUILD_TYPE = c.Environment;
        FM::Instance()->Initialization();
        EXPECT_EQ(FM::Instance()->Configuration().WebClientId, c.ClientId);
        EXPECT_TRUE(FM::Instance()->Configuration().RequestIdToken);
        EXPECT_EQ(FM::Instance()->GetCurrentBuildAppOptions().ProjectId, c.Project);
    }
    // The value 0 stands for none of the environments above and must leave the client id empty,
    // not keep the one from the last row.
    Constants::kBUILD_TYPE = static_cast<kBUILD_ENVIRONMENT>(0);
    FM::Instance()->Initialization();
    EXPECT_EQ(FM::Instance()->Configuration().WebClientId, "");
    // The build type is a global that later tests read. The checks above are EXPECTs, so a failed
    // one still reaches this line.
    Constants::kBUILD_TYPE = saved;
}

TEST_F(CloudSignInTest, SignInsReportTheirOutcomeWithBusySignals) {
    // Setup changes the default settings for one row. Busy lists the OnConnect values in order:
    // {true, false} is one busy period, and an empty list means the signal was never raised.
    struct Case {
        const char* Name;
        std::function<void(Cloud::Settings&)> Setup;
        kLOGIN_TYPE Kind;
        kAUTH Expected;
        std::vector<bool> Busy;
    };
    // The less obvious rows: a guest who is already signed in succeeds without a busy signal, a
    // missing game account counts as Cancel while a refusal counts as Failure, and Apple fails
    // without going busy.
    const std::vector<Case> cases = {
        {"guest", [](Cloud::Settings&) {}, kLOGIN_TYPE::Guest, kAUTH::Success, {true, false}},
        {"guest already signed in", [](Cloud::Settings& s) { s.SignedIn = s.AnonymousUser; }, kLOGIN_TYPE::Guest, kAUTH::Success, {}},
        {"guest refused", [](Cloud::Settings& s) { s.Anonymous.Succeeds = false; }, kLOGIN_TYPE::Guest, kAUTH::Failure, {true, false}},
        {"google", [](Cloud::Settings&) {}, kLOGIN_TYPE::Google, kAUTH::Success, {true, false}},
        {"google without game account", [](Cloud::Settings& s) { s.GameAccount = false; }, kLOGIN_TYPE::Google, kAUTH::Cancel, {true, false}},
        {"google refused", [](Cloud::Settings& s) { s.Google.Succeeds = false; }, kLOGIN_TYPE::Google, kAUTH::Failure, {true, false}},
        {"cloud refuses google", [](Cloud::Settings& s) { s.SignInWithCredential.Succeeds = false; }, kLOGIN_TYPE::Google, kAUTH::Failure, {true, false}},
        {"apple", [](Cloud::Settings&) {}, kLOGIN_TYPE::Apple, kAUTH::Failure, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Cloud::Reset();
        Cloud::Settings settings;
        c.Setup(settings);
        Cloud::SetSettings(settings);
        // The manager is made after the row's settings are in place, so that it never sees the
        // previous row's user.
        FM* manager = ReadyManager();
        std::vector<bool> busy;
        // Only the address of this variable matters: it is the key under which the handler is
        // added and later removed. The handler refers to the row's own list, so it has to be
        // removed before the row ends.
        const int owner = 0;
        FM::OnConnect.Add(&owner, [&](bool connected) { busy.push_back(connected); });
        std::vector<kAUTH> results;
        auto report = [&](kAUTH state) { results.push_back(state); };
        if (c.Kind == kLOGIN_TYPE::Guest) manager->SignInGuest(report);
        else if (c.Kind == kLOGIN_TYPE::Google) manager->SignInWithGoogle(report);
        else manager->SignInWithApple(report);
        Pump(20);
        FM::OnConnect.Remove(&owner);
        // Comparing with a one-element list also checks that the callback came exactly once.
        EXPECT_EQ(results, std::vector<kAUTH>{c.Expected});
        EXPECT_EQ(busy, c.Busy);
        // A Google credential carries the Google sign-in's ID token.
        for (const Cloud::Credential& credential : Cloud::Recorded().CredentialSignIns) {
            EXPECT_EQ(credential.IdToken, "google-id-token");
            EXPECT_EQ(credential.Provider, Cloud::kGOOGLE_PROVIDER);
        }
        if (c.Kind == kLOGIN_TYPE::Google && c.Expected == kAUTH::Success) {
            EXPECT_EQ(Cloud::Recorded().CredentialSignIns.size(), 1u);
            EXPECT_EQ(FM::Instance()->GetUUID(), "cloud-user-0001");
        }
    }
}

TEST_F(CloudSignInTest, AGoogleSignInSlowerThanTenSecondsFails) {
    Cloud::Settings settings;
    // This delay runs in real time, while the manager's limit counts frame time. The test can
    // therefore pass ten seconds of frames before the worker is done.
    settings.Google.DelayMilliseconds = 1500;
    Cloud::SetSettings(settings);
    FM* manager = ReadyManager();
    std::vector<kAUTH> results;
    manager->SignInWithGoogle([&](kAUTH state) { results.push_back(state); });
    // The game-account sign-in answers; the Google sign-in starts.
    Cloud::Join();
    Frame();
    // The Google sign-in is still running in real time while ten seconds of frames pass.
    for (int i = 0; i < 39 && results.empty(); ++i) Frame(0.25f);
    // 39 frames of 0.25 make 9.75 seconds, just under the limit. Frame is called without a join,
    // because joining would wait for the worker and let the sign-in succeed.
    EXPECT_TRUE(results.empty());
    // The loop ends at the first result, and its upper bound keeps a missing timeout from running
    // forever.
    for (int i = 0; i < 40 && results.empty(); ++i) Frame(0.25f);
    EXPECT_EQ(results, std::vector<kAUTH>{kAUTH::Failure});
    EXPECT_TRUE(Cloud::Recorded().CredentialSignIns.empty());
}

TEST_F(CloudSignInTest, SetPushSubscribesOncePerChangeAndResetsEveryLanguage) {
    FM* manager = ReadyManager();
    manager->SetPush(FM::kDAY_PHASE::Day, true);
    // Repeating the same state must subscribe nothing: the record below holds 3 entries, not 6.
    manager->SetPush(FM::kDAY_PHASE::Day, true);
    const std::set<std::string> dayEnglish = Topics(FM::kDAY_PHASE::Day, {"English"});
    EXPECT_EQ(Cloud::Topics(), dayEnglish);
    EXPECT_EQ(Cloud::Recorded().Subscribed.size(), 3u);
    EXPECT_TRUE(dayEnglish.count("Day_SeasonOpen_English"));

    // Calls made up to here may already have unsubscribed topics, so only the entries added after
    // this mark are examined.
    const size_t before = Cloud::Recorded().Unsubscribed.size();
    manager->SetPush(FM::kDAY_PHASE::Day, false);
    const std::vector<std::string> all = Cloud::Recorded().Unsubscribed;
    const std::vector<std::string> unsubscribed(all.begin() + static_cast<long>(before), all.end());
    const std::set<std::string> everyLanguage = Topics(FM::kDAY_PHASE::Day, {"Korean", "ChineseSimplified", "ChineseTraditional", "Japanese", "English"});
    EXPECT_EQ(std::set<std::string>(unsubscribed.begin(), unsubscribed.end()), everyLanguage);
    // Three types in five languages make 15. The set above hides duplicates, so the length of the
    // plain list is checked too.
    EXPECT_EQ(unsubscribed.size(), 15u);
    EXPECT_TRUE(Cloud::Topics().empty());
    EXPECT_FALSE(manager->IsWeeklyPush());

    manager->SetPush(FM::kDAY_PHASE::Night, true);
    manager->ResetServerPush();
    EXPECT_TRUE(Cloud::Topics().empty());
    // Resetting drops the subscriptions on the server side but leaves the player's night consent
    // as it was.
    EXPECT_TRUE(manager->IsNightPush());
}

TEST_F(CloudSignInTest, PushTopicsFollowTheLanguageAndConsents) {
    struct Case {
        const char* Language;
        bool Weekly;
        bool Night;
        std::set<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {"Korean", true, false, Topics(FM::kDAY_PHASE::Day, {"Korean"})},
        {"Korean", false, true, Topics(FM::kDAY_PHASE::Night, {"Korean"})},
        {"Japanese", true, true, Topics(FM::kDAY_PHASE::None, {"Japanese"})},
        {"English", false, false, {}},
    };
    // Each row starts without topics and without a manager. Language and consents must be stored
    // before SetPush, which derives the topics from them. With both consents the player gets the
    // three topics of the None phase, not the Day and Night ones together.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Language) + (c.Weekly ? " weekly" : "") + (c.Night ? " night" : ""));
        Cloud::Reset();
        FM::Instance()->DisposeObject();
        LocalizationSettings::SetLanguage(c.Language);
        DataManager::Instance()->SetAgreePush(c.Weekly, c.Night);
        FirebasePlatform().SetPush();
        EXPECT_EQ(Cloud::Topics(), c.Expected);
    }
}

TEST_F(CloudSignInTest, MessagesWithANotificationAndAKnownTypeBecomeForegroundNotifications) {
    using Service = platform::LocalNotifications;
    // The notification service is not part of the fixture's reset, so this test clears it at both
    // ends.
    Service::Reset();
    FM* manager = ReadyManager();
    DataManager::Instance()->SetAgreePush(true, false);
    FirebasePlatform().SetPush();
    // Only this message qualifies. The next one carries no notification, the third has no type
    // key, and the type 9 of the fourth is unknown.
    Cloud::PushMessage({true, "Season", "A new season", {{"type", "1"}}});
    Cloud::PushMessage({false, "", "", {{"type", "3"}}});
    Cloud::PushMessage({true, "No type", "Body", {{"kind", "2"}}});
    Cloud::PushMessage({true, "Unknown", "Body", {{"type", "9"}}});
    Pump();
    ASSERT_EQ(Service::Scheduled().size(), 1u);
    EXPECT_EQ(Service::Scheduled()[0].Id, 1);
    EXPECT_EQ(Service::Scheduled()[0].Title, "Season");
    EXPECT_EQ(Service::Scheduled()[0].Text, "A new season");
    EXPECT_TRUE(Service::Scheduled()[0].ShowInForeground);
    manager->UnSubscribeEvent();
    // This message would qualify like the first one, so the unchanged count of 1 shows that the
    // manager no longer listens.
    Cloud::PushMessage({true, "Season", "Closed", {{"type", "2"}}});
    Pump();
    EXPECT_EQ(Service::Scheduled().size(), 1u);
    Service::Reset();
}

TEST_F(CloudSignInTest, EventParametersAreTypedByTheirText) {
    // Whole numbers become int64 up to the largest value, decimals become double, and other text
    // stays a string, including "Forest 3" with its digit and the empty value.
    FM::Instance()->Event("stage_clear", {{"stage", "1203"}, {"ratio", "0.75"}, {"big", "9223372036854775807"}, {"name", "Forest 3"}, {"empty", ""}});
    const auto events = Cloud::Recorded().Events;
    ASSERT_EQ(events.size(), 1u);
    const auto& p = events[0].second;
    ASSERT_EQ(p.size(), 5u);
    // std::get throws when the variant holds another type, so each line checks the type along with
    // the value.
    EXPECT_EQ(std::get<int64_t>(p[0].second), 1203);
    EXPECT_DOUBLE_EQ(std::get<double>(p[1].second), 0.75);
    EXPECT_EQ(std::get<int64_t>(p[2].second), INT64_MAX);
    EXPECT_EQ(std::get<std::string>(p[3].second), "Forest 3");
    EXPECT_EQ(std::get<std::string>(p[4].second), "");
}

TEST_F(CloudSignInTest, LoginKindsComeFromTheCloudUsersProviders) {
    struct Case {
        const char* Name;
        std::optional<Cloud::User> User;
        kLOGIN_TYPE CloudKind;
        kLOGIN_TYPE Desktop;
        std::vector<kLOGIN_TYPE> Links;
    };
    // Unknown providers such as password are skipped, and the first known one decides the kind,
    // while the links keep all known ones in order. The desktop edition falls back to Steam for a
    // user with neither an Apple nor a Google account.
    const std::vector<Case> cases = {
        {"signed out", std::nullopt, kLOGIN_TYPE::None, kLOGIN_TYPE::Steam, {}},
        {"anonymous", Cloud::User{"u1", true, {}}, kLOGIN_TYPE::Guest, kLOGIN_TYPE::Steam, {}},
        {"apple then google", Cloud::User{"u2", false, {"password", "apple.com", "google.com"}}, kLOGIN_TYPE::Apple, kLOGIN_TYPE::Apple,
         {kLOGIN_TYPE::Apple, kLOGIN_TYPE::Google}},
        {"unknown provider", Cloud::User{"u3", false, {"password"}}, kLOGIN_TYPE::None, kLOGIN_TYPE::Steam, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Cloud::Settings settings;
        settings.SignedIn = c.User;
        Cloud::SetSettings(settings);
        // The optionals stay empty if a callback is not called, and then match no kind. No frame
        // is pumped, so both answers must come within the call.
        std::optional<kLOGIN_TYPE> cloud, desktop;
        FirebasePlatform().UpdateLoginType([&](kLOGIN_TYPE kind) { cloud = kind; });
        SteamPlatform().UpdateLoginType([&](kLOGIN_TYPE kind) { desktop = kind; });
        EXPECT_EQ(cloud, c.CloudKind);
        EXPECT_EQ(desktop, c.Desktop);
        EXPECT_EQ(FM::Instance()->GetCurrentLinkPlatforms(), c.Links);
        EXPECT_EQ(FM::Instance()->GetUUID(), c.User ? c.User->Uid : "");
    }
}

TEST_F(CloudSignInTest, CloudSignInsOfTheCloudEditionThatStoreNoKindFail) {
    // An unknown provider stores no login kind and sends no request.
    Cloud::Settings settings;
    settings.SignedIn = Cloud::User{"u3", false, {"password"}};
    Cloud::SetSettings(settings);
    FirebasePlatform platform;
    std::vector<bool> results;
    platform.AddSignInCallbackOnce([&](bool ok) { results.push_back(ok); });
    platform.ResSignIn("Success");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, kLOGIN_TYPE::None);
    // The callback serves one result only, so it is added again before the second outcome.
    platform.AddSignInCallbackOnce([&](bool ok) { results.push_back(ok); });
    platform.ResSignIn("Cancel");
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(CloudSignInTest, TheDesktopEditionNeedsAGoogleOrAppleAccount) {
    struct Case {
        std::optional<Cloud::User> User;
        const char* Result;
        bool Expected;
    };
    // Success alone is not enough without a linked account, and a linked account does not turn a
    // Failure into a success.
    for (const Case& c : {Case{std::nullopt, "Success", false}, Case{Cloud::User{"u", false, {"google.com"}}, "Success", true},
                          Case{Cloud::User{"u", false, {"google.com"}}, "Failure", false}}) {
        Cloud::Settings settings;
        settings.SignedIn = c.User;
        Cloud::SetSettings(settings);
        SteamPlatform platform;
        std::vector<bool> results;
        platform.AddSignInCallbackOnce([&](bool ok) { results.push_back(ok); });
        platform.ResSignIn(c.Result);
        EXPECT_EQ(results, std::vector<bool>{c.Expected});
    }
}

TEST_F(CloudSignInTest, SignOutsLeaveTheCloudSession) {
    DataManager::Instance()->SetLoginType(kLOGIN_TYPE::Google);
    for (int edition = 0; edition < 2; ++edition) {
        Cloud::Settings settings;
        settings.SignedIn = Cloud::User{"u", false, {"google.com"}};
        Cloud::SetSettings(settings);
        std::vector<bool> results;
        // Edition 0 is the cloud platform and 1 the desktop one. The first branch names the base
        // pointer type so that both branches of the conditional agree.
        std::unique_ptr<PlatformBase> platform = edition ? std::unique_ptr<PlatformBase>(new SteamPlatform) : std::make_unique<FirebasePlatform>();
        platform->SignOut([&](bool ok) { results.push_back(ok); });
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_FALSE(Cloud::CurrentUser());
    }
    // The record spans both rounds, as SetSettings does not clear it: one Google sign-out for each
    // edition.
    EXPECT_EQ(Cloud::Recorded().GoogleSignOuts, 2);
}

TEST_F(CloudSignInTest, ThePlatformManagerCreatesTheEditionsPlatform) {
    struct Case {
        kPLATFORM_TYPE Edition;
        // type_info cannot be copied, so the row keeps a reference; the object behind typeid lives
        // until the program ends.
        const std::type_info& Type;
    };
    for (const Case& c : {Case{kPLATFORM_TYPE::Firebase, typeid(FirebasePlatform)}, Case{kPLATFORM_TYPE::Steam, typeid(SteamPlatform)},
                          Case{kPLATFORM_TYPE::Vantrel, typeid(VantrelPlatform)}, Case{kPLATFORM_TYPE::QPX, typeid(VantrelPlatform)}}) {
        const std::unique_ptr<PlatformBase> platform = PlatformManager::CreatePlatform(c.Edition);
        ASSERT_TRUE(platform);
        // typeid applied to a reference to a polymorphic base gives the type of the object
        // actually created.
        const PlatformBase& made = *platform;
        EXPECT_EQ(typeid(made), c.Type) << EnumToString(c.Edition);
    }
    EXPECT_EQ(Constants::kPLATFORM, kPLATFORM_TYPE::Vantrel);
    const PlatformBase& current = *PlatformManager::Instance()->Platform();
    EXPECT_EQ(typeid(current), typeid(VantrelPlatform));
}

} // namespace
