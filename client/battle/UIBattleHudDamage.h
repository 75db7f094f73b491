#pragma once
#include "client/battle/BattleTypes.h"
#include "client/battle/HudPieces.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

// One floating number over a unit: it shows a hit, a miss, a heal or a mental
// change, rises and puts itself away (Pieces) once its time is up.
class UIBattleHudDamage : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudDamage")
    static constexpr const char* kPATH = "Prefabs/InGame/BattleHud/BattleHudDamage.prefab";
    static constexpr const char* kNAME = "BattleHudDamage";
    static constexpr float kDESTROY_TIME = 1.5f;

    engine::Ref<engine::SceneObject> m_Weakge, m_Nomal, m_Miss, m_Critical;
    engine::Ref<engine::Text> m_Hp, m_HpText, m_MinusHp, m_MinusHpText;
    engine::Ref<engine::Text> m_Bp, m_BpText, m_MinusBp, m_MinusBpText;
    engine::Ref<engine::Text> m_MissDamage, m_CriticalDamage, m_NormalDamage;
    float moveSpeed = 1;
    float destroyTime = kDESTROY_TIME;

    void SetDamage(kGameDamageType damageType, int damage);
    void Normal(int damage);
    void Miss(int damage);
    void Critical(int damage);
    void Weak(int damage) { Miss(damage); }

    // The effect sound of a hit type; 0 for heals, mental changes and unknown types.
    static int DamageSound(kGameDamageType damageType);
    // The numbers put away, handed out again by the next ones shown.
    static HudPieces& Pieces();

protected:
    void Update() override;
};

// An older floating text; nothing in the battle creates it.
class UIDamage : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIDamage")
    float moveSpeed = 20;
    float destroyTime = 0.5f;
    engine::Ref<engine::Text> damage;

    void print(const std::string& text);

protected:
    void Start() override { moveSpeed = 30; }
    void Update() override;
};
