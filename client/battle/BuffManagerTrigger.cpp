/*
 * Decides which skill buffs and passives go off, and adds them at once or through routines.
 * TriggerBuffsByStage serves the stages of an attack: it adds the acting skill's own buffs
 * directly, collects passives of both sides in _queuedPassiveBuffs, and FlushPassiveQueue then
 * starts a routine for each unit still alive. ApplyPassiveBuffsConditionalType serves moments such
 * as wave or turn start and goes through TriggerBuffCondition, which limits repeats by unit, skill
 * and condition and can postpone a trigger. Both paths share ShouldTriggerBuff for the chance
 * roll, and conditions are compared by their enum numbers.
 */
#include <algorithm>
#include <cmath>

#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

// The range tests below work on these numbers, so renumbering either enum would change which side
// a passive belongs to.
int Code(kConditionalType condition) { return static_cast<int>(condition); }
int Code(BuffManager::ActionSkillFireType type) { return static_cast<int>(type); }
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

const SkillData* SkillRow(int id) { return TableManager::Instance()->GetSkillData(id); }

// The seven one-attack records of a normal attack.
bool IsWeakEffect(int buffId) { return buffId >= 14000 && buffId <= 14060 && buffId % 10 == 0; }

// Gives 0 when the unit has no guide row, is not part of the pairing or the row lists no couple
// skill; callers treat anything below 1 as no passive.
int GuideCouplePassive(const UnitBase* unit) {
    const GuideData* guide = unit ? unit->GetGuideData() : nullptr;
    if (!guide || !guide->IsPairing(unit->m_Cuid) || guide->CoupleSkillID.empty()) return 0;
    return guide->GetSingleCouplePassiveByMyRule(unit->m_Cuid);
}

} // namespace

// Two gates: the skill's stage must be None or equal the current one, then the action type must
// fit. The first argument is the unit whose state is asked about, so the OnHit cases that look at
// HP, death or damage type read that unit's own HP, death and last hit taken.
bool BuffManager::CanTriggerWithFireType(UnitBase* attacker, UnitBase* defender, kSkillType skillType,
                                         ActionSkillFireType actionType, SkillFireType skillFireType,
                                         SkillFireType currentFireType) const {
    if (!attacker) return false;
    if (skillFireType != SkillFireType::None && skillFireType != currentFireType) return false;
    using A = ActionSkillFireType;
    switch (actionType) {
    case A::None: case A::OnAttack: case A::OnHit: return true;
    case A::OnNormalAttack: case A::OnHitByNormalAttack: return skillType == kSkillType::Normal;
    case A::OnActiveSkill: case A::OnHitBySkill: return skillType == kSkillType::Active;
    case A::OnUltimateSkill: case A::OnHitByUltimateSkill: return skillType == kSkillType::Special;
    case A::OnAttackTargetDeath: return defender && !defender->IsAlive();
    case A::OnHitAndDeath: return !attacker->IsAlive();
    // Strictly below half: a rate of exactly 0.5 does not count.
    case A::OnAttackHpBelow50: return defender && GetHpRate(defender) < 0.5f;
    case A::OnHitHpBelow50: return GetHpRate(attacker) < 0.5f;
    case A::OnAttackCritical: return GetLastDealtType(attacker) == kGameDamageType::Critical;
    case A::OnAttackMiss: return GetLastDealtType(attacker) == kGameDamageType::Miss;
    case A::OnAttackWeak: return GetLastDealtType(attacker) == kGameDamageType::Weakness;
    case A::OnHitCritical: return GetLastTakenType(attacker) == kGameDamageType::Critical;
    case A::OnHitMiss: return GetLastTakenType(attacker) == kGameDamageType::Miss;
    case A::OnHitWeak: return GetLastTakenType(attacker) == kGameDamageType::Weakness;
    }
    return false;
}

