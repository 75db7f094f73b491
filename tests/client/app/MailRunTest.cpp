/*
 * Plays the mail scenario through the runner against the fixture's server. The outcome is then
 * checked from two sides, by the requests the server logged during the run and by the mail list it
 * holds for the player afterwards.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class MailRunTest : public BattleRunTest {
protected:
    MailRunTest() : BattleRunTest("mail") {}
};

TEST_F(MailRunTest, TheNewPlayersMailIsReadClaimedAndRemovedUntilTheBadgeGoesOut) {
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("mail.scn")), 0) << m_Out.str();
    const auto claims = m_Server.RequestLog("mail/getReward");
    ASSERT_EQ(claims.size(), 2u);
    // The log keeps request order, so M0002 has to be claimed before M0001.
    EXPECT_EQ(platform::JSONNode::Parse(claims[0].Body)["mailId"].Value(), "M0002");
    EXPECT_EQ(platform::JSONNode::Parse(claims[1].Body)["mailId"].Value(), "M0001");
    EXPECT_EQ(m_Server.RequestLog("mail/remove").size(), 1u);
    EXPECT_TRUE(m_Server.RequestLog("mail/getRewardAll").empty());

    // The server keeps what the screen did: the gold mail is gone, the rest read and claimed.
    const platform::JSONNode mails = m_Server.PlayerState(m_User)["mailList"];
    std::vector<std::string> left;
    for (const platform::JSONNode& mail : mails.Children()) {
        left.push_back(mail["mailId"].Value());
        EXPECT_TRUE(mail["isRead"].AsBool()) << mail["mailId"].Value();
        // A mail without rewards has nothing to claim, so an empty rewardData passes even when
        // isReward is false.
        EXPECT_TRUE(mail["isReward"].AsBool() || mail["rewardData"].Count() == 0) << mail["mailId"].Value();
    }
    EXPECT_EQ(left, (std::vector<std::string>{"M0001", "M0003", "M0004"}));
}

} // namespace
