#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "client/data/tables/SkillTables.h"

class ActorData;
class UnitBase;

// A snapshot of one unit taken when the turn list is built; it does not
// follow later changes of the unit.
class UnitBaseData {
public:
    int m_Cuid = 0;
    uint64_t m_Suid = 0;
    uint32_t m_Tid = 0;
    bool isPlayer = false;
    bool isActionTurn = false;
    bool isActionTurnEnd = false;
    bool IsAlive = false;
    std::string name;
    const ActorData* m_ActorDataInfo = nullptr;
    std::string m_ActorResourceType;
    int spwActorID = 0;
    int resourceID = 0;
    int _MaxHp = 0, _CurrentHp = 0;
    int _MaxBp = 0, _CurrentBp = 0;
    float spd = 0;
    int m_Lv = 0;
    // The final value of every stat, by its place in the list of all stat codes (None's stays 0):
    // a snapshot is copied whole with the turn list, so it holds no allocation of its own.
    static constexpr size_t kSTAT_COUNT = 110;
    std::array<float, kSTAT_COUNT> statValues{};

    UnitBaseData& SetUnitBaseData(const UnitBase& unit);
    // 0 for a stat the snapshot lacks.
    double GetFinalStat(kSTAT stat) const;
    static std::string EnemyUnitName_HARD_CODING(int actorId);
};
