#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/app/AppTemplates.h"
#include "client/app/LoginFullPopup.h"
#include "client/app/PlatformManager.h"
#include "client/app/RequestLogTransport.h"
#include "client/app/QueuePopup.h"
#include "client/app/TitleUI.h"
#include "client/app/VantrelManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/runner/FrameHold.h"
#include "client/services/net/NetFixture.h"
#include "client/services/net/PublisherFixture.h"
#include "engine/core/GameClock.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/scene/SceneManager.h"
#include "platform/analytics/QuorlBridge.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"
#include "support/TestClock.h"

namespace {

using CF = CloudFunctionsAPI;
using SDK = platform::VantrelSDK;

// The sign-in road against the local server over loopback: its login queue,
// the publisher SDK and analytics stand-ins, a title and a lobby scene.
class SignInRoadTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        SDK::Reset();
        platform::QuorlBridge::Reset();
        RegisterAppTemplates();
        std::vector<engine::PackSourceAsset> assets;
        testpacks::AddToastTemplates(assets);
        for (const char* path : {"Prefabs/Login/QueuePopup.prefab", "Prefabs/Title/Title.prefab"})
            assets.push_back(testpacks::Asset(path, engine::kASSET_KIND::Template, testpacks::ReadSource(std::string("content/sample/packs/prefabs/") + path)));
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);

        // RunUntil waits on this same transport object. With another one installed here, its
        // frames would not wait for the answers to the client's requests.
        NetworkManager::SetTransport(Transport());
        // The server, its login queue and the client's end of the queue's channel keep the game's
        // clock, which only this test's frames move: a loaded machine makes the test slower, never
        // makes a grant, a ping or a time-out come early or late.
        testsupport::StartTestClock();
        QueuePopup::SetChannelClock(engine::kCLOCK::Game);
        // A slot opens every frame: an ask for a place is answered with its grant, which the frames
        // wait for, however long the machine takes to deliver it.
        server::GameServerOptions options = testsupport::InProcessServerOptions();
        // One grant per 1/60 s matches the frame length in RunUntil. At 0.05 s, a grant would take
        // three frames instead of one.
        options.LoginQueue.SecondsPerGrant = 1.0 / 60;
        m_Server = std::make_unique<server::GameServer>();
        // A fatal failure here leaves SetUp at once, and gtest skips the test body but still runs
        // TearDown. TearDown can call Stop because m_Server is assigned before Start is tried.
        ASSERT_TRUE(m_Server->Start(options)) << m_Server->LastError();
        for (auto kind : {CF::ServerType::Game, CF::ServerType::Login})
            ASSERT_TRUE(CF::OverrideBaseURL(Constants::kBUILD_TYPE, kind, m_Server->Origin()));
        // The queue is reached at an origin of its own, while the game and login calls above share
        // the server's main one.
        ASSERT_TRUE(CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::LoginWaiting, m_Server->QueueOrigin()));
        // The builder runs when a scene is loaded, and both scenes get the same canvases and
        // managers. Title and Lobby thus differ only in name and index, which is what the title
        // screen test relies on.
        for (auto [name, index] : {std::pair{"Title", 0}, std::pair{"Lobby", 1}})
            engine::SceneManager::RegisterScene(name, index, [](engine::Scene&) {
                for (auto [tag, order] : {std::pair{"UICanvas", 0}, std::pair{"PopupCanvas", 10}}) MakeCanvas(tag, order);
                std::vector<kTAG> tags{kTAG::UICanvas, kTAG::PopupCanvas};
                CanvasManager::Instance()->Initilaization(tags);
                UIOrderManager::Instance()->Initilaization(tags);
                UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, tags);
            });
        engine::SceneManager::LoadScene("Title");
        // The kind lives in the stored settings, so one left by an earlier test would spoil the
        // checks that expect None.
        DataManager::Instance()->ResetLoginType();
    }
    // The popup goes first, while the server and its queue are still running, and the dispatcher
    // is emptied before the server stops. The channel clock is set through a static call, so it is
    // put back to the wall clock here for whatever test runs next.
    void TearDown() override {
        if (UIInstanceManager::Instance()->IsCreated<QueuePopup>()) UIInstanceManager::Instance()->Destroy<QueuePopup>();
        engine::MainThreadDispatcher::Clear();
        m_Server->Stop();
        QueuePopup::SetChannelClock(engine::kCLOCK::Wall);
        SDK::Reset();
        platform::QuorlBridge::Reset();
        NetTest::TearDown();
    }

    // curl on loopback, counting the sends still owed an answer.
    static const std::shared_ptr<RequestLogTransport>& Transport() {
        // One transport serves the whole process, which lets the static RunUntil reach the same
        // object that SetUp installs.
        static const auto transport = std::make_shared<RequestLogTransport>(platform::CreateCurlTransport({"", true}));
        return transport;
    }
    // Steps frames of the game's clock until `done`, at most `seconds` of it. A frame waits for
    // what the server or the queue's channel still owes it, as the runner's fast frames do, and
    // longer (the wall's latency never becomes game time); frames go on when nothing is owed.
    static bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        constexpr double kFRAME = 1.0 / 60;
        // 10 seconds give 600 frames. The quotient is rounded because 1/60 has no exact binary
        // form, and cutting it off could lose a frame.
        const auto frames = std::lround(seconds / kFRAME);
        // The condition is tested before each frame and once more after the last. One that already
        // holds costs no frame, and one met by the final frame still counts.
        for (long i = 0; !done(); ++i) {
            if (i >= frames) return false;
            // The hold comes last, so requests sent during this frame are waited for before the
            // next pass tests the condition.
            engine::Engine::Step(static_cast<float>(kFRAME));
            engine::GameClock::Advance(kFRAME);
            HoldFrameForOutsideAnswers(*Transport(), std::chrono::seconds(30));
        }
        return true;
    }

    // The first start's platform set-up with this publisher account.
    static void StartPlatform(const SDK::Settings& publisher) {
        // The settings go in before the platform initialises, because whether initialisation
        // succeeds is itself one of them.
        SDK::SetSettings(publisher);
        PlatformManager::Instance()->Initialization();
        PlatformManager::Instance()->InitializationAdditional(nullptr);
    }
    // The title road's last steps: the login queue, then the sign-in of a new device.
    std::vector<bool> QueueThenSignIn() {
        // Every answer is collected, so a comparison with {true} also fails when the callback
        // answers twice or not at all.
        std::vector<bool> results;
        PrefabCreator::CreateBundleSUI<QueuePopup>([&results](QueuePopup* queue) {
            queue->SetDisposeCallback([&results] {
                // The sign-in starts from the popup's dispose callback, once the queue is done
                // with. The result callback is added before OpenSignIn so that an answer given
                // within that call is not missed.
                PlatformManager::Instance()->AddSignInCallback([&results](bool ok) { results.push_back(ok); });
                PlatformManager::Instance()->OpenSignIn();
            });
        });
        EXPECT_TRUE(RunUntil([&] { return !results.empty() && Idle(); }));
        return results;
    }
    // Skips the queue popup by taking a ticket directly from the server. After the first answer,
    // ten more frames run so that a late second one would also land in the results.
    std::vector<bool> SignInWithTicket() {
        PlatformManager::Instance()->SetTicketId(m_Server->IssueTicket());
        std::vector<bool> results;
        PlatformManager::Instance()->AddSignInCallback([&results](bool ok) { results.push_back(ok); });
        PlatformManager::Instance()->OpenSignIn();
        EXPECT_TRUE(RunUntil([&] { return !results.empty() && Idle(); }));
        // Nothing arrives later.
        for (int i = 0; i < 10; ++i) Frame();
        return results;
    }
    static kLOGIN_TYPE StoredKind() { return DataManager::Instance()->SettingData().LOGIN_TYPE; }
    static size_t TitleScreens() { return engine::FindObjectsOfType<TitleUI>().size(); }
    // Counts exact name matches since the recorder's last reset; each comparison adds 0 or 1.
    static int AnalyticsCalls(const std::string& method) {
        int n = 0;
        for (const auto& call : platform::QuorlBridge::Recorded()) n += call.Method == method;
        return n;
    }
    // The player data is checked before any frame runs, so it must be gone by the time SignOut
    // returns. If no answer comes in time the optional stays empty, which equals neither true nor
    // false, and the caller's comparison fails.
    std::optional<bool> SignOut() {
        std::optional<bool> result;
        PlatformManager::Instance()->SignOut([&result](bool ok) { result = ok; });
        EXPECT_EQ(DataManager::Instance()->UserData(), nullptr) << "the player's data goes first";
        RunUntil([&] { return result.has_value() && !UIInstanceManager::Instance()->IsCreated<QueuePopup>(); });
        return result;
    }

    // Made anew in SetUp, so error codes and queue settings given to it in one test do not reach
    // the next.
    std::unique_ptr<server::GameServer> m_Server;
};

