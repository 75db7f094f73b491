#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "client/data/tables/ShopTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/services/sound/SoundJukebox.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"

class CommonAssetSlot;
class RewardItem;
class ShopElementPrice;
class ShopElementPurchasePeriod;

// One content line of a product in its buy popup: icon, name and quantity.
class ShopPopupItemBar : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ShopPopupItemBar")
    static constexpr int kQTY_TEXT = 333033;
    static constexpr int kATTENDANCE_PERIOD_TEXT = 333034;

    engine::Ref<RewardItem> m_ItemSlot;
    engine::Ref<engine::Text> m_ItemName;
    engine::Ref<engine::Text> m_ItemQty;
    engine::Ref<engine::Text> m_ItemAttendancePeriod;

    void UpdateItem(const ShopProductListData& row);
    void UpdateItem(const ShopProductListData& row, int itemId, int itemQty);
    void UpdateItemQty(uint64_t multiply);
    void DisposeObject() override;

    int RewardItemId() const { return m_RewardItemId; }
    int RewardItemQty() const { return m_RewardItemQty; }

    static void RegisterTemplate();

private:
    const ShopProductListData* m_ShopProductData = nullptr;
    bool m_IsAttendance = false;
    int m_AttendanceDays = 0;
    int m_RewardItemId = 0;
    int m_RewardItemQty = 0;
};

// The product purchase popups: plain, with a quantity slider, and with the
// step chain. Each is filled from the product it sells; its buy button checks
// what the player may hold, then takes the road of the product's payment type.
class ShopBuyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopup")
    enum class kNOTIFY { SelectStep = 0, PurchaseWasSuccess = 1, Buy = 2, PurchaseWasAbort = 3 };
    static constexpr int kSOUND_SHOW = 4;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kTEXT_REWARD_PERIOD = 342004;
    static constexpr int kTEXT_NOT_SUBSCRIBED = 342005;
    static constexpr int kTEXT_REMAIN_DAY = 342006;
    static constexpr const char* kSHOW_CLIP = "ShopBuyPopup_Show";
    static constexpr const char* kHIDE_CLIP = "ShopBuyPopup_Hide";
    static constexpr const char* kHIDE_END_ACTION = "OnAnimationHide";

    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    engine::Ref<engine::ScrollRect> m_ContentScroll;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_ShowAnimationName = kSHOW_CLIP;
    std::string m_HideAnimationName = kHIDE_CLIP;
    engine::Ref<engine::Image> m_ProductImage;
    engine::Ref<engine::Text> m_ProductName;
    engine::Ref<ShopElementPurchasePeriod> m_PurchasePeriod;
    engine::Ref<engine::Text> m_RewardPeriod;
    engine::Ref<engine::Text> m_RemainDay;
    engine::Ref<ShopElementPrice> m_Price;
    engine::Ref<engine::SceneObject> m_PayButtonDeactive;
    engine::Ref<engine::SceneObject> m_WithdrewRoot;
    engine::Ref<engine::SceneObject> m_PageButtonLeft;
    engine::Ref<engine::SceneObject> m_PageButtonRight;
    engine::Ref<engine::Text> m_PageNumber;

    void Initialization() override;
    void DisposeObject() override;
    void Show() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;

    virtual int BuyCount() const { return 1; }
    virtual void UpdatePopup(const ShopData& product);
    virtual void UpdateMonthlyProduct();
    virtual void UpdatePurchasable();
    virtual void OnTouchBuy();
    virtual void OnPurchased();

    void OnTouchClose() { OnEscapeEvent(); }
    void OnTouchWithdrew() { LinkToTerms(); }
    void OnAnimationHide();
    // Opens the withdrawal terms page of the device's language.
    static void LinkToTerms();
    // The holding limits of a purchase of `n` units of the rows: true (with the
    // refusal shown) when it would pass one.
    static bool IsRefusedByCapacity(const ShopData& product, const std::vector<const ShopProductListData*>& rows, int n);
    // The shared message box with one button that only closes it.
    static void CreateExceedingPopup(const std::string& message);

    // The product shown; 0 before UpdatePopup.
    int ShopIndex() const { return m_ShopData ? m_ShopData->Index : 0; }
    const ShopData* Product() const { return m_ShopData; }
    bool IsBlockedInteraction() const { return m_IsBlockedInteraction; }
    const std::vector<engine::Ref<ShopPopupItemBar>>& ItemBars() const { return m_ItemBarList; }
    // The three popups share the enumeration: a purchase's outcome reaches each the same way.
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

    static void RegisterTemplates();

