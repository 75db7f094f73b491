#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "client/data/tables/SkillFireTypes.h"
#include "client/foundation/core/Singleton.h"
#include "engine/routine/Routine.h"

class UnitBase;
class SkillBuffData;
struct Buff;
struct SkillData;
enum class kConditionalType;
enum class kSkillType;
enum class kGameDamageType;
enum class kSTAT;
namespace engine {
class SceneObject;
}

// The battle's buff engine: the live buff records of every unit and the
// routines that attach them. A scene singleton of the battle scene.
class BuffManager : public SingletonGameObject<BuffManager> {
public:
    BRACKWEN_CLASS_NAME("BuffManager")

    using ActionSkillFireType = ::ActionSkillFireType;
    using SkillFireType = ::SkillFireType;

    // A condition trigger of one unit's skill.
    struct TriggerKey {
        engine::Ref<UnitBase> character;
        int skillId = 0;
        kConditionalType condition{};
        bool operator==(const TriggerKey& other) const {
            return character.Get() == other.character.Get() && skillId == other.skillId && condition == other.condition;
        }
    };

    using BuffList = std::vector<std::shared_ptr<SkillBuffData>>;
    static constexpr float kMinInterval = 0.5f;

    // ---- Registry and queries ------------------------------------------------
    // Gives the unit an empty list when it has none.
    void AddCharacterToActiveBuffs(UnitBase* unit);
    // The unit's live records, or null when it never got a list.
    const BuffList* GetActiveBuffs(const UnitBase* unit) const;
    // Units that hold a list, in the order they first got one.
    std::vector<UnitBase*> UnitsWithBuffs() const;
    // A record of a Positive (positive) or Negative row on the unit.
    bool HasBuff(const UnitBase* unit, bool positive) const;
    bool UnitHasAnyBuff(const UnitBase* unit) const { return HasBuff(unit, true); }
    bool UnitHasAnyDebuff(const UnitBase* unit) const { return HasBuff(unit, false); }
    // The id as a Positive or DotHeal record (a buff) / Negative or DotDamage record (a debuff).
    bool UnitHasSpecificBuff(const UnitBase* unit, int buffId) const;
    bool UnitHasSpecificDebuff(const UnitBase* unit, int buffId) const;
    // Current over maximum HP (at least 1), held to 0 ... 1.
    static float GetHpRate(const UnitBase* unit);
    static bool IsHealBuff(kSTAT stat);
    static bool IsAttackFireType(ActionSkillFireType type);
    static bool IsHitFireType(ActionSkillFireType type);
    // Which side the condition watches: the attacker (true), the hit one (false) or neither.
    static std::optional<bool> IsAttackerCondition(kConditionalType condition);

    // The attacker's last dealt and the defender's last taken hit.
    void ReportDamageEvent(UnitBase* attacker, UnitBase* defender, kGameDamageType result);
    kGameDamageType GetLastDealtType(const UnitBase* unit) const;
    kGameDamageType GetLastTakenType(const UnitBase* unit) const;
    // Forgets the unit's history; all of it for null.
    void ClearDamageHistory(const UnitBase* unit);

    // A buff's effect object, destroyed with the buff; a second one for the
    // same unit and buff destroys the first.
    void RegisterLoopFx(UnitBase* unit, int buffId, engine::SceneObject* effect);
    void UnregisterLoopFx(const UnitBase* unit, int buffId);
    engine::SceneObject* GetLoopFx(const UnitBase* unit, int buffId) const;
    static void DestroyFx(engine::SceneObject* effect);

    // Attach routines in flight; waiting code asks whether any still runs.
    void BeginBuffProcess() { ++_activeBuffsProcessing; }
    void EndBuffProcess() {
        if (_activeBuffsProcessing > 0) --_activeBuffsProcessing;
    }
    bool IsBuffsProcessing() const { return _activeBuffsProcessing > 0; }
    int BuffsProcessing() const { return _activeBuffsProcessing; }
    // Ends when no attach routine runs, or after `timeout` seconds of frames.
    engine::Routine WaitUntilBuffsIdle(float timeout);

