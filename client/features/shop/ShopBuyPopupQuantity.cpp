/*
 * Runs the buy popup in which the player picks how many units to buy. The slider holds the count:
 * UpdatePopup sets its range from the purchase limit and the owned currency, OnTouchQty moves it,
 * and OnChangedQty redraws the count, price, item bars and button dimming from the value it is
 * given. The range is set before a start value, and the redraw comes last because it replaces the
 * one-unit figures of the base fill.
 */
#include <algorithm>
#include <cmath>

#include "client/data/player/DataManager.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/features/shop/ShopElements.h"

namespace {

void Write(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(value));
}

} // namespace

// Reads the slider itself instead of a stored copy; with no slider the count is kQTY_MIN.
int ShopBuyPopupQuantity::BuyCount() const {
    const engine::Slider* slider = m_CountControlSlider.Get();
    return slider ? static_cast<int>(slider->Value()) : kQTY_MIN;
}

void ShopBuyPopupQuantity::UpdatePopup(const ShopData& product) {
    // Compared before the base fill, while m_ShopData still stands for the product shown until
    // now. A refresh of that same product skips the reset of the count further down.
    const bool sameProduct = m_ShopData && m_ShopData->Index == product.Index;
    ShopBuyPopup::UpdatePopup(product);

    const int64_t costQty = product.BuyCostItemQty;
    const int64_t owned = DataManager::Instance()->GetUserItemQty(product.BuyCostItem);
    // The test keeps a zero price out of the division. With 250 owned at 100 each, 2 are
    // affordable, so a limit of 5 gives a bound of 2; with 50 owned the bound stays at kQTY_MIN.
    const int64_t affordable = costQty > 0 ? owned / costQty : 0;
    const int rest = product.RestPurchaseCountAtOneTime();
    const int upper = affordable >= 1 ? static_cast<int>(std::min<int64_t>(rest, affordable)) : kQTY_MIN;
    const int bound = std::max(kQTY_MIN, upper);

    if (SliderJukebox* jukebox = m_CountSliderJukebox.Get()) jukebox->SetSliderValue(kQTY_MIN);
    engine::Slider* slider = m_CountControlSlider.Get();
    if (slider) {
        slider->SetInteractable(product.RestPurchaseCount() > 0);
        slider->SetWholeNumbers(true);
        slider->SetMinValue(kQTY_MIN);
        slider->SetMaxValue(static_cast<float>(bound));
    }
    Write(m_MinQty, kQTY_MIN);
    Write(m_MaxQty, bound);
    if (slider && !sameProduct) {
        const int start = product.IsPurchasesAtOneTimeMax ? bound : kQTY_MIN;
        // Set without notifying, since the OnChangedQty call at the end redraws for a new and a
        // kept product alike.
        slider->SetValueWithoutNotify(static_cast<float>(start));
        if (SliderJukebox* jukebox = m_CountSliderJukebox.Get()) jukebox->SetSliderValue(static_cast<float>(start));
    }
    const bool steps = product.BuyType.SelectCurrentBuyType() != ShopData::kPAYMENT_TYPE::RealCash;
    for (const QTYControlButton& button : m_CountControlButtons)
        if (engine::SceneObject* root = button.Root.Get()) root->SetActive(steps);
    // The base fill drew everything for one unit.
    OnChangedQty(slider ? slider->Value() : static_cast<float>(kQTY_MIN));
}

void ShopBuyPopupQuantity::OnTouchQty(int change) {
    engine::Slider* slider = m_CountControlSlider.Get();
    if (!slider || !m_ShopData) return;
    // std::clamp needs an upper bound that is not below the lower one, so a used-up limit is
    // raised to kQTY_MIN.
    const int most = std::max(kQTY_MIN, m_ShopData->RestPurchaseCountAtOneTime());
    const int64_t wanted = static_cast<int64_t>(slider->Value()) + change;
    slider->SetValue(static_cast<float>(std::clamp<int64_t>(wanted, kQTY_MIN, most)));
}

void ShopBuyPopupQuantity::OnChangedQty(float value) {
    if (!m_ShopData) return;
    const int count = static_cast<int>(value);
    const int rest = m_ShopData->RestPurchaseCountAtOneTime();
    const int maximum = rest >= 2 ? rest : 1;
    if (SliderJukebox* jukebox = m_CountSliderJukebox.Get()) jukebox->NotifiySliderValue(static_cast<float>(count));
    Write(m_BuyCount, count);
    if (ShopElementPrice* price = m_Price.Get()) price->UpdatePrice(*m_ShopData, count);
    for (const auto& bar : m_ItemBarList)
        if (ShopPopupItemBar* b = bar.Get()) b->UpdateItemQty(static_cast<uint64_t>(std::max(0, count)));
    for (const QTYControlButton& button : m_CountControlButtons) {
        const bool low = button.Button == kQTY_CONTROL_BUTTON::Min || button.Button == kQTY_CONTROL_BUTTON::Minus;
        if (engine::SceneObject* dimmed = button.Dimmed.Get()) dimmed->SetActive(low ? count == kQTY_MIN : count == maximum);
    }
}

bool ShopBuyPopupQuantity::IsDimmed(kQTY_CONTROL_BUTTON kind) const {
    for (const QTYControlButton& button : m_CountControlButtons)
        if (button.Button == kind) return button.Dimmed && button.Dimmed->ActiveSelf();
    return false;
}
