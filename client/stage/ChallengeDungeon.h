#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/data/tables/DungeonTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// How far a season's best damage went: the boss's remaining share and the
// grade it reaches, and where each threshold sits on a gauge.
struct ChallengeGrade {
    // The damaged share of the current boss's hit points. A record of another
    // season counts as no damage; no record, no boss: none either.
    static double DamagedFraction(const UserChallengeInfo* record, const ChallengeBossData* boss);
    // R: 100 less the damaged share in percent; negative past a total kill.
    static double RemainPercent(double damagedFraction) { return 100.0 - 100.0 * damagedFraction; }
    // g: one more than the position of the last threshold at or above R; 0 when none is.
    static int Grade(const ChallengeBossData& boss, double remainPercent);
    // The horizontal place of point i (0 for the full bar) on a gauge this wide.
    static float PointX(const ChallengeBossData& boss, int index, float gaugeWidth);
    // The season's end as a universal instant (the table holds Korean wall time); nullopt when it does not read.
    static std::optional<int64_t> EndInstant(const ChallengeBossData& boss);
    // Text 324011 with whole days, hours and minutes left; never below zero.
    static std::string RemainText(int64_t leftMilliseconds);
};

// One damage rule of the season, as a line of text. Pooled.
class ChallengeDamageSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ChallengeDamageSlot")
    engine::Ref<engine::Text> m_TextOfPurpose;
    void UpdateUI(const ChallengeDamageData* data);
    void DisposeObject() override;
};

// One threshold on a grade gauge, lit once reached. Pooled.
class ChallengeGradePointSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ChallengeGradePointSlot")
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::SceneObject> m_ObjectOfOff;

    void UpdateUI(int grade);
    void UpdateActive(bool isOn);
    int Grade() const { return m_Grade; }
    bool IsOn() const { return m_ObjectOfOn && m_ObjectOfOn->ActiveSelf(); }
    void DisposeObject() override;

private:
    int m_Grade = 0;
};

// The stage hub's challenge page: the season's boss, the time left, the grade
// gauge, the damage rules and the ways into rewards, missions and the battle.
class ChallengeDungeon : public SBehaviour {
public:
    static constexpr int kTEXT_SEASON_OVER = 324063;
    static constexpr int kDAMAGE_POOL_COUNT = 4;

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Image> m_ImageOfBoss;
    engine::Ref<engine::Text> m_TextOfRemainTime;
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::Image> m_ImageOfGauge;
    engine::Ref<engine::Transform> m_ObjectOfPointContent;
    engine::Ref<engine::Transform> m_ObjectOfEsperInfoScrollContent;
    int kREMAIN_FORMAT = 324011;

    void Initialize();
    void SetActive(bool isActive);
    void DisposeObject() override;
    void UpdateUI();
    void UpdateTitle();
    void UpdateGrade();
    void UpdateDamage();
    void UpdateRemainTime();
    void OnTouchGrade();
    void OnTouchMission();
    void OnTouchChallenge();
    bool IsValidChallenge();

    static engine::Color GetGradeBlurColor(int grade);
    static engine::Color GetPercentTextColor(int grade);

    const ChallengeBossData* TableData() const { return m_TableData; }
    const std::vector<engine::Ref<ChallengeGradePointSlot>>& PointSlots() const { return m_ListOfPointSlot; }
    const std::vector<engine::Ref<ChallengeDamageSlot>>& DamageSlots() const { return m_ListOfDamageSlot; }

protected:
    void Update() override;

private:
    const ChallengeBossData* m_TableData = nullptr;
    std::shared_ptr<UserChallengeInfo> m_UserData;
    std::vector<engine::Ref<ChallengeGradePointSlot>> m_ListOfPointSlot;
    std::vector<engine::Ref<ChallengeDamageSlot>> m_ListOfDamageSlot;
    float m_RemainRefresh = 0;
};
