/*
 * Fills flash-sale popups, sells their product and pages between open sales. The list overload of
 * UpdatePopup stores the open indexes and calls the sale overload, which calls the product
 * overload, which calls UpdateContents; all are virtual, so a presentation can replace one stage.
 * A purchase listens for the network's result: success closes the popup as the player's close
 * does, anything else lifts the lock. m_IsEscape marks such a close and makes DisposeObject raise
 * OnDispose. Paging leaves it unset, destroys this popup and creates the next sale's at the clip
 * time reached.
 */
#include "client/features/shop/FlashSalePopup.h"

#include <algorithm>
#include <charconv>
#include <typeindex>

#include "client/app/IAPManager.h"
#include "client/app/VantrelPurchase.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/features/shop/ShopElements.h"
#include "client/features/shop/ShopPayment.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/common/RewardItem.h"
#include "client/ui/common/ShortcutUtility.h"
#include "engine/core/Log.h"

namespace {

using PAY = ShopData::kPAYMENT_TYPE;
using REWARD = ShopProductListData::kREWARD_TYPE;

// An unset reference is skipped here and in the two helpers below, so a presentation may leave out
// widgets it does not use.
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
void ShowText(const engine::Ref<engine::Text>& text, bool on) {
    if (engine::Text* t = text.Get()) t->GetSceneObject()->SetActive(on);
}

} // namespace

engine::Event<>& BaseFlashSalePopup::OnDispose() {
    // One static event serves every popup class, so a listener need not know which presentation is
    // open and stays subscribed from one popup to the next.
    static engine::Event<> event;
    return event;
}

void BaseFlashSalePopup::Initialization() {
    SUI::Initialization();
    // The clips reach the popup through these action names; without them a hide clip would never
    // lead to the destroy, nor a page clip to the next sale.
    RegisterAction(kHIDE_END_ACTION, [this] { OnAnimationHide(); });
    RegisterAction(kCHANGE_ACTION, [this] { OnChangePopup(); });
    PrefabCreator::CreatePoolBundle<RewardItem>(1);
}

void BaseFlashSalePopup::DisposeObject() {
    SUI::DisposeObject();
    // A popup that gave way to the next page must not hear that page's purchase.
    UnsubscribePurchaseResponse();
    // The icons belong to the pool, so they are handed back when the popup is disposed.
    ClearRewardItems();
    if (m_IsEscape) OnDispose().Invoke();
}

void BaseFlashSalePopup::Show() {
    SUI::Show();
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_ShowAnimationName);
}

void BaseFlashSalePopup::OnEscapeEvent() {
    // A second close while the hide clip runs would replay the sound and the clip.
    if (m_IsEscape) return;
    SUI::OnEscapeEvent();
    UnsubscribePurchaseResponse();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    SetShown(m_BlankInteraction, true);
    // Set before the branch below: without a hide clip the popup is destroyed at once, and
    // DisposeObject reads this flag to decide on OnDispose.
    m_IsEscape = true;
    engine::Animation* animation = m_RootAnimation.Get();
    if (animation && animation->HasClip(m_HideAnimationName)) AnimationExtension::PlayNaturally(*animation, m_HideAnimationName);
    else OnAnimationHide();
}

// typeid(*this) gives the derived class at run time, so the concrete popup is destroyed and not a
// base entry.
void BaseFlashSalePopup::OnAnimationHide() { UIInstanceManager::Instance()->Destroy(std::type_index(typeid(*this))); }

void BaseFlashSalePopup::UpdatePopup(const std::vector<const ShopFlashSaleData*>& openSales, const ShopFlashSaleData& sale) {
    // Filled before the sale overload runs, since that one looks the sale up here to set the page
    // buttons. Null entries are dropped and the given order is kept as the page order.
    m_OpenSaleIndexes.clear();
    for (const ShopFlashSaleData* open : openSales)
        if (open) m_OpenSaleIndexes.push_back(open->Index);
    UpdatePopup(sale);
}

