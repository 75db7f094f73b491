/*
 * Builds a buff record from its table rows and works out its signed size. The entry is copied, but
 * the buff and skill rows are kept as pointers, so they must outlive the record.
 */
#include "client/battle/SkillBuffData.h"

#include "client/battle/UnitBase.h"
#include "client/foundation/text/TextManager.h"

SkillBuffData::SkillBuffData(UnitBase* casterUnit, UnitBase* targetUnit, const SkillData& skill, const BuffData& buffRow,
                             const ::Buff& entry)
    : caster(casterUnit), target(targetUnit), skillId(skill.Index), buffId(entry.Index),
      name(TextManager::Instance()->GetBundleText(buffRow.Index_DESC)), buffType(static_cast<kBuffType>(buffRow.BuffType)),
      statType(buffRow.StatType), socket(buffRow.Socket), isLoop(buffRow.IsLoop), isDispellImmune(buffRow.IsDispellImmune),
      durationType(entry.DurationType), duration(entry.Duration), buff(entry), buffTableData(&buffRow),
      skillTableData(&skill) {
    skillLevel = casterUnit && casterUnit->isPlayer ? UnitBase::GetEsperDataSkillLevel(casterUnit->m_Cuid, skill.Type) : 1;
}

// The flat types ignore the skill level. With Value 500, ValueEquation 100 and level 3, RageDown
// gives -(500 + 300) x 0.0001 = -0.08, while AddDown gives -500.
double SkillBuffData::SignedAmount() const {
    switch (buff.ValueType) {
    case Buff::kVALUE::AddUp: return buff.Value;
    case Buff::kVALUE::RageUp: return Amount();
    case Buff::kVALUE::AddDown: return -buff.Value;
    case Buff::kVALUE::RageDown: return -Amount();
    default: return 0;
    }
}
