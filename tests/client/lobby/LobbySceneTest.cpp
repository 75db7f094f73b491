/*
 * Loads the lobby scene for a signed-in player and checks the order of its opening steps, the
 * requests it sends and what it cleans up on leaving. A step observer collects the step names and
 * a scripted network collects the requests, so both orders can be compared afterwards. SignedIn
 * has to run before the lobby loads, because the age it gives the last connection decides whether
 * the keep-alive goes out. Requests appear over later frames, so the tests run frames before they
 * read the paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/app/LobbyReopenFixture.h"
#include "client/app/ActiveUserTracker.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/FlashShopObserver.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/ui/Pooling.h"
#include "client/lobby/LobbyEventQueue.h"
#include "TestLobbyEvents.h"
#include "client/lobby/LobbyScene.h"
#include "client/ui/badges/RedDotManager.h"
#include "support/ScriptedNetwork.h"

namespace {

class LobbySceneTest : public LobbyReopenTest {
protected:
    void SetUp() override {
        LobbyReopenTest::SetUp();
        // Answering with an empty object keeps the replies from adding player data, so what
        // SignedIn parsed stays in force.
        m_Network.Transport().SetHandler([](const platform::HttpRequest&) {
            return platform::ScriptedAnswer::Ok(ScriptedNetwork::Envelope("{}"));
        });
        // The observer is static on LobbyScene while the lambda holds this fixture, so it must not
        // outlive the test.
        LobbyScene::SetStepObserver([this](std::string_view step) { m_LobbySteps.emplace_back(step); });
    }
    void TearDown() override {
        // Cleared before the base tears down: a step reported later would be written into a vector
        // that is gone.
        LobbyScene::SetStepObserver(nullptr);
        LobbyReopenTest::TearDown();
    }
    // A signed-in player whose last connection lies `secondsAgo` back.
    static void SignedIn(int64_t secondsAgo) {
        DataManager* store = DataManager::Instance();
        store->ParseToServerData(platform::JSONNode::Parse(R"({"platformData": {"AOS": {"VERSION": {"VERSION_CODE": 15}}}})"));
        // The date is in milliseconds: 300 seconds ago becomes the clock reading minus 300000.
        store->ParseToUserData(platform::JSONNode::Parse(
            R"({"userInfo": {"userId": "p", "lastConnectDate": )" + std::to_string(ServerClock::GetUniversalTime() - secondsAgo * 1000) + "}}"));
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        // The title scene's own road asks for the platform data; the lobby's requests are the rest.
        for (const auto& request : m_Network.Sent())
            if (ScriptedNetwork::Path(request) != "/api/v1/getPlatformData") paths.push_back(ScriptedNetwork::Path(request));
        return paths;
    }

    ScriptedNetwork m_Network;
    std::vector<std::string> m_LobbySteps;
};

TEST_F(LobbySceneTest, TheLobbyOpensInItsEightStepsAndItsScreensComeLast) {
    SignedIn(ActiveUserTracker::kSESSION_UPDATE_TIME);
    // Put to sleep first, so that the awake state checked below has to come from the lobby's
    // WakeUp step.
    FlashShopObserver::Instance()->Sleep();
    ASSERT_TRUE(Load(kSCENE::Lobby));
    const std::vector<std::string> steps = {"UIInstanceManager.Initialization", "Pooling.SetDefaultParent",
                                            "StaminaManager.ReqAutoCharge",     "ActiveUserTracker.CheckActiveTime",
                                            "RedDotManager.LocalRedDot",        "RedDotManager.ServerRedDot",
                                            "FlashShopObserver.WakeUp",         "SceneLoader.SceneLoadBeginCallback",
                                            "LobbyUI",                          "Inventory",
                                            "Pooling.RewardItem"};
    EXPECT_EQ(m_LobbySteps, steps);
    // A single entry means a single local refresh, and its value is 1 + 4 + 16 = 21.
    EXPECT_EQ(RedDotManager::Instance()->LocalRefreshes(), (std::vector<int>{1 + 4 + 16}));
    EXPECT_EQ(RedDotManager::Instance()->ServerRefreshes(), 1);
    EXPECT_FALSE(FlashShopObserver::Instance()->IsSleep());
    EXPECT_EQ(Screens(), (Names{"LobbyUI(Clone)", "Inventory(Clone)"}));
    std::vector<RewardItem*> popped;
    // Nothing is pushed back between pops, so the pool has to deliver five items in a row.
    for (int i = 0; i < 5; ++i) popped.push_back(Pooling::Instance()->Pop<RewardItem>());
    for (RewardItem* item : popped) EXPECT_NE(item, nullptr);
    for (int i = 0; i < 60; ++i) Frame();
    // The charge request first, then the keep-alive: 300 s after the last connection it is due.
    const std::vector<std::string> paths = Paths();
    // Later requests may follow, so a minimum is asked for; the assert also guards the two index
    // reads below.
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[0], "/api/v1/item/autoChargeState");
    EXPECT_EQ(paths[1], "/api/v1/game/sessionUpdate");

    // A second lobby entry in the same tracker life sends no keep-alive again.
    ASSERT_TRUE(Load(kSCENE::Title));
    // At 600 s the age alone would make a keep-alive due, so a count that stays at 1 shows that
    // the earlier sending holds it back.
    SignedIn(ActiveUserTracker::kSESSION_UPDATE_TIME * 2);
    ASSERT_TRUE(Load(kSCENE::Lobby));
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(std::ranges::count(Paths(), "/api/v1/game/sessionUpdate"), 1);
}

TEST_F(LobbySceneTest, AnEarlyEntrySendsNoKeepAliveAndLeavingCleansUpBeforeTheNextSceneActivates) {
    // One second under the limit. With the test above, where exactly 300 s sends, this pins the
    // limit as inclusive.
    SignedIn(ActiveUserTracker::kSESSION_UPDATE_TIME - 1);
    ASSERT_TRUE(Load(kSCENE::Lobby));
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(std::ranges::count(Paths(), "/api/v1/game/sessionUpdate"), 0) << "299 s after the last connection";

    // An event without a callback is enough here: it just has to sit in the queue so that leaving
    // has something to empty.
    LobbyEventQueue::Instance()->Enqueue(CallbackLobbyEvent::Make());
    ASSERT_TRUE(m_Loader->LoadScene(kSCENE::Story));
    // Under the loading screen the lobby is still there while the scene loads.
    for (int i = 0; i < 600 && !m_Loader->CurrentOperation(); ++i) Frame();
    ASSERT_NE(m_Loader->CurrentOperation(), nullptr);
    EXPECT_EQ(Screens(), (Names{"LobbyUI(Clone)", "Inventory(Clone)"}));
    EXPECT_EQ(LobbyEventQueue::Instance()->Count(), 1u);
    // Proves that the callback ran. Without the flag, a callback that is never called would skip
    // its checks unnoticed.
    bool checked = false;
    // After the lobby's own begin handler, still before the Story scene activates.
    m_Loader->SceneLoadBeginCallback.Add([&] {
        checked = true;
        EXPECT_EQ(ActiveScene(), "Lobby");
        EXPECT_EQ(LobbyEventQueue::Instance()->Count(), 0u);
        EXPECT_TRUE(FlashShopObserver::Instance()->IsSleep());
        EXPECT_EQ(Screens(), Names{});
    });
    ASSERT_TRUE(RunUntilScene("Story"));
    EXPECT_TRUE(checked);
}

} // namespace