// Runs one stage of an attack for the attacker's current skill. The skill's own buffs depend on
// the fire type matching, but passives are tried even when it does not. Passives are merely queued
// along the way, so they start together at the flush.
void BuffManager::TriggerBuffsByStage(UnitBase* attacker, UnitBase* defender, kSkillType skillType,
                                      SkillFireType currentFireType, float delayPerBuff) {
    if (!attacker || !attacker->IsAlive() || attacker->m_SkillIndex < 1) return;
    const SkillData* skill = SkillRow(attacker->m_SkillIndex);
    if (!skill || skill->Buff.empty()) return;
    // One healing entry makes the whole skill count as a heal. That path tries the attacker's
    // passive and leaves out the defender's passive, the weak effects and the guide passives.
    const bool heal = std::any_of(skill->Buff.begin(), skill->Buff.end(), [](const ::Buff& entry) {
        const BuffData* row = TableManager::Instance()->GetBuffData(entry.Index);
        return row && IsHealBuff(row->StatType);
    });
    const bool fire = CanTriggerWithFireType(attacker, defender, skillType, skill->ActionSkillFireType,
                                             skill->SkillFireType, currentFireType);
    if (heal) {
        if (fire) AddBuffById(attacker, skill->Index, delayPerBuff);
        TryTriggerPassive(attacker, attacker, defender, delayPerBuff);
        FlushPassiveQueue();
        return;
    }
    const int action = Code(skill->ActionSkillFireType);
    if (fire) AddBuffById(attacker, skill->Index, delayPerBuff);
    // Action codes 0 to 9 call on the attacker's passive and 10 to 18 on the defender's, with 0
    // serving both. A skill with code 5 tries the attacker alone, one with code 12 the defender
    // alone.
    if (InRange(action, 0, 9)) TryTriggerPassive(attacker, attacker, defender, delayPerBuff);
    if (currentFireType == SkillFireType::AfterAction &&
        (skill->ActionSkillFireType == ActionSkillFireType::OnActiveSkill ||
         skill->ActionSkillFireType == ActionSkillFireType::OnUltimateSkill) &&
        CanTriggerWithFireType(attacker, defender, skillType, skill->ActionSkillFireType, skill->SkillFireType,
                               SkillFireType::AfterAction))
        AddBuffById(attacker, skill->Index, delayPerBuff);
    if (action == 0 || InRange(action, 10, 18)) TryTriggerPassive(defender, attacker, defender, delayPerBuff);
    if (skill->ActionSkillFireType == ActionSkillFireType::OnNormalAttack && attacker->IsAlive())
        WeakEffects(attacker, defender);
    // A guide row that is missing or fires at another stage ends the call; what
    // was queued before still leaves.
    if (GuidePassive(attacker, attacker, defender, currentFireType, delayPerBuff, true))
        GuidePassive(defender, attacker, defender, currentFireType, delayPerBuff, false);
    FlushPassiveQueue();
}

// The result says whether the caller may go on, not whether anything fired. A missing or dead
// unit, or one without a pair passive, gives true; a missing row or another stage gives false.
bool BuffManager::GuidePassive(UnitBase* unit, UnitBase* attacker, UnitBase* defender, SkillFireType currentFireType,
                               float delayPerBuff, bool attackerSide) {
    if (!unit || !unit->IsAlive()) return true;
    const int id = GuideCouplePassive(unit);
    if (id < 1) return true;
    const SkillData* row = SkillRow(id);
    if (!row || (row->SkillFireType != SkillFireType::None && row->SkillFireType != currentFireType)) return false;
    const int condition = Code(row->ConditionalType);
    const int action = Code(row->ActionSkillFireType);
    // Either the condition or the action can qualify the row. Condition 205 with action 0 fires on
    // the attacker's side and not on the defender's; condition 105 with action 0 does the reverse.
    const bool fires = attackerSide
                           ? InRange(condition, 201, 209) || InRange(condition, 211, 219) || InRange(action, 1, 9)
                           : InRange(condition, 101, 109) || InRange(action, 10, 13) || action == 18;
    // The id goes in as the override, so the pair passive is tried in place of the unit's own
    // passive.
    if (fires) TryTriggerPassive(unit, attacker, defender, delayPerBuff, id);
    return true;
}

