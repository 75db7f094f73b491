#pragma once
#include <functional>

class ShopData;

// The publisher-coin purchase road the shop's purchase popups share. The
// purchase token is a random id made on this device: it only lets the server
// tell a retry from a new purchase, and proves nothing. The server checks the
// publisher token and its own coin ledger; the client grants nothing itself.
class VantrelPurchase {
public:
    static constexpr int kGUEST_MESSAGE_TEXT = 358018;
    static constexpr int kGUEST_TITLE_TEXT = 358015;
    static constexpr int kGUEST_CONFIRM_TEXT = 358016;

    // A guest publisher account is shown the account-link message instead,
    // and false is returned (nothing is sent). Otherwise the coin balance is
    // asked for and, when it arrives, the confirmation popup opens; `onEnd`
    // runs once when the balance request fails or that popup closes.
    static bool Start(const ShopData& product, int buyCount, std::function<void()> onEnd);
    // The confirmed purchase: a new purchase token, its receipt, the purchase
    // request; only a granted purchase lowers the cached balance by price
    // times count and reports the charge.
    static void Purchase(const ShopData& product, int buyCount);
};
