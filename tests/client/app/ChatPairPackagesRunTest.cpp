/*
 * Gives the fixture's account the chats, items and purchases of a sample player, plays
 * chat_pair_packages.scn and compares the server's state before and after.
 */
#include <filesystem>
#include <string>

#include "BattleRunFixture.h"
#include "engine/core/BuildPaths.h"

namespace {

// The pair level popup and the chat ticket strip played by the runner for the
// player of new-player-chat-failed.json (pair 1 at level 3, level 2's reward taken).
class ChatPairPackagesRunTest : public BattleRunTest {
protected:
    ChatPairPackagesRunTest() : BattleRunTest("chat-pair-packages") {}
    // Reads the server's current state on each call; an item missing from the list counts as 0.
    int64_t Held(int64_t tid) const {
        for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children())
            if (item["tid"].AsLong() == tid) return item["count"].AsLong();
        return 0;
    }
};

TEST_F(ChatPairPackagesRunTest, ALevelRewardIsClaimedOnceAndTheDailyProductSellsOut) {
    const platform::JSONNode player = platform::JSONNode::Parse(
        battlerun::ReadText(std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-chat-failed.json"));
    for (const char* member : {"chatGroupList", "_chatMessages", "itemList", "purchaseList"})
        ASSERT_TRUE(m_Server.SetPlayerMember(m_User, member, player[member])) << member;
    // Taken after the sample's item list is in place and before the run, since both change the
    // counts.
    const int64_t gems = Held(1002001), tickets = Held(1015001);
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(battlerun::Scenario("chat_pair_packages.scn")), 0) << m_Out.str();

    EXPECT_EQ(m_Server.RequestLog("aiChat/getReward").size(), 1u);
    const platform::JSONNode group = m_Server.PlayerState(m_User)["chatGroupList"][0];
    // Level 2 was taken before the run, so only the 3 is new.
    EXPECT_EQ(group["reward"].ToString(), "[2,3]");
    // Level 3 pays 60 gems; two tickets cost 30 each.
    EXPECT_EQ(Held(1002001), gems + 60 - 2 * 30);
    // The 60 gems earned and the 60 spent cancel out, so the tickets are what shows the purchases.
    EXPECT_EQ(Held(1015001), tickets + 2);
    for (const char* shot : {"chat-pair", "chat-pair-reward", "chat-package-strip", "chat-packages", "chat-packages-sold-out"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
}

} // namespace
