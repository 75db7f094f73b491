/*
 * Fills the purchase popup from one product row and carries a touch on its buy button through to a
 * purchase. UpdatePopup has to run first: it stores the product and collects the content rows that
 * the capacity check and the monthly texts read later. A touch passes the sold-out cover, the
 * interaction lock and the capacity check before the payment type picks its way to pay. Results
 * come back through request callbacks and notices, which release the lock or close the popup.
 * Closing plays the hide clip first, and the popup is destroyed when that ends.
 */
#include "client/features/shop/ShopBuyPopup.h"

#include <algorithm>
#include <memory>

#include "client/app/IAPManager.h"
#include "client/app/VantrelPurchase.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserData.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/features/shop/ShopElements.h"
#include "client/features/shop/ShopPayment.h"
#include "client/foundation/core/UtilManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/RewardItem.h"
#include "client/ui/common/ShortcutUtility.h"
#include "engine/core/Log.h"
#include "engine/core/SystemLanguage.h"

namespace {

using PAY = ShopData::kPAYMENT_TYPE;
using CHECK = ShopData::INVENTORY_CHECK_TYPE;
using REWARD = ShopProductListData::kREWARD_TYPE;

// Both overloads accept a missing object and then do nothing, so a popup layout may leave parts
// out. This one switches the object itself, the other the object that carries the component.
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void SetShown(engine::Component* component, bool on) {
    if (component) component->GetSceneObject()->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
// Counts list entries, guides or chipsets. Without user data or without the list the result is 0,
// so the capacity check then weighs only what the purchase adds.
int OwnedCount(bool guides) {
    const auto& user = DataManager::Instance()->UserData();
    if (!user) return 0;
    if (guides) return user->guideList ? static_cast<int>(user->guideList->size()) : 0;
    return user->chipsetList ? static_cast<int>(user->chipsetList->size()) : 0;
}
// The first value of a config row; nothing without the row or its value.
std::optional<double> FirstValue(const ConfigData* row) {
    // The emptiness test must come first, since front() on an empty vector is undefined.
    if (!row || row->ConfigValue.empty()) return std::nullopt;
    return row->ConfigValue.front().Number();
}

} // namespace

// ---- ShopPopupItemBar ------------------------------------------------------

void ShopPopupItemBar::UpdateItem(const ShopProductListData& row) { UpdateItem(row, row.RewardTypeParam, row.RewardTypeQty); }

// The item and quantity are passed apart from the row because an attendance row stands for several
// rewards: each gets its own bar with its own item while sharing the row.
void ShopPopupItemBar::UpdateItem(const ShopProductListData& row, int itemId, int itemQty) {
    m_ShopProductData = &row;
    m_IsAttendance = row.RewardType == REWARD::Attendance;
    m_AttendanceDays = row.RewardPeriod.Basic;
    m_RewardItemId = itemId;
    m_RewardItemQty = itemQty;
    const int type = static_cast<int>(row.RewardType);
    // Types 1 to 4 carry over by number, which relies on both enumerations agreeing there.
    // Anything else, such as 0 or 5, is drawn as a plain item.
    const kREWARD_TYPE kind = type >= 1 && type <= 4 ? static_cast<kREWARD_TYPE>(type) : kREWARD_TYPE::Item;
    if (RewardItem* icon = m_ItemSlot.Get()) icon->UpdateRewardSlot(itemId, 0, kind, 0.2f);
    if (const Item* item = TableManager::Instance()->GetItem(itemId))
        Write(m_ItemName, TextManager::Instance()->GetBundleText(item->Index_Name));
    // Has to follow the assignments above, because it reads the quantity and attendance fields.
    UpdateItemQty(1);
}

// Works from the stored base quantity, so repeated calls do not build up: with a base of 50,
// multiplying by 2 and then by 3 shows 100 and then 150. A negative base is raised to 0 first, as
// the cast to unsigned would turn it into a huge number.
void ShopPopupItemBar::UpdateItemQty(uint64_t multiply) {
    TextManager* texts = TextManager::Instance();
    const uint64_t qty = multiply * static_cast<uint64_t>(std::max(0, m_RewardItemQty));
    Write(m_ItemQty, texts->GetBundleTextFormating(kQTY_TEXT, {qty}));
    if (m_IsAttendance) Write(m_ItemAttendancePeriod, texts->GetBundleTextFormating(kATTENDANCE_PERIOD_TEXT, {m_AttendanceDays}));
    // Set on both outcomes because bars are reused from a pool; one that last showed attendance
    // days must hide them for an ordinary item.
    if (engine::Text* period = m_ItemAttendancePeriod.Get()) period->GetSceneObject()->SetActive(m_IsAttendance);
}

// Returns the bar to the pool instead of destroying it. The attendance fields keep their old
// values until the next UpdateItem overwrites them.
void ShopPopupItemBar::DisposeObject() {
    m_ShopProductData = nullptr;
    m_RewardItemId = 0;
    m_RewardItemQty = 0;
    Pooling::Instance()->Push<ShopPopupItemBar>(this);
}

// ---- ShopBuyPopup ----------------------------------------------------------

void ShopBuyPopup::Initialization() {
    SUI::Initialization();
    // When a hide clip exists, OnEscapeEvent only starts it. Destroying the popup is then left to
    // this action, so the name must match the one the clip's end calls.
    RegisterAction(kHIDE_END_ACTION, [this] { OnAnimationHide(); });
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
    // Prepares the pool that UpdatePopup takes its bars from.
    PrefabCreator::CreatePoolBundle<ShopPopupItemBar>(1);
}

void ShopBuyPopup::DisposeObject() {
    SUI::DisposeObject();
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    ClearItemBars();
}

// Each bar is handed back to the pool before the list is cleared; clearing alone would drop the
// references and leave the bars under the content.
void ShopBuyPopup::ClearItemBars() {
    for (const auto& bar : m_ItemBarList)
        if (ShopPopupItemBar* b = bar.Get()) b->DisposeObject();
    m_ItemBarList.clear();
}

void ShopBuyPopup::Show() {
    SUI::Show();
    // Without this reset, a popup that is shown again after closing would ignore the next close.
    m_IsHiding = false;
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_ShowAnimationName);
}

