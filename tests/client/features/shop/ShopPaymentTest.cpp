#include <gtest/gtest.h>

#include <string>

#include "client/data/tables/ShopTables.h"
#include "client/features/shop/ShopPayment.h"

namespace {

ShopData Paid(int type) {
    ShopData product;
    product.BuyType = {type, type, type, type, type};
    return product;
}

// Each payment type runs its own way; a way left empty, and a type the client does not
// know, run the fallback, and with no fallback nothing runs.
TEST(ShopPaymentTest, EachTypeRunsItsWayAndTheRestFallBack) {
    std::string ran;
    auto mark = [&ran](const char* way) { return [&ran, way] { ran += way; }; };
    ShopPaymentWays every{mark("free"), mark("game"), mark("store"), mark("points"), mark("vcoin"), mark("otherwise")};
    ShopPaymentWays buy;
    buy.IngameCash = mark("game");
    buy.Otherwise = mark("otherwise");
    const ShopPaymentWays none;
    struct Case {
        int Type;
        const char* Every;
        const char* Buy;
    };
    for (const Case& c : {Case{0, "free", "otherwise"}, Case{1, "game", "game"}, Case{2, "store", "otherwise"},
                          Case{3, "points", "otherwise"}, Case{4, "vcoin", "otherwise"}, Case{9, "otherwise", "otherwise"}}) {
        SCOPED_TRACE(c.Type);
        const ShopData product = Paid(c.Type);
        ran.clear();
        OnPaymentType(product, every);
        EXPECT_EQ(ran, c.Every);
        ran.clear();
        OnPaymentType(product, buy);
        EXPECT_EQ(ran, c.Buy);
        ran.clear();
        OnPaymentType(product, none);
        EXPECT_EQ(ran, "");
    }
}

} // namespace
