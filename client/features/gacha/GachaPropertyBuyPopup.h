#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class CommonPopupButton;
class InventoryItemSlot;
class SliderJukebox;
struct RouletteGroupData;
class ShopData;

// The quantity popup that turns one owned item into another: gacha tickets
// bought from the shop (Purchase), one currency exchanged for another by a
// configuration row (Exchange) and roulette tickets bought with their cost item
// (Roulette). A slider chooses the count; two cells show what is paid and got.
class GachaPropertyBuyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaPropertyBuyPopup")
    enum class kMODE { None = 0, Exchange = 1, Purchase = 2, Roulette = 3 };
    static constexpr int kTEXT_MESSAGE = 300022;
    static constexpr int kTEXT_COUNT = 300023;
    static constexpr int kTEXT_NO_CURRENCY = 315052;
    static constexpr int kTEXT_BOUGHT = 333013;
    static constexpr int kTEXT_ROULETTE_TICKET = 116;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr const char* kHIDE_END_ACTION = "OnHideAnimationEnd";

    engine::Ref<engine::Text> m_MesssageLabel;
    engine::Ref<engine::SceneObject> m_SliderGroup;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<SliderJukebox> m_SliderJukeBox;
    engine::Ref<engine::Text> m_MinLabel;
    engine::Ref<engine::Text> m_MaxLabel;
    engine::Ref<engine::SceneObject> m_MinDimmed;
    engine::Ref<engine::SceneObject> m_MaxDimmed;
    engine::Ref<engine::Text> m_ExchangeLabel;
    engine::Ref<InventoryItemSlot> m_FromSlot;
    engine::Ref<InventoryItemSlot> m_ToSlot;
    engine::Ref<CommonPopupButton> m_LeftButton;
    engine::Ref<CommonPopupButton> m_RightButton;
    engine::Ref<engine::Animation> m_PopupAnimation;
    std::string m_PopupAnimationShow = "GachaPropertyBuyPopup_Show";
    std::string m_PopupAnimationHide = "GachaPropertyBuyPopup_Hide";

    // Raised after a granted roulette exchange, before its message.
    engine::Event<> Confirmed;
    // Raised when the roulette exchange is confirmed with nothing to exchange.
    engine::Event<> Currency;
    // Raised once, when the hide clip ends.
    engine::Event<> Closed;

    void UpdateExchangeUI(const std::string& configKey, int slider);
    void UpdatePurchaseUI(const std::string& configKey, int slider);
    void UpdateUIForRoulette(const RouletteGroupData* group, int slider);

    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;
    void Initialization() override;

    void OnChangedSlider(float changed);
    void OnTouchValueButton(int changedValue);
    void OnConfirm();
    void OnHideAnimationEnd();

    kMODE PopupMode() const { return m_PopupMode; }
    const std::string& ConfigKey() const { return m_ConfigKey; }
    // The count the opener asked to start with.
    int Need() const { return m_Need; }
    int ExchangeCount() const { return m_ExchangeCount; }
    int ExchangeItem() const { return m_ExchangeItem; }
    // The largest count the player can pay for.
    int MaxExchange() const { return m_MaxExchange; }
    bool IsHiding() const { return m_IsHiding; }

    static void RegisterTemplate();

private:
    // What one unit of the current mode pays and gets.
    struct Rate {
        int PaidItem = 0;
        int PaidPerUnit = 0;
        int GotItem = 0;
        int GotPerUnit = 0;
    };
    void SetUp(kMODE mode, const std::string& configKey, const Rate& rate, int most, int slider);
    void FillLabels(int paidItem, int gotItem);
    void StartAt(int value);
    void Close();
    const ShopData* Product() const;

    kMODE m_PopupMode = kMODE::None;
    std::string m_ConfigKey;
    int m_itemCode = 0;
    int m_ExchangeItem = 0;
    int m_ExchangeCount = 0;
    int m_RouleteGroupId = 0;
    int m_CostItemId = 0;
    int m_CostPerUnit = 0;
    int m_TicketItemId = 0;
    int m_TicketPerUnit = 0;
    int m_MaxExchange = 0;
    int m_Need = 0;
    Rate m_Rate;
    bool m_IsHiding = false;
    bool m_IsBlockedInteraction = false;
};
