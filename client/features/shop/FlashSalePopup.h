#pragma once
#include <vector>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/ui/SUI.h"
#include "client/net/NetworkManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class RewardItem;
class ShopElementPrice;

// The flash-sale popups. Each shows one sale among the open ones, sells its
// product through the shop's purchase roads and pages between the open sales
// with a clip: at the clip's change point this popup gives way to the next
// page's, which goes on with the clip.
class BaseFlashSalePopup : public SUI {
public:
    static constexpr int kSOUND_SHOW = 4;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kREMAIN_TIME_TEXT = 333031;
    static constexpr int kLIMIT_TEXT = 333037;
    static constexpr int kBONUS_TEXT = 333008;
    static constexpr const char* kHIDE_END_ACTION = "OnAnimationHide";
    static constexpr const char* kCHANGE_ACTION = "OnChangePopup";

    // Raised when a popup the player closed is destroyed (not one that gave way to the next page).
    static engine::Event<>& OnDispose();

    engine::Ref<engine::SceneObject> m_BlankInteraction;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_ShowAnimationName = "FlashSale_Show";
    std::string m_HideAnimationName = "FlashSale_Hide";
    std::string m_PageAnimationName = "FlashSale_Page";
    engine::Ref<engine::Text> m_ProductTitle;
    engine::Ref<engine::Text> m_ProductShowMessage;
    engine::Ref<ShopElementPrice> m_Price;
    engine::Ref<engine::SceneObject> m_PayButtonDeactive;
    engine::Ref<engine::SceneObject> m_WithdrewRoot;
    engine::Ref<engine::SceneObject> m_PageButtonLeft;
    engine::Ref<engine::SceneObject> m_PageButtonRight;
    engine::Ref<engine::Image> m_IllustImage;
    engine::Ref<engine::ScrollRect> m_ContentScroll;
    engine::Ref<engine::Text> m_RemainTime;
    engine::Ref<engine::Text> m_PriceSubmessage;
    engine::Ref<engine::Text> m_BonusPercentage;

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void OnEscapeEvent() override;
    void FixedUpdate() override;

    virtual int BuyCount() const { return 1; }
    virtual void UpdatePopup(const std::vector<const ShopFlashSaleData*>& openSales, const ShopFlashSaleData& sale);
    virtual void UpdatePopup(const ShopFlashSaleData& sale);
    virtual void UpdatePopup(const ShopData& product);
    virtual void UpdatePurchasable();
    virtual void OnTouchBuy();
    void OnTouchClose() { OnEscapeEvent(); }
    void OnTouchWithdrew();
    // Negative: the previous open sale; otherwise the next one. Nothing at either end.
    void OnTouchPageButton(int direction);
    void OnAnimationHide();
    void OnChangePopup();
    virtual void OnPurchaseReponse(NetworkManager::kPURCHASE_RESPONSE response);
    virtual void OnPurchased();
    // Goes on with the page clip from that time.
    virtual void PlayPageAnimation(float animationStartTime);
    bool IsntPurchasable() const;
    bool IsOtherPages() const { return m_OpenSaleIndexes.size() > 1; }

    // What the popup was filled with (sale indexes, in the given order).
    const std::vector<int>& OpenSaleIndexes() const { return m_OpenSaleIndexes; }
    int SaleIndex() const { return m_SaleIndex; }
    float PageAnimationStartTime() const { return m_PageAnimationStartTime; }
    bool IsEscape() const { return m_IsEscape; }
    bool IsBlockedInteraction() const { return m_IsBlockedInteraction; }
    const std::vector<engine::Ref<RewardItem>>& RewardItems() const { return m_RewardItems; }

protected:
    // How the presentation shows the product's contents and the sale's art.
    virtual void UpdateContents();
    virtual void UpdateArt(const ShopFlashSaleData& sale);
    void ClearRewardItems();
    RewardItem* AddRewardItem(int itemId, int qty, int rewardType, float scale);
    void SubscribePurchaseResponse();
    void UnsubscribePurchaseResponse();

    std::vector<int> m_OpenSaleIndexes;
    int m_SaleIndex = 0;
    int m_ChangeSaleIndex = 0;
    float m_PageAnimationStartTime = 0;
    const ShopData* m_ShopData = nullptr;
    std::vector<const ShopProductListData*> m_RewardList;
    std::vector<engine::Ref<RewardItem>> m_RewardItems;
    bool m_IsBlockedInteraction = false;
    bool m_IsEscape = false;
};

// The general popup: every item row of the product as an icon.
class FlashSalePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSalePopup")
};

// The package presentations: icons of the rows, the time left, the limit.
class ChapterClearPackagePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("ChapterClearPackagePopup")
};

class StarterPackagePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("StarterPackagePopup")
    void UpdatePopup(const ShopData& product) override;
    using BaseFlashSalePopup::UpdatePopup;
};

// The draw presentations: one reward icon (the product's last content row).
class FlashSaleGachaEsper : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSaleGachaEsper")

protected:
    void UpdateContents() override;
};

class FlashSaleGachaGuide : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSaleGachaGuide")

protected:
    void UpdateContents() override;
    // Its FlashSaleImage is the id of the guide sold, not a picture.
    void UpdateArt(const ShopFlashSaleData&) override {}
};

// Lays out the offer popups' templates.
void RegisterFlashSaleTemplates();
