#include "client/ui/common/StaminaChargePopup.h"

void StaminaChargePopup::QuestionPopup(StageReqData::kTYPE chargeType) {
    switch (chargeType) {
    case StageReqData::kTYPE::DailyTicket: QuestionPopup(ChargeType::DailyDungeonTicket); break;
    case StageReqData::kTYPE::ChallengeTicket: QuestionPopup(ChargeType::ChallengeTicket); break;
    default: QuestionPopup(ChargeType::Stamina); break;
    }
}
