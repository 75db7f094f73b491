/*
 * Plays the scripted scenario inventory.scn to its end, then checks what the run left behind: the
 * screenshots on disk, the requests the server logged and the player state it holds.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class InventoryRunTest : public BattleRunTest {
protected:
    InventoryRunTest() : BattleRunTest("inventory") {}
};

TEST_F(InventoryRunTest, TheBagsTabsLeadToADecompositionTheServerGrants) {
    ASSERT_EQ(Run(Scenario("inventory.scn")), 0) << m_Out.str();
    for (const char* shot : {"inventory", "inventory-guide", "inventory-filter", "inventory-chipset", "decomposition", "decomposition-alarm",
                             "decomposition-reward", "inventory-after"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    // The lock and the unlock, each told to the server.
    const auto locks = m_Server.RequestLog("guide/updateLock");
    // An assert, not an expect: the two indexes below need both entries, the lock first and the
    // unlock second.
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_TRUE(platform::JSONNode::Parse(locks[0].Body)["isLock"].AsBool());
    EXPECT_FALSE(platform::JSONNode::Parse(locks[1].Body)["isLock"].AsBool());
    // Two fresh guides, 1500 experience: three of the 500 material, which the server stored.
    const auto resolved = m_Server.RequestLog("item/resolve");
    ASSERT_EQ(resolved.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(resolved[0].Body);
    EXPECT_EQ(body["itemType"].AsInt(), 1111);
    ASSERT_EQ(body["resolveItemList"].Count(), 2);
    // The first guide may be either copy of the 20102, so two ids pass; the second has to be
    // G0006, which also settles the order of the list.
    const std::string sr = body["resolveItemList"][0].Value();
    EXPECT_TRUE(sr == "G0004" || sr == "G0005") << sr << ", one of the 20102";
    EXPECT_EQ(body["resolveItemList"][1].Value(), "G0006") << "the 20105";
    // Stays 0 if the player holds no row of 120113, so a missing item fails below just as a wrong
    // count does.
    int64_t held = 0;
    for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children())
        if (item["tid"].AsLong() == 120113) held = item["count"].AsLong();
    EXPECT_EQ(held, 53);
    EXPECT_EQ(m_Server.PlayerState(m_User)["guideList"].Count(), 4);
}

} // namespace
