#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/battle/BattleTypes.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/fsm/FSM.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/routine/Routine.h"

struct ActorAI;
struct CharacterData;
struct SkillData;
class SkillBuffData;
class UIBattleHudCharacterSlot;
class UIBattleHudHpBar;
class UnitSpineModel;
namespace engine {
class Image;
class Text;
} // namespace engine

// Every stat code, in declaration order.
inline constexpr std::array kAllStats = {
    kSTAT::None, kSTAT::ATK, kSTAT::AddATKUp, kSTAT::AddATKDown, kSTAT::RageATKUp, kSTAT::RageATKDown, kSTAT::DEF,
    kSTAT::AddDEFUp, kSTAT::AddDEFDown, kSTAT::RageDEFUp, kSTAT::RageDEFDown, kSTAT::HP, kSTAT::AddHPUp,
    kSTAT::AddHPDown, kSTAT::RageHPUp, kSTAT::RageHPDown, kSTAT::AddHPRecovery, kSTAT::RageHPRecovery,
    kSTAT::HPRecoveryUnable, kSTAT::SPD, kSTAT::AddSPDUp, kSTAT::AddSPDDown, kSTAT::RageSPDUp, kSTAT::RageSPDDown,
    kSTAT::BP, kSTAT::AddBPUp, kSTAT::AddBPDown, kSTAT::RageBPUp, kSTAT::RageBPDown, kSTAT::AddBPRecovery,
    kSTAT::RageBPRecovery, kSTAT::BPRecoveryUnable, kSTAT::CRI, kSTAT::AddCRIUp, kSTAT::RageCRIUp, kSTAT::AddCRIDown,
    kSTAT::RageCRIDown, kSTAT::CRI_DMG, kSTAT::AddCRI_DMGUp, kSTAT::RageCRI_DMGUp, kSTAT::AddCRI_DMGDown,
    kSTAT::RageCRI_DMGDown, kSTAT::EFT_HIT, kSTAT::AddEFT_HITUp, kSTAT::RageEFT_HITUp, kSTAT::AddEFT_HITDown,
    kSTAT::RageEFT_HITDown, kSTAT::EFT_RES, kSTAT::AddEFT_RESUp, kSTAT::RageEFT_RESUp, kSTAT::AddEFT_RESDown,
    kSTAT::RageEFT_RESDown, kSTAT::HIT, kSTAT::AddHITUp, kSTAT::RageHITUp, kSTAT::AddHITDown, kSTAT::RageHITDown,
    kSTAT::AVD, kSTAT::AddAVDUp, kSTAT::RageAVDUp, kSTAT::AddAVDDown, kSTAT::RageAVDDown,
    kSTAT::UltimateGaugeIncrease, kSTAT::UltimateGaugeDecrease, kSTAT::SPIncrease, kSTAT::SPDecrease,
    kSTAT::SPRecoveryBlocked, kSTAT::WeaknessHitBoost, kSTAT::WeaknessHitMutation, kSTAT::WeaknessHitNature,
    kSTAT::WeaknessHitDamage, kSTAT::WeaknessHitControl, kSTAT::WeaknessHitDistortion,
    kSTAT::WeaknessHitManipulation, kSTAT::FrenzyBoost, kSTAT::FrenzyMutation, kSTAT::FrenzyNature,
    kSTAT::FrenzyDamage, kSTAT::FrenzyControl, kSTAT::FrenzyDistortion, kSTAT::FrenzyManipulation,
    kSTAT::BuffUsageBlocked, kSTAT::BuffRemoveOne, kSTAT::BuffRemoveAll, kSTAT::BuffEffectExtend,
    kSTAT::BuffEffectReduce, kSTAT::DebuffRemoveOne, kSTAT::DebuffRemoveAll, kSTAT::DebuffEffectExtend,
    kSTAT::DebuffEffectReduce, kSTAT::WeakEffectExtend, kSTAT::WeakEffectReduce, kSTAT::Stun, kSTAT::Immunity,
    kSTAT::Silence, kSTAT::GuideBlocked, kSTAT::GuideSuccess, kSTAT::GuideFailure, kSTAT::Undying,
    kSTAT::Invincibility, kSTAT::Counterattack, kSTAT::Lifesteal, kSTAT::Burn, kSTAT::Bleeding, kSTAT::Poison,
    kSTAT::Freeze, kSTAT::Smoke, kSTAT::Indomitable, kSTAT::Vitality, kSTAT::Encroachment};

