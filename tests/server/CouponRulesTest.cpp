/*
 * Redeems coupon codes over the server's coupon/use call and checks the reward, the refusals and
 * that a refused code leaves the held amount unchanged.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr int64_t kSTAMINA = 1011001;

class CouponRulesTest : public RuleFixture {
protected:
    // The code goes into the JSON unescaped; the malformed request below therefore bypasses this
    // helper.
    Answer Use(const std::string& code) { return Call("coupon/use", R"({"code":")" + code + R"("})"); }
};

TEST_F(CouponRulesTest, ACodeIsRedeemedOncePerAccountWhileValid) {
    // Both start at 0, so the amounts held later are exactly what the coupons gave.
    Give({{kGEM, 0}, {kSTAMINA, 0}});
    Answer first = Use("WELCOMEBRACKWEN");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Rewarded(first, kGEM), 300);
    EXPECT_EQ(Use("WELCOMEBRACKWEN").Code(), server::kERROR_ALREADY_RECEIVED);
    EXPECT_EQ(Held(kGEM), 300) << "the second use grants nothing";

    EXPECT_EQ(Use("LAUNCH2025").Code(), server::kERROR_NOT_AVAILABLE) << "expired";
    EXPECT_EQ(Use("NO-SUCH-CODE").Code(), server::kERROR_NOT_AVAILABLE);
    EXPECT_EQ(Call("coupon/use", R"({"code":12})").Code(), server::kERROR_VALIDATION);
    EXPECT_EQ(Held(kGEM), 300);

    ASSERT_TRUE(Use("SPRING2026").Success()) << "before its end";
    EXPECT_EQ(Held(kSTAMINA), 60);
}

} // namespace
