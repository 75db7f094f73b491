/*
 * Plays out the hits of a battle action, from the moment a blow lands to the check that closes the
 * action. The two entry methods count a weakness hit, log the action once and start a coroutine;
 * ordinary hits then run one HandleCollision per hit, while the ultimate has a single routine with
 * fixed waits. The target's reaction is shown on each ordinary hit, but gauge, counterattack and
 * closing work wait for the final one. The routines read m_skillData and m_TargetUnitList from the
 * manager, so both must be set before a collision starts. Units are held as Ref across waits.
 */
#include <algorithm>

#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/content/BundleKind.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using Helper::BattleFormulaHelper;

// A hit's sound by what the struck monster is made of.
int DamagedSound(kDamagedType type) {
    switch (type) {
    case kDamagedType::AllyCommon: return 5022;
    case kDamagedType::EnemySkin: return 5023;
    case kDamagedType::EnemyFluid: return 5024;
    case kDamagedType::EnemyInsect: return 5025;
    case kDamagedType::EnemyIron: return 5026;
    default: return 0;
    }
}

// The ultimate's closing sound, one step below the hit's for every kind but the first two.
int UltimateCloseSound(kDamagedType type) {
    switch (type) {
    case kDamagedType::AllyCommon:
    case kDamagedType::EnemySkin: return 5022;
    case kDamagedType::EnemyFluid: return 5023;
    case kDamagedType::EnemyInsect: return 5024;
    case kDamagedType::EnemyIron: return 5025;
    default: return 0;
    }
}

// Zero stands for silence: the sound lookups return it for a kind they don't list.
void PlaySound(int id) {
    if (id != 0) SoundManager::Instance()->PlayEffect(id);
}

// Runs once per collision, not per hit, and before the callers test the attacker, so it has to
// accept a null one itself.
void CountWeakness(UnitBase* attacker, UnitBase* defender) {
    if (!attacker || !attacker->isPlayer || !attacker->actorDataInfo) return;
    if (!BattleFormulaHelper::isWeakCheck(attacker, defender, false)) return;
    GameInfoBase::Instance()->UpdateAttackWeaknessData(
        1, ClearData::EsperCount{attacker->m_Cuid, 1},
        ClearData::ElementalCount{static_cast<int>(attacker->actorDataInfo->Elemental), 1});
}

void ShowGauge(UnitBase* unit) {
    if (UIBattleHudCharacterSlot* slot = unit ? unit->GetBattleHudCharacter() : nullptr)
        slot->SetUltimateGauge(unit->UltimateGaugeValue());
}

} // namespace

// The comparison is strict. With value 2000, valueEquation 100 and skillLevel 5 the threshold is
// 2500, so a draw of 2499 passes and 2500 fails: a 25% chance over draws 0 to 9999. A threshold of
// zero never passes, since the lowest draw is 0.
bool CharacterManager::CounterRollPasses(float value, float valueEquation, int skillLevel, int draw) {
    return value + valueEquation * static_cast<float>(skillLevel) > static_cast<float>(draw);
}

// An action that strikes several targets calls this once per target. Comparing the stored tag with
// the turn's tag lets the first call through and drops the rest, so the one entry must name the
// whole target list.
void CharacterManager::LogActionOnce(UnitBase* attacker) {
    if (!attacker || m_LoggedActionTag == m_ActionTurnTag) return;
    m_LoggedActionTag = m_ActionTurnTag;
    std::vector<UnitBase*> targets;
    for (const auto& ref : m_TargetUnitList)
        if (ref) targets.push_back(ref.Get());
    BattleLog::Instance()->Action(*attacker, m_skillData ? m_skillData->Index : attacker->m_SkillIndex, targets);
}

// The hit count comes from the skill in attacker->m_SkillIndex, while the routine plays
// m_skillData, so callers keep the two in step. An added attack, such as a counter, is a single
// hit, needs no table row and is not logged as an action.
void CharacterManager::CollisionWithDelay(UnitBase* attacker, UnitBase* target, bool isAttack, bool addAttack) {
    CountWeakness(attacker, target);
    if (!attacker) return;
    const SkillData* skill = TableManager::Instance()->GetSkillData(attacker->m_SkillIndex);
    if (!skill && !addAttack) return;
    if (!addAttack) LogActionOnce(attacker);
    // skill can be null here when addAttack is set; the conditional then never reads it.
    const int hitCount = addAttack ? 1 : skill->HitCount;
    StartRoutine(HandleCollisionByCount(attacker, target, isAttack, addAttack, hitCount));
}

