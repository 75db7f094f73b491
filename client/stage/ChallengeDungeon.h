/*
 * Declares the challenge page and the two pooled slots it is filled with. The page keeps the slots
 * it has popped and gives them back before each refill and when it is disposed. UpdateUI sets the
 * boss row and the record that the title, grade and damage updates work from, so it has to run
 * before they show anything.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/ChallengeGrade.h"
#include "client/data/player/UserProgressData.h"
#include "client/data/tables/DungeonTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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
    // Read from the scene object itself, not from a stored flag; false when no such object is
    // bound.
    bool IsOn() const { return m_ObjectOfOn && m_ObjectOfOn->ActiveSelf(); }
    void DisposeObject() override;

private:
    int m_Grade = 0;
};

// The stage hub's challenge page: the season's boss, the time left, the grade
// gauge, the damage rules and the ways into rewards, missions and the battle.
class ChallengeDungeon : public SBehaviour {
public:
    // Text id of the message IsValidChallenge shows when there is no current boss.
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
    // Not a plain query: when it returns false it has also asked for the season-over box.
    bool IsValidChallenge();

    static engine::Color GetGradeBlurColor(int grade);
    static engine::Color GetPercentTextColor(int grade);

    const ChallengeBossData* TableData() const { return m_TableData; }
    const std::vector<engine::Ref<ChallengeGradePointSlot>>& PointSlots() const { return m_ListOfPointSlot; }
    const std::vector<engine::Ref<ChallengeDamageSlot>>& DamageSlots() const { return m_ListOfDamageSlot; }

protected:
    void Update() override;

private:
    // A row of the tables, not owned here. Null before the first UpdateUI and when no season runs,
    // and the update methods then leave the page without points and rules.
    const ChallengeBossData* m_TableData = nullptr;
    // May be null. Popups opened from the page share this record.
    std::shared_ptr<UserChallengeInfo> m_UserData;
    // The points in use, from grade 0 upwards, so the index equals the slot's Grade().
    std::vector<engine::Ref<ChallengeGradePointSlot>> m_ListOfPointSlot;
    std::vector<engine::Ref<ChallengeDamageSlot>> m_ListOfDamageSlot;
    // Unscaled seconds gathered since the last refresh of the time left.
    float m_RemainRefresh = 0;
};