void BuffManager::WeakEffects(UnitBase* attacker, UnitBase* defender) {
    std::vector<std::shared_ptr<SkillBuffData>> records;
    // Gathered first so that the effects and removals below do not run while the unit's map is
    // being walked.
    for (const auto& [id, record] : attacker->activeBuffs) records.push_back(record);
    for (const auto& record : records) {
        if (!record || !IsWeakEffect(record->buffId)) continue;
        const int prob = record->skillTableData ? record->skillTableData->ConditionalProb : 0;
        // The chance is in ten-thousandths: 2500 wins on rolls 0 to 2499, one in four. A record
        // without a skill row has chance 0 and cannot win.
        if (engine::Random::Battle().Range(0, 10000) < prob) {
            switch (record->buffId) {
            case 14000: attacker->QueueExtraNormalAttack(attacker, defender); break;
            case 14010:
                // A tenth of the final speed, rounded up: 105 gives 10.5 and so 11.
                attacker->ModifyStat(kSTAT::SPD, static_cast<float>(std::ceil(0.1 * attacker->GetFinalStat(kSTAT::SPD))));
                break;
            case 14020:
                // Doubling the current HP tests for at least half without a division; 500 of 1000
                // passes.
                if (defender && defender->_CurrentHp * 2 >= defender->_MaxHp) attacker->QueueExtraDamage(defender, 0.2f);
                break;
            case 14030:
                if (defender && defender->HasAnyDebuff()) attacker->QueueExtraDamage(defender, 0.2f);
                break;
            case 14040:
                if (defender) ExtendRandomDebuff(defender, 1);
                break;
            case 14050:
                if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>()) hud->SkillPoint(false, 1);
                break;
            case 14060:
                if (defender)
                    defender->ModifyStat(kSTAT::SPD, static_cast<float>(std::ceil(0.1 * defender->GetFinalStat(kSTAT::SPD))));
                break;
            default: break;
            }
        }
        // Spent whether or not the roll was won, which is what limits these records to one attack.
        RemoveBuff(attacker, record);
    }
}

// Puts a passive in the queue if it passes the tests; nothing is applied here. Without an override
// the unit's own Passive id is used, and an id below 1 means there is none.
void BuffManager::TryTriggerPassive(UnitBase* unit, UnitBase* attacker, UnitBase* defender, float delayPerBuff,
                                    std::optional<int> overrideSkillId) {
    if (!unit || !unit->IsAlive()) return;
    int passive = 0;
    if (overrideSkillId) passive = *overrideSkillId;
    else if (unit->actorDataInfo) passive = unit->actorDataInfo->BaseSkillGroup.Passive;
    if (passive < 1) return;
    const SkillData* skill = SkillRow(passive);
    if (!skill || skill->Buff.empty()) return;
    const int condition = Code(skill->ConditionalType);
    // Conditions 201 to 209 belong to the attacking unit and 101 to 109 to the one attacked. Other
    // codes have no side test here, so either unit may queue them.
    if (InRange(condition, 201, 209) && unit != attacker) return;
    if (InRange(condition, 101, 109) && unit != defender) return;
    if (!EvaluateConditionalWithTarget(skill->ConditionalType, skill, attacker, defender)) return;
    // The roll comes before the duplicate tests, so moving it would change how many numbers are
    // drawn from Random::Battle() and shift later results.
    if (!ShouldTriggerBuff(unit, skill)) return;
    // A passive already on the unit, or already waiting in the queue for it, is not queued a
    // second time.
    for (const auto& [id, record] : unit->activeBuffs)
        if (record && record->skillTableData && record->skillTableData->Index == passive) return;
    for (const QueuedPassive& queued : _queuedPassiveBuffs)
        if (queued.unit.Get() == unit && queued.skillId == passive) return;
    _queuedPassiveBuffs.push_back({unit, passive, delayPerBuff});
}

void BuffManager::FlushPassiveQueue() {
    if (_queuedPassiveBuffs.empty()) return;
    // The queue is emptied before any routine starts, so a passive queued while these run lands in
    // the fresh queue and waits for the next flush instead of changing the vector being walked.
    const std::vector<QueuedPassive> copy = std::move(_queuedPassiveBuffs);
    _queuedPassiveBuffs.clear();
    for (const QueuedPassive& queued : copy)
        if (UnitBase* unit = queued.unit.Get(); unit && unit->IsAlive())
            StartRoutine(SafeAddPassiveBuff(unit, queued.skillId, queued.delay));
}

