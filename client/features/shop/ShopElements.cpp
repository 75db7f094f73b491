/*
 * Writes a product's price and its sale period into the labels of a shop cell or popup.
 * UpdatePrice describes each payment way as a callback and lets OnPaymentType run the matching
 * one. UpdatePeriod writes the limit and end lines once, while UpdateFlashPeriod can start a
 * routine that keeps rewriting the end line, tracked by m_FlashRoutine so that one countdown runs
 * at a time.
 */
#include "client/features/shop/ShopElements.h"

#include <memory>
#include <string>

#include "client/app/IAPManager.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserProgressData.h"
#include "client/data/tables/ShopTables.h"
#include "client/features/shop/ShopPayment.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"

namespace {
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void ShowImage(const engine::Ref<engine::Image>& image, bool on) {
    if (engine::Image* i = image.Get()) i->GetSceneObject()->SetActive(on);
}
} // namespace

void ShopElementPrice::UpdatePrice(const ShopData& row, int qty) {
    TextManager* texts = TextManager::Instance();
    // Sums are widened: a large count times a large price must not wrap.
    const int64_t coins = static_cast<int64_t>(qty) * row.BuyCashText.SelectCurrentPlatformInt();
    // The callbacks capture locals by reference, which holds because OnPaymentType runs the chosen
    // one before this method returns. Otherwise stays empty, so an unlisted type changes nothing.
    ShopPaymentWays price;
    price.Free = [&] {
        ShowImage(m_PriceItemImage, false);
        Write(m_PriceText, texts->GetBundleText(kFREE_TEXT));
    };
    price.IngameCash = [&] {
        ShowImage(m_PriceItemImage, true);
        ResourcesLoad::UpdateItemImage(m_PriceItemImage.Get(), row.BuyCostItem);
        // Widened before multiplying, as for coins: 3 units at 250 each show 750.
        Write(m_PriceText, texts->GetBundleTextFormating(kINGAME_CASH_TEXT, {static_cast<int64_t>(qty) * row.BuyCostItemQty}));
    };
    price.RealCash = [&] {
        ShowImage(m_PriceItemImage, false);
        // The store's own price string is shown as it comes; qty plays no part in it.
        Write(m_PriceText, IAPManager::Instance()->GetProductPriceString(row.ProductId()));
    };
    price.QPXPoint = [&] {
        ShowImage(m_PriceItemImage, false);
        Write(m_PriceText, texts->GetBundleTextFormating(kQPX_POINT_TEXT, {coins}));
    };
    price.VantrelVcoin = [&] {
        ShowImage(m_PriceItemImage, true);
        ResourcesLoad::UpdateVantrelVcoinImage(m_PriceItemImage.Get());
        Write(m_PriceText, texts->GetBundleTextFormating(kVCOIN_TEXT, {coins}));
    };
    OnPaymentType(row, price);
}

const std::map<kRESET_TYPE, int> ShopElementPurchasePeriod::kPERIOD_TXT = {
    {kRESET_TYPE::Daily, 333001}, {kRESET_TYPE::Weekly, 333003}, {kRESET_TYPE::Monthly, 333002},
    {kRESET_TYPE::Custom, 333004}, {kRESET_TYPE::None, 333004},
};

void ShopElementPurchasePeriod::UpdatePeriod(const ShopData& row) {
    TextManager* texts = TextManager::Instance();
    SetShown(m_PeriodLabelRoot, true);
    if (auto period = kPERIOD_TXT.find(row.BuyLimitResetType); period != kPERIOD_TXT.end()) {
        // BuyLimitType serves as the limit itself here: with a limit of 5 and 2 purchases left,
        // the text receives 2 and 5. Zero means no limit, and the whole line is hidden.
        if (row.BuyLimitType != 0) {
            Write(m_PeriodLabelAvailable, texts->GetBundleTextFormating(kAVAILABLE_TEXT, {row.RestPurchaseCount(), row.BuyLimitType}));
            Write(m_PeriodLabel, texts->GetBundleText(period->second));
        } else {
            SetShown(m_PeriodLabelRoot, false);
        }
    }
    if (row.ProductEndDate != 0) {
        std::string text;
        if (const auto end = row.ProductEndDateLocalized()) text = end->ToString(texts->GetBundleText(kEND_DATE_PATTERN_TEXT));
        // A notice wins over the date, so a product with both shows the notice. With neither a
        // notice nor a date that can be localized, the line is shown empty.
        if (row.ProductNotice != 0) text = texts->GetBundleText(row.ProductNotice);
        Write(m_BuyEndLabel, text);
        SetShown(m_BuyEndLabelRoot, true);
    } else if (row.ProductNotice != 0) {
        Write(m_BuyEndLabel, texts->GetBundleText(row.ProductNotice));
        SetShown(m_BuyEndLabelRoot, true);
    } else {
        SetShown(m_BuyEndLabelRoot, false);
    }
}

void ShopElementPurchasePeriod::UpdateFlashPeriod(const ShopFlashSaleData& offer) {
    SetShown(m_BuyEndLabelRoot, true);
    Write(m_BuyEndLabel, TextManager::Instance()->GetBundleText(kFLASH_TEXT));
    // The old countdown is stopped before another may start, or two routines would write the same
    // label for different offers. The fixed flash text stands until a countdown writes over it,
    // and remains if there is no purchase record or the element is inactive.
    if (m_FlashRoutine) StopRoutine(m_FlashRoutine);
    m_FlashRoutine.reset();
    std::shared_ptr<UserPurchaseInfo> record;
    if (DataManager::Instance()->TryGetPurchaseData(offer.LimitProduct, record) && record && IsActiveAndEnabled())
        m_FlashRoutine = StartRoutine(UpdateFlashRestTime(offer.LimitProduct));
}

engine::Routine ShopElementPurchasePeriod::UpdateFlashRestTime(int limitProduct) {
    // The loop has no exit of its own: it ends through StopRoutine or when the element is
    // deactivated. If the record disappears, the label keeps its last text and the lookup goes on.
    while (true) {
        std::shared_ptr<UserPurchaseInfo> record;
        // A merge replaces the record: it is read again each frame.
        if (DataManager::Instance()->TryGetPurchaseData(limitProduct, record) && record)
            Write(m_BuyEndLabel, TextManager::Instance()->GetBundleTextFormating(kFLASH_REST_TEXT, {record->RestTimeText()}));
        co_await engine::NextFrame();
    }
}

// Dropping the handle keeps a later UpdateFlashPeriod from stopping a routine that has already
// ended; that call is also what starts a new countdown.
void ShopElementPurchasePeriod::OnDisable() {
    // Routines end with the element's deactivation.
    m_FlashRoutine.reset();
}
