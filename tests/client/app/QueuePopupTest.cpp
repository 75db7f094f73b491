/*
 * Runs the login queue popup against a real local server and follows it through None (hidden),
 * Waiting (a place is shown) and Failed. The channel works on its own thread and only queues work
 * for the main thread, so cases step the engine by hand and poll against real-time deadlines. A
 * case starts the server, opens the popup, then changes slots or faults while it runs. A grant
 * stores the ticket, closes the popup and runs the opener's callback, which m_Continued counts;
 * the other ways out leave that count alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <fstream>
#include <sstream>
#include <thread>

#include "client/app/AppTemplates.h"
#include "client/runner/ClientRunner.h"
#include "client/app/PlatformManager.h"
#include "client/app/QueuePopup.h"
#include "TitleFixture.h"
#include "client/app/Initializer.h"
#include "client/data/player/DataManager.h"
#include "platform/publisher/VantrelSDK.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/services/net/NetFixture.h"
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "server/GameServer.h"

namespace {

using CF = CloudFunctionsAPI;

// The popup from the sample Prefabs pack's entry, against the local server's
// channel, with the sample texts.
class QueuePopupTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        RegisterAppTemplates();
        const std::string entry = testpacks::ReadSource("content/sample/packs/prefabs/Prefabs/Login/QueuePopup.prefab");
        ASSERT_NE(entry.find("Prefabs/Login/QueuePopup"), std::string::npos);
        testpacks::Install(kBUNDLE::Prefabs, "prefabs",
                           {testpacks::Asset("Prefabs/Login/QueuePopup.prefab", engine::kASSET_KIND::Template, entry)});
        ASSERT_TRUE(TextManager::Instance()->ParseJsonToDictionary(testpacks::ReadSource("content/sample/packs/scripts/Scripts/STRING/STRING_BUNDLE.json"),
                                                                   TextManager::kTEXT_TYPE::Bundle, true, false));
        // Starts with no ticket, so one found later must come from a grant.
        PlatformManager::Instance()->SetTicketId("");
    }
    // The popup goes first, as it may still hold a socket. Clearing the dispatcher then drops work
    // the channel had queued for it, which would otherwise run in a later test.
    void TearDown() override {
        if (UIInstanceManager::Instance()->IsCreated<QueuePopup>()) UIInstanceManager::Instance()->Destroy<QueuePopup>();
        engine::MainThreadDispatcher::Clear();
        if (m_Server) m_Server->Stop();
        NetTest::TearDown();
    }

    // Slots 0 by default: nobody is let in.
    void StartChannel(server::LoginQueueSettings settings) {
        server::GameServerOptions options;
        options.LoginQueue = settings;
        m_Server = std::make_unique<server::GameServer>();
        ASSERT_TRUE(m_Server->Start(options)) << m_Server->LastError();
        // Points the client's queue address at this server, so it has to happen before the popup
        // opens and connects.
        ASSERT_TRUE(CF::OverrideBaseURL(Constants::kBUILD_TYPE, CF::ServerType::LoginWaiting, m_Server->QueueOrigin()));
    }
    // The client's place is ahead + 1 and the total is ahead + 1 + behind. The short grant
    // interval matters only once a case sets Slots to 1.
    static server::LoginQueueSettings Closed(int ahead = 0, int behind = 0) {
        server::LoginQueueSettings settings;
        settings.Slots = 0;
        settings.SecondsPerGrant = 0.05;
        settings.ClientsAhead = ahead;
        settings.ClientsBehind = behind;
        return settings;
    }
    QueuePopup* Open() {
        // The callback stands for whatever the opener would go on with after a grant.
        QueuePopup* popup = PrefabCreator::CreateBundleSUI<QueuePopup>(nullptr, [this] { ++m_Continued; });
        EXPECT_NE(popup, nullptr);
        if (popup) m_Popup = popup;
        return popup;
    }
    // Gives null once the popup has been destroyed, so cases fetch it anew after each step instead
    // of keeping the pointer from Open.
    QueuePopup* Popup() const { return m_Popup.Get(); }
    bool Visible() const { return Popup() && Popup()->m_Root->ActiveSelf(); }
    std::string PlaceText() const { return Popup() ? Popup()->m_TextOfWaitingQueue->GetText() : std::string(); }

    // Steps the engine by hand until `done`, waiting a little real time per
    // frame for the channel; false after `seconds` of real time.
    template <typename P>
    bool StepUntil(P done, double seconds = 5, float frame = 0.02f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // Steps before asking, so at least one frame runs even if `done` already holds.
            // `frame` is engine time and `seconds` real time. With a `done` that is never true
            // this simply runs the engine for that long.
            engine::Engine::Step(frame);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Waits in real time, without stepping, until the channel's thread queued work.
    static bool WaitPosted(double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (engine::MainThreadDispatcher::Pending() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Looks at the queue again instead of the clock, so work that came right at the deadline
        // still counts.
        return engine::MainThreadDispatcher::Pending() > 0;
    }
    bool WaitForPlace(int place) {
        // Compares the whole formatted text, so place 3 is not mistaken for 37.
        const std::string expected = TextManager::Instance()->GetBundleTextFormating(QueuePopup::kTEXT_QUEUE_POSITION, {place});
        return StepUntil([&] { return PlaceText() == expected; });
    }
    static bool Active(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
        // An empty list is neither Active nor Inactive, so a prefab with unfilled lists fails both
        // checks. A mixed list fails both too.
        bool all = !objects.empty();
        for (const auto& o : objects) all = all && o->ActiveSelf();
        return all;
    }
    static bool Inactive(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
        bool none = !objects.empty();
        for (const auto& o : objects) none = none && !o->ActiveSelf();
        return none;
    }

    std::unique_ptr<server::GameServer> m_Server;
    // A Ref, because the popup can close itself while the case still looks at it.
    engine::Ref<QueuePopup> m_Popup;
    int m_Continued = 0;
};

TEST_F(QueuePopupTest, AGrantBeforeAnyUpdateClosesTheInvisiblePopup) {
    server::LoginQueueSettings settings = Closed();
    // With a slot free from the start the grant comes with no place update before it, so the popup
    // has nothing to show.
    settings.Slots = 1;
    StartChannel(settings);
    // Opened before the popup, so the lines of the first connection are caught as well.
    engine::LogCapture log;
    ASSERT_TRUE(Open());
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::None);
    bool everVisible = false;
    ASSERT_TRUE(StepUntil([&] {
        // Looked at on each frame, since a popup that flashed up and closed would leave no trace
        // at the end.
        everVisible = everVisible || Visible();
        return !Popup();
    }));
    EXPECT_FALSE(everVisible);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<QueuePopup>());
    const std::string ticket = PlatformManager::Instance()->Ticket();
    EXPECT_FALSE(ticket.empty());
    EXPECT_EQ(m_Continued, 1);
    // No reconnection after the grant, and the ticket in no log line.
    StepUntil([] { return false; }, 0.5);
    // Half a second is as long as the first retry delay; a reconnect would have raised the count
    // to 2.
    EXPECT_EQ(m_Server->LoginQueue().ConnectionCount(), 1);
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.Message.find(ticket), std::string::npos) << entry.Message;
}

TEST_F(QueuePopupTest, AnUpdateShowsThePlaceNotTheTotal) {
    // 36 ahead, this client and 83 behind make 120 in all, with this client in place 37. The two
    // numbers differ, so showing the wrong one is caught.
    StartChannel(Closed(36, 83));
    ASSERT_TRUE(Open());
    // The update arrives on the channel's thread; nothing changes before the drain.
    ASSERT_TRUE(WaitForPlace(37));
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::Waiting);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(PlaceText(), "Your place in the queue: 37");
    EXPECT_EQ(PlaceText().find("120"), std::string::npos);
    EXPECT_TRUE(Active(Popup()->m_ListOfWaitingObject));
    EXPECT_TRUE(Inactive(Popup()->m_ListOfFailedObject));
}

TEST_F(QueuePopupTest, NothingChangesBeforeTheDrain) {
    StartChannel(Closed(4));
    ASSERT_TRUE(Open());
    // Only the dispatcher's drain (the first thing a frame does) moves the popup.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for the server to count the client, then for its update to be queued. No frame is
    // stepped in either wait.
    while (std::chrono::steady_clock::now() < deadline && m_Server->LoginQueue().WaitingCount() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(WaitPosted());
    // Gives the channel's thread time to touch the popup directly, if it were to do so.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::None);
    EXPECT_FALSE(Visible());
    // One frame is enough, as the drain comes before the rest of it.
    engine::Engine::Step(0.02f);
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::Waiting);
    EXPECT_TRUE(Visible());
}

TEST_F(QueuePopupTest, CancelFailsAndConfirmClosesWithoutTheCallback) {
    StartChannel(Closed());
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitForPlace(1));
    Popup()->OnTouchConfirm();  // only in Failed
    ASSERT_TRUE(Popup());
    Popup()->OnTouchWaitingCancel();
    // The socket is dropped at once, while the change to Failed is waited for over the following
    // frames.
    EXPECT_FALSE(Popup()->HasSocket());
    ASSERT_TRUE(StepUntil([&] { return Popup()->State() == QueuePopup::kSTATE::Failed; }));
    EXPECT_FALSE(Popup()->IsManualCancel());
    EXPECT_TRUE(Active(Popup()->m_ListOfFailedObject));
    EXPECT_TRUE(Inactive(Popup()->m_ListOfWaitingObject));
    EXPECT_EQ(Popup()->m_TextOfFailed->GetText(), TextManager::Instance()->GetLocalText(1601));
    // The server must see the client leave too, or it would keep its place in the queue.
    EXPECT_TRUE(StepUntil([&] { return m_Server->LoginQueue().WaitingCount() == 0; }));
    // After a cancel, confirm closes the popup and the opener does not go on. After an unreachable
    // channel the same button starts a new round instead.
    Popup()->OnTouchConfirm();
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<QueuePopup>());
    EXPECT_EQ(m_Continued, 0);
    EXPECT_TRUE(PlatformManager::Instance()->Ticket().empty());
}

// A scene change clears every screen: a queue cleared with them is no pass, so
// neither the error 10015 road nor the sign-out's road goes on from it.
TEST_F(QueuePopupTest, AQueueClearedWithItsSceneContinuesNoRoad) {
    StartChannel(Closed());
    UIInstanceManager* screens = UIInstanceManager::Instance();
    // The popup is opened here by the code under test and not by Open, so m_Popup is not set and
    // the popup is looked up by type.
    auto queueWaits = [screens] {
        QueuePopup* queue = screens->GetObject<QueuePopup>();
        return queue && queue->State() == QueuePopup::kSTATE::Waiting;
    };
    m_Network.Script("game/sessionUpdate", platform::ScriptedAnswer::Ok(ScriptedNetwork::ErrorEnvelope(10015)).After(1));
    Net().ReqSessionUpdate(nullptr);
    ASSERT_TRUE(StepUntil(queueWaits)) << "the answer's error opens the queue";
    // Taken after the queue has opened, so only a sign-in started by clearing it would change the
    // count.
    const int logins = platform::VantrelSDK::Recorded().OpenLogin;
    // Stands for the scene change: the popup is destroyed without a grant, a cancel or a confirm.
    screens->DestroyAll();
    // Leaves time for a road that wrongly goes on to show itself.
    StepUntil([] { return false; }, 0.3);
    EXPECT_FALSE(screens->IsCreated<QueuePopup>());
    EXPECT_EQ(platform::VantrelSDK::Recorded().OpenLogin, logins) << "no sign-in from a cleared queue";

    // A stored kind that a finished sign-out would be expected to change, so finding it untouched
    // shows the sign-out stopped at the queue.
    DataManager::Instance()->SetLoginType(kLOGIN_TYPE::Vantrel);
    const int restarts = Initializer::Instance()->RestartCount();
    std::vector<std::string> platformCalls;
    PlatformManager::Instance()->SetPlatform(std::make_unique<RecordingPlatform>(platformCalls));
    // Empty means the callback never ran, which differs from its running with false.
    std::optional<bool> signedOut;
    PlatformManager::Instance()->SignOut([&signedOut](bool isSuccess) { signedOut = isSuccess; });
    // Kept and asserted only after the platform is put back: an ASSERT here would return with the
    // recording platform still installed.
    const bool queued = StepUntil(queueWaits);
    screens->DestroyAll();
    StepUntil([] { return false; }, 0.3);
    PlatformManager::Instance()->SetPlatform(PlatformManager::CreatePlatform(Constants::kPLATFORM));
    ASSERT_TRUE(queued) << "the sign-out passes the queue";
    EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, kLOGIN_TYPE::Vantrel) << "the stored kind stays";
    EXPECT_FALSE(signedOut.has_value());
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts) << "nor is a restart asked for";
}

TEST_F(QueuePopupTest, TheBackKeyActsByState) {
    StartChannel(Closed());
    ASSERT_TRUE(Open());
    Popup()->OnEscapeEvent();  // None: nothing
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::None);
    // The back key must not drop the connection while the popup is still hidden.
    EXPECT_TRUE(Popup()->HasSocket());
    ASSERT_TRUE(WaitForPlace(1));
    Popup()->OnEscapeEvent();  // Waiting: cancels
    ASSERT_TRUE(StepUntil([&] { return Popup()->State() == QueuePopup::kSTATE::Failed; }));
    Popup()->OnEscapeEvent();  // Failed: closes, the opener's road stops
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<QueuePopup>());
    EXPECT_EQ(m_Continued, 0);
    // Back quits the application only in the unreachable view, not after a cancel.
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(QueuePopupTest, ADropWhileWaitingReconnectsAndKeepsThePlaceUntilTheNextUpdate) {
    StartChannel(Closed(36));
    m_Server->SetQueueDropAfter(0.3);
    engine::LogCapture log;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitForPlace(37));
    ASSERT_TRUE(StepUntil([&] { return log.Contains("login queue: the channel closed"); }));
    // Faults are cleared and the settings changed before the popup reconnects, so the second
    // connection lasts and reports place 5. That tells its update apart from the first one's 37.
    m_Server->ClearQueueFaults();
    server::LoginQueueSettings settings = Closed(4);
    m_Server->SetLoginQueueSettings(settings);
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::Waiting);
    // The old place stays on screen while there is no connection.
    EXPECT_EQ(PlaceText(), "Your place in the queue: 37");
    ASSERT_TRUE(WaitForPlace(5));
    EXPECT_EQ(m_Server->LoginQueue().ConnectionCount(), 2);
    EXPECT_EQ(m_Server->LoginQueue().WaitingCount(), 1);
    // The drop counted as a failure, but 5 is better than 37, and a better place starts the count
    // again.
    EXPECT_EQ(Popup()->FailureCount(), 0);
    EXPECT_EQ(m_Continued, 0);
}

// A channel that shows the same place on each connection and drops it before
// any grant (as a server whose grant the client cannot read): the failures add
// up and the delays grow, towards the failed view.
TEST_F(QueuePopupTest, TheSamePlaceAgainDoesNotResetTheFailures) {
    StartChannel(Closed());
    // Applies to each connection, so every one shows place 1 and is then dropped.
    m_Server->SetQueueDropAfter(0.15);
    engine::LogCapture log;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(StepUntil([&] { return log.CountContaining("; again in ", engine::kLOG_LEVEL::Info) >= 3; }, 10));
    // Place 1 is never better than the 1 already seen, so nothing resets the count.
    EXPECT_EQ(Popup()->FailureCount(), 3);
    EXPECT_EQ(PlaceText(), "Your place in the queue: 1");
    std::vector<std::string> delays;
    for (const auto& entry : log.Entries()) {
        const size_t at = entry.Message.find("; again in ");
        // 11 is the length of "; again in ", which leaves just the delay.
        if (at != std::string::npos) delays.push_back(entry.Message.substr(at + 11));
    }
    // The delay doubles with each failure: 0.5 s after the first, 1 s after the second, 2 s after
    // the third.
    EXPECT_EQ(delays, (std::vector<std::string>{"0.5 s", "1 s", "2 s"}));
    EXPECT_GE(m_Server->LoginQueue().ConnectionCount(), 3);
}

// A channel that counts down on each connection and drops it before any grant:
// a place is better only than the best of the round, so the failures still add up.
TEST_F(QueuePopupTest, ACountdownOnEveryConnectionStillEndsInTheFailedView) {
    StartChannel(Closed());
    // The first connection brings the best place down to 2. On the next one 3 and 2 are no better
    // than that, although 2 improves on the 3 just before it, so the failures still add up.
    m_Server->SetQueueCountdownThenDrop({3, 2});
    engine::LogCapture log;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(StepUntil([&] { return Popup()->IsUnreachable(); }, 30, 0.1f)) << m_Server->LoginQueue().ConnectionCount();
    std::vector<std::string> delays;
    for (const auto& entry : log.Entries()) {
        const size_t at = entry.Message.find("; again in ");
        if (at != std::string::npos) delays.push_back(entry.Message.substr(at + 11));
    }
    // Six connections have five pauses between them; the sixth failure leads to the failed view
    // and logs no further delay.
    EXPECT_EQ(delays, (std::vector<std::string>{"0.5 s", "1 s", "2 s", "4 s", "8 s"}));
    EXPECT_EQ(m_Server->LoginQueue().ConnectionCount(), QueuePopup::kMAX_FAILURES);
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::Failed);
    // The last place is kept in its text even in the failed view.
    EXPECT_EQ(PlaceText(), "Your place in the queue: 2");
}

TEST_F(QueuePopupTest, QuittingClosesTheChannel) {
    StartChannel(Closed());
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitForPlace(1));
    ASSERT_EQ(m_Server->LoginQueue().WaitingCount(), 1);
    engine::Engine::Quit();
    EXPECT_FALSE(Popup()->HasSocket());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polled without stepping the engine, since it has just quit: closing must not depend on
    // another frame.
    while (m_Server->LoginQueue().WaitingCount() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(m_Server->LoginQueue().WaitingCount(), 0);
}

TEST_F(QueuePopupTest, AGrantWithoutATicketIsNoGrant) {
    StartChannel(Closed());
    m_Server->SetQueueEmptyTicket(true);
    engine::LogCapture log;
    ASSERT_TRUE(Open());
    // Gets the client into Waiting first, so the empty grants meet a popup that is already shown.
    ASSERT_TRUE(WaitForPlace(1));
    server::LoginQueueSettings settings = Closed();
    settings.Slots = 1;
    m_Server->SetLoginQueueSettings(settings);
    // Two grants without a ticket, yet one warning below: the popup stays in the queue and does
    // not repeat the warning.
    ASSERT_TRUE(StepUntil([&] { return m_Server->LoginQueue().GrantCount() >= 2; }, 10));
    EXPECT_TRUE(Popup());
    EXPECT_EQ(m_Continued, 0);
    EXPECT_TRUE(PlatformManager::Instance()->Ticket().empty());
    EXPECT_EQ(log.CountContaining("granted without a ticket", engine::kLOG_LEVEL::Warning), 1);
    // A real ticket then ends the wait.
    m_Server->ClearQueueFaults();
    // The popup needs no reopening; the next grant it gets carries a ticket and closes it.
    ASSERT_TRUE(StepUntil([&] { return !Popup(); }, 10));
    EXPECT_FALSE(PlatformManager::Instance()->Ticket().empty());
    EXPECT_EQ(m_Continued, 1);
}

// A channel that refuses everything: the delays double from 0.5 s to 8 s, the
// failed view comes after six failures, confirm starts a new round and back quits.
TEST_F(QueuePopupTest, ARefusingChannelBacksOffThenAsks) {
    server::LoginQueueSettings settings = Closed();
    // Short ping times let the client notice soon when the server stops pinging, which the last
    // part of this case relies on.
    settings.PingIntervalMs = 200;
    settings.PingTimeoutMs = 300;
    StartChannel(settings);
    m_Server->SetQueueRefuse(true);
    engine::LogCapture log;
    ASSERT_TRUE(Open());
    // The five delays add up to 15.5 s; the wider limit and the larger engine step leave room for
    // them.
    ASSERT_TRUE(StepUntil([&] { return Popup()->IsUnreachable(); }, 30, 0.05f));
    std::vector<std::string> delays;
    for (const auto& entry : log.Entries()) {
        const size_t at = entry.Message.find("; again in ");
        if (at != std::string::npos) delays.push_back(entry.Message.substr(at + 11));
    }
    EXPECT_EQ(delays, (std::vector<std::string>{"0.5 s", "1 s", "2 s", "4 s", "8 s"}));
    // The server counts refused connections too, so this is the number of tries.
    EXPECT_EQ(m_Server->LoginQueue().ConnectionCount(), QueuePopup::kMAX_FAILURES);
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::Failed);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(Active(Popup()->m_ListOfFailedObject));
    EXPECT_EQ(Popup()->m_TextOfFailed->GetText(), TextManager::Instance()->GetLocalText(QueuePopup::kTEXT_UNREACHABLE));
    // It stays put until the player answers.
    StepUntil([] { return false; }, 0.3, 0.5f);
    // No further try is made by itself, even over many large engine steps.
    EXPECT_EQ(m_Server->LoginQueue().ConnectionCount(), QueuePopup::kMAX_FAILURES);

    m_Server->ClearQueueFaults();
    Popup()->OnTouchConfirm();
    // Back to the hidden state at once; the popup shows again only with the next place.
    EXPECT_EQ(Popup()->State(), QueuePopup::kSTATE::None);
    EXPECT_FALSE(Visible());
    ASSERT_TRUE(WaitForPlace(1));
    // One connection more than before: the new round succeeds on its first try.
    EXPECT_EQ(m_Server->LoginQueue().ConnectionCount(), QueuePopup::kMAX_FAILURES + 1);

    // Lost and unreachable again, then the back key quits.
    m_Server->SetQueueRefuse(true);
    // The live connection is lost for want of pings, and since refusing is already on, each retry
    // fails until the round is used up.
    m_Server->SetQueueStopPinging(true);
    ASSERT_TRUE(StepUntil([&] { return Popup()->IsUnreachable(); }, 30, 0.05f));
    EXPECT_FALSE(engine::Application::QuitRequested());
    // In the unreachable view back quits the application, where after a cancel it would only close
    // the popup.
    Popup()->OnEscapeEvent();
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(m_Continued, 0);
}

TEST(ClientRunnerQueueTest, AQueueGoesWithAServer) {
    std::string error;
    // A queue address alone is refused, with a message that names the option it needs.
    EXPECT_FALSE(ParseClientArguments({"--queue", "http://127.0.0.1:4001"}, &error));
    EXPECT_EQ(error, "--queue goes with --server");
    const auto options = ParseClientArguments({"--server", "http://127.0.0.1:4000", "--queue", "http://127.0.0.1:4001"}, &error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->QueueUrl, "http://127.0.0.1:4001");
}

} // namespace
