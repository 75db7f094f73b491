#pragma once
#include <functional>

class ShopData;

// What a product's screen does for each way the product can be paid for, so that the
// choice by payment type is made in one place: a purchase popup says how each way
// buys, the price label what each way shows.
struct ShopPaymentWays {
    std::function<void()> Free;
    std::function<void()> IngameCash;
    std::function<void()> RealCash;
    std::function<void()> QPXPoint;
    std::function<void()> VantrelVcoin;
    // For a way left empty above, and for a payment type this client does not know;
    // when empty too, nothing is done.
    std::function<void()> Otherwise;
};

// Runs the way `product` is paid for on this platform.
void OnPaymentType(const ShopData& product, const ShopPaymentWays& ways);
