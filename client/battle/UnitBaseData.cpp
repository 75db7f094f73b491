#include "client/battle/UnitBaseData.h"

#include "client/battle/UnitBase.h"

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
    statValues.clear();
    for (kSTAT stat : kAllStats)
        if (stat != kSTAT::None) statValues[stat] = static_cast<float>(unit.GetFinalStat(stat));
    return *this;
}

double UnitBaseData::GetFinalStat(kSTAT stat) const {
    auto it = statValues.find(stat);
    return it == statValues.end() ? 0 : it->second;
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
