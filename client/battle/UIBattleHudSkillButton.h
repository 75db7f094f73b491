#pragma once
#include <string>

#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/SBehaviour.h"

// One skill button of the HUD: its cost, icon and element mark.
class UIBattleHudSkillButton : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudSkillButton")

    int SkillPointText = 0;
    bool IsAffordable = false;
    std::string IconName;
    kELEMENTAL Elemental = kELEMENTAL::None;
    bool IsOn = false;

    void SetSkillPoint(int resourceSp) { SkillPointText = resourceSp; }
    void SetTextPointColor(bool affordable) { IsAffordable = affordable; }
    void SetIcon(std::string name) { IconName = std::move(name); }
    void SetElemental(kELEMENTAL elemental) { Elemental = elemental; }
    void SetOnOffBtn(bool isOn) { IsOn = isOn; }
};