void BaseFlashSalePopup::UpdatePopup(const ShopFlashSaleData& sale) {
    m_SaleIndex = sale.Index;
    TextManager* texts = TextManager::Instance();
    std::string message;
    // A text id of 0 leaves the message empty, which also wipes the text of an earlier fill. The
    // condition text is passed only when the bundle text has a placeholder for it.
    if (sale.OpenText_DESC != 0) {
        message = texts->GetBundleFormatPlaceholderCount(sale.OpenText_DESC, false) > 0
                      ? texts->GetBundleTextFormating(sale.OpenText_DESC, {sale.GetConditionText()})
                      : texts->GetBundleText(sale.OpenText_DESC);
    }
    Write(m_ProductShowMessage, message);
    UpdateArt(sale);
    // If the table has no such product, this stage is skipped and m_ShopData keeps its value; on a
    // first fill that is null, which IsntPurchasable treats as not for sale.
    if (const ShopData* product = TableManager::Instance()->GetShopData(sale.LimitProduct)) UpdatePopup(*product);
    const auto at = std::find(m_OpenSaleIndexes.begin(), m_OpenSaleIndexes.end(), m_SaleIndex);
    // When the sale is not in the list, paged is false and the && below keeps std::next from being
    // applied to end(). For open sales {11, 12, 13}, sale 11 shows only the right button, 12 both
    // and 13 only the left.
    const bool paged = IsOtherPages() && at != m_OpenSaleIndexes.end();
    SetShown(m_PageButtonLeft, paged && at != m_OpenSaleIndexes.begin());
    SetShown(m_PageButtonRight, paged && std::next(at) != m_OpenSaleIndexes.end());
    // Writes the remaining time now instead of leaving the old text until the next tick.
    FixedUpdate();
}

void BaseFlashSalePopup::UpdateArt(const ShopFlashSaleData& sale) {
    ResourcesLoad::UpdateShopFlashIllust(m_IllustImage.Get(), sale.FlashSaleImage);
}

void BaseFlashSalePopup::UpdatePopup(const ShopData& product) {
    // Only a pointer to the table row is kept, as with the content rows below, so the tables must
    // stay in place while the popup is open. It is set before UpdatePurchasable, which reads it.
    m_ShopData = &product;
    m_IsBlockedInteraction = false;
    TextManager* texts = TextManager::Instance();
    Write(m_ProductTitle, texts->GetBundleText(product.ProductIconName));
    if (ShopElementPrice* price = m_Price.Get()) price->UpdatePrice(product, 1);
    UpdatePurchasable();
    // Rebuilt before UpdateContents, which draws from this list; OnTouchBuy later passes the same
    // list to the capacity check.
    m_RewardList.clear();
    for (const ShopProductListData& row : TableManager::Instance()->GetShopProductContents(product.ProductListGroup))
        m_RewardList.push_back(&row);
    UpdateContents();
    if (engine::ScrollRect* scroll = m_ContentScroll.Get()) scroll->SetHorizontalNormalizedPosition(0);
    SetShown(m_WithdrewRoot, product.BuyType.SelectCurrentBuyType() == PAY::RealCash);
    if (engine::Text* limit = m_PriceSubmessage.Get()) {
        limit->GetSceneObject()->SetActive(product.BuyLimitType != 0);
        limit->SetText(texts->GetBundleTextFormating(kLIMIT_TEXT, {product.BuyLimitType}));
    }
}

void BaseFlashSalePopup::UpdateContents() {
    ClearRewardItems();
    TableManager* tables = TableManager::Instance();
    for (const ShopProductListData* row : m_RewardList) {
        // For an attendance row the parameter is the key of a reward list, so it expands into one
        // icon per reward at scale 1. Any other row gives a single larger icon, and only if the
        // item table knows its id. A missing reward list counts as empty.
        if (row->RewardType == REWARD::Attendance) {
            for (const auto& reward : tables->GetAttendanceRewards(row->RewardTypeParam).value_or(std::vector<AttendanceListData::Reward>{}))
                AddRewardItem(reward.ItemID, reward.Qty, static_cast<int>(kREWARD_TYPE::Item), 1);
        } else if (tables->GetItem(row->RewardTypeParam)) {
            AddRewardItem(row->RewardTypeParam, row->RewardTypeQty, static_cast<int>(row->RewardType), 1.2f);
        }
    }
}

