#include "client/battle/UIBattleHudCharacterSlot.h"

#include "client/battle/UnitBase.h"

void UIBattleHudCharacterSlot::InitData(UnitBase* unit) {
    m_Unit = unit;
    if (!unit) return;
    CurrentHp = unit->_CurrentHp;
    CurrentBp = unit->_CurrentBp;
    UltimateGauge = unit->UltimateGaugeValue();
}