    // ---- Attaching ---------------------------------------------------------------
    void AddBuffById(UnitBase* caster, int skillId, float delayPerBuff);
    // The skill's buff entries rolled, aimed and attached, pausing `delayPerBuff`
    // after each new record and each dispel.
    engine::Routine AddBuffByIdRoutine(engine::Ref<UnitBase> caster, int skillId, float delayPerBuff);
    // Adds the record to the unit's list, or refreshes the one it has.
    void AddBuff(UnitBase* character, const std::shared_ptr<SkillBuffData>& buff);
    void SafeInvokeBuffApply(UnitBase* character, const std::shared_ptr<SkillBuffData>& buff);
    engine::Routine DelayedBuffEffect(engine::Ref<UnitBase> unit, std::shared_ptr<SkillBuffData> buff);
    // The record's status effect on and off.
    static void ApplyBuffEffect(UnitBase* unit, const std::shared_ptr<SkillBuffData>& buff);
    static void RemoveBuffEffect(UnitBase* unit, const std::shared_ptr<SkillBuffData>& buff);
    // The attach roll of a skill's buff entry: AttachRate + level x AttachRateEquation
    // against a draw in 0 ... 9999 (the level: an esper's own level of the skill, 1
    // for a monster). False for a missing entry.
    bool ShouldTriggerBuffAttachRate(UnitBase* character, const ::Buff* buffData, const SkillData* skillData);
    // The roll as a function of its draw: a negative rate fails, 10000 or more passes.
    static bool AttachRatePasses(double rate, int draw);
    // Seconds the skill's buffs take to show: `delayPerBuff` per entry with a living target.
    float EstimateBuffEffectTime(UnitBase* caster, int skillId, float delayPerBuff);

    // The stage's own effects on the player side, applied at each action turn.
    void ApplyStageBuffs();
    engine::Routine ApplyStageBuffsCoroutine();
    // The daily dungeon's team effect.
    void ApplyDailyStageBuffs();
    // The formation's espers of the stage's team, four at most.
    std::vector<UnitBase*> StageTeamUnits() const;
    // Berserk of an esper without mental points.
    void TriggerBerserk(UnitBase* unit);
    void CancelPendingBerserkTriggers(UnitBase* unit);
    void RemoveBerserkBuffs(UnitBase* unit);

    // ---- Triggers ------------------------------------------------------------------
    // The skill's buffs and the passives that answer an action at one of its fire stages.
    void TriggerBuffsByStage(UnitBase* attacker, UnitBase* defender, kSkillType skillType, SkillFireType currentFireType,
                             float delayPerBuff);
    bool CanTriggerWithFireType(UnitBase* attacker, UnitBase* defender, kSkillType skillType,
                                ActionSkillFireType actionType, SkillFireType skillFireType,
                                SkillFireType currentFireType) const;
    // Queues the unit's passive when its condition holds.
    void TryTriggerPassive(UnitBase* unit, UnitBase* attacker, UnitBase* defender, float delayPerBuff,
                           std::optional<int> overrideSkillId = std::nullopt);
    engine::Routine SafeAddPassiveBuff(engine::Ref<UnitBase> caster, int skillId, float delay);
    // The passive skills of every unit that fire on the condition.
    void ApplyPassiveBuffsConditionalType(kConditionalType conditionalType);
    static std::vector<int> EnumeratePassiveSkillIds(const UnitBase* unit);
    void TriggerBuffCondition(kConditionalType condition, UnitBase* character, int passiveSkillId, float triggerDelay,
                              float delayPerBuff);
    engine::Routine TriggerBuffConditionRoutine(TriggerKey key, float triggerDelay, float delayPerBuff);
    bool EvaluateConditionalWithTarget(kConditionalType condition, const SkillData* skillData, UnitBase* caster,
                                       UnitBase* defender) const;
    bool EvaluateConditionalType(kConditionalType condition, UnitBase* attacker, UnitBase* defender,
                                 const SkillData* skillData) const;
    // The condition probability: 0 always passes.
    bool ShouldTriggerBuff(UnitBase* character, const SkillData* skillTableData) const;
    bool EvaluateEftHitAndSet(UnitBase* attacker, UnitBase* target, const SkillData* skill) const;
    void ExtendRandomDebuff(UnitBase* target, int extraTurn);
    // Passives waiting to attach: (unit, skill, delay).
    struct QueuedPassive {
        engine::Ref<UnitBase> unit;
        int skillId = 0;
        float delay = 0;
    };
    const std::vector<QueuedPassive>& QueuedPassiveBuffs() const { return _queuedPassiveBuffs; }

