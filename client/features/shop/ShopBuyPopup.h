#pragma once
#include "client/data/tables/ShopTables.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"

// The product purchase popups: plain, with a quantity slider, and with the
// step chain. Each is filled from the product it sells.
class ShopBuyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopup")
    enum class kNOTIFY { SelectStep = 0, PurchaseWasSuccess = 1, Buy = 2, PurchaseWasAbort = 3 };

    virtual void UpdatePopup(const ShopData& product) { m_ShopIndex = product.Index; }
    // The product shown; 0 before UpdatePopup.
    int ShopIndex() const { return m_ShopIndex; }
    // The three popups share the enumeration: a purchase's outcome reaches each the same way.
    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

protected:
    int m_ShopIndex = 0;

private:
    NoticeLog<kNOTIFY> m_Notices;
};

class ShopBuyPopupQuantity : public ShopBuyPopup {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopupQuantity")
};

class ShopBuyPopupStep : public ShopBuyPopup {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopupStep")
};
