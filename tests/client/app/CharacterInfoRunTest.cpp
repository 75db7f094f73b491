/*
 * Plays character.scn on the fixture's account and passes when the runner returns 0, the seven
 * named shots lie as PNG files in the save folder, and the server's request log holds no limit
 * break.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class CharacterInfoRunTest : public BattleRunTest {
protected:
    CharacterInfoRunTest() : BattleRunTest("character info") {}
};

TEST_F(CharacterInfoRunTest, TheCharactersButtonOpensEveryTabACellAndASkillPageAndBackLeadsToTheLobby) {
    ASSERT_EQ(Run(Scenario("character.scn")), 0) << m_Out.str();
    for (const char* shot : {"character-info", "character-guide", "character-chipset", "character-imprint", "character-skill",
                             "character-second", "character-skill-up"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    EXPECT_TRUE(m_Server.RequestLog("esper/limitBreak").empty()) << "looking sends no growth request";
}

} // namespace
