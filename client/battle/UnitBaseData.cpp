#include "client/battle/UnitBaseData.h"

#include <algorithm>

#include "client/battle/UnitBase.h"

static_assert(UnitBaseData::kSTAT_COUNT == kAllStats.size(), "a snapshot holds every stat code");

UnitBaseData& UnitBaseData::SetUnitBaseData(const UnitBase& unit) {
    m_Cuid = unit.m_Cuid;
    m_Suid = unit.m_Suid;
    isPlayer = unit.isPlayer;
    isActionTurn = unit.isActionTurn;
    isActionTurnEnd = false;
    IsAlive = unit.IsAlive();
    name = unit.m_CharacterName;
    m_ActorDataInfo = unit.actorDataInfo;
    m_ActorResourceType = unit.m_ActorResourceType;
    spwActorID = unit.m_spwActorID;
    resourceID = unit.m_resourceID;
    _MaxHp = unit._MaxHp;
    _CurrentHp = unit._CurrentHp;
    _MaxBp = unit._MaxBp;
    _CurrentBp = unit._CurrentBp;
    auto spdEntry = unit.statValues.find(kSTAT::SPD);
    spd = spdEntry == unit.statValues.end() ? 0 : spdEntry->second;
    m_Lv = unit.m_Lv;
    for (size_t i = 0; i < kAllStats.size(); ++i)
        statValues[i] = kAllStats[i] == kSTAT::None ? 0.0f : static_cast<float>(unit.GetFinalStat(kAllStats[i]));
    return *this;
}

double UnitBaseData::GetFinalStat(kSTAT stat) const {
    const auto it = std::find(kAllStats.begin(), kAllStats.end(), stat);
    return it == kAllStats.end() ? 0 : statValues[static_cast<size_t>(it - kAllStats.begin())];
}

std::string UnitBaseData::EnemyUnitName_HARD_CODING(int actorId) {
    switch (actorId) {
    case 3000: return "Pewter";
    case 3001: return "Ghoul";
    case 3002: return "Chimera";
    case 3004: return "Vespa";
    case 3005: return "Mantodea";
    default: return "";
    }
}
