#include "client/features/shop/FlashSalePopup.h"

void BaseFlashSalePopup::UpdatePopup(const std::vector<const ShopFlashSaleData*>& openSales,
                                     const ShopFlashSaleData& sale) {
    m_OpenSaleIndexes.clear();
    for (const ShopFlashSaleData* open : openSales)
        if (open) m_OpenSaleIndexes.push_back(open->Index);
    m_SaleIndex = sale.Index;
}
