#pragma once
#include "client/battle/UIBattleHudBuffIcons.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/Object.h"

class UnitBase;

// The HUD slot of one esper of the formation: hit points, mental points and
// the ultimate gauge of its unit.
class UIBattleHudCharacterSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudCharacterSlot")

    // The formation position.
    int Index = 0;
    int CurrentHp = 0;
    int CurrentBp = 0;
    float UltimateGauge = 0;
    bool IsLarge = false;
    bool IsTargetMarked = false;
    bool IsBurstShown = false;
    bool IsDead = false;
    // The icons of the buffs on the unit.
    UIBattleHudBuffIcons Buffs;
    // This esper is acting.
    bool m_attkCurrent = false;

    // Binds the slot to its unit and shows the unit's values.
    void InitData(UnitBase* unit);
    UnitBase* GetUnit() const { return m_Unit.Get(); }
    void SetImageScale(bool isLarge) { IsLarge = isLarge; }
    void SetTarget(bool isView) { IsTargetMarked = isView; }
    void SetUltimateGauge(float ratio) { UltimateGauge = ratio; }
    void SetBurst(bool isView) { IsBurstShown = isView; }
    // Every HP change of the esper.
    void SetTakeDamage(int currentHp) { CurrentHp = currentHp; }
    // The burst mark shows exactly when the mental points are spent.
    void SetTakeBpDamage(int currentBp) {
        CurrentBp = currentBp;
        IsBurstShown = currentBp == 0;
    }
    // The death picture: the gauge empties and the slot greys out.
    void SetDieImage(bool isDie) {
        UltimateGauge = 0;
        IsDead = isDie;
    }

private:
    engine::Ref<UnitBase> m_Unit;
};
