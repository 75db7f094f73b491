#pragma once
#include <functional>
#include <string>

#include "client/data/tables/SkillTables.h"
#include "engine/scene/Object.h"

class UnitBase;

enum class kBuffType { Beneficial = 1, Detrimental = 2, Berserk = 3, DotHeal = 4, DotDamage = 5 };

// One live buff on one unit, shared by the buff engine's list, the unit's own
// map and the icon that shows it.
class SkillBuffData {
public:
    engine::Ref<UnitBase> caster;
    engine::Ref<UnitBase> target;
    int skillId = 0;
    int buffId = 0;
    std::string name;
    std::string description = "버프 설명";
    kBuffType buffType = kBuffType::Beneficial;
    kSTAT statType = kSTAT::None;
    kEffectSocketType socket = kEffectSocketType::None;
    bool isLoop = false;
    bool isDispellImmune = false;
    bool isStackable = false;
    Buff::kDURATION durationType = Buff::kDURATION::None;
    int duration = 0;
    kConditionalType condition = kConditionalType::None;
    ::Buff buff;
    const BuffData* buffTableData = nullptr;
    const SkillData* skillTableData = nullptr;
    bool isSeperate = false;
    int stackCount = 1;
    int skillLevel = 1;
    // What the record added to its base stat, taken back on removal.
    double appliedAmount = 0;
    bool statApplied = false;
    std::function<void(UnitBase*)> applyEffect;
    std::function<void(UnitBase*)> removeEffect;

    SkillBuffData() = default;
    // Fills the record from the rows; the skill level is the esper caster's own
    // level of the skill, 1 for monsters.
    SkillBuffData(UnitBase* caster, UnitBase* target, const SkillData& skill, const BuffData& buffRow, const ::Buff& entry);

    // (Value + ValueEquation x skillLevel) x 0.0001: the size as a fraction of the base.
    double Amount() const { return (buff.Value + buff.ValueEquation * skillLevel) * 0.0001; }
    // The signed size by the entry's value type: flat for AddUp/AddDown, the
    // fraction for RageUp/RageDown, 0 otherwise.
    double SignedAmount() const;

    void IncreaseStack() { ++stackCount; }
    void ResetStack() { stackCount = 1; }
    void ResetDuration(int n) { duration = n; }
    void DecrementDuration() {
        if (duration > 0) --duration;
    }
};
