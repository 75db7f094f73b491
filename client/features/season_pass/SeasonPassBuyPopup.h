/*
 * Declares the popup that sells the premium track of a pass group. UpdateUI takes the shop row and
 * the group, and OnTouchConfirm starts the payment. Success arrives through the answer to the
 * popup's own request or through Notify, and both lead to OnPassPurchaseSucceeded. The end of the
 * hide clip comes back through OnHideAnimationEnd to OnEscapeEvent, where the popup is destroyed.
 */
#pragma once
#include <string>
#include <vector>

#include "client/data/tables/PassTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"

class RewardItem;
class ShopElementPrice;

// The premium pass purchase popup of one pass group: the shop row the group
// names, its contents and price; the purchase takes the road of the row's
// payment type. A purchase ends by owning the group's premium track.
class SeasonPassBuyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("SeasonPassBuyPopup")
    enum class kNOTIFY { SelectStep = 0, PurchaseWasSuccess = 1, Buy = 2, PurchaseWasAbort = 3 };
    static constexpr int kBUY_TEXT = 353013;
    static constexpr int kCONSUME_MONEY = 353014;
    static constexpr int kSOUND_SHOW = 4;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr float kDECO_ALPHA = 0.2f;
    static constexpr const char* kHIDE_END_ACTION = "OnHideAnimationEnd";

    engine::Ref<ShopElementPrice> m_Price;
    engine::Ref<engine::Transform> m_GroupBuyReward;
    engine::Ref<engine::Text> m_BuyText;
    engine::Ref<engine::Text> m_ConsumeMoenyText;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_Show = "AutoMode_Popup_Show";
    std::string m_Hide = "AutoMode_Popup_Hide";

    virtual int BuyCount() const { return 1; }
    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(const ShopData& shop, const PassGroupData& group);
    void OnTouchConfirm();
    void OnTouchBack();
    void OnTouchWithdrew();
    void OnHideAnimationEnd();
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    void DisposeObject() override;

    bool IsBlockedInteraction() const { return m_IsBlockedInteraction; }
    const std::vector<RewardItem*>& RewardSlots() const { return m_RewardSlots; }
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

    static void RegisterTemplate();

private:
    void RequestPurchase();
    void OnPassPurchaseSucceeded();
    void ClearRewardSlots();

    // Points at the caller's row instead of copying it, so the row must outlive the popup, as must
    // the group below. Null until UpdateUI has run, and OnTouchConfirm does nothing while it is.
    const ShopData* m_Shop = nullptr;
    const PassGroupData* m_Group = nullptr;
    std::vector<RewardItem*> m_RewardSlots;
    std::vector<const ShopProductListData*> m_ProductList;
    bool m_IsBlockedInteraction = false;
    // Tells OnEscapeEvent that the close sound has been dealt with, so a back touch does not sound
    // twice.
    bool m_IsButtonEscape = false;
    bool m_IsClosing = false;
    NoticeLog<kNOTIFY> m_Notices;
};
