#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"

class UnitBase;
class SkillBuffData;
struct Buff;
struct SkillData;
enum class kConditionalType;
enum class kSkillType;
enum class kGameDamageType;
namespace engine {
class SceneObject;
}

// The battle's buff engine: the live buff records of every unit and the
// routines that attach them. A scene singleton of the battle scene.
class BuffManager : public SingletonGameObject<BuffManager> {
public:
    BRACKWEN_CLASS_NAME("BuffManager")

    // The action event on which a skill's buffs start.
    enum class ActionSkillFireType {
        None = 0, OnAttack = 1, OnNormalAttack = 2, OnActiveSkill = 3, OnUltimateSkill = 4, OnAttackTargetDeath = 5,
        OnAttackHpBelow50 = 6, OnAttackCritical = 7, OnAttackMiss = 8, OnAttackWeak = 9, OnHit = 10,
        OnHitByNormalAttack = 11, OnHitBySkill = 12, OnHitByUltimateSkill = 13, OnHitAndDeath = 14, OnHitHpBelow50 = 15,
        OnHitCritical = 16, OnHitMiss = 17, OnHitWeak = 18
    };
    // Whether the buffs start before or after the action.
    enum class SkillFireType { None = 0, BeforeAction = 1, AfterAction = 2 };

    using BuffList = std::vector<std::shared_ptr<SkillBuffData>>;

    // Gives the unit an empty list when it has none.
    void AddCharacterToActiveBuffs(UnitBase* unit);
    // The unit's live records, or null when it never got a list.
    const BuffList* GetActiveBuffs(const UnitBase* unit) const;
    // A record of a Positive (positive) or Negative row on the unit.
    bool HasBuff(const UnitBase* unit, bool positive) const;

    // Attach routines in flight; waiting code asks whether any still runs.
    void BeginBuffProcess() { ++_activeBuffsProcessing; }
    void EndBuffProcess() {
        if (_activeBuffsProcessing > 0) --_activeBuffsProcessing;
    }
    bool IsBuffsProcessing() const { return _activeBuffsProcessing > 0; }
    // Ends when no attach routine runs, or after `timeout` seconds of frames.
    engine::Routine WaitUntilBuffsIdle(float timeout);

    // The stage's own effects on the player side, applied at each action turn.
    void ApplyStageBuffs();
    // The daily dungeon's team effect.
    void ApplyDailyStageBuffs();
    // The passive skills of every unit that fire on the condition.
    void ApplyPassiveBuffsConditionalType(kConditionalType conditionalType);
    // Berserk of an esper without mental points.
    void TriggerBerserk(UnitBase* unit);
    void CancelPendingBerserkTriggers(UnitBase* unit);
    void RemoveBerserkBuffs(UnitBase* unit);

    // The attach roll of a skill's buff entry: AttachRate + level x AttachRateEquation
    // against a draw in 0 ... 9999 (the level: an esper's own level of the skill, 1
    // for a monster). False for a missing entry.
    bool ShouldTriggerBuffAttachRate(UnitBase* character, const ::Buff* buffData, const SkillData* skillData);
    // The roll as a function of its draw: a negative rate fails, 10000 or more passes.
    static bool AttachRatePasses(double rate, int draw);
    // Seconds the skill's buffs take to show: `delayPerBuff` per entry with a living target.
    float EstimateBuffEffectTime(UnitBase* caster, int skillId, float delayPerBuff);
    // The skill's buffs and the passives that answer an action at one of its fire stages.
    void TriggerBuffsByStage(UnitBase* attacker, UnitBase* defender, kSkillType skillType, SkillFireType currentFireType,
                             float delayPerBuff);
    void RemoveAllBuffs(UnitBase* unit);
    // The attacker's last dealt and the defender's last taken hit.
    void ReportDamageEvent(UnitBase* attacker, UnitBase* defender, kGameDamageType result);
    // A buff's looping effect, removed with the buff.
    void RegisterLoopFx(UnitBase* unit, int buffId, engine::SceneObject* effect);

private:
    // Units in the order they first got a list; keyed by handle, never by address.
    std::vector<std::pair<engine::Ref<UnitBase>, BuffList>> activeBuffs;
    int _activeBuffsProcessing = 0;
};
