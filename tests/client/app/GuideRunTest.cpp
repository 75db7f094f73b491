/*
 * Plays the guide scenario once, then judges it by the screenshots it left and by the bodies of
 * the requests the server logged. Guide ids tie those requests together: the guide of the first
 * pairing must be the one fed and promoted, and the guide of the second must be the one whose
 * limit is broken.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class GuideRunTest : public BattleRunTest {
protected:
    GuideRunTest() : BattleRunTest("guide") {}
};

TEST_F(GuideRunTest, AGuideReplacesTheEspersOwnTheUpgradeOpensLevelUpAndAChipsetComesOff) {
    ASSERT_EQ(Run(Scenario("guide.scn")), 0) << m_Out.str();
    for (const char* shot : {"guide-page", "guide-equip", "guide-equipped", "guide-levelup", "guide-chipset", "guide-chipset-removed",
                             "guide-growth", "guide-promotion", "guide-limitbreak"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    // 20102 replaces the esper's guide; later a 20101 comes back for its limit break.
    const auto pairing = m_Server.RequestLog("esper/equipGuide");
    // An ASSERT, because pairing[0] and pairing[1] are indexed below.
    ASSERT_EQ(pairing.size(), 2u);
    EXPECT_EQ(platform::JSONNode::Parse(pairing[0].Body)["guideId"].Value(), "G0004") << "guide 20102";

    // Add-all: the twenty C items, then SR items until level 20 (15200 experience for grade 4).
    const auto levelUp = m_Server.RequestLog("guide/levelUp");
    ASSERT_EQ(levelUp.size(), 1u);
    const platform::JSONNode fed = platform::JSONNode::Parse(levelUp[0].Body);
    EXPECT_EQ(fed["guideId"].Value(), "G0004");
    ASSERT_EQ(fed["useItemList"].Count(), 2);
    int exp = 0;
    // Twenty items of 100 give 2000; the missing 13200 take 27 items of 500, so the sum is 15500,
    // inside the bounds. An item of another tid counts as 0.
    for (const platform::JSONNode& item : fed["useItemList"].Children())
        exp += item["count"].AsInt() * (item["tid"].AsInt() == 120104 ? 100 : item["tid"].AsInt() == 120113 ? 500 : 0);
    EXPECT_GE(exp, 15200);
    EXPECT_LE(exp, 15200 + 500) << "the last item may pass the limit, no more";
    EXPECT_EQ(fed["useGuideList"].Count(), 0);
    const auto promotion = m_Server.RequestLog("guide/promotionUp");
    ASSERT_EQ(promotion.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(promotion[0].Body)["guideId"].Value(), "G0004");

    const auto limitBreak = m_Server.RequestLog("guide/limitBreak");
    ASSERT_EQ(limitBreak.size(), 1u);
    const platform::JSONNode broken = platform::JSONNode::Parse(limitBreak[0].Body);
    const std::string target = platform::JSONNode::Parse(pairing[1].Body)["guideId"].Value();
    EXPECT_EQ(broken["guideId"].Value(), target);
    ASSERT_EQ(broken["useGuideList"].Count(), 1);
    // The scenario may pair either copy, so the material is worked out from the target: it must be
    // the other one, never the target itself.
    EXPECT_EQ(broken["useGuideList"][0].Value(), target == "G0001" ? "G0002" : "G0001") << "the other 20101";
    const auto removal = m_Server.RequestLog("esper/equipChipset");
    ASSERT_EQ(removal.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(removal[0].Body);
    EXPECT_EQ(body["slotNumber"].AsInt(), 1);
    EXPECT_FALSE(body["chipsetId"].Value().empty()) << "the slot's own chipset is named";
}

} // namespace
