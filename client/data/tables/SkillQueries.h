#pragma once
#include "client/data/tables/TableQuery.h"

struct BuffData;
struct EffectData;
struct SkillData;
struct StatData;
enum class kSTAT;

// The queries of the skill, buff, effect and stat tables.
class SkillQueries : public TableQuery<SkillQueries> {
public:
    const SkillData* GetSkillData(int index) const;
    const BuffData* GetBuffData(int index) const;
    const EffectData* GetEffectData(int index) const;
    const StatData* GetStatData(int index) const;
    const StatData* GetStatData(kSTAT stat) const;
};