RewardItem* BaseFlashSalePopup::AddRewardItem(int itemId, int qty, int rewardType, float scale) {
    engine::Transform* content = m_ContentScroll ? m_ContentScroll->Content() : nullptr;
    RewardItem* icon = Pooling::Instance()->Pop<RewardItem>(content);
    if (!icon) return nullptr;
    // The type arrives as a plain int from two different enums. Values 1 to 4 are kept and the
    // rest fall back to Item: 3 stays 3, while 7 becomes Item.
    const kREWARD_TYPE kind = rewardType >= 1 && rewardType <= 4 ? static_cast<kREWARD_TYPE>(rewardType) : kREWARD_TYPE::Item;
    icon->UpdateRewardSlot(itemId, qty, kind, 0.2f);
    icon->GetTransform()->SetLocalScale({scale, scale, 1});
    icon->Show();
    // Recorded so that ClearRewardItems can return it to the pool.
    m_RewardItems.emplace_back(icon);
    return icon;
}

void BaseFlashSalePopup::ClearRewardItems() {
    // An icon that no longer exists is skipped. Emptying the list afterwards keeps a second call
    // from pushing the same icon into the pool twice.
    for (const auto& icon : m_RewardItems)
        if (RewardItem* r = icon.Get()) Pooling::Instance()->Push<RewardItem>(r);
    m_RewardItems.clear();
}

void BaseFlashSalePopup::FixedUpdate() {
    if (!m_ShopData || !m_RemainTime) return;
    // Without a purchase record the text is left as it was.
    if (auto record = UserDataQuery::GetPurchaseData(m_ShopData->Index))
        Write(m_RemainTime, TextManager::Instance()->GetBundleTextFormating(kREMAIN_TIME_TEXT, {record->RestTimeText()}));
}

bool BaseFlashSalePopup::IsntPurchasable() const {
    // The null test comes first because the other two read the product.
    return !m_ShopData || !m_ShopData->ConditionPrePurchased() || m_ShopData->RestPurchaseCount() < 1;
}

void BaseFlashSalePopup::UpdatePurchasable() { SetShown(m_PayButtonDeactive, IsntPurchasable()); }

void BaseFlashSalePopup::SubscribePurchaseResponse() {
    engine::Event<NetworkManager::kPURCHASE_RESPONSE>& event = NetworkManager::Instance()->OnPurchaseResult;
    // Removing the old handler first keeps at most one per popup, so repeated buy attempts do not
    // handle one result several times.
    event.Remove(this);
    engine::Ref<BaseFlashSalePopup> self(this);
    event.Add(this, [self](NetworkManager::kPURCHASE_RESPONSE response) {
        if (BaseFlashSalePopup* popup = self.Get()) popup->OnPurchaseReponse(response);
    });
}

void BaseFlashSalePopup::UnsubscribePurchaseResponse() {
    if (NetworkManager* network = NetworkManager::Instance()) network->OnPurchaseResult.Remove(this);
}

void BaseFlashSalePopup::OnPurchaseReponse(NetworkManager::kPURCHASE_RESPONSE response) {
    // One subscription serves one response; the next attempt subscribes again. On failure the
    // popup stays open and only the lock is lifted.
    UnsubscribePurchaseResponse();
    if (response == NetworkManager::kPURCHASE_RESPONSE::Success) OnPurchased();
    else m_IsBlockedInteraction = false;
}

void BaseFlashSalePopup::OnPurchased() {
    // Redraws the cover first, so the button already shows the new purchase state while the hide
    // clip plays.
    UpdatePurchasable();
    OnEscapeEvent();
}

