#pragma once
#include <memory>

#include "client/battle/BuffManager.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UnitFixture.h"
#include "engine/core/Random.h"

// The units of a started battle and the buff engine, for the buff tests.
class BuffTest : public UnitTest {
protected:
    void Begin(int stageId, std::vector<int> formation) {
        StartBattle(stageId, std::move(formation));
        seorin = Characters().GetUnitCuid(10101, true);
        ara = Characters().GetUnitCuid(10102, true);
        for (UnitBase* unit : Characters().GetUnitType(false))
            if (!crawler) crawler = unit;
            else if (!sentinel) sentinel = unit;
        engine::Random::Battle().Seed(11);
    }
    static BuffManager& Buffs() { return *BuffManager::Instance(); }
    // The caster acts and casts the skill's buffs at once, `target` being its selected unit.
    static void Cast(UnitBase* caster, int skillId, UnitBase* target = nullptr, float delay = 0) {
        MakeActor(caster);
        Characters().m_TargetUnitList.clear();
        if (target) Characters().m_TargetUnitList.emplace_back(target);
        Buffs().AddBuffById(caster, skillId, delay);
    }
    // The engine's record of the buff on the unit, or null.
    static std::shared_ptr<SkillBuffData> Record(const UnitBase* unit, int buffId) {
        if (const BuffManager::BuffList* list = Buffs().GetActiveBuffs(unit))
            for (const auto& record : *list)
                if (record->buffId == buffId) return record;
        return nullptr;
    }
    // A record of the buff row made by hand, with the entry's value type and value.
    static std::shared_ptr<SkillBuffData> Made(UnitBase* caster, UnitBase* target, int skillId, int buffId,
                                               Buff::kVALUE type, float value) {
        const SkillData* skill = Skill(skillId);
        const BuffData* row = TableManager::Instance()->GetBuffData(buffId);
        if (!skill || !row) return nullptr;
        ::Buff entry;
        entry.Index = buffId;
        entry.Target = TargetType::Self;
        entry.AttachRate = 10000;
        entry.ValueType = type;
        entry.Value = value;
        entry.DurationType = Buff::kDURATION::Turn;
        entry.Duration = 2;
        return std::make_shared<SkillBuffData>(caster, target, *skill, *row, entry);
    }

    UnitBase* seorin = nullptr;
    UnitBase* ara = nullptr;
    UnitBase* crawler = nullptr;
    UnitBase* sentinel = nullptr;
};
