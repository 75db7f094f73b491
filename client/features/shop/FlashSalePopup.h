#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/ui/SUI.h"
#include "client/services/net/NetworkManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class GuideCardSlot;
class RewardItem;
class ShopElementPrice;
class ShopElementPurchasePeriod;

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
    static constexpr int kCOUNT_TEXT = 333030;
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
    // The draw presentations' background.
    engine::Ref<engine::Image> m_BackgroundImage;
    // The packages' fixed product rows.
    struct Product {
        engine::Ref<engine::SceneObject> Root;
        engine::Ref<engine::Image> Icon;
        engine::Ref<engine::Text> Name;
        engine::Ref<engine::Text> Qty;
    };
    std::vector<Product> m_ProductList;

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
    // Row i shows content row i, as far as both go; `icon` draws a row's picture.
    void UpdateProductRows(const std::function<void(engine::Image*, int)>& icon);
    // The draw presentations' art: the background, and the illustration unless a card stands for it.
    void UpdateGachaArt(const ShopFlashSaleData& sale, bool illust);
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

// The general popup: every item row of the product as an icon, the sale's
// period, or for a monthly product its reward days and the days left.
class FlashSalePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSalePopup")
    static constexpr int kREWARD_PERIOD_TEXT = 342004;
    static constexpr int kNOT_SUBSCRIBED_TEXT = 342005;
    static constexpr int kREMAIN_DAY_TEXT = 342006;

    engine::Ref<ShopElementPurchasePeriod> m_PurchasePeriod;
    engine::Ref<engine::Text> m_RewardPeriod;
    engine::Ref<engine::Text> m_RemainDay;

    using BaseFlashSalePopup::UpdatePopup;
    void UpdatePopup(const ShopFlashSaleData& sale) override;
    void UpdatePopup(const ShopData& product) override;

protected:
    void UpdateMonthlyProduct();
};

// The package presentations: fixed product rows, the time left, the limit.
class ChapterClearPackagePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("ChapterClearPackagePopup")

protected:
    // Each row's icon is the sale's own item art.
    void UpdateContents() override;
};

class StarterPackagePopup : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("StarterPackagePopup")
    void UpdatePopup(const ShopData& product) override;
    using BaseFlashSalePopup::UpdatePopup;

protected:
    void UpdateContents() override;
};

// The draw presentations: one reward icon (the product's last content row)
// over the sale's background.
class FlashSaleGachaEsper : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSaleGachaEsper")

protected:
    void UpdateContents() override;
    void UpdateArt(const ShopFlashSaleData& sale) override;
};

class FlashSaleGachaGuide : public BaseFlashSalePopup {
public:
    BRACKWEN_CLASS_NAME("FlashSaleGachaGuide")
    engine::Ref<GuideCardSlot> m_GuideCard;

protected:
    void UpdateContents() override;
    // Its FlashSaleImage is the id of the guide sold: the card previews it.
    void UpdateArt(const ShopFlashSaleData& sale) override;
};

// Lays out the offer popups' templates.
void RegisterFlashSaleTemplates();