void ShopBuyPopup::OnEscapeEvent() {
    // The hide clip runs once; a second close while it plays changes nothing.
    if (m_IsHiding) return;
    m_IsHiding = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    engine::Animation* animation = m_RootAnimation.Get();
    // Without a clip there is no clip end to wait for, so the popup is destroyed at once.
    if (animation && animation->HasClip(m_HideAnimationName)) AnimationExtension::PlayNaturally(*animation, m_HideAnimationName);
    else OnAnimationHide();
}

// typeid(*this) gives the run-time type, so a quantity or step popup is destroyed under its own
// class and not as ShopBuyPopup.
void ShopBuyPopup::OnAnimationHide() { UIInstanceManager::Instance()->Destroy(std::type_index(typeid(*this))); }

void ShopBuyPopup::Notify(const std::any& notice) {
    // Notices that the log does not accept are ignored. The switch then reads the newest entry,
    // which relies on Record storing the notice before it returns true.
    if (!m_Notices.Record(notice)) return;
    switch (m_Notices.Received().back()) {
    case kNOTIFY::PurchaseWasSuccess:
        OnPurchased();
        UpdateMonthlyProduct();
        break;
    case kNOTIFY::Buy: OnEscapeEvent(); break;
    // Releases the lock so that the player can touch the buy button again.
    case kNOTIFY::PurchaseWasAbort: m_IsBlockedInteraction = false; break;
    case kNOTIFY::SelectStep: break;
    }
}

