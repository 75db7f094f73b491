#include "client/features/shop/FlashSalePopup.h"

void BaseFlashSalePopup::UpdatePopup(const std::vector<const ShopFlashSaleData*>& openSales,
                                     const ShopFlashSaleData& sale) {
    m_OpenSaleIndexes.clear();
    for (const ShopFlashSaleData* open : openSales)
        if (open) m_OpenSaleIndexes.push_back(open->Index);
    m_SaleIndex = sale.Index;
}

engine::Event<>& BaseFlashSalePopup::OnDispose() {
    static engine::Event<> event;
    return event;
}

void BaseFlashSalePopup::DisposeObject() {
    SUI::DisposeObject();
    OnDispose().Invoke();
}
