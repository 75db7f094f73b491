/*
 * Signs a player in on the test server and feeds both answers, connect first and then
 * startGameInit, to the client's own DataManager. The merge counts as lossless when it logs no
 * warning or error, leaves no member of the second answer over, and the store then holds the
 * expected values.
 */
#include "ServerFixture.h"

#include "client/data/player/DataManager.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

using namespace servertest;

// The server keeps the player under the client's answer members, so its
// answers merge into the client's store as they are.
class MergeTest : public ServerFixture {
protected:
    // Echoing to stderr is a global setting, so TearDown has to switch it back on for the tests
    // that follow.
    void SetUp() override {
        ServerFixture::SetUp();
        engine::Log::SetEchoToStderr(false);
        engine::Engine::Reset();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Log::SetEchoToStderr(true);
        ServerFixture::TearDown();
    }
};

TEST_F(MergeTest, TheSignInAnswersMergeIntoTheClientsStoreWithoutLoss) {
    Answer connect = Connect("vt-user-0001", "vt-token-user-0001");
    ASSERT_TRUE(connect.Success());
    Answer init = Game("users/startGameInit", connect.Token());
    ASSERT_TRUE(init.Success());

    // Opened before the first parse, so that messages from both merges are counted.
    engine::LogCapture log;
    DataManager& store = *DataManager::Instance();
    store.ParseToUserData(connect.Data());
    // A named copy is needed because parsing takes the members it knows out of the node; the keys
    // still there afterwards are the ones the client ignored.
    JSONNode rest = init.Data();
    store.ParseToUserData(rest);
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning) + log.Count(engine::kLOG_LEVEL::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].Message);
    EXPECT_EQ(rest.Keys(), std::vector<std::string>{}) << "members the client does not take: " << rest.ToString();

    const auto& user = store.UserData();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userInfo->userId, UserOf("vt-user-0001"));
    EXPECT_EQ(user->userInfo->connectList.size(), 1u);
    EXPECT_EQ(user->userInfo->lastConnectDate, kSTART_TIME);
    // Asserted before the lookup, since a missing list or id would otherwise break the lines that
    // read it.
    ASSERT_TRUE(user->esperList && user->esperList->count(10101));
    EXPECT_EQ(user->esperList->at(10101)->equipGuideId, "G0001");
    ASSERT_TRUE(user->guideList && user->guideList->count("G0001"));
    ASSERT_TRUE(user->itemList && user->itemList->count(1001001));
    EXPECT_EQ(user->itemList->at(1001001)->count, 200000);
    ASSERT_TRUE(user->chipsetList && user->chipsetList->count("C0001"));
    ASSERT_TRUE(user->formationInfoList);
    EXPECT_EQ((*user->formationInfoList)[0]->form0, 10101);
    EXPECT_EQ(user->userState->profileCharacterIndex, 10101);
}
