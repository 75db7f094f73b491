/*
 * Plays a crafting scenario and compares the one make request with the items the server then holds
 * for the player.
 */
#include <map>

#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class CraftingRunTest : public BattleRunTest {
protected:
    CraftingRunTest() : BattleRunTest("crafting") {}
};

TEST_F(CraftingRunTest, TheMenuLeadsToACraftTheServerGrants) {
    ASSERT_EQ(Run(Scenario("crafting.scn")), 0) << m_Out.str();
    for (const char* shot : {"crafting", "crafting-item", "crafting-made", "crafting-after"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto made = m_Server.RequestLog("item/make");
    ASSERT_EQ(made.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(made[0].Body);
    EXPECT_EQ(body["makeItemId"].AsInt(), 120114);
    EXPECT_EQ(body["count"].AsInt(), 2);
    // Looking up an id that is not in the map yields 0, so a used-up material passes whether its
    // row is gone or remains with a zero count.
    std::map<int64_t, int64_t> held;
    for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children()) held[item["tid"].AsLong()] = item["count"].AsLong();
    // 5 + 2 made gives 7, and 20 - 2 * 3 used gives 14.
    EXPECT_EQ(held[120114], 7) << "five held before";
    EXPECT_EQ(held[120105], 14) << "three of the twenty for each of the two";
    EXPECT_EQ(held[120201], 0) << "the two circuits held are what bounds the make";
}

} // namespace