// One combatant of a battle: an esper of the formation or a monster of the
// current wave, on a pooled scene object.
class UnitBase : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UnitBase")

    struct StatValuePair {
        kSTAT stat = kSTAT::None;
        float value = 0;
    };
    using StatMap = tsl::ordered_map<kSTAT, float>;
    using UnitFsm = FSM<kUnitState, kUnitState, UnitBase*>;

    std::vector<const ActorAI*> ActorAIs;
    std::map<int, int> aiRepeatCounts;
    int currentAIGroupIndex = 1;
    int m_Cuid = 0;
    uint64_t m_Suid = 0;
    int m_resourceID = 0;
    int m_spwActorID = 0;
    int m_Waveid = 0;
    int m_MonsterType = 0;
    std::vector<SpawnerMonData::Weakness> m_Weak;
    bool isPlayer = false;
    bool isTarget = false;
    bool isActionTurn = false;
    bool isBoss = false;
    std::string m_CharacterName;
    engine::Ref<engine::SceneObject> m_Target;
    engine::Ref<engine::SceneObject> m_Soket;
    engine::Ref<engine::SceneObject> m_Spine;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::Text> m_TextCurrentState;
    engine::Ref<UnitSpineModel> m_UnitSpineModel;
    engine::Ref<engine::SceneObject> m_HpBar;
    engine::Ref<UIBattleHudHpBar> m_UIBattleHudHpBar;
    std::array<engine::Ref<engine::Image>, 2> m_HpBarImage;
    engine::Ref<UIBattleHudCharacterSlot> m_BattleHudCharacterSlot;
    const ActorData* actorDataInfo = nullptr;
    const CharacterData* characterDataInfo = nullptr;
    // The unit's own copy: a lent guide carries the stage's guide level.
    std::shared_ptr<GuideData> guideDataInfo;
    const SpawnerNPCData* _cachedNpcData = nullptr;
    kUnitState m_CurrentState = kUnitState::None;
    kUnitType m_UnitType = kUnitType::None;
    std::unique_ptr<UnitFsm> m_Fsm;
    int _MaxHp = 0;
    int _CurrentHp = 0;
    int _MaxBp = 0;
    int _CurrentBp = 0;
    int m_Lv = 0;
    bool isCollisionHandled = false;
    engine::Color originalColor;
    int m_SkillIndex = 0;
    kSkillType m_SkillType = kSkillType::None;
    float ultimateGaugeValue = 0;
    std::string m_ActorResourceType;
    std::vector<StatValuePair> statList;
    tsl::ordered_map<int, std::shared_ptr<SkillBuffData>> activeBuffs;
    StatMap statValues;
    float UltimateGaugeValueMax = 0;
    engine::Vector3 headWorldPosition;
    bool _isDead = false;
    int TargeDmage = 0;
    int _stunCount = 0, _silenceCount = 0, _immuneCount = 0, _invincibleCount = 0, _undyingCount = 0,
        _indomitableCount = 0, _untargetableCount = 0, _counterCount = 0, _reflectCount = 0, _lifeStealCount = 0;
    float lifeStealRatio = 0;
    float reflectRatio = 0;
    tsl::ordered_map<std::string, std::shared_ptr<SkillBuffData>> activeDots;

    // ---- Set-up -------------------------------------------------------------
    // The `suid` argument is not kept: the id comes from the actor row and the slot.
    void SetUnit(bool _isPlayer, uint64_t suid, int tid, int waveid, int number);
    virtual void InitUnit();
    virtual void Init_TableData() {}
    virtual void Init_UnitState();
    // Monsters: takes the skeleton object from the pool and binds the model.
    void InitComponent();
    void DisposeObject() override;
    bool IsInitialized() const { return m_IsInitialized; }
    void SetIsInitialized(bool value) { m_IsInitialized = value; }

    // ---- HP, BP, gauge and life ------------------------------------------
    void SetHp(int value);
    void SetBp(int value);
    void Heal(int amount);
    // The gauge as a ratio of its capacity.
    float UltimateGaugeValue() const;
    // Adds to the gauge, held to 0 ... capacity.
    void SetUltimateGaugeValue(float value);
    void SetUltimateGaugeAbsolute(float value);
    bool IsAlive() const { return !_isDead && m_CurrentState != kUnitState::Dying && _CurrentHp > 0; }
    void SetIsAlive(bool value) { _isDead = !value; }

    // ---- Status counters ---------------------------------------------------
    bool IsStunned() const { return _stunCount > 0; }
    bool IsImmune() const { return _immuneCount > 0; }
    bool IsSilenced() const { return _silenceCount > 0; }
    bool IsUndying() const { return _undyingCount > 0; }
    bool IsInvincible() const { return _invincibleCount > 0; }
    bool CanCounterAttack() const { return _counterCount > 0; }
    bool IsUntargetable() const { return _untargetableCount > 0; }
    bool IsIndomitable() const { return _indomitableCount > 0; }
    bool CanReflect() const { return _reflectCount > 0; }
    bool CanLifeSteal() const { return _lifeStealCount > 0; }
    void AddStatus(kSTAT stat);
    void RemoveStatus(kSTAT stat);
    static void AddStatusCount(int& counter, const std::string& label) { ++counter; }
    static void RemoveStatusCount(int& counter, const std::string& label) {
        if (counter > 0) --counter;
    }
    void SetStun(bool enable) { Switch(_stunCount, enable); }
    void SetSilence(bool enable) { Switch(_silenceCount, enable); }
    void SetImmune(bool enable) { Switch(_immuneCount, enable); }
    void SetInvincible(bool enable) { Switch(_invincibleCount, enable); }
    void SetUndead(bool enable) { Switch(_undyingCount, enable); }
    void SetUntargetable(bool enable) { Switch(_untargetableCount, enable); }
    void SetCounter(bool enable) { Switch(_counterCount, enable); }
    void SetSmoke(bool enable) { Switch(_untargetableCount, enable); }
    void SetUnyielding(bool enable) { Switch(_undyingCount, enable); }
    void SetGuts(bool enable, float hpPercent) { Switch(_undyingCount, enable); }
    void SetReflect(bool value, float ratio);
    void SetVampiric(bool value, float ratio);
    // Every counter back to 0.
    void ClearAllStatus();
    void SetGuideBlock(bool block);
    void SetDot(const std::string& type, std::shared_ptr<SkillBuffData> buff) { activeDots[type] = std::move(buff); }
    void RemoveDot(const std::string& type) { activeDots.erase(type); }

    // ---- Stats ------------------------------------------------------------
    // The stored entry of the stat's base (to two decimals, ties to even).
    double GetFinalStat(kSTAT stat) const { return GetStoredStat(StoredStatKey(stat)); }
    // The entry GetFinalStat reads for a stat: its base group's, or its own for a code without one.
    static kSTAT StoredStatKey(kSTAT stat);
    // A stored entry, rounded as GetFinalStat rounds it; 0 when the unit has none.
    double GetStoredStat(kSTAT key) const;
    float GetStatValue(kSTAT stat) const { return static_cast<float>(GetFinalStat(stat)); }
    std::map<kSTAT, double> GetCurrentStats();
    void ModifyStat(kSTAT stat, float value);
    void SyncStatListFromDictionary();
    bool HasBuff(int buffId) const { return activeBuffs.count(buffId) != 0; }
    bool HasBuffOrDebuffStatType(int statTypeIndex) const;
    bool HasAnyBuff() const;
    bool HasAnyDebuff() const;
    // A buff record taken by the unit: its status effect, its stat change, its icon.
    void ApplyBuff(const std::shared_ptr<SkillBuffData>& skillBuff);
    void RemoveBuff(const std::shared_ptr<SkillBuffData>& skillBuff);
    // Instant heals (RageHPUp, RageBPUp) heal; every other kind changes its stat.
    void ApplyStatChange(const std::shared_ptr<SkillBuffData>& skillBuff, bool isApplying);
    // The amount goes into the stat's variant key and onto its base; each record
    // takes back what it added.
    void ApplyStatBuff(const std::shared_ptr<SkillBuffData>& skillBuff, bool isApplying);
    // An esper's gauge and skill-point buffs reach the battle HUD once, when applied.
    void HandleGaugeOrSPBuff(kSTAT stat, double value);
    static bool IsPercentStat(kSTAT stat);
    static bool IsHpRecoveryStat(kSTAT stat) { return stat == kSTAT::RageHPUp || stat == kSTAT::RageBPUp; }
    static bool IsHpRecoveryVitalityStat(kSTAT stat) { return stat == kSTAT::Vitality; }
    static kSTAT GetBuffBaseId(kSTAT stat);
    static kSTAT GetBaseStatGroup(kSTAT stat);
    // Rounds to two decimals, ties to even.
    static double RoundStat(double value);

    // ---- AI (UnitBaseAI.cpp) ----------------------------------------------------
    void InitAIs(int AIGroupID);
    // Picks and starts the unit's next action (or a chain of them); when nothing
    // starts, the unit goes back to Idle and the turn ends.
    void ExecuteNextAI();
    bool CheckAICondition(const ActorAI& ai, UnitBase* self);
    // True when the action has started (or a notification was shown).
    bool ExecuteAIAction(const ActorAI& ai, UnitBase* self);
    // An esper's ultimate chosen by the AI enters Skill a second later.
    engine::Routine SkillState(engine::Ref<UnitBase> unit);

    // ---- State, hits and their feedback (UnitBaseActions.cpp) -------------------
    // Without a state machine the unit only records the key.
    void ChangeState(kUnitState _NextkState, bool _Compulsion);
    void SetAnimationChange(kUnitState state);
    void SetAnimationMonterChange(kUnitState state);
    void SetLDAnimationChange(kLDUnitState state);
    // One hit's damage against this unit (`unitData`, the unit itself): the
    // base damage shared out over the hits, an added attack's whole damage, or
    // the challenge damage that also counts toward the score.
    void SetTargetHpBar(UnitBase* atkUnit, UnitBase* unitData, bool addAttack, int hitCount, bool isFinalHit);
    // Lowers HP and BP (never below 0), updates the widgets and the clear
    // record, reports the hit to the buff engine and records it in the battle log.
    void TakeDamage(UnitBase* attackerUnit, UnitBase* TargetUnit, kGameDamageType damageType, int dmage,
                    int mentalDamage, bool addAttack);
    // A weakness follow-up of this unit: its ATK times the ratio, rounded up.
    void QueueExtraDamage(UnitBase* target, float ratio);
    void QueueExtraNormalAttack(UnitBase* atkUnit, UnitBase* targetUnit);
    // Heals HP (RageHPUp, Vitality) or BP (RageBPUp) by the buff's share of the maximum.
    void ApplyHealingBuff(const std::shared_ptr<SkillBuffData>& skillBuff);
    // A normal or active attack: the attack animation and one hit on each target.
    void UnitAction(bool isAttake);
    // A floating number over the unit; none over a monster behind the camera.
    void SetFloating(UnitBase* targetUnit, kGameDamageType damageType, int damage, const std::string& preferBoneName);
    void HitEffect(UnitBase* unitData, int isAttack, bool addAttack);
    void BuffEffect(const std::shared_ptr<SkillBuffData>& skillBuffData);
    engine::Routine TintFlash(engine::Ref<UnitSpineModel> model, engine::Color flashColor, float duration);
    void SetDyingEffect();
    void SetTarget(bool bView);
    // The sound of a monster struck by the skill; 0 for none.
    static int HitSound(const SkillData& skill);

    // ---- Accessors ----------------------------------------------------------
    kUnitType GetUnitType() const { return m_UnitType; }
    const ActorData* GetActorData() const { return actorDataInfo; }
    const CharacterData* GetCharacterData() const { return characterDataInfo; }
    const GuideData* GetGuideData() const { return guideDataInfo.get(); }
    UIBattleHudCharacterSlot* GetBattleHudCharacter() const;
    void SetBattleHudCharacter(UIBattleHudCharacterSlot* slot);
    engine::Vector3 GetUnitBasePos() const;
    void SetTextCurrentState();
    // The esper's level of the skill kind: a lent esper's from its stage row, else
    // the player's own; 1 when neither is found.
    static int GetEsperDataSkillLevel(int esperIndex, kSkillType skillType);
    static int GetEsperDataLevel(int esperIndex, kSkillType skillType);

    // ---- Placement ------------------------------------------------------------
    void SetHpBar(bool isView);
    void UpdateHpBarPositionOnce();
    // What UpdateHpBarPositionOnce reads of the unit itself (besides placements and cameras):
    // its bar, mark and model, its side, and its head and middle bones with their points.
    struct HpBarInputs {
        const void* unit = nullptr;
        const void* bar = nullptr;
        const void* mark = nullptr;
        const void* model = nullptr;
        bool isBoss = false;
        const void* head = nullptr;
        const void* mid = nullptr;
        float points[4] = {};
        bool operator==(const HpBarInputs& other) const;
    };
    HpBarInputs HpBarPositionInputs() const;
    void IsHpDone(bool done);
    void SetPos(engine::Vector3 posData, bool isPlayer);
    void SetScale(engine::Vector3 posData, bool isPlayer);
    void ResizeColliderToSpine(int number);
    static float safeDiv(float a, float b);
    // Truncated toward zero and held to the int range (NaN reads 0).
    static int TruncateToInt(double value);

protected:
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

private:
    static void Switch(int& counter, bool enable) {
        if (enable) ++counter;
        else if (counter > 0) --counter;
    }
    // What a unit object keeps from an earlier battle is dropped before it is set up again.
    void ResetForReuse();
    bool IsAIRowAvailable(const ActorAI& ai, bool strict) const;
    void SpendAIRow(const ActorAI& ai);
    void RunAIPhases();
    void EndAITurn();

    bool m_IsInitialized = false;
    // Set when ExecuteNextAI started an action, and when it ended the turn itself.
    bool m_AIStarted = false;
    bool m_AITurnEnded = false;
};

// An esper unit; the same as the base.
class UnitPlayer : public UnitBase {
public:
    BRACKWEN_CLASS_NAME("UnitPlayer")
};

// A plain component no battle code refers to.
class UnitMonster : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UnitMonster")
};