void ShopBuyPopup::UpdatePopup(const ShopData& product) {
    // Stored before anything else because UpdatePurchasable reads it. Only the address is kept, so
    // the row must outlive the popup's use of it.
    m_ShopData = &product;
    m_IsBlockedInteraction = false;
    TextManager* texts = TextManager::Instance();
    TableManager* tables = TableManager::Instance();
    ResourcesLoad::UpdateShopPackageIcon(m_ProductImage.Get(), product.ProductIcon);
    Write(m_ProductName, texts->GetBundleText(product.ProductIconName));
    if (ShopElementPrice* price = m_Price.Get()) price->UpdatePrice(product, 1);
    UpdatePurchasable();

    ClearItemBars();
    m_ProductList.clear();
    engine::Transform* content = m_ContentScroll ? m_ContentScroll->Content() : nullptr;
    auto addBar = [&](const ShopProductListData& row, std::optional<std::pair<int, int>> reward) {
        ShopPopupItemBar* bar = Pooling::Instance()->Pop<ShopPopupItemBar>(content);
        if (!bar) return;
        if (reward) bar->UpdateItem(row, reward->first, reward->second);
        else bar->UpdateItem(row);
        bar->Show();
        m_ItemBarList.emplace_back(bar);
    };
    for (const ShopProductListData& row : tables->GetShopProductContents(product.ProductListGroup)) {
        // The rows are kept by address for later checks, so they must live in the tables and not
        // in a temporary. An attendance row enters this list once, however many bars it produces:
        // seven rewards give seven bars and one entry.
        m_ProductList.push_back(&row);
        if (row.RewardType == REWARD::Attendance) {
            for (const auto& reward : tables->GetAttendanceRewards(row.RewardTypeParam).value_or(std::vector<AttendanceListData::Reward>{}))
                addBar(row, std::pair{reward.ItemID, reward.Qty});
        } else {
            addBar(row, std::nullopt);
        }
    }

    // The withdrawal terms are offered only for products paid with real money.
    SetShown(m_WithdrewRoot, product.BuyType.SelectCurrentBuyType() == PAY::RealCash);
    const bool attendance = product.ShopType == ShopData::kSHOP_TYPE::Attendance;
    SetShown(m_PurchasePeriod.Get(), !attendance);
    SetShown(m_RewardPeriod.Get(), attendance);
    SetShown(m_RemainDay.Get(), attendance);
    // Reads m_ProductList, so it can only run after the loop above has filled it.
    if (attendance) UpdateMonthlyProduct();
    else if (ShopElementPurchasePeriod* period = m_PurchasePeriod.Get()) period->UpdatePeriod(product);
    for (const auto& obj : {m_PageButtonLeft, m_PageButtonRight}) SetShown(obj, false);
    SetShown(m_PageNumber.Get(), false);

    const bool chips = product.CategoryNo == 6;
    for (size_t i = 0; i < m_AssetSlots.size(); ++i) {
        CommonAssetSlot* slot = m_AssetSlots[i].Get();
        if (!slot) continue;
        // Gold, leptonium and green leptonium, then the two chips.
        slot->GetSceneObject()->SetActive(i < 3 ? !chips : chips);
        slot->Refresh();
    }
}

// The cover goes on unless a product is set, its required earlier purchase is met and at least one
// purchase remains. OnTouchBuy later reads the cover itself, so this has to be called again
// whenever the remaining count changes.
void ShopBuyPopup::UpdatePurchasable() {
    const bool purchasable = m_ShopData && m_ShopData->ConditionPrePurchased() && m_ShopData->RestPurchaseCount() > 0;
    SetShown(m_PayButtonDeactive, !purchasable);
}

void ShopBuyPopup::UpdateMonthlyProduct() {
    const ShopProductListData* row = nullptr;
    // The first attendance row with a reward period decides both texts; if there is none, they
    // stay as they were.
    for (const ShopProductListData* r : m_ProductList)
        if (r->RewardType == REWARD::Attendance && r->IsRewardPeriod) {
            row = r;
            break;
        }
    if (!row) return;
    TextManager* texts = TextManager::Instance();
    // The last day is counted inclusively, hence the minus one: a basic period of 30 and a limited
    // one of 5 show 34.
    Write(m_RewardPeriod, texts->GetBundleTextFormating(kTEXT_REWARD_PERIOD, {row->RewardPeriod.Basic + row->RewardPeriod.Limited - 1}));
    // Filled in by the call below. A value left at 0 selects the "not subscribed" text instead of
    // a day count.
    int remain = 0;
    DataManager::Instance()->IsLimitAttendanceEnd(row->RewardTypeParam, 0, row->RewardPeriod.Limited, remain);
    Write(m_RemainDay, remain != 0 ? texts->GetBundleTextFormating(kTEXT_REMAIN_DAY, {remain}) : texts->GetBundleText(kTEXT_NOT_SUBSCRIBED));
}

