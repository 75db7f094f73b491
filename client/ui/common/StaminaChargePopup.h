#pragma once
#include <string>

#include "client/data/tables/ItemTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/StaminaTables.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The popup that charges stamina and the charged tickets: a shortage page that
// asks first, and a charge page that prices the day's next charge and buys it.
class StaminaChargePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("StaminaChargePopup")
    enum class ChargeType { None = 0, Stamina = 1, DailyDungeonTicket = 2, AIChattingTicket = 3, ChallengeTicket = 4 };

    static constexpr int kTEXT_CHARGE_TITLE = 51000;
    static constexpr int kTEXT_CHARGE_MESSAGE = 51001;
    static constexpr int kTEXT_REST_COUNT = 51013;
    static constexpr int kTEXT_NOTICE_TITLE = 357000;
    static constexpr int kTEXT_NOTICE_MESSAGE = 300002;
    static constexpr int kTEXT_HOLDING_LIMIT = 300021;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kSOUND_CHARGED = 19;

    // Raised after every successful charge.
    static inline engine::Event<> OnRefreshStamina;

    engine::Ref<engine::Image> m_ImageNeedCurrency;
    engine::Ref<engine::Text> m_NameNeedCurrency;
    engine::Ref<engine::Image> m_ImageStamina;
    engine::Ref<engine::Text> m_NameStamina;
    engine::Ref<engine::Text> m_TextPopupTitle;
    engine::Ref<engine::Text> m_TextNoticMessage;
    engine::Ref<DOTweenAnimationArray> m_NoticeTween;
    engine::Ref<engine::SceneObject> m_RootNotice;
    engine::Ref<engine::Text> m_TextChargeMessage;
    engine::Ref<engine::Text> m_TextRestChargeCount;
    engine::Ref<engine::Text> m_TextStaminaBefore;
    engine::Ref<engine::Text> m_TextStaminaAfter;
    engine::Ref<engine::Text> m_TextNeedCurrecny;
    engine::Ref<DOTweenAnimationArray> m_ChargeTween;
    engine::Ref<engine::SceneObject> m_RootCharge;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Text> m_ConfirmButtonText;

    // Registers the template the Prefabs pack entry names (once).
    static void RegisterTemplate();

    void Initialization() override;

    // The shortage page for a stage cost kind: DailyTicket opens the daily
    // dungeon ticket, ChallengeTicket the challenge ticket, any other kind stamina.
    void QuestionPopup(StageReqData::kTYPE chargeType);
    void QuestionPopup(ChargeType chargeType);
    void ChargingPopup(ChargeType chargeType);

    void UpdateChargeCurrencyInfo(ChargeType chargeType);
    std::string ChargeItemName() const;
    static int ToItemID(ChargeType chargeType);
    int RestChargeCount() const;
    int UserChargeCount() const;

    void OnTouchConfirm();
    void OnTouchCancel();
    void OnEscapeEvent() override;

    ChargeType CurrentChargeType() const { return m_ChargeType; }
    const Item* ChargeItem() const { return m_ChargeItem; }
    bool IsWaitForResponse() const { return m_IsWaitForResponse; }

private:
    static StaminaChargeData::kGROUP GroupOf(ChargeType chargeType);
    static int UserChargeCount(ChargeType chargeType);
    static int MaxChargeCount(ChargeType chargeType);
    // The group's row for charge number count, held to the last one.
    static const StaminaChargeData* ChargeRow(ChargeType chargeType, int count);
    static int CurrentAmount(ChargeType chargeType);
    void Close();

    ChargeType m_ChargeType = ChargeType::None;
    const Item* m_ChargeItem = nullptr;
    bool m_IsWaitForResponse = false;
    int m_QuestionListener = 0;
    bool m_HasQuestionListener = false;
};