// Holds a Ref, not a raw pointer, because the unit may die or vanish during the wait; it is tested
// again afterwards. The queued delay is used up here, and AddBuffById gets a fixed 0.5.
engine::Routine BuffManager::SafeAddPassiveBuff(engine::Ref<UnitBase> caster, int skillId, float delay) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    if (UnitBase* unit = caster.Get(); unit && unit->IsAlive()) AddBuffById(unit, skillId, 0.5f);
}

std::vector<int> BuffManager::EnumeratePassiveSkillIds(const UnitBase* unit) {
    if (!unit || !unit->actorDataInfo || unit->actorDataInfo->BaseSkillGroup.Passive < 1) return {};
    return {unit->actorDataInfo->BaseSkillGroup.Passive};
}

// Wave and turn start reach all living units; any other condition reaches just the unit whose
// action turn it is. The units are held as Refs so that one destroyed by an earlier trigger is
// skipped.
void BuffManager::ApplyPassiveBuffsConditionalType(kConditionalType conditionalType) {
    CharacterManager* characters = CharacterManager::Instance();
    std::vector<engine::Ref<UnitBase>> units;
    if (conditionalType == kConditionalType::WaveStart || conditionalType == kConditionalType::TurnStart) {
        for (UnitBase* unit : characters->GetUnitAll())
            if (unit && unit->IsAlive()) units.emplace_back(unit);
    } else if (UnitBase* actor = characters->GetUnitActionTurn(); actor && actor->IsAlive()) {
        units.emplace_back(actor);
    }
    for (const auto& ref : units) {
        UnitBase* unit = ref.Get();
        if (!unit) continue;
        // The first 0.5 has no effect here, since TriggerBuffCondition sets the trigger delay to 0
        // for a nonzero passive id.
        for (int id : EnumeratePassiveSkillIds(unit)) TriggerBuffCondition(conditionalType, unit, id, 0.5f, 0.5f);
        if (const int couple = GuideCouplePassive(unit); couple >= 1)
            TriggerBuffCondition(conditionalType, unit, couple, 0.5f, 0.5f);
    }
    FlushPassiveQueue();
}

// The order matters: the chance roll comes last, so it is not drawn for a skill that fails on its
// condition or on effect hit.
bool BuffManager::ConditionTestsPass(UnitBase* character, UnitBase* attacker, const SkillData* skill,
                                     kConditionalType condition) const {
    return skill && !skill->Buff.empty() && skill->ConditionalType == condition &&
           EvaluateEftHitAndSet(attacker, character, skill) && ShouldTriggerBuff(character, skill);
}

// The pointer leads into _lastTriggeredAt, so it must not be kept across SetLastTriggered, which
// may add an entry.
double* BuffManager::LastTriggeredAt(const TriggerKey& key) {
    for (auto& [held, at] : _lastTriggeredAt)
        if (held == key) return &at;
    return nullptr;
}

void BuffManager::SetLastTriggered(const TriggerKey& key) {
    if (double* at = LastTriggeredAt(key)) *at = engine::Time::TimeSinceStart();
    else _lastTriggeredAt.emplace_back(key, engine::Time::TimeSinceStart());
}