void BaseFlashSalePopup::OnTouchBuy() {
    if (!m_ShopData || m_IsEscape) return;
    // A visible cover ends the touch silently. The check after it asks again, because the product
    // may have stopped being purchasable since the cover was last updated; only then does the
    // refusal sound play.
    if (const engine::SceneObject* cover = m_PayButtonDeactive.Get(); cover && cover->ActiveSelf()) return;
    SoundManager* sound = SoundManager::Instance();
    if (IsntPurchasable()) {
        sound->PlayUI(kSOUND_REFUSED);
        return;
    }
    if (m_IsBlockedInteraction) return;
    const int n = BuyCount();
    if (ShopBuyPopup::IsRefusedByCapacity(*m_ShopData, m_RewardList, n)) return;

    // Index and count are copied into the request, so it sends the values of this touch.
    const int index = m_ShopData->Index;
    auto request = [this, index, n] {
        m_IsBlockedInteraction = true;
        SubscribePurchaseResponse();
        // The outcome comes through the purchase-result event.
        NetworkManager::Instance()->ReqPurchase(index, n, nullptr, nullptr);
    };
    engine::Ref<BaseFlashSalePopup> self(this);
    ShopPaymentWays buy;
    // The total price is checked first: a cost of 300 with a count of 2 asks for 600. On a
    // shortage no request is sent, and the callback handed to the shop shortcut closes this popup.
    buy.IngameCash = [this, self, n, request] {
        const bool shortage = ShortcutUtility::TryOpenShop(
            m_ShopData->BuyCostItem, m_ShopData->BuyCostItemQty * n,
            [self] {
                if (BaseFlashSalePopup* popup = self.Get()) popup->OnEscapeEvent();
            },
            [] {});
        if (!shortage) request();
    };
    buy.VantrelVcoin = [this, self, n] {
        // Lock and subscription come before the start, so a result cannot arrive unheard; both are
        // undone if the start fails. The callback lifts only the lock and leaves the subscription
        // in place.
        m_IsBlockedInteraction = true;
        SubscribePurchaseResponse();
        const bool started = VantrelPurchase::Start(*m_ShopData, n, [self] {
            if (BaseFlashSalePopup* popup = self.Get()) popup->m_IsBlockedInteraction = false;
        });
        if (!started) {
            m_IsBlockedInteraction = false;
            UnsubscribePurchaseResponse();
        }
    };
    buy.RealCash = [this, sound] {
        // Subscribed before the store is asked, and removed again when it declines, so no handler
        // waits for a purchase that never began.
        SubscribePurchaseResponse();
        if (!IAPManager::Instance()->Purchase(m_ShopData->ProductId())) {
            UnsubscribePurchaseResponse();
            sound->PlayUI(kSOUND_REFUSED);
            engine::Log::Info("flash sale " + std::to_string(m_SaleIndex) + ": store purchases are not offered in this edition");
        }
    };
    // Free products and the points are asked of the server at once.
    buy.Otherwise = request;
    OnPaymentType(*m_ShopData, buy);
}

void BaseFlashSalePopup::OnTouchWithdrew() { ShopBuyPopup::LinkToTerms(); }

void BaseFlashSalePopup::OnTouchPageButton(int direction) {
    const auto at = std::find(m_OpenSaleIndexes.begin(), m_OpenSaleIndexes.end(), m_SaleIndex);
    if (at == m_OpenSaleIndexes.end()) return;
    // At either end the touch does nothing. With sales {11, 12, 13} and 12 shown, -1 selects 11,
    // while 0 or 1 selects 13.
    if (direction < 0 ? at == m_OpenSaleIndexes.begin() : std::next(at) == m_OpenSaleIndexes.end()) return;
    // Only remembered here; the switch happens in OnChangePopup, called by the page clip or
    // directly when there is no such clip.
    m_ChangeSaleIndex = direction < 0 ? *std::prev(at) : *std::next(at);
    engine::Animation* animation = m_RootAnimation.Get();
    if (animation && animation->HasClip(m_PageAnimationName)) AnimationExtension::PlayNaturally(*animation, m_PageAnimationName);
    else OnChangePopup();
}

