#include <filesystem>
#include <string>

#include "client/app/BattleRunFixture.h"

namespace {

class AIChatRunTest : public BattleRunTest {
protected:
    AIChatRunTest() : BattleRunTest("aichat") {}
};

TEST_F(AIChatRunTest, TheBannerOpensTheChatThroughContactViewChangeAndReset) {
    ASSERT_EQ(Run(battlerun::Scenario("aichat.scn")), 0) << m_Out.str();
    for (const char* shot : {"chat-notice", "chat-contact", "chat-view", "chat-change", "chat-cooldown", "chat-contact-again"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
}

} // namespace
