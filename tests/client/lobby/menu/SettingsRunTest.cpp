/*
 * Plays the scripted scenario "settings.scn" through a whole run, then checks what it left behind:
 * screenshots on disk and the requests in the server's log.
 */
#include "client/app/BattleRunFixture.h"
#include "client/app/SettingManager.h"

namespace {

using battlerun::Scenario;

class SettingsRunTest : public BattleRunTest {
protected:
    SettingsRunTest() : BattleRunTest("settings") {}
    void TearDown() override {
        SettingManager::ResetCache();
        BattleRunTest::TearDown();
    }
};

TEST_F(SettingsRunTest, AVolumeACouponTypedAsAPlayerTypesItAndAWrongResetPhrase) {
    // Leaves only this run's requests to be counted below.
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("settings.scn")), 0) << m_Out.str();
    for (const char* shot : {"settings", "settings-language", "redeem", "reset"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    const auto coupons = m_Server.RequestLog("coupon/use");
    ASSERT_EQ(coupons.size(), 1u);
    // The body carries the cleaned code: upper case and without spaces.
    EXPECT_EQ(platform::JSONNode::Parse(coupons[0].Body)["code"].Value(), "WELCOMEBRACKWEN");
    EXPECT_TRUE(m_Server.RequestLog("users/userInit").empty()) << "the wrong phrase goes no further";
}

} // namespace