void ShopBuyPopup::OnTouchBuy() {
    if (!m_ShopData) return;
    SoundManager* sound = SoundManager::Instance();
    if (const engine::SceneObject* cover = m_PayButtonDeactive.Get(); cover && cover->ActiveSelf()) {
        sound->PlayUI(kSOUND_REFUSED);
        return;
    }
    // A request is still open, so a second touch is dropped without a sound and cannot buy twice.
    if (m_IsBlockedInteraction) return;

    const int n = BuyCount();
    // Checked before any payment way starts, so a purchase the player has no room for never
    // reaches the server. The check shows its own message.
    if (IsRefusedByCapacity(*m_ShopData, m_ProductList, n)) return;

    // Answers may arrive after the popup is gone. The callbacks therefore hold this Ref and test
    // it, where a bare this could dangle.
    engine::Ref<ShopBuyPopup> self(this);
    // One function is filled in for each way to pay, and OnPaymentType at the end chooses among
    // them by the product's payment type.
    ShopPaymentWays buy;
    buy.IngameCash = [this, self, n] {
        m_IsBlockedInteraction = true;
        // The price is scaled by the count: a cost of 30 with 3 units asks for 90. A shortage
        // sends no request and releases the lock, and the callback closes this popup if it still
        // exists.
        const bool shortage = ShortcutUtility::TryOpenShop(
            m_ShopData->BuyCostItem, m_ShopData->BuyCostItemQty * n,
            [self] {
                if (ShopBuyPopup* popup = self.Get()) popup->OnEscapeEvent();
            },
            [] {});
        if (shortage) {
            m_IsBlockedInteraction = false;
            return;
        }
        RequestPurchase();
    };
    buy.VantrelVcoin = [this, self, n] {
        // The flag is set before the balance is asked for: its answer may come at once.
        m_IsBlockedInteraction = true;
        const bool started = VantrelPurchase::Start(*m_ShopData, n, [self] {
            if (ShopBuyPopup* popup = self.Get()) popup->m_IsBlockedInteraction = false;
        });
        // A start that fails opens no purchase to wait for, so the lock is released here.
        if (!started) m_IsBlockedInteraction = false;
    };
    buy.RealCash = [this, sound] {
        // The store service only runs in the store editions: here the touch is refused.
        if (!IAPManager::Instance()->Purchase(m_ShopData->ProductId())) {
            sound->PlayUI(kSOUND_REFUSED);
            engine::Log::Info("shop " + std::to_string(m_ShopData->Index) + ": store purchases are not offered in this edition");
        }
    };
    // Free products and the points are asked of the server at once.
    buy.Otherwise = [this] {
        m_IsBlockedInteraction = true;
        RequestPurchase();
    };
    OnPaymentType(*m_ShopData, buy);
}