TEST_F(SignInRoadTest, AGuestAndAFullAccountSignInThroughTheQueueWithTheirOwnKind) {
    struct Case {
        const char* Uid;
        const char* Token;
        const char* Account;
        kLOGIN_TYPE Kind;
        const char* AccessType;
    };
    // The platform is set up only for the first case. The second swaps the publisher's account
    // underneath the running managers, so its kind and uid must be read again at sign-in.
    bool started = false;
    for (const Case& c : {Case{"vt-guest-0001", "vt-token-guest-0001", "", kLOGIN_TYPE::Guest, "guest"},
                          Case{"vt-user-0001", "vt-token-user-0001", "user-0001", kLOGIN_TYPE::Vantrel, "vantrel"}}) {
        SCOPED_TRACE(c.AccessType);
        // SetUp runs once for both cases, so what the first leaves is cleared by hand. Without
        // this, the single connect, single analytics login and single title screen expected below
        // would count the guest's as well.
        DataManager::Instance()->ResetLoginType();
        DataManager::Instance()->ResetUserData();
        if (UIInstanceManager::Instance()->IsCreated<TitleUI>()) UIInstanceManager::Instance()->Destroy<TitleUI>();
        m_Server->ClearRequestLog();
        platform::QuorlBridge::Reset();
        if (!started) StartPlatform(PublisherAccount(c.Uid, c.Token, c.Account));
        else SDK::SetSettings(PublisherAccount(c.Uid, c.Token, c.Account));
        started = true;

        EXPECT_EQ(QueueThenSignIn(), std::vector<bool>{true});
        EXPECT_EQ(StoredKind(), c.Kind);
        const auto connects = m_Server->RequestLog("connect");
        // Fatal, because the next lines read the first entry.
        ASSERT_EQ(connects.size(), 1u);
        EXPECT_EQ(connects[0].Header("access-type"), c.AccessType);
        EXPECT_EQ(connects[0].Header("platform-type"), "vantrel");
        EXPECT_EQ(m_Server->RequestLog("users/startGameInit").size(), 1u);
        const auto& user = DataManager::Instance()->UserData();
        ASSERT_TRUE(user && user->userInfo);
        EXPECT_EQ(m_Server->UserIdOfPublisher(c.Uid), user->userInfo->userId);
        ASSERT_EQ(AnalyticsCalls("Login"), 1);
        // The login must be the last analytics call recorded, carrying the server's user id first
        // and the publisher's uid second.
        EXPECT_EQ(platform::QuorlBridge::Recorded().back().Arguments, (std::vector<std::string>{user->userInfo->userId, c.Uid}));
        EXPECT_EQ(TitleScreens(), 1u) << "the new device's sign-in opens the title screen";

        // The ticket served its one connect.
        EXPECT_EQ(PlatformManager::Instance()->Ticket(), "");
        std::vector<Call> again;
        // With the ticket spent, the request is answered with an error before ReqConnect returns,
        // as no frame is stepped here. The connect log staying at one shows that it was turned
        // down on the client and never sent.
        Net().ReqConnect(c.Kind, Recorder(again));
        ASSERT_EQ(again.size(), 1u);
        EXPECT_TRUE(again[0].IsError && again[0].IsNone);
        EXPECT_EQ(m_Server->RequestLog("connect").size(), 1u);
    }
}

