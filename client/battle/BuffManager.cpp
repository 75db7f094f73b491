#include "client/battle/BuffManager.h"

#include "client/battle/SkillBuffData.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void BuffManager::AddCharacterToActiveBuffs(UnitBase* unit) {
    if (!unit || GetActiveBuffs(unit)) return;
    activeBuffs.emplace_back(unit, BuffList{});
}

const BuffManager::BuffList* BuffManager::GetActiveBuffs(const UnitBase* unit) const {
    if (!unit) return nullptr;
    for (const auto& [owner, list] : activeBuffs)
        if (owner.Get() == unit) return &list;
    return nullptr;
}

bool BuffManager::HasBuff(const UnitBase* unit, bool positive) const {
    const BuffList* list = GetActiveBuffs(unit);
    if (!list) return false;
    const BuffData::kTYPE wanted = positive ? BuffData::kTYPE::Positive : BuffData::kTYPE::Negative;
    for (const auto& record : *list)
        if (record && record->buffTableData && record->buffTableData->BuffType == wanted) return true;
    return false;
}

engine::Routine BuffManager::WaitUntilBuffsIdle(float timeout) {
    float elapsed = 0;
    while (_activeBuffsProcessing > 0) {
        if (elapsed >= timeout) {
            engine::Log::Warning("[BuffManager] WaitUntilBuffsIdle 타임아웃 발생! 강제 종료");
            _activeBuffsProcessing = 0;
            co_return;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    engine::Log::Info("[BuffManager] WaitUntilBuffsIdle 정상 종료");
}

// The buff rows, passives and their attach rules are not loaded into the
// battle yet: these attach nothing.
void BuffManager::ApplyStageBuffs() {}
void BuffManager::ApplyDailyStageBuffs() {}
void BuffManager::ApplyPassiveBuffsConditionalType(kConditionalType conditionalType) {}
void BuffManager::TriggerBerserk(UnitBase* unit) {}
void BuffManager::CancelPendingBerserkTriggers(UnitBase* unit) {}
void BuffManager::RemoveBerserkBuffs(UnitBase* unit) {}
void BuffManager::TriggerBuffsByStage(UnitBase* attacker, UnitBase* defender, kSkillType skillType,
                                      SkillFireType currentFireType, float delayPerBuff) {}
void BuffManager::RemoveAllBuffs(UnitBase* unit) {}
void BuffManager::ReportDamageEvent(UnitBase* attacker, UnitBase* defender, kGameDamageType result) {}
void BuffManager::RegisterLoopFx(UnitBase* unit, int buffId, engine::SceneObject* effect) {}
// Nothing attaches yet, so nothing is waited for.
float BuffManager::EstimateBuffEffectTime(UnitBase* caster, int skillId, float delayPerBuff) { return 0; }

bool BuffManager::AttachRatePasses(double rate, int draw) {
    if (rate < 0) return false;
    if (rate >= 10000) return true;
    return rate > draw;
}

bool BuffManager::ShouldTriggerBuffAttachRate(UnitBase* character, const ::Buff* buffData, const SkillData* skillData) {
    if (!buffData) return false;
    int level = 1;
    if (character && character->isPlayer && skillData)
        level = UnitBase::GetEsperDataSkillLevel(character->m_Cuid, skillData->Type);
    const double rate = buffData->AttachRate + static_cast<double>(level) * buffData->AttachRateEquation;
    // Certain outcomes take no draw, so that they leave the shared sequence alone.
    if (rate < 0 || rate >= 10000) return AttachRatePasses(rate, 0);
    return AttachRatePasses(rate, engine::Random::Range(0, 10000));
}
