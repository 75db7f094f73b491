/*
 * Buys a store-paid product through the server's shop/purchase address with receipts signed by the
 * tests, then checks the answer's code and the player's stored state. Facts describes a payment,
 * Token signs it, Receipt wraps the token in JSON and Buy posts that. The steps take overrides, so
 * a case can spoil one link of the chain and leave the others good. Token needs the key that SetUp
 * reads from the sample content.
 */
#include "RuleFixture.h"

#include <fstream>
#include <sstream>

#include "platform/store/StoreReceipt.h"
#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;
constexpr const char* kPRODUCT = "vt.brackwen.gem.60";
constexpr const char* kAPP = "com.brackwen.game";

// Store purchases of row 1003 (60 gems, paid in the store) with tokens signed
// under the key of the sample server's store settings.
class StoreReceiptRulesTest : public RuleFixture {
protected:
    void SetUp() override {
        RuleFixture::SetUp();
        std::ifstream in(server::SampleContentFolder() + "/server/store.json");
        std::stringstream text;
        text << in.rdbuf();
        m_Key = JSONNode::Parse(text.str())["receiptKey"].Value();
        ASSERT_FALSE(m_Key.empty());
    }
    // The braces fill StorePurchaseFacts by position, product before order, whereas the parameters
    // take the order first. With the defaults the payment is one the server accepts.
    static platform::StorePurchaseFacts Facts(const std::string& order, const std::string& product = kPRODUCT, int state = 0,
                                              const std::string& app = kAPP) {
        return {product, order, app, 1700000000000, state};
    }
    // An empty `key` means the store's own key, so a test names one only to sign wrongly.
    std::string Token(const platform::StorePurchaseFacts& facts, const std::string& key = {}) const {
        return platform::StoreReceipt::Sign(facts, key.empty() ? m_Key : key);
    }
    // `product` is set apart from the product inside the token, so that the two can disagree.
    static std::string Receipt(const std::string& token, const std::string& product = kPRODUCT, const char* platform = "Google") {
        JSONNode receipt = JSONNode::NewObject();
        receipt.Set("platform", platform);
        receipt.Set("productId", product);
        receipt.Set(std::string(platform) == "AppStore" ? "receipt-data" : "purchaseToken", token);
        return receipt.ToString();
    }
    Answer Buy(const std::string& receipt, const std::string& token, int count = 1) {
        // The receipt is spliced in as raw JSON, not as a quoted string, so it must already be
        // valid JSON text.
        const std::string body = R"({"index":1003,"count":)" + std::to_string(count) + R"(,"platform":"Vantrel","receipt":)" + receipt + "}";
        return Post("shop/purchase", body, {{"access-token", token}});
    }

    std::string m_Key;
};

TEST_F(StoreReceiptRulesTest, ASignedReceiptGrantsOnceAndItsRepeatAnswersTheSameForNothing) {
    Give({{kGEM, 0}});
    const std::string receipt = Receipt(Token(Facts("GPA.1")));
    Answer first = Buy(receipt, m_Token);
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Rewarded(first, kGEM), 60);
    EXPECT_EQ(Held(kGEM), 60);

    // The reward is reported again while the held count stays at 60, which tells a repeated answer
    // from a second grant.
    Answer again = Buy(receipt, m_Token);
    ASSERT_TRUE(again.Success()) << again.Response.Body;
    EXPECT_EQ(Rewarded(again, kGEM), 60) << "the first answer again";
    EXPECT_TRUE(again.Data()["purchaseList"].IsArray()) << "so that the client can confirm";
    EXPECT_EQ(Held(kGEM), 60) << "granted once";

    // The same order from another account is someone else's payment.
    const std::string other = SignIn("vt-user-0002", "vt-token-user-0002");
    const std::string otherBefore = m_Server->PlayerState(UserOf("vt-user-0002")).ToString();
    EXPECT_EQ(Buy(receipt, other).Code(), server::kERROR_PAYMENT);
    EXPECT_EQ(m_Server->PlayerState(UserOf("vt-user-0002")).ToString(), otherBefore);

    // An App Store receipt carries its token as "receipt-data".
    ASSERT_TRUE(Buy(Receipt(Token(Facts("APL.7")), kPRODUCT, "AppStore"), m_Token).Success());
    // APL.7 is a new order, so it grants again: 60 + 60 = 120.
    EXPECT_EQ(Held(kGEM), 120);
}

TEST_F(StoreReceiptRulesTest, ReceiptsThatDoNotProveThisPaymentAreRefusedAndChangeNothing) {
    Give({{kGEM, 0}});
    std::string tampered = Token(Facts("GPA.2"));
    // Picks a character that surely differs: 'e' becomes 'f', anything else becomes 'e'. Writing
    // 'e' every time could leave the token unchanged and its signature good.
    tampered.front() = tampered.front() == 'e' ? 'f' : 'e';
    const std::string before = m_Server->PlayerState(m_UserId).ToString();
    struct Case {
        const char* Name;
        std::string Receipt;
        int Count;
        int Code;
    };
    // The signed rows each have an order of their own, so none can be refused as a repeat of
    // another. The last row's receipt is good and only its count of 2 breaks a rule, hence the
    // validation code instead of the payment one.
    const Case cases[] = {
        {"signed under another key", Receipt(Token(Facts("GPA.3"), "not-the-store-key")), 1, server::kERROR_PAYMENT},
        {"payload changed after signing", Receipt(tampered), 1, server::kERROR_PAYMENT},
        {"not signed at all", Receipt("GPA.4"), 1, server::kERROR_PAYMENT},
        {"a payment still deferred", Receipt(Token(Facts("GPA.5", kPRODUCT, 4))), 1, server::kERROR_PAYMENT},
        {"another app's purchase", Receipt(Token(Facts("GPA.6", kPRODUCT, 0, "com.example.other"))), 1, server::kERROR_PAYMENT},
        {"a token for another product", Receipt(Token(Facts("GPA.7", "vt.brackwen.growth.1"))), 1, server::kERROR_PAYMENT},
        {"a receipt naming another product", Receipt(Token(Facts("GPA.8")), "vt.brackwen.growth.1"), 1, server::kERROR_PAYMENT},
        {"a coin receipt for a store product", R"({"platform":"Vantrel","productId":null,"purchaseToken":"pt-1"})", 1, server::kERROR_PAYMENT},
        {"one receipt for two units", Receipt(Token(Facts("GPA.9"))), 2, server::kERROR_VALIDATION},
    };
    for (const Case& c : cases) {
        const Answer answer = Buy(c.Receipt, m_Token, c.Count);
        EXPECT_EQ(answer.Code(), c.Code) << c.Name;
        EXPECT_EQ(answer.Response.Body.find(m_Key), std::string::npos) << c.Name << ": the key never leaves the server";
    }
    // One comparison after the loop covers all the cases, since a grant made by any of them would
    // still show in the state.
    EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before);
}

} // namespace
