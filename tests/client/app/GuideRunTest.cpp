#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class GuideRunTest : public BattleRunTest {
protected:
    GuideRunTest() : BattleRunTest("guide") {}
};

TEST_F(GuideRunTest, AGuideReplacesTheEspersOwnTheUpgradeOpensLevelUpAndAChipsetComesOff) {
    ASSERT_EQ(Run(Scenario("guide.scn")), 0) << m_Out.str();
    for (const char* shot : {"guide-page", "guide-equip", "guide-equipped", "guide-levelup", "guide-chipset", "guide-chipset-removed"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto pairing = m_Server.RequestLog("esper/equipGuide");
    ASSERT_EQ(pairing.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(pairing[0].Body)["guideId"].Value(), "G0004") << "guide 20102";
    const auto removal = m_Server.RequestLog("esper/equipChipset");
    ASSERT_EQ(removal.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(removal[0].Body);
    EXPECT_EQ(body["slotNumber"].AsInt(), 1);
    EXPECT_FALSE(body["chipsetId"].Value().empty()) << "the slot's own chipset is named";
}

} // namespace