TEST_F(SignInRoadTest, TheKindStaysStoredWhenTheConnectFails) {
    StartPlatform(PublisherAccount("vt-user-0001", "vt-token-user-0001", "user-0001"));
    // The server still receives and logs the connect but answers it with this error. The kind
    // survives, unlike in the ledger test below, where the refusal clears it.
    m_Server->SetErrorCode("connect", 10002);
    EXPECT_EQ(SignInWithTicket(), std::vector<bool>{false});
    EXPECT_EQ(StoredKind(), kLOGIN_TYPE::Vantrel) << "the next start signs in automatically";
    EXPECT_EQ(m_Server->RequestLog("connect").size(), 1u);
    EXPECT_TRUE(m_Server->RequestLog("users/startGameInit").empty());
    EXPECT_EQ(AnalyticsCalls("Login"), 0);
    EXPECT_EQ(TitleScreens(), 0u);
}

// The last case has a login set to succeed but an initialisation that fails, so it shows that a
// good login setting alone is not enough.
TEST_F(SignInRoadTest, EveryPublisherOutcomeButSuccessEndsTheSignInOnceWithNothingSent) {
    struct Case {
        const char* Name;
        SDK::kLOGIN Login;
        bool Initializes;
    };
    bool started = false;
    for (const Case& c : {Case{"refused", SDK::kLOGIN::Refused, true}, Case{"cancelled", SDK::kLOGIN::Cancelled, true},
                          Case{"no network", SDK::kLOGIN::NetworkFailure, true},
                          Case{"no initialisation", SDK::kLOGIN::Success, false}}) {
        SCOPED_TRACE(c.Name);
        SDK::Settings publisher = PublisherAccount("vt-user-0001", "vt-token-user-0001", "user-0001");
        publisher.Login = c.Login;
        publisher.InitializeSucceeds = c.Initializes;
        // Disposing the manager lets StartPlatform initialise it again with this case's settings.
        // The first case has nothing to dispose of.
        if (started) VantrelManager::Instance()->DisposeObject();
        StartPlatform(publisher);
        started = true;
        EXPECT_EQ(SignInWithTicket(), std::vector<bool>{false});
        // The request log is not cleared between cases, so an empty one here means that no case so
        // far has sent a connect.
        EXPECT_TRUE(m_Server->RequestLog("connect").empty());
        EXPECT_EQ(StoredKind(), kLOGIN_TYPE::None);
        EXPECT_EQ(TitleScreens(), 0u);
        EXPECT_EQ(VantrelManager::Instance()->Token(), "") << "a failed login hands out no token";
        // IsGuest is also true when nobody is signed in, so it does not by itself prove a guest
        // sign-in.
        EXPECT_TRUE(VantrelManager::Instance()->IsGuest());
    }
}

