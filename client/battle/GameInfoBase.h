#pragma once
#include <vector>

#include "client/battle/BattleTypes.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/Singleton.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Math.h"

class UIBattleHud;
class UnitBase;

// The state of the one battle the InGame scene runs, and its opening.
class GameInfoBase : public SingletonGameObject<GameInfoBase> {
public:
    BRACKWEN_CLASS_NAME("GameInfoBase")

    static constexpr float kCAMERA_NORMAL_DELAY = 2.7f;
    static constexpr int kSTART_SOUND = 5002;

    std::vector<kTAG> sceneCanvases = {kTAG::UICanvas, kTAG::PopupCanvas};
    bool IsActionTurn = false;
    bool IsAttack = false;
    bool IsAttackIng = false;
    bool isCurBattleTurn = false;
    bool isCurBattleWave = false;
    int CurBattleWave = 1;
    int MaxBattleWave = 0;
    int m_CurTurn = 0;
    int SkillPoint = 0;
    bool isGuiding = false;
    bool isSpecial = false;
    bool InGameAuto = false;
    bool isSPBlocked = false;
    const StageSeqData* m_StageSeqData = nullptr;
    const ChallengeBossData* m_ChallengeBossData = nullptr;
    int _totalScore = 0;
    int _bossMaxHP = 0;
    int _scoreGrade = 0;
    float Speedx1 = 1;
    float Speedx2 = 2.5f;
    std::vector<engine::Vector3> TeamPos;
    std::vector<engine::Vector3> EnemyPos;
    std::unique_ptr<ClearData> clearData;
    ClearData::GuidingData guidingData;
    ClearData::UltimateSkillData ultimateSkillData;
    ClearData::AttackWeaknessData attackWeaknessData;
    InputBlockReason currentInputBlockReasons = InputBlockReason::None;

    int CurTurn() const { return m_CurTurn; }
    // Also copied to the goal logger.
    void SetCurTurn(int value);
    int totalScore() const { return _totalScore; }
    // Adds to the running score.
    void SettotalScore(int value) { _totalScore += value; }
    int bossMaxHP() const { return _bossMaxHP; }
    // Adds to the sum.
    void SetbossMaxHP(int value) { _bossMaxHP += value; }
    int scoreGrade() const { return _scoreGrade; }
    void SetscoreGrade(int value) { _scoreGrade = value; }

    // Resets the battle state for a new stage; false (logged) without a current stage row.
    bool Init();
    void InitGameSpeed();
    void InitGame();
    void GameStart();
    void SetCameraTimeLineNormal();
    // The HUD's skill buttons for an esper: costs, icons, elements, the guiding
    // button only with a guide; with the preview, the skill points the normal attack would leave.
    static void SetSkillButtons(UIBattleHud* hud, UnitBase* unit, bool withPreview);
    void SetActionTurn(bool value) { IsActionTurn = value; }
    bool GetActionTurn() const { return IsActionTurn; }
    bool GetChallengeBattleType() const;
    // MainNormal when no stage is fought.
    StageSeqData::kTYPE GetBattleType() const;
    void SetSPBlocked(bool value) { isSPBlocked = value; }
    void DataAllClear();

    // ---- Challenge modifiers ----------------------------------------------
    float CalculateDamage(UnitBase* attacker, UnitBase* target, float baseDamage) const;
    float GetChallengeDamagePercentBonus(UnitBase* attacker, UnitBase* target) const;
    float GetChallengeDebuffChanceBonus(UnitBase* target) const;
    static bool IsConditionalBuffMatched(UnitBase* target, const ChallengeDamageData& data);

    // ---- Input ------------------------------------------------------------------
    void SetInputBlockReasons(InputBlockReason reasons) { currentInputBlockReasons = reasons; }
    InputBlockReason GetInputBlockReasons() const;
    // True when input is blocked: every caller ignores the touch then.
    bool IsInputAllowed() const { return GetInputBlockReasons() != InputBlockReason::None; }

    // ---- Clear data ---------------------------------------------------------
    // Null after DataAllClear.
    ClearData* GetClearData(bool isChallengeBattleType);
    void UpdateMaxDamage(int value);
    void UpdateMaxHeal(int value);
    void UpdateMaxBuffTurn(int value);
    void UpdateMaxDebuffTurn(int value);
    void UpdateGuidingData(int total, int pair, const ClearData::EsperCount& esper);
    void UpdateUltimateSkillData(int total, const ClearData::EsperCount& esper);
    void UpdateAttackWeaknessData(int total, const ClearData::EsperCount& esper, const ClearData::ElementalCount& elemental);

protected:
    void Awake() override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

private:
    // The challenge season's damage rules in force, in list order.
    std::vector<const ChallengeDamageData*> ChallengeDamageRules() const;
};