void BaseFlashSalePopup::OnChangePopup() {
    // Zero means no page change is pending. The next popup continues the same clip, so a change
    // action reaching it must not switch pages again.
    if (m_ChangeSaleIndex == 0) return;
    engine::Animation* animation = m_RootAnimation.Get();
    const engine::AnimationState* state = animation ? animation->GetState(m_PageAnimationName) : nullptr;
    // The clip time and the target are copied to locals before the destroy, and nothing after it
    // touches a member.
    const float time = state ? state->Time() : 0;
    const int next = m_ChangeSaleIndex;
    m_ChangeSaleIndex = 0;
    // Not closed by the player: no OnDispose.
    UIInstanceManager::Instance()->Destroy(std::type_index(typeid(*this)));
    if (const ShopFlashSaleData* sale = TableManager::Instance()->GetShopFlashSaleData(next)) sale->CreateBuyPopup(time);
}

void BaseFlashSalePopup::PlayPageAnimation(float animationStartTime) {
    m_PageAnimationStartTime = animationStartTime;
    engine::Animation* animation = m_RootAnimation.Get();
    if (!animation || !animation->HasClip(m_PageAnimationName)) return;
    animation->Stop();
    // Puts the popup in the final pose of its show clip, so the page clip starts from a fully
    // shown popup and not from the template's pose.
    AnimationExtension::SampleLastFrame(*animation, m_ShowAnimationName);
    animation->Play(m_PageAnimationName);
    if (engine::AnimationState* state = animation->GetState(m_PageAnimationName)) state->SetTime(animationStartTime);
    // Applies the pose at the start time immediately: if the old popup left at 0.25, this one
    // first appears as the clip looks at 0.25.
    animation->Sample();
}

// ---- Presentations -----------------------------------------------------------

void FlashSalePopup::UpdatePopup(const ShopFlashSaleData& sale) {
    // The base call reaches the product overload, which shows or hides the period element and
    // writes the product's period. The sale's period must come after it to replace that text, and
    // only where the element is shown.
    BaseFlashSalePopup::UpdatePopup(sale);
    ShopElementPurchasePeriod* period = m_PurchasePeriod.Get();
    if (period && period->GetSceneObject()->ActiveSelf()) period->UpdateFlashPeriod(sale);
}

void FlashSalePopup::UpdatePopup(const ShopData& product) {
    BaseFlashSalePopup::UpdatePopup(product);
    // The period element and the two monthly texts exclude each other, so each fill sets all
    // three.
    const bool monthly = product.ShopType == ShopData::kSHOP_TYPE::Attendance;
    if (ShopElementPurchasePeriod* period = m_PurchasePeriod.Get()) period->GetSceneObject()->SetActive(!monthly);
    ShowText(m_RewardPeriod, monthly);
    ShowText(m_RemainDay, monthly);
    if (monthly) UpdateMonthlyProduct();
    else if (ShopElementPurchasePeriod* period = m_PurchasePeriod.Get()) period->UpdatePeriod(product);
}

void FlashSalePopup::UpdateMonthlyProduct() {
    const auto row = std::find_if(m_RewardList.begin(), m_RewardList.end(), [](const ShopProductListData* r) {
        return r->RewardType == REWARD::Attendance && r->IsRewardPeriod;
    });
    // Without an attendance row that has a reward period, both texts keep their previous content.
    if (row == m_RewardList.end()) return;
    const ShopProductListData& reward = **row;
    TextManager* texts = TextManager::Instance();
    // With Basic 1 and Limited 30 the text receives 1 + 30 - 1 = 30.
    Write(m_RewardPeriod, texts->GetBundleTextFormating(kREWARD_PERIOD_TEXT, {reward.RewardPeriod.Basic + reward.RewardPeriod.Limited - 1}));
    DataManager* data = DataManager::Instance();
    int remain = 0;
    if (data->IsActiveMonthlyAttendance(reward.RewardTypeParam)) {
        // Called for the days left, which it hands back through remain; its return value is not
        // used.
        data->IsLimitAttendanceEnd(reward.RewardTypeParam, 0, reward.RewardPeriod.Limited, remain);
        Write(m_RemainDay, texts->GetBundleTextFormating(kREMAIN_DAY_TEXT, {remain}));
    } else {
        Write(m_RemainDay, texts->GetBundleText(kNOT_SUBSCRIBED_TEXT));
    }
}