TEST_F(SignInRoadTest, TheServerRefusesATokenOutsideItsLedger) {
    StartPlatform(PublisherAccount("vt-user-0001", "vt-token-forged", "user-0001"));
    EXPECT_EQ(SignInWithTicket(), std::vector<bool>{false});
    ASSERT_EQ(m_Server->RequestLog("connect").size(), 1u);
    EXPECT_EQ(DataManager::Instance()->UserData(), nullptr);
    EXPECT_EQ(StoredKind(), kLOGIN_TYPE::None) << "the refusal's own action forgets the kind";
    EXPECT_TRUE(Popup().IsOpen());
}

TEST_F(SignInRoadTest, ASignedInTitleSceneGetsOneTitleScreenAndOtherPlacesNone) {
    PlatformManager* platform = PlatformManager::Instance();
    platform->TitleSignInCallback(false);
    EXPECT_EQ(TitleScreens(), 0u);
    ASSERT_TRUE(PrefabCreator::CreateSUI<LoginFullPopup>());
    platform->TitleSignInCallback(true);
    EXPECT_EQ(TitleScreens(), 0u) << "the sign-in screen is open";
    UIInstanceManager::Instance()->Destroy<LoginFullPopup>();
    platform->TitleSignInCallback(true);
    // The second call finds the title screen already open and must not add another.
    platform->TitleSignInCallback(true);
    EXPECT_EQ(TitleScreens(), 1u);
    // Loading the lobby also takes away the title screen counted above, so the zero below covers
    // both the old screen and a new one.
    engine::SceneManager::LoadScene("Lobby");
    platform->TitleSignInCallback(true);
    EXPECT_EQ(TitleScreens(), 0u) << "not in the lobby";
}