protected:
    // The request without a receipt (Free, in-game currency, points).
    void RequestPurchase();

    const ShopData* m_ShopData = nullptr;
    std::vector<const ShopProductListData*> m_ProductList;
    std::vector<engine::Ref<ShopPopupItemBar>> m_ItemBarList;
    bool m_IsBlockedInteraction = false;
    bool m_IsHiding = false;

private:
    void ClearItemBars();
    NoticeLog<kNOTIFY> m_Notices;
};

// The buy popup with a count: a slider and four step buttons choose how many
// units one request buys; the price and the content quantities follow it.
class ShopBuyPopupQuantity : public ShopBuyPopup {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopupQuantity")
    enum class kQTY_CONTROL_BUTTON { Min = 0, Minus = 1, Plus = 2, Max = 3 };
    struct QTYControlButton {
        kQTY_CONTROL_BUTTON Button = kQTY_CONTROL_BUTTON::Min;
        engine::Ref<engine::SceneObject> Root;
        engine::Ref<engine::SceneObject> Dimmed;
    };
    static constexpr int kQTY_MIN = 1;

    engine::Ref<engine::Slider> m_CountControlSlider;
    engine::Ref<SliderJukebox> m_CountSliderJukebox;
    std::vector<QTYControlButton> m_CountControlButtons;
    engine::Ref<engine::Text> m_MinQty;
    engine::Ref<engine::Text> m_MaxQty;
    engine::Ref<engine::Text> m_BuyCount;

    int BuyCount() const override;
    void UpdatePopup(const ShopData& product) override;
    // A step button: the count moves by `change`, kept within one request's limit.
    void OnTouchQty(int change);
    // The slider's value-changed handler.
    void OnChangedQty(float value);
    // Whether the button of that kind shows its disabled look.
    bool IsDimmed(kQTY_CONTROL_BUTTON button) const;
};

// One ticket of a step chain in the step popup.
class ShopPopupStep : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ShopPopupStep")
    enum class kSTATE { Open = 0, Lock = 1, Purchased = 2 };
    static constexpr int kSTEP_LEVEL_TEXT = 333016;
    static constexpr float kSCALE_OFF = 0.9f;
    static constexpr float kSCALE_ON = 1.0f;
    static constexpr float kSCALE_SECONDS = 0.5f;

    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Text> m_StepLevelText;
    engine::Ref<engine::Text> m_ProductName;
    engine::Ref<engine::SceneObject> m_StateLock;
    engine::Ref<engine::SceneObject> m_StatePurchased;
    engine::Ref<engine::SceneObject> m_TicketNormal;
    engine::Ref<engine::SceneObject> m_TicketFinal;

    const ShopData* Data = nullptr;
    kSTATE State = kSTATE::Lock;

    void UpdateUI(const ShopData& product, bool isFinalStep);
    void OnToggle(bool isOn);
    void SetToggleGroup(engine::ToggleGroup* group);
    bool IsOn() const;
    void SetIsOn(bool on);
    void DisposeObject() override;

    static void RegisterTemplate();
};

// The buy popup of a step chain: the chain as tickets (bought, open, locked)
// and the selected step's product; a purchase moves on to the next step.
class ShopBuyPopupStep : public ShopBuyPopup {
public:
    BRACKWEN_CLASS_NAME("ShopBuyPopupStep")
    static constexpr int kTEXT_LOCKED = 333011;

    engine::Ref<engine::Transform> m_StepContents;
    engine::Ref<engine::ToggleGroup> m_StepToggleGroup;
    engine::Ref<engine::Toggle> m_StepEmptyToggle;

    void Initialization() override;
    void DisposeObject() override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;
    void UpdatePopup(const ShopData& product) override;
    void OnTouchBuy() override;
    void OnPurchased() override;
    void LateUpdate() override;

    const std::vector<engine::Ref<ShopPopupStep>>& StepSlots() const { return m_StepSlots; }

private:
    void ClearSteps();
    std::vector<engine::Ref<ShopPopupStep>> m_StepSlots;
};