engine::Routine CharacterManager::HandleCollisionByCount(engine::Ref<UnitBase> attacker, engine::Ref<UnitBase> target,
                                                         bool isAttack, bool addAttack, int hitCount) {
    // A copy: an end-of-action check may clear the live list while the hits run.
    const std::vector<engine::Ref<UnitBase>> targets = m_TargetUnitList;
    if (targets.empty()) co_return;
    // A skill without hits, or one that isn't an attack, gets a single pass that counts as final,
    // so the closing work still runs. In this branch the third argument always equals isAttack.
    if (hitCount == 0 || !isAttack) {
        co_await HandleCollision(attacker, target, isAttack && hitCount == 0, addAttack, hitCount, true, targets,
                                 m_skillData);
        co_return;
    }
    for (int i = 0; i < hitCount; ++i) {
        // With hitCount 3, passes 0 and 1 are not final and pass 2 is. An added attack in this
        // loop never has a final hit, so it stops after its reaction: it can't provoke a further
        // counter or run the game state check a second time.
        const bool isFinalHit = i == hitCount - 1 && !addAttack;
        co_await HandleCollision(attacker, target, isAttack, addAttack, hitCount, isFinalHit, targets, m_skillData);
        if (!isFinalHit) co_await engine::WaitSeconds(kHIT_INTERVAL);
    }
}

engine::Routine CharacterManager::HandleCollision(engine::Ref<UnitBase> attacker, engine::Ref<UnitBase> defender,
                                                  bool isAttack, bool addAttack, int hitCount, bool isFinalHit,
                                                  std::vector<engine::Ref<UnitBase>> targets, const SkillData* skill) {
    // The skill is held as a parameter, so the closing steps keep using the skill that struck even
    // if m_skillData is replaced during a wait.
    if (targets.empty() || !skill) co_return;
    ProcessTargetUnit(attacker.Get(), defender.Get(), UIInstanceManager::Instance()->GetObject<UIBattleHud>(), isAttack,
                      addAttack, hitCount, isFinalHit);
    co_await engine::WaitSeconds(kHIT_REACTION_DELAY);
    if (!isFinalHit) co_return;

    // Fetched after the wait, because a unit may be destroyed while the routine sleeps; a raw
    // pointer from before it could dangle.
    UnitBase* atk = attacker.Get();
    UnitBase* def = defender.Get();
    const bool defenderIsPlayer = def && def->isPlayer;
    // The unit whose buff time is estimated and which goes to CheckGameState: the defender if it
    // is a player's unit or the skill aims at one selected ally, otherwise the attacker.
    engine::Ref<UnitBase> bookkeeping = defenderIsPlayer ? defender : attacker;
    if (skill->Target == TargetType::SelectedAlly && skill->IsWide == 0) bookkeeping = defender;
    if (defenderIsPlayer && bookkeeping) {
        bookkeeping->m_SkillIndex = skill->Index;
        bookkeeping->m_SkillType = skill->Type;
    }

    BuffManager* buffs = BuffManager::Instance();
    if (atk && atk->m_SkillType != kSkillType::Special) {
        // Active skills trigger these buffs regardless of weakness. Other kinds do so while isWeak
        // is unset; a normal attack may set it further down, after its own trigger has passed.
        if (atk->m_SkillType == kSkillType::Active || !isWeak)
            buffs->TriggerBuffsByStage(atk, def, atk->m_SkillType, BuffManager::SkillFireType::AfterAction, 0.2f);
        // Half of the estimated effect time is waited out, so an estimate of 1.2 seconds holds the
        // routine for 0.6.
        const float wait = buffs->EstimateBuffEffectTime(bookkeeping.Get(), skill->Index, 0.5f) * 0.5f;
        if (wait > 0) co_await engine::WaitSeconds(wait);
        // Both pointers are looked up again, since either unit may have gone during the wait.
        atk = attacker.Get();
        def = defender.Get();
        if (atk && def && atk->m_SkillType == kSkillType::Normal && !isWeak)
            isWeak = BattleFormulaHelper::isWeakCheck(atk, def, true);
    }

    if (def && def->isPlayer) {
        // Charged once for the whole series of hits, because earlier hits have already returned.
        BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::PlayerHit, def);
        ShowGauge(def);
    }

    // Counters answer monsters only, never a player's attacker.
    if (def && atk && def->CanCounterAttack() && !atk->isPlayer) {
        const SkillData* counterSkill = nullptr;
        for (const auto& [id, record] : def->activeBuffs) {
            if (!record || record->statType != kSTAT::Counterattack) continue;
            if (!buffs->ShouldTriggerBuffAttachRate(def, &record->buff, record->skillTableData)) continue;
            // The first counter buff to get past the attach check decides: the loop breaks after
            // its roll, won or lost, so further counter buffs add no second chance.
            if (CounterRollPasses(record->buff.Value, record->buff.ValueEquation, record->skillLevel,
                                  engine::Random::Battle().Range(0, 10000)) &&
                def->actorDataInfo)
                counterSkill = TableManager::Instance()->GetSkillData(def->actorDataInfo->BaseSkillGroup.NormalAttack);
            break;
        }
        if (counterSkill) {
            // Set before the collision starts: CollisionWithDelay looks up def->m_SkillIndex, and
            // the hit routines read m_skillData. The roles are swapped, so the defender strikes
            // the attacker.
            m_skillData = counterSkill;
            def->m_SkillIndex = counterSkill->Index;
            BattleLog::Instance()->Counter(*def, *atk);
            CollisionWithDelay(def, atk, true, true);
        }
    }

    // Support actions end here, without the attacker's state change or the game state check.
    if (!isAttack) {
        co_await engine::WaitSeconds(0.5);
        co_return;
    }
    if (atk && atk->IsAlive()) {
        atk->ChangeState(kUnitState::Idle, false);
    } else {
        // Cleared before DieAndWait starts, so a value left by an earlier death doesn't stand for
        // this one. An attacker that no longer exists takes this branch too.
        dyingDone = false;
        co_await DieAndWait(attacker);
    }
    co_await CheckGameState(bookkeeping, defender);
}