TEST_F(SignInRoadTest, SignOutPassesTheQueueAndForgetsTheKindOrRestartsWhenItCannot) {
    StartPlatform(PublisherAccount("vt-user-0001", "vt-token-user-0001", "user-0001"));
    ASSERT_EQ(SignInWithTicket(), std::vector<bool>{true});

    // The publisher refuses: false, the kind stays, no analytics logout, and the client restarts without the player's data.
    SDK::Settings refusing = SDK::GetSettings();
    // Working on a copy of the current settings keeps the signed-in account and changes only how
    // the logout ends.
    refusing.LogoutSucceeds = false;
    SDK::SetSettings(refusing);
    EXPECT_EQ(SignOut(), false);
    EXPECT_EQ(StoredKind(), kLOGIN_TYPE::Vantrel);
    EXPECT_EQ(AnalyticsCalls("Logout"), 0);
    EXPECT_EQ(Restarts(), 1);
    EXPECT_FALSE(VantrelManager::Instance()->IsGuest()) << "still signed in at the publisher";

    // Without player data the platform still signs out; then the queue, then the kind is forgotten.
    refusing.LogoutSucceeds = true;
    SDK::SetSettings(refusing);
    EXPECT_EQ(SignOut(), true);
    // One call was refused and one accepted, so the second sign-out did ask the publisher although
    // the player data was already gone.
    EXPECT_EQ(SDK::Recorded().OpenLogout, 2);
    EXPECT_EQ(StoredKind(), kLOGIN_TYPE::None);
    EXPECT_EQ(AnalyticsCalls("Logout"), 1);
    EXPECT_TRUE(VantrelManager::Instance()->IsGuest());
    EXPECT_EQ(VantrelManager::Instance()->Token(), "");
    EXPECT_FALSE(PlatformManager::Instance()->Ticket().empty()) << "the queue granted the next connect's ticket";
    EXPECT_EQ(Restarts(), 1) << "the caller restarts after a completed sign-out";
}

TEST_F(SignInRoadTest, ACancelledSignOutQueueRestartsWithoutReporting) {
    StartPlatform(PublisherAccount("vt-user-0001", "vt-token-user-0001", "user-0001"));
    ASSERT_EQ(SignInWithTicket(), std::vector<bool>{true});
    server::LoginQueueSettings closed;
    // With no slots nothing is granted, so the popup stays in Waiting long enough to be cancelled.
    // SetUp's one grant per frame would let it pass straight through.
    closed.Slots = 0;
    closed.SecondsPerGrant = 0.05;
    m_Server->SetLoginQueueSettings(closed);
    std::optional<bool> result;
    PlatformManager::Instance()->SignOut([&result](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([] {
        QueuePopup* queue = UIInstanceManager::Instance()->GetObject<QueuePopup>();
        // The popup may not exist yet in the first frames, so the pointer is tested before its
        // state.
        return queue && queue->State() == QueuePopup::kSTATE::Waiting;
    }));
    UIInstanceManager::Instance()->GetObject<QueuePopup>()->OnTouchWaitingCancel();
    // Cancelling does not close the popup. It moves to Failed and stays until confirmed, and the
    // confirmation is what leads to the restart.
    ASSERT_TRUE(RunUntil([] { return UIInstanceManager::Instance()->GetObject<QueuePopup>()->State() == QueuePopup::kSTATE::Failed; }));
    UIInstanceManager::Instance()->GetObject<QueuePopup>()->OnTouchConfirm();
    ASSERT_TRUE(RunUntil([this] { return Restarts() == 1; }));
    // The callback was not called at all, which differs from the false that a refusing publisher
    // gives.
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(StoredKind(), kLOGIN_TYPE::Vantrel) << "the sign-out did not complete";
}

} // namespace