// With a passive id of 0 the unit's current skill is used and the trigger delay is honoured; any
// other id is used as given and starts at once.
void BuffManager::TriggerBuffCondition(kConditionalType condition, UnitBase* character, int passiveSkillId,
                                       float triggerDelay, float delayPerBuff) {
    if (!character || !character->IsAlive()) return;
    UnitBase* attacker = CharacterManager::Instance()->UnitisActionTurn();
    int skillId = character->m_SkillIndex;
    if (passiveSkillId != 0) {
        skillId = passiveSkillId;
        triggerDelay = 0;
    }
    if (!ConditionTestsPass(character, attacker, SkillRow(skillId), condition)) return;
    const TriggerKey key{character, skillId, condition};
    // The same unit, skill and condition are ignored until kMinInterval has passed since the last
    // trigger. A key that has not triggered yet has no entry and goes through.
    if (const double* at = LastTriggeredAt(key); at && engine::Time::TimeSinceStart() - *at < kMinInterval) return;
    if (triggerDelay > 0) {
        // A new request replaces one still waiting for the same key, so the wait starts over and
        // the buff is not added twice.
        std::erase_if(_pendingTriggers, [this, &key](const PendingTrigger& pending) {
            if (!(pending.key == key)) return false;
            StopRoutine(pending.routine);
            return true;
        });
        engine::RoutineHandle handle = StartRoutine(TriggerBuffConditionRoutine(key, triggerDelay, delayPerBuff));
        if (handle) _pendingTriggers.push_back({key, handle});
        return;
    }
    StartRoutine(AddBuffByIdRoutine(character, skillId, delayPerBuff));
    SetLastTriggered(key);
}

// The key is taken by value because the routine outlives the call that started it.
engine::Routine BuffManager::TriggerBuffConditionRoutine(TriggerKey key, float triggerDelay, float delayPerBuff) {
    co_await engine::WaitSeconds(triggerDelay);
    // The tests run again after the wait, with a new chance roll, since the unit, the acting unit
    // or the effect hit may have changed. The trigger time is recorded when the buff is added, not
    // when it was requested.
    if (UnitBase* unit = key.character.Get();
        unit && ConditionTestsPass(unit, CharacterManager::Instance()->UnitisActionTurn(), SkillRow(key.skillId),
                                   key.condition)) {
        AddBuffById(unit, key.skillId, delayPerBuff);
        SetLastTriggered(key);
    }
    // Done even when the tests fail, so that a later request does not try to stop a routine that
    // has finished.
    std::erase_if(_pendingTriggers, [&key](const PendingTrigger& pending) { return pending.key == key; });
}

bool BuffManager::EvaluateConditionalWithTarget(kConditionalType condition, const SkillData* skillData,
                                                UnitBase* caster, UnitBase* defender) const {
    if (!skillData || !caster) return false;
    // These two conditions look at dead candidates alone, all others at living ones. One candidate
    // that meets the condition is enough.
    const bool wantDead = skillData->ConditionalType == kConditionalType::AttackThenTargetDies ||
                          skillData->ConditionalType == kConditionalType::AfterAttackThenTargetDies;
    for (UnitBase* candidate :
         CharacterManager::Instance()->GetTargetsByType(caster, defender, static_cast<TargetType>(skillData->ConditionalTarget), false)) {
        if (!candidate || candidate->IsAlive() == wantDead) continue;
        if (EvaluateConditionalType(condition, caster, candidate, skillData)) return true;
    }
    return false;
}

