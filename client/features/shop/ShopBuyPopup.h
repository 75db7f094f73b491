#pragma once
#include "client/data/tables/ShopTables.h"
#include "client/foundation/ui/SUI.h"

// The product purchase popups: plain, with a quantity slider, and with the
// step chain. Each is filled from the product it sells.
class ShopBuyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopup")
    virtual void UpdatePopup(const ShopData& product) { m_ShopIndex = product.Index; }
    // The product shown; 0 before UpdatePopup.
    int ShopIndex() const { return m_ShopIndex; }

protected:
    int m_ShopIndex = 0;
};

class ShopBuyPopupQuantity : public ShopBuyPopup {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopupQuantity")
};

class ShopBuyPopupStep : public ShopBuyPopup {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopupStep")
};
