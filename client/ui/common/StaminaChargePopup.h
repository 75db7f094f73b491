#pragma once
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"

// The popup that charges stamina and the charged tickets. Only its shortage
// page's entry is here so far: which kind it was opened for.
class StaminaChargePopup : public SUI {
public:
    enum class ChargeType { Stamina = 1, DailyDungeonTicket = 2, AIChattingTicket = 3, ChallengeTicket = 4 };

    // The shortage page for a stage cost kind: DailyTicket opens the daily
    // dungeon ticket, ChallengeTicket the challenge ticket, any other kind stamina.
    void QuestionPopup(StageReqData::kTYPE chargeType);
    void QuestionPopup(ChargeType chargeType) { m_ChargeType = chargeType; }

    ChargeType CurrentChargeType() const { return m_ChargeType; }

private:
    ChargeType m_ChargeType = ChargeType::Stamina;
};