// Tests one condition code against one candidate, passed as defender. Codes 107 to 109 read the
// last hit that candidate took, while 207 to 209 and 217 to 219 read the last hit the attacker
// dealt. An unlisted code is false, so a new enum value needs a case here before it can trigger.
bool BuffManager::EvaluateConditionalType(kConditionalType condition, UnitBase* attacker, UnitBase* defender,
                                          const SkillData* skillData) const {
    const int c = Code(condition);
    const kSkillType current = attacker ? attacker->m_SkillType : kSkillType::None;
    // Goes through everything GetUnitAll returns, without testing whether a unit is alive.
    const auto anyUnit = [](auto test) {
        for (UnitBase* unit : CharacterManager::Instance()->GetUnitAll())
            if (unit && test(unit)) return true;
        return false;
    };
    switch (c) {
    case 1: return GameInfoBase::Instance()->isCurBattleWave;
    case 2: return GameInfoBase::Instance()->isCurBattleTurn;
    case 101: case 201: case 211: return true;
    case 102: case 202: case 212: case 301: return current == kSkillType::Normal;
    case 103: case 203: case 213: case 302: return current == kSkillType::Active;
    case 104: case 204: case 214: case 303: return current == kSkillType::Special;
    case 105: case 205: case 215: return defender && !defender->IsAlive();
    case 106: case 206: case 216: case 305: return defender && GetHpRate(defender) < 0.5f;
    case 107: return GetLastTakenType(defender) == kGameDamageType::Critical;
    case 108: return GetLastTakenType(defender) == kGameDamageType::Miss;
    case 109: return GetLastTakenType(defender) == kGameDamageType::Weakness;
    case 207: case 217: return GetLastDealtType(attacker) == kGameDamageType::Critical;
    case 208: case 218: return GetLastDealtType(attacker) == kGameDamageType::Miss;
    case 209: case 219: return GetLastDealtType(attacker) == kGameDamageType::Weakness;
    case 304:
        return current == kSkillType::Active || current == kSkillType::Special || current == kSkillType::Guiding;
    case 401: case 411: return defender && defender->HasAnyBuff();
    case 402: case 412: return defender && defender->HasAnyDebuff();
    case 403: case 413: return defender && skillData && UnitHasSpecificBuff(defender, skillData->ConditionalBuff);
    case 404: case 414: return defender && skillData && UnitHasSpecificDebuff(defender, skillData->ConditionalBuff);
    case 421: return anyUnit([this](UnitBase* unit) { return HasBuff(unit, true); });
    case 422: return anyUnit([this](UnitBase* unit) { return HasBuff(unit, false); });
    case 423:
        return skillData && anyUnit([this, skillData](UnitBase* unit) {
                   return UnitHasSpecificBuff(unit, skillData->ConditionalBuff);
               });
    case 424:
        return skillData && anyUnit([this, skillData](UnitBase* unit) {
                   return UnitHasSpecificDebuff(unit, skillData->ConditionalBuff);
               });
    default: return false;
    }
}

// Chances are in ten-thousandths, and a total of 0 means no chance was set, which passes like
// 10000 does. A base of 2000 with an equation value of 1500 makes 3500.
bool BuffManager::ShouldTriggerBuff(UnitBase* character, const SkillData* skillTableData) const {
    if (!skillTableData) return false;
    double prob = skillTableData->ConditionalProb;
    if (skillTableData->IsConditional) prob += skillTableData->ConditionalProbEquation;
    const GameInfoBase* info = GameInfoBase::Instance();
    if (info->GetChallengeBattleType()) {
        // Added as the season's rows give it.
        prob = (prob == 0 ? 10000 : prob) + info->GetChallengeDebuffChanceBonus(character);
    }
    if (prob == 0 || prob >= 10000) return true;
    return prob >= engine::Random::Battle().Range(0, 10000);
}

// True if at least one entry can land: a Positive row counts outright, a Negative one needs a
// successful effect hit. The loop does not stop at the first success, so the hit test is made for
// each Negative row when both units are given. DotDamage and DotHeal rows do not affect the
// result.
bool BuffManager::EvaluateEftHitAndSet(UnitBase* attacker, UnitBase* target, const SkillData* skill) const {
    if (!skill) return false;
    bool result = false;
    for (const ::Buff& entry : skill->Buff) {
        if (entry.Index == 0) continue;
        const BuffData* row = TableManager::Instance()->GetBuffData(entry.Index);
        if (!row) continue;
        if (row->BuffType == BuffData::kTYPE::Positive) result = true;
        else if (row->BuffType == BuffData::kTYPE::Negative && attacker && target &&
                 Helper::BattleFormulaHelper::GetEffectHitChance(attacker, target))
            result = true;
    }
    return result;
}

// Lengthens one Negative record picked at random; DotDamage records are not candidates. Unlike
// ExtendRandomBuff it has no removal step, so it suits positive values of extraTurn.
void BuffManager::ExtendRandomDebuff(UnitBase* target, int extraTurn) {
    const BuffList* list = GetActiveBuffs(target);
    if (!list) return;
    BuffList candidates;
    for (const auto& record : *list)
        if (record && record->buffTableData && record->buffTableData->BuffType == BuffData::kTYPE::Negative)
            candidates.push_back(record);
    if (candidates.empty()) return;
    const auto& record = candidates[static_cast<size_t>(engine::Random::Battle().Range(0, static_cast<int>(candidates.size())))];
    record->duration += extraTurn;
    ShowDuration(target, *record);
}
