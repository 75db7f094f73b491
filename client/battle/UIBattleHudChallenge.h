#pragma once
#include "client/foundation/core/SBehaviour.h"

struct ChallengeBossData;
class UnitBase;

// The challenge battle's panel on the battle screen: the grade by the boss's
// remaining hit points and the warning banners the monsters' AI raises.
class UIBattleHudChallenge : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudChallenge")

    // The season row of the running stage.
    void SetChallengeData();
    const ChallengeBossData* m_ChallengeData = nullptr;
    // After every hit on an enemy, with its remaining hit points in percent.
    void SetChallengeGrade(UnitBase* defUnitData, float hpPercent) { m_HpPercent = hpPercent; }
    // A banner of the type with the text id.
    void SetChallengeGradeTurnAllam(int type, int allamStringIndex) {
        m_AllamType = type;
        m_AllamText = allamStringIndex;
    }
    // A grade toast of the type: a buff taken during the challenge raises type 2.
    void SetChallengeGradeToastPopup(int type) { m_ToastType = type; }
    int ToastType() const { return m_ToastType; }
    float HpPercent() const { return m_HpPercent; }
    int AllamType() const { return m_AllamType; }
    int AllamText() const { return m_AllamText; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    float m_HpPercent = 100;
    int m_AllamType = 0;
    int m_AllamText = 0;
    int m_ToastType = 0;
};
