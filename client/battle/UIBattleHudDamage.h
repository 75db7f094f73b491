#pragma once
#include "client/battle/BattleTypes.h"
#include "client/foundation/core/SBehaviour.h"

// One floating number over a unit: it shows a hit or a heal and removes itself.
class UIBattleHudDamage : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudDamage")
    static constexpr const char* kPATH = "Prefabs/InGame/BattleHud/BattleHudDamage.prefab";
    static constexpr const char* kNAME = "BattleHudDamage";
    static constexpr float kLIFETIME = 1.0f;

    float moveSpeed = 0;
    kGameDamageType damageType = kGameDamageType::Normal;
    int damage = 0;

    void SetDamage(kGameDamageType type, int value);

protected:
    void Update() override;

private:
    float m_Elapsed = 0;
};
