#pragma once
#include <functional>
#include <string>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The publisher-coin confirmation: the balance against the price, a confirm
// that buys when the balance covers it (else opens the coin payment page) and
// a cancel.
class ShopBuyConfirmPopup_Vantrel : public SUI {
public:
    BRACKWEN_CLASS_NAME("ShopBuyConfirmPopup_Vantrel")
    enum class kNOTIFY { UpdateState = 0 };
    static constexpr int kENOUGH_TEXT = 342007;
    static constexpr int kSHORT_TEXT = 342008;
    static constexpr int kPRICE_TEXT = 119;

    // Where a template shows the message; none keeps it only as text.
    engine::Ref<engine::Text> m_MessageText;

    using SUI::UpdateUI;
    void UpdateUI(const ShopData& shopData, int buyCount, std::function<void()> purchaseCallback);
    void Notify(const std::any& notice) override;
    void OnTouchConfirm();
    void OnTouchCancel();
    bool HasPlatformItemQty() const;
    int GetPlatformItemQty() const;
    std::string GetPriceText() const;

    const std::string& Message() const { return m_TextOfMain; }

private:
    void UpdateMessage();

    std::string m_TextOfMain;
    const ShopData* m_ShopData = nullptr;
    int m_BuyCount = 0;
    std::function<void()> m_PurchaseCallback;
};