bool ShopBuyPopup::IsRefusedByCapacity(const ShopData& product, const std::vector<const ShopProductListData*>& rows, int n) {
    SoundManager* sound = SoundManager::Instance();
    // What the purchase would add, by the product's check type.
    const CHECK check = product.InventoryCheckType;
    // The totals start from what the player already owns and grow by what the purchase adds. With
    // 95 guides owned, a row of 2 and a count of 5, the total is 105, which a limit of 100
    // refuses.
    int64_t guides = OwnedCount(true);
    int64_t chipsets = OwnedCount(false);
    ItemQuantities items;
    for (const ShopProductListData* row : rows) {
        const int64_t qty = static_cast<int64_t>(row->RewardTypeQty) * n;
        // Normal counts each of the four goods, while Esper, Guide and Chipset count only their
        // own kind. A product checked as Guide therefore ignores its item rows.
        switch (row->RewardType) {
        case REWARD::Esper:
            // Espers share the map with items, so both go through the stack check at the end; +=
            // joins rows that grant the same id.
            if (check == CHECK::Normal || check == CHECK::Esper) items[row->RewardTypeParam] += static_cast<int>(qty);
            break;
        case REWARD::Guide:
            if (check == CHECK::Normal || check == CHECK::Guide) guides += qty;
            break;
        case REWARD::Item:
            if (check == CHECK::Normal) items[row->RewardTypeParam] += static_cast<int>(qty);
            break;
        case REWARD::Chipset:
            if (check == CHECK::Normal || check == CHECK::Chipset) chipsets += qty;
            break;
        case REWARD::Attendance:
            // Applies under each check type. An attendance period that would run past its limit is
            // refused with a toast, before the totals are looked at.
            if (row->IsRewardPeriod) {
                const int limit = row->RewardPeriod.Basic + row->RewardPeriod.Limited - 1;
                int remain = 0;
                if (DataManager::Instance()->IsLimitAttendanceEnd(row->RewardTypeParam, row->RewardPeriod.Basic, limit, remain)) {
                    sound->PlayUI(kSOUND_REFUSED);
                    UIToastCanvas::Instance()->ShowToast(TextManager::Instance()->GetBundleTextFormating(kTEXT_REWARD_PERIOD, {limit}));
                    return true;
                }
            }
            break;
        }
    }
    TableManager* tables = TableManager::Instance();
    // Guides are tested before chipsets, so when both are over only the guide message appears. A
    // missing config row or value means no limit.
    for (auto [key, total] : {std::pair{"Item_MaxStack_Guide", guides}, {"Item_MaxStack_Chipset", chipsets}}) {
        const ConfigData* row = tables->GetConfigData(key);
        const std::optional<double> most = FirstValue(row);
        // The comparison is strict, so reaching the limit exactly is still allowed.
        if (most && *most < static_cast<double>(total)) {
            CreateExceedingPopup(row->ToBundleString());
            return true;
        }
    }
    return tables->IsWillExceedingWPopup(items);

}

// Needs m_ShopData, which OnTouchBuy has already tested. On an error the callback changes nothing,
// and the lock then waits for the PurchaseWasAbort notice or a new UpdatePopup.
void ShopBuyPopup::RequestPurchase() {
    engine::Ref<ShopBuyPopup> self(this);
    // Any granted purchase ends this one, with or without a success popup.
    NetworkManager::Instance()->ReqPurchase(m_ShopData->Index, BuyCount(), nullptr, [self](const platform::JSONNode&, bool isError) {
        ShopBuyPopup* popup = self.Get();
        if (!popup || isError) return;
        popup->m_IsBlockedInteraction = false;
        popup->UpdatePurchasable();
    });
}

void ShopBuyPopup::OnPurchased() {
    // Refreshed before closing, so the button already shows the new remaining count while the hide
    // clip plays.
    UpdatePurchasable();
    OnEscapeEvent();
}

void ShopBuyPopup::CreateExceedingPopup(const std::string& message) {
    if (CommonPopup* box = PrefabCreator::CreateSUI<CommonPopup>()) {
        box->SetEscapeEvent(true);
        box->ShowOneButtonPopup(message, std::nullopt, nullptr);
    }
}

// Korean devices get the first link and other languages the second. Without a config row nothing
// opens.
void ShopBuyPopup::LinkToTerms() {
    const char* key = engine::SystemLocale::Language() == engine::kSYSTEM_LANGUAGE::Korean ? "Shop_FlashSale_link_01" : "Shop_FlashSale_link_02";
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    if (!row) return;
    UtilManager::Instance()->OpenURL(row->StringValue, nullptr);
}
