#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class ChipsetRunTest : public BattleRunTest {
protected:
    ChipsetRunTest() : BattleRunTest("chipset") {}

    platform::JSONNode Stored(const std::string& id) {
        for (const platform::JSONNode& chipset : m_Server.PlayerState(m_User)["chipsetList"].Children())
            if (chipset["chipsetId"].Value() == id) return chipset;
        return {};
    }
};

TEST_F(ChipsetRunTest, AnEquipTheOddsALevelUpALockedReRollAStoppedRunAndAnOverclockQuestion) {
    ASSERT_EQ(Run(Scenario("chipset.scn")), 0) << m_Out.str();
    for (const char* shot : {"chipset-inventory", "chipset-odds", "chipset-odds-steps", "chipset-upgrade", "chipset-levelup", "chipset-option",
                             "chipset-check", "chipset-reset", "chipset-overclock"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;

    // Slot 1 of the first esper takes the first listed attack chipset, the level-12 one.
    const auto equips = m_Server.RequestLog("esper/equipChipset");
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(equips[0].Body)["chipsetId"].Value(), "C0006");
    EXPECT_EQ(Stored("C0006")["equipEsperId"].Value(), "E0001");

    // The automatic selection: the twenty R materials and the five SR, 7000 gold, level 3 to 7.
    const auto levelUp = m_Server.RequestLog("chipset/levelUp");
    ASSERT_EQ(levelUp.size(), 1u);
    const platform::JSONNode fed = platform::JSONNode::Parse(levelUp[0].Body);
    EXPECT_EQ(fed["chipsetId"].Value(), "C0002");
    EXPECT_EQ(fed["useItemList"].ToString(), R"([{"tid":120105,"count":20},{"tid":120114,"count":5}])");
    EXPECT_EQ(Stored("C0002")["level"].AsInt(), 7);

    // One lock, then a single re-roll and at least one of the run's, each paid 100 gems; the lock stayed.
    const auto locks = m_Server.RequestLog("chipset/updateSubSlotLock");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(platform::JSONNode::Parse(locks[0].Body)["slotNumber"].AsInt(), 1);
    const auto rerolls = m_Server.RequestLog("chipset/resetSubSlotRandom");
    ASSERT_GE(rerolls.size(), 2u);
    const platform::JSONNode chip = Stored("C0006");
    EXPECT_EQ(chip["resetCount"].AsInt(), static_cast<int>(rerolls.size()));
    EXPECT_TRUE(chip["subSlotData"][0]["isLock"].AsBool());
    EXPECT_EQ(chip["subSlotData"][0]["optionTid"].AsInt(), 10101) << "the locked option kept its kind";
    EXPECT_EQ(chip["subSlotData"][0]["value"].AsInt(), 300) << "and its value";
    // The overclock question was left with the back key: nothing sent.
    EXPECT_TRUE(m_Server.RequestLog("chipset/useGrantEssence").empty());
}

} // namespace
