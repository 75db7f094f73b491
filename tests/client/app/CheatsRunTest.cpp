// The developer console played by the runner in a DEV build against a local
// server that runs for development, on the save folder of a main road run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "BattleRunFixture.h"
#include "client/foundation/core/Constants.h"
#include "client/runner/ClientRunner.h"
#include "engine/Engine.h"
#include "engine/core/BuildPaths.h"
#include "platform/JSONNode.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"
#include "support/TestClock.h"
#include "support/InProcessRun.h"

namespace {

class CheatsRunTest : public ::testing::Test {
protected:
    // The order is fixed: the server must be up before the first run connects to it, and the user
    // id is looked up only once the main road run is over. A failed ASSERT here skips the test
    // body, while TearDown still runs.
    void SetUp() override {
        testsupport::StartTestClock();
        server::GameServerOptions options = testsupport::InProcessServerOptions();
        options.Development = true;
        ASSERT_TRUE(m_Server.Start(std::move(options))) << m_Server.LastError();
        // The process id in the name keeps test processes that run side by side out of each
        // other's save folder. The removal that follows drops what an earlier process with the
        // same id may have left.
        m_Save = std::filesystem::temp_directory_path() / ("brackwen-cheats-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Save);
        ASSERT_EQ(Run(battlerun::Scenario("main_road.scn"), kBUILD_ENVIRONMENT::LIVE), 0) << m_Out.str();
        m_User = m_Server.UserIdOfPublisher("vt-user-0001").value_or("");
        ASSERT_FALSE(m_User.empty());
    }
    void TearDown() override {
        m_Server.Stop();
        engine::Engine::Reset();
        std::filesystem::remove_all(m_Save);
    }
    // Each call plays one scenario on the same save folder, so a second run starts from what the
    // first one saved. The scenario is handed over as text, not as a path.
    int Run(const std::string& scenario, kBUILD_ENVIRONMENT build) {
        ClientRunOptions options = testsupport::InProcessRunOptions(m_Server, m_Save);
        options.ScenarioText = scenario;
        options.ScenarioName = "cheats";
        options.Build = build;
        // Emptying the buffer first means a failure message shows the output of the latest run
        // alone.
        m_Out.str("");
        return RunClient(options, m_Out);
    }

    server::GameServer m_Server;
    std::filesystem::path m_Save;
    std::string m_User;
    std::ostringstream m_Out;
};

TEST_F(CheatsRunTest, TheConsoleGrantsClearsAStageSendsAMailAndClearsTheTutorials) {
    // A player without a row for 1001001 counts as holding 0, so the sum below also works when the
    // grant creates the row.
    const int64_t goldBefore = [&] {
        for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children())
            if (item["tid"].AsLong() == 1001001) return item["count"].AsLong();
        return int64_t{0};
    }();
    // Requests logged during SetUp would otherwise be counted with those of the console.
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("cheats.scn"), kBUILD_ENVIRONMENT::DEV), 0) << m_Out.str();
    EXPECT_EQ(Constants::kBUILD_TYPE, kBUILD_ENVIRONMENT::LIVE) << "the run's build goes with it";

    // One grant for the held row, the title's tap having sent nothing.
    const auto grants = m_Server.RequestLog("cheat/itemAdd");
    ASSERT_EQ(grants.size(), 1u);
    const platform::JSONNode grant = platform::JSONNode::Parse(grants[0].Body);
    EXPECT_EQ(grant["tid"].AsLong(), 1001001);
    const int64_t granted = grant["count"].AsLong();
    EXPECT_GT(granted, 1) << "a hold counts past one";
    int64_t goldAfter = 0;
    for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children())
        if (item["tid"].AsLong() == 1001001) goldAfter = item["count"].AsLong();
    // How far the hold counts is not pinned. The count is taken from the request body, and the
    // stored amount must have risen by exactly that much.
    EXPECT_EQ(goldAfter, goldBefore + granted);

    bool cleared = false;
    for (const platform::JSONNode& record : m_Server.PlayerState(m_User)["stageList"].Children())
        cleared = cleared || record["tid"].AsLong() == 101002;
    EXPECT_TRUE(cleared);

    const platform::JSONNode mails = m_Server.PlayerState(m_User)["mailList"];
    ASSERT_GT(mails.Count(), 0u);
    // The newest mail is taken as the last of the list; the ASSERT above keeps the index from
    // falling to -1 on an empty one.
    const platform::JSONNode mail = mails[static_cast<int>(mails.Count() - 1)];
    EXPECT_EQ(mail["rewardData"].Count(), 2u);
    EXPECT_EQ(mail["startDate"].AsLong(), 1767225600000);
    EXPECT_EQ(mail["endDate"].AsLong(), 1893456000000);
    ASSERT_EQ(mail["message"]["msgInfoList"].Count(), 1u);
    EXPECT_EQ(mail["message"]["msgInfoList"][0]["LANGUAGE"].Value(), "Korean");
    EXPECT_EQ(mail["message"]["msgInfoList"][0]["TITLE"].Value(), "테스트 메일");

    EXPECT_EQ(m_Server.RequestLog("cheat/tutorialCompleteAll").size(), 1u);
    // Sets fold rows that share a group into one entry, and comparing whole sets fails on a
    // missing group as well as on an extra one.
    std::set<int64_t> groups, saved;
    for (const platform::JSONNode& row :
         platform::JSONNode::Parse(battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) +
                                                       "/content/sample/packs/scripts/Scripts/Table/TutorialDialogue.json"))
             .Children())
        groups.insert(row["Group"].AsLong());
    for (const platform::JSONNode& entry : m_Server.PlayerState(m_User)["tutorialList"].Children()) saved.insert(entry["groupId"].AsLong());
    EXPECT_EQ(saved, groups) << "every group of the dialogue table";
}

TEST_F(CheatsRunTest, ALiveBuildShowsNoConsole) {
    ASSERT_EQ(Run("wait-for UICanvas/Title(Clone)/Start 30\nwait 0.2\nexpect-no-dump \"CheatConsole\"\n", kBUILD_ENVIRONMENT::LIVE), 0)
        << m_Out.str();
}

} // namespace