void BaseFlashSalePopup::UpdateProductRows(const std::function<void(engine::Image*, int)>& icon) {
    ClearRewardItems();
    TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    for (size_t i = 0; i < m_ProductList.size(); ++i) {
        const Product& product = m_ProductList[i];
        SetShown(product.Root, false);
        // With four row widgets and two contents, rows 0 and 1 are filled and 2 and 3 stay hidden.
        // With more contents than widgets, the surplus is not shown.
        if (i >= m_RewardList.size()) continue;
        const ShopProductListData& row = *m_RewardList[i];
        SetShown(product.Root, true);
        const Item* data = tables->GetItem(row.RewardTypeParam);
        // An id missing from the item table clears the name, so no earlier product's name remains.
        Write(product.Name, data ? data->GetItemName() : std::string());
        Write(product.Qty, texts->GetBundleTextFormating(kCOUNT_TEXT, {row.RewardTypeQty}));
        icon(product.Icon.Get(), row.RewardTypeParam);
    }
}

void StarterPackagePopup::UpdatePopup(const ShopData& product) {
    BaseFlashSalePopup::UpdatePopup(product);
    Write(m_BonusPercentage, TextManager::Instance()->GetBundleTextFormating(kBONUS_TEXT, {product.UpString}));
}

void StarterPackagePopup::UpdateContents() {
    // Rows show the ordinary item image here, whereas the chapter package below uses the
    // flash-sale art for the same item id.
    UpdateProductRows([](engine::Image* image, int item) { ResourcesLoad::UpdateItemImage(image, item); });
}

void ChapterClearPackagePopup::UpdateContents() {
    UpdateProductRows([](engine::Image* image, int item) { ResourcesLoad::UpdateShopFlashItem(image, item); });
}

namespace {
// Every row is written into the one icon in turn: the last one shows.
void SingleIcon(const std::vector<const ShopProductListData*>& rows, const std::function<RewardItem*(int, int, int)>& add) {
    // No contents means no icon. Unlike the base UpdateContents, this neither expands attendance
    // rows nor looks the id up in the item table.
    if (rows.empty()) return;
    const ShopProductListData* last = rows.back();
    add(last->RewardTypeParam, last->RewardTypeQty, static_cast<int>(last->RewardType));
}
} // namespace

void BaseFlashSalePopup::UpdateGachaArt(const ShopFlashSaleData& sale, bool illust) {
    // Skipped for the guide popup, where FlashSaleImage holds a number for the card and not a
    // picture.
    if (illust) ResourcesLoad::UpdateShopFlashIllust(m_IllustImage.Get(), sale.FlashSaleImage);
    ResourcesLoad::UpdateGachaIllustTexture(m_BackgroundImage.Get(), sale.FlashSaleBg);
}

void FlashSaleGachaEsper::UpdateContents() {
    ClearRewardItems();
    SingleIcon(m_RewardList, [this](int id, int qty, int type) { return AddRewardItem(id, qty, type, 1); });
}

void FlashSaleGachaEsper::UpdateArt(const ShopFlashSaleData& sale) { UpdateGachaArt(sale, true); }

void FlashSaleGachaGuide::UpdateContents() {
    ClearRewardItems();
    SingleIcon(m_RewardList, [this](int id, int qty, int type) { return AddRewardItem(id, qty, type, 1); });
}

void FlashSaleGachaGuide::UpdateArt(const ShopFlashSaleData& sale) {
    UpdateGachaArt(sale, false);
    GuideCardSlot* card = m_GuideCard.Get();
    if (!card) return;
    const std::string& text = sale.FlashSaleImage;
    int guide = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), guide);
    // The whole text must be a number: "1203" gives 1203, while an empty text, "x12" or a value
    // too large for int is an error. "12a" parses as 12 but stops early, so guide is set back to 0
    // below.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("flash sale " + std::to_string(sale.Index) + ": FlashSaleImage \"" + text + "\" names no guide");
        guide = 0;
    }
    card->UpdatePreview(guide);
}