    // ---- Durations, periodic effects and removal -------------------------------------
    void ProcessTurnDuration(kConditionalType conditionalType);
    void ProcessWaveDuration();
    void ApplyDotAndHot(UnitBase* target);
    void ApplyDotDamage(UnitBase* target, const std::shared_ptr<SkillBuffData>& dot);
    void ApplyRegen(UnitBase* target, const std::shared_ptr<SkillBuffData>& hot);
    void RegisterDotDeath(UnitBase* target);
    void ProcessPendingDotDeaths();
    bool IsDotDeathPending(const UnitBase* unit) const;
    void RemoveBuff(UnitBase* character, const std::shared_ptr<SkillBuffData>& buff);
    void RemoveAllBuffs(UnitBase* unit);
    void ApplyBuffControl(UnitBase* target, kSTAT statType);
    void RemoveFirstBuff(UnitBase* unit, bool debuff);
    void RemoveAllBuffsByType(UnitBase* unit, bool debuff);
    void ExtendRandomBuff(UnitBase* unit, bool debuff, int delta);
    void ExtendAllBuffs(UnitBase* unit, bool debuff, int delta);
    // The new count on the record's HUD icon.
    static void ShowDuration(UnitBase* unit, const SkillBuffData& record);

private:
    BuffList* FindList(const UnitBase* unit);
    void FlushPassiveQueue();
    void WeakEffects(UnitBase* attacker, UnitBase* defender);
    // Guide couple passive of a side; false when its row is missing or fires at another stage.
    bool GuidePassive(UnitBase* unit, UnitBase* attacker, UnitBase* defender, SkillFireType currentFireType,
                      float delayPerBuff, bool attackerSide);
    bool ConditionTestsPass(UnitBase* character, UnitBase* attacker, const SkillData* skill,
                            kConditionalType condition) const;
    double* LastTriggeredAt(const TriggerKey& key);
    void SetLastTriggered(const TriggerKey& key);

    struct LoopFx {
        engine::Ref<UnitBase> unit;
        int buffId = 0;
        engine::Ref<engine::SceneObject> effect;
    };
    struct HitRecord {
        engine::Ref<UnitBase> unit;
        kGameDamageType result{};
    };
    struct PendingTrigger {
        TriggerKey key;
        engine::RoutineHandle routine;
    };

    std::vector<PendingTrigger> _pendingTriggers;
    std::vector<std::pair<TriggerKey, double>> _lastTriggeredAt;
    std::vector<QueuedPassive> _queuedPassiveBuffs;
    // Units in the order they first got a list; keyed by handle, never by address.
    std::vector<std::pair<engine::Ref<UnitBase>, BuffList>> activeBuffs;
    std::vector<LoopFx> _loopFx;
    std::vector<engine::Ref<UnitBase>> _pendingDotDeaths;
    int _activeBuffsProcessing = 0;
    std::vector<HitRecord> _lastDealtHit;
    std::vector<HitRecord> _lastTakenHit;
};