// Shows one hit on the target, using the manager's m_skillData. The early returns leave
// isCollisionHandled untouched; it is set once the reaction has been started.
void CharacterManager::ProcessTargetUnit(UnitBase* attacker, UnitBase* target, UIBattleHud* hud, bool isAttack,
                                         bool addAttack, int hitCount, bool isFinalHit) {
    if (!target) {
        engine::Log::Warning("[ProcessTargetUnit] targetUnit is null. Skip.");
        return;
    }
    if (!target->actorDataInfo) {
        engine::Log::Warning("[ProcessTargetUnit] targetUnit (" + target->GetSceneObject()->Name() + ") has no ActorData.");
        return;
    }
    const SkillData* skill = m_skillData;
    if (isAttack) {
        // Comes before the skill test, so the HUD marks a struck player's unit even when no skill
        // is set.
        if (target->isPlayer && hud) hud->SetEsperHit(target);
        if (!skill) return;
        if (skill->IsAttack != 0 || addAttack) target->HitEffect(attacker, skill->IsAttack, addAttack);
        if (target->isPlayer && !IsAllyTargetType(skill->Target)) {
            if (auto screen = ResourcesLoad::LoadSubObject<engine::Template>(kBUNDLE::Effect, "Effect/FX_HitScreen.prefab", "FX_HitScreen"))
                engine::Instantiate(*screen, hud ? hud->GetTransform() : nullptr);
            else
                engine::Log::Warning("[ProcessTargetUnit] no FX_HitScreen");
        }
    } else {
        if (!skill) return;
        if (target->m_UnitSpineModel) StartRoutine(target->TintFlash(target->m_UnitSpineModel, {1, 0, 0, 1}, 0.5f));
    }
    PlaySound(target->isPlayer ? kSCREEN_HIT_SOUND : DamagedSound(target->actorDataInfo->DamagedType));
    if (target->isPlayer) target->SetLDAnimationChange(kLDUnitState::Damaged_01);
    else target->SetAnimationMonterChange(kUnitState::Struck);
    // Support skills don't move the bar here: the skill has to aim at the enemy side and either be
    // an attack or come as an added one.
    if (IsEnemyTargetType(skill->Target) && (addAttack || skill->IsAttack == 1))
        target->SetTargetHpBar(attacker, target, addAttack, hitCount, isFinalHit);
    target->isCollisionHandled = true;
}

void CharacterManager::CollisionWithDelayUltimateAttack(UnitBase* attacker, UnitBase* target) {
    CountWeakness(attacker, target);
    if (!attacker) return;
    LogActionOnce(attacker);
    StartRoutine(HandleCollisionUltimateAttack(attacker, target));
}

engine::Routine CharacterManager::HandleCollisionUltimateAttack(engine::Ref<UnitBase> attacker,
                                                                engine::Ref<UnitBase> defender) {
    if (m_TargetUnitList.empty()) co_return;
    co_await engine::WaitSeconds(0.1);
    engine::Ref<UnitBase> bookkeeping = attacker;
    if (defender && defender->isPlayer) {
        // An attacker without a skill index takes the current skill's first; otherwise the
        // defender would be handed 0 just below.
        if (attacker && attacker->m_SkillIndex == 0 && m_skillData) attacker->m_SkillIndex = m_skillData->Index;
        bookkeeping = defender;
        if (attacker) defender->m_SkillIndex = attacker->m_SkillIndex;
    } else if (attacker) {
        attacker->ChangeState(kUnitState::Idle, false);
    }
    if (UnitBase* unit = bookkeeping.Get(); unit && unit->actorDataInfo)
        PlaySound(unit->isPlayer ? kSCREEN_HIT_SOUND : UltimateCloseSound(unit->actorDataInfo->DamagedType));
    co_await engine::WaitSeconds(1);
    co_await engine::WaitSeconds(0.2);
    // Started, not awaited, unlike in HandleCollision: the attacker returns to Idle without
    // waiting for the check to finish.
    StartRoutine(CheckGameState(bookkeeping, defender));
    if (attacker) attacker->ChangeState(kUnitState::Idle, false);
    co_await engine::WaitSeconds(0.5);
}

void CharacterManager::SetTargetHpBar(UnitBase* attacker, UnitBase* target, bool addAttack, int hitCount,
                                      bool isFinalHit) {
    if (target) target->SetTargetHpBar(attacker, target, addAttack, hitCount, isFinalHit);
}

// Adds up no damage: it records the skill on the attacker and sets the damage type to Normal.
void CharacterManager::SetBattleSumDmage(UnitBase* attacker, UnitBase* target, int skillId) {
    if (!attacker) return;
    attacker->m_SkillIndex = skillId;
    damageType = kGameDamageType::Normal;
}
