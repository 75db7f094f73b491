/*
 * Keeps a list of live buff records for each unit and runs the routines that turn a skill's buff
 * entries into such records. An entry is rolled, aimed at living targets and made into a record;
 * AddBuff lists it and hands it to the unit, and a record the unit did not take is dropped again.
 * Attach routines raise a shared counter while they run, which WaitUntilBuffsIdle watches. Waits
 * separate the steps, so units are held through handles and looked up again after each pause.
 * Stage, daily and berserk effects all enter through AddBuffById, while hit results and loop
 * effects are kept in small per-unit lists beside the records.
 */
#include "client/battle/BuffManager.h"

#include <algorithm>
#include <exception>

#include "client/battle/BattleLog.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UnitBase.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/foundation/core/GameManager.h"
#include "platform/Format.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

// Lowers the processing counter however the attach routine ends, a stop included.
class BuffProcessScope {
public:
    // The counter goes up here and down in the destructor, so an early co_return needs no matching
    // call of its own.
    explicit BuffProcessScope(BuffManager* manager) : m_Manager(manager) { manager->BeginBuffProcess(); }
    ~BuffProcessScope() {
        // The manager may already be gone when a stopped routine's frame is destroyed; the handle
        // then gives null and there is no counter left to lower.
        if (BuffManager* manager = m_Manager.Get()) manager->EndBuffProcess();
    }
    // A copy would lower the counter a second time for a single raise.
    BuffProcessScope(const BuffProcessScope&) = delete;
    BuffProcessScope& operator=(const BuffProcessScope&) = delete;

private:
    engine::Ref<BuffManager> m_Manager;
};

// Both ends count: 1600 and 1801 are control stats, 1599 and 1802 are not. The attach routine
// sends these to ApplyBuffControl before it lists a record.
bool IsControlStat(kSTAT stat) {
    const int v = static_cast<int>(stat);
    return v >= 1600 && v <= 1801;
}

// These act once through a stat change and are never kept in a unit's list, so they have no
// duration to count down.
bool IsInstantHeal(kSTAT stat) { return stat == kSTAT::RageHPUp || stat == kSTAT::RageBPUp; }

} // namespace

// ---- Registry ------------------------------------------------------------------

void BuffManager::AddCharacterToActiveBuffs(UnitBase* unit) {
    // Adding a unit can move the whole vector, so a list pointer obtained earlier must not be used
    // after this call. A unit that already has a list keeps it with its records.
    if (!unit || GetActiveBuffs(unit)) return;
    activeBuffs.emplace_back(unit, BuffList{});
}

const BuffManager::BuffList* BuffManager::GetActiveBuffs(const UnitBase* unit) const {
    // A handle whose unit was destroyed also gives null, so without this check a null argument
    // would match the list of a dead unit.
    if (!unit) return nullptr;
    for (const auto& [owner, list] : activeBuffs)
        if (owner.Get() == unit) return &list;
    return nullptr;
}

// Shares the search of the const query. Casting const away is valid because this method runs on a
// non-const manager, whose lists are not const.
BuffManager::BuffList* BuffManager::FindList(const UnitBase* unit) {
    return const_cast<BuffList*>(GetActiveBuffs(unit));
}

// Skips handles whose unit is gone. The result holds raw pointers, so a caller that waits a frame
// should not keep it.
std::vector<UnitBase*> BuffManager::UnitsWithBuffs() const {
    std::vector<UnitBase*> units;
    for (const auto& [owner, list] : activeBuffs)
        if (UnitBase* unit = owner.Get()) units.push_back(unit);
    return units;
}

bool BuffManager::HasBuff(const UnitBase* unit, bool positive) const {
    const BuffList* list = GetActiveBuffs(unit);
    if (!list) return false;
    // Only these two row types count. A unit that holds nothing but DotHeal or DotDamage records
    // gives false here, while the queries for a specific id do find those.
    const BuffData::kTYPE wanted = positive ? BuffData::kTYPE::Positive : BuffData::kTYPE::Negative;
    for (const auto& record : *list)
        if (record && record->buffTableData && record->buffTableData->BuffType == wanted) return true;
    return false;
}

namespace {
// Matches the id and one of two row types, so the same id under another type gives false, as does
// a unit without a list.
bool HasSpecific(const BuffManager::BuffList* list, int buffId, BuffData::kTYPE a, BuffData::kTYPE b) {
    if (!list) return false;
    for (const auto& record : *list)
        if (record && record->buffId == buffId && record->buffTableData &&
            (record->buffTableData->BuffType == a || record->buffTableData->BuffType == b))
            return true;
    return false;
}
} // namespace

bool BuffManager::UnitHasSpecificBuff(const UnitBase* unit, int buffId) const {
    return HasSpecific(GetActiveBuffs(unit), buffId, BuffData::kTYPE::Positive, BuffData::kTYPE::DotHeal);
}

bool BuffManager::UnitHasSpecificDebuff(const UnitBase* unit, int buffId) const {
    return HasSpecific(GetActiveBuffs(unit), buffId, BuffData::kTYPE::Negative, BuffData::kTYPE::DotDamage);
}

float BuffManager::GetHpRate(const UnitBase* unit) {
    if (!unit) return 0;
    // A maximum of 0 is raised to 1 to avoid dividing by zero. With 50 of 200 HP the rate is 0.25;
    // negative HP is clamped to 0 below.
    const float rate = static_cast<float>(unit->_CurrentHp) / static_cast<float>(std::max(unit->_MaxHp, 1));
    return std::clamp(rate, 0.0f, 1.0f);
}

bool BuffManager::IsHealBuff(kSTAT stat) {
    switch (static_cast<int>(stat)) {
    case 300: case 301: case 303: case 305: case 306: case 503: case 505: case 506: case 1300: case 2600: case 3300:
        return true;
    default: return false;
    }
}

// Value 0 belongs to this range and to the hit range as well, so it answers on both sides: 5 is
// attack only, 12 is hit only, 19 is neither.
bool BuffManager::IsAttackFireType(ActionSkillFireType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v <= 9;
}

bool BuffManager::IsHitFireType(ActionSkillFireType type) {
    const int v = static_cast<int>(type);
    return v == 0 || (v >= 10 && v <= 18);
}

std::optional<bool> BuffManager::IsAttackerCondition(kConditionalType condition) {
    // Three outcomes by number: 3 or 422 watches neither side, 105 or 412 watches the unit that
    // was hit, and any number outside the listed ranges, such as 200, watches the attacker.
    const int v = static_cast<int>(condition);
    if ((v >= 0 && v <= 4) || (v >= 421 && v <= 424)) return std::nullopt;
    if ((v >= 101 && v <= 109) || (v >= 411 && v <= 414)) return false;
    return true;
}

// ---- Damage history ------------------------------------------------------------

namespace {
// Keeps at most one record per unit by overwriting the earlier result, so the lists hold the
// latest hit and no real history.
template <typename Records>
void Record(Records& records, UnitBase* unit, kGameDamageType result) {
    if (!unit) return;
    for (auto& record : records)
        if (record.unit.Get() == unit) {
            record.result = result;
            return;
        }
    records.push_back({unit, result});
}

template <typename Records>
kGameDamageType Lookup(const Records& records, const UnitBase* unit) {
    if (unit)
        for (const auto& record : records)
            if (record.unit.Get() == unit) return record.result;
    // A unit with no recorded hit reads the same as one whose last hit was Normal; callers cannot
    // tell the two apart.
    return kGameDamageType::Normal;
}
} // namespace

// One hit updates two separate lists, so a unit that strikes and is then struck keeps both
// results. A null side is skipped and the other is still recorded.
void BuffManager::ReportDamageEvent(UnitBase* attacker, UnitBase* defender, kGameDamageType result) {
    Record(_lastDealtHit, attacker, result);
    Record(_lastTakenHit, defender, result);
}

kGameDamageType BuffManager::GetLastDealtType(const UnitBase* unit) const { return Lookup(_lastDealtHit, unit); }
kGameDamageType BuffManager::GetLastTakenType(const UnitBase* unit) const { return Lookup(_lastTakenHit, unit); }

void BuffManager::ClearDamageHistory(const UnitBase* unit) {
    if (!unit) {
        _lastDealtHit.clear();
        _lastTakenHit.clear();
        return;
    }
    // Clearing one unit also drops the records of units that no longer exist, which no lookup
    // could match any more.
    const auto same = [unit](const HitRecord& record) { return record.unit.Get() == unit || !record.unit; };
    std::erase_if(_lastDealtHit, same);
    std::erase_if(_lastTakenHit, same);
}

// ---- Effect objects --------------------------------------------------------------

void BuffManager::RegisterLoopFx(UnitBase* unit, int buffId, engine::SceneObject* effect) {
    if (!unit || !effect) return;
    for (LoopFx& fx : _loopFx)
        if (fx.unit.Get() == unit && fx.buffId == buffId) {
            // Registering the same object again must not destroy it, as it stays in use; only a
            // different one replaces and destroys the old.
            if (fx.effect.Get() != effect) DestroyFx(fx.effect.Get());
            fx.effect = effect;
            return;
        }
    // Entries of destroyed units are dropped just before the list grows, so they do not pile up.
    std::erase_if(_loopFx, [](const LoopFx& fx) { return !fx.unit; });
    _loopFx.push_back({unit, buffId, effect});
}

void BuffManager::UnregisterLoopFx(const UnitBase* unit, int buffId) {
    for (auto it = _loopFx.begin(); it != _loopFx.end(); ++it)
        if (it->unit.Get() == unit && it->buffId == buffId) {
            DestroyFx(it->effect.Get());
            // Erasing invalidates the iterator, so the loop has to end here. One entry is enough,
            // since registering keeps a single effect per unit and buff.
            _loopFx.erase(it);
            return;
        }
}

engine::SceneObject* BuffManager::GetLoopFx(const UnitBase* unit, int buffId) const {
    for (const LoopFx& fx : _loopFx)
        if (fx.unit.Get() == unit && fx.buffId == buffId) return fx.effect.Get();
    return nullptr;
}

void BuffManager::DestroyFx(engine::SceneObject* effect) {
    if (effect) engine::Object::Destroy(effect);
}

// The counter is checked before the time, so an idle manager ends at once even with a timeout of
// 0. Time is summed from frame deltas and the wait can overrun the timeout by up to one frame.
engine::Routine BuffManager::WaitUntilBuffsIdle(float timeout) {
    float elapsed = 0;
    while (_activeBuffsProcessing > 0) {
        if (elapsed >= timeout) {
            engine::Log::Warning("[BuffManager] WaitUntilBuffsIdle 타임아웃 발생! 강제 종료");
            // Forced idle: the next wait does not stall on a routine that never ended.
            _activeBuffsProcessing = 0;
            co_return;
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
    }
    engine::Log::Info("[BuffManager] WaitUntilBuffsIdle 정상 종료");
}

// ---- Attaching --------------------------------------------------------------------

bool BuffManager::AttachRatePasses(double rate, int draw) {
    if (rate < 0) return false;
    if (rate >= 10000) return true;
    // With draws of 0 to 9999, a rate of 2500 passes for 0 to 2499, one in four. A rate of 0 fails
    // even on a draw of 0, because the comparison is strict.
    return rate > draw;
}

bool BuffManager::ShouldTriggerBuffAttachRate(UnitBase* character, const ::Buff* buffData, const SkillData* skillData) {
    if (!buffData) return false;
    int level = 1;
    if (character && character->isPlayer && skillData)
        level = UnitBase::GetEsperDataSkillLevel(character->m_Cuid, skillData->Type);
    // An AttachRate of 5000 with an equation of 200 at level 5 gives 6000, so draws 0 to 5999
    // pass. Monsters, and calls without skill data, use level 1.
    const double rate = buffData->AttachRate + static_cast<double>(level) * buffData->AttachRateEquation;
    // Certain outcomes take no draw, so that they leave the battle's sequence alone.
    if (rate < 0 || rate >= 10000) return AttachRatePasses(rate, 0);
    return AttachRatePasses(rate, engine::Random::Battle().Range(0, 10000));
}

void BuffManager::AddBuffById(UnitBase* caster, int skillId, float delayPerBuff) {
    // Starts the routine and returns without waiting for it; callers that need the records in
    // place wait on the processing counter.
    StartRoutine(AddBuffByIdRoutine(caster, skillId, delayPerBuff));
}

engine::Routine BuffManager::AddBuffByIdRoutine(engine::Ref<UnitBase> caster, int skillId, float delayPerBuff) {
    // Lives as long as the routine's frame, so the pauses between records count as processing too.
    BuffProcessScope scope(this);
    const SkillData* skill = TableManager::Instance()->GetSkillData(skillId);
    if (!skill || skill->Buff.empty()) co_return;
    const TableManager* tables = TableManager::Instance();
    for (const ::Buff& entry : skill->Buff) {
        UnitBase* from = caster.Get();
        // The caster may have been destroyed during a pause of the previous entry; the remaining
        // entries are then dropped.
        if (!from) co_return;
        const BuffData* row = entry.Index != 0 ? tables->GetBuffData(entry.Index) : nullptr;
        // One roll decides the whole entry, not each target, and it is made before targets are
        // sought, so an entry that finds nobody may still have used a draw.
        if (!row || !ShouldTriggerBuffAttachRate(from, &entry, skill)) continue;

        std::vector<engine::Ref<UnitBase>> targets;
        for (UnitBase* unit : CharacterManager::Instance()->GetTargetsByType(from, entry.Target, false))
            if (unit && unit->IsAlive() && (entry.DurationType != Buff::kDURATION::Stage || unit->isPlayer))
                targets.emplace_back(unit);
        if (targets.empty()) continue;

        if (IsControlStat(row->StatType)) {
            // The dispel takes place before this entry's own records are attached, so it works on
            // what the targets held until now.
            for (const auto& target : targets) ApplyBuffControl(target.Get(), row->StatType);
            if (delayPerBuff > 0) co_await engine::WaitSeconds(delayPerBuff);
        }

        if (IsHealBuff(row->StatType)) {
            if (skill->Type == kSkillType::Special) {
                if (IsInstantHeal(row->StatType)) {
                    // For a Special skill the instant heal goes to the caster alone, whatever
                    // targets the entry found, and leaves no record; the next entry follows.
                    if (UnitBase* self = caster.Get()) {
                        auto record = std::make_shared<SkillBuffData>(self, self, *skill, *row, entry);
                        self->ApplyStatChange(record, true);
                    }
                    continue;
                }
                // Any other heal of a Special skill ends the routine, later entries included.
                // Vitality alone goes on to be attached below.
                if (row->StatType != kSTAT::Vitality) co_return;
            } else if (IsInstantHeal(row->StatType)) {
                for (const auto& target : targets)
                    if (UnitBase* unit = target.Get(); unit && unit->IsAlive()) {
                        auto record = std::make_shared<SkillBuffData>(caster.Get(), unit, *skill, *row, entry);
                        unit->ApplyStatChange(record, true);
                    }
            }
        }

        for (const auto& target : targets) {
            // Looked up again for each target, since the pause after the previous one leaves time
            // for this one to die or be destroyed.
            UnitBase* unit = target.Get();
            if (!unit || !unit->IsAlive()) continue;
            auto record = std::make_shared<SkillBuffData>(caster.Get(), unit, *skill, *row, entry);
            // FindList gives null for a unit without a list, and the loop below dereferences its
            // result at once.
            AddCharacterToActiveBuffs(unit);
            bool refreshed = false;
            for (const auto& held : *FindList(unit))
                if (held && held->buffId == record->buffId) {
                    // An id already held only takes the new duration; the new record is discarded,
                    // and this target adds no pause.
                    held->duration = record->duration;
                    BattleLog::Instance()->BuffEvent("refresh", *unit, held->buffId, held->duration);
                    refreshed = true;
                    break;
                }
            if (refreshed) continue;
            AddBuff(unit, record);
            if (delayPerBuff > 0) co_await engine::WaitSeconds(delayPerBuff);
        }
        // Vitality is the last entry a Special skill attaches; entries after it are not processed.
        if (skill->Type == kSkillType::Special && row->StatType == kSTAT::Vitality) co_return;
    }
}

void BuffManager::AddBuff(UnitBase* character, const std::shared_ptr<SkillBuffData>& buff) {
    if (!character || !buff || !buff->buffTableData) return;
    AddCharacterToActiveBuffs(character);
    // The reference is taken only after the unit surely has a list, because adding one could move
    // the lists in memory.
    BuffList& list = *FindList(character);
    auto found = std::find_if(list.begin(), list.end(),
                              [&buff](const auto& held) { return held && held->buffId == buff->buffId; });
    // A record marked isSeperate is listed beside one with the same id, so two of them run with
    // their own durations. Otherwise the held record is updated below.
    if (found == list.end() || buff->isSeperate) {
        if (!IsInstantHeal(buff->statType)) list.push_back(buff);
        engine::Ref<UnitBase> unit(character);
        // The record owns this function, so capturing it strongly would make it own itself and
        // never be freed. If the record is gone by the time of the call, nothing happens.
        buff->applyEffect = [record = std::weak_ptr<SkillBuffData>(buff)](UnitBase* on) {
            if (auto held = record.lock(); held && on) on->ApplyBuff(held);
        };
        buff->removeEffect = [record = std::weak_ptr<SkillBuffData>(buff)](UnitBase* on) {
            if (auto held = record.lock(); held && on) on->RemoveBuff(held);
        };
        BattleLog::Instance()->BuffEvent("attach", *character, buff->buffId, buff->duration);
        if (character->IsInitialized()) SafeInvokeBuffApply(character, buff);
        else StartRoutine(DelayedBuffEffect(unit, buff));
        return;
    }
    // The held record gains the stack and the new duration while the incoming one is dropped; its
    // effect is not applied a second time.
    if (buff->isStackable) (*found)->IncreaseStack();
    (*found)->duration = buff->duration;
    BattleLog::Instance()->BuffEvent("refresh", *character, buff->buffId, buff->duration);
}

void BuffManager::SafeInvokeBuffApply(UnitBase* character, const std::shared_ptr<SkillBuffData>& buff) {
    if (!character || !buff || !buff->applyEffect) return;
    // A standard exception from one unit's effect is logged here instead of ending the attach
    // routine, so the remaining targets still get theirs.
    try {
        buff->applyEffect(character);
    } catch (const std::exception& error) {
        engine::Log::Error(platform::Format("[BuffManager] BuffEffect 예외: {0}\nBuffID={1}, Unit={2}", {error.what(),
                                                buff->buffId, character->m_CharacterName}));
    }
    // A record the unit did not take (its roll failed, or its apply broke) would
    // count down and answer queries without doing anything: it leaves.
    if (IsInstantHeal(buff->statType)) return;
    // This is the unit's own map by buff id, not the manager's list of the same name. The pointers
    // must match: another record under the same id does not count as this one being taken.
    auto held = character->activeBuffs.find(buff->buffId);
    if (held != character->activeBuffs.end() && held->second == buff) return;
    if (BuffList* list = FindList(character)) {
        std::erase(*list, buff);
        BattleLog::Instance()->BuffEvent("resisted", *character, buff->buffId, buff->duration);
    }
}

// Holds the record by shared pointer, because applyEffect refers to it only weakly and an instant
// heal is in no list that would keep it alive.
engine::Routine BuffManager::DelayedBuffEffect(engine::Ref<UnitBase> unit, std::shared_ptr<SkillBuffData> buff) {
    while (!unit || !unit->IsInitialized() || !unit->IsAlive()) co_await engine::NextFrame();
    SafeInvokeBuffApply(unit.Get(), buff);
}

// Each case needs its counterpart in RemoveBuffEffect, or the effect would outlast its record.
// Stats not named here change nothing in this method.
void BuffManager::ApplyBuffEffect(UnitBase* unit, const std::shared_ptr<SkillBuffData>& buff) {
    if (!unit || !buff) return;
    switch (buff->statType) {
    case kSTAT::Stun: case kSTAT::Immunity: case kSTAT::Silence: case kSTAT::Undying: case kSTAT::Invincibility:
    case kSTAT::Counterattack: case kSTAT::Smoke: case kSTAT::Indomitable: unit->AddStatus(buff->statType); break;
    case kSTAT::GuideBlocked: unit->SetGuideBlock(true); break;
    case kSTAT::Freeze: unit->ModifyStat(kSTAT::SPD, -buff->buff.Value); break;
    case kSTAT::Vitality: unit->SetDot("Vitality", buff); break;
    default: break;
    }
}

void BuffManager::RemoveBuffEffect(UnitBase* unit, const std::shared_ptr<SkillBuffData>& buff) {
    if (!unit || !buff) return;
    switch (buff->statType) {
    case kSTAT::Stun: case kSTAT::Immunity: case kSTAT::Silence: case kSTAT::Undying: case kSTAT::Invincibility:
    case kSTAT::Counterattack: case kSTAT::Smoke: case kSTAT::Indomitable: unit->RemoveStatus(buff->statType); break;
    case kSTAT::GuideBlocked: unit->SetGuideBlock(false); break;
    // Gives back exactly what was taken: a Value of 20 lowers SPD by 20 and raises it by 20 here,
    // so the Value must stay the same while the record is attached.
    case kSTAT::Freeze: unit->ModifyStat(kSTAT::SPD, buff->buff.Value); break;
    case kSTAT::Vitality: unit->RemoveDot("Vitality"); break;
    default: break;
    }
}

float BuffManager::EstimateBuffEffectTime(UnitBase* caster, int skillId, float delayPerBuff) {
    const SkillData* skill = TableManager::Instance()->GetSkillData(skillId);
    if (!skill || !caster) return 0;
    // Counts entries, not targets, and makes no attach roll, so an entry that later fails its roll
    // is included. Three entries, two of them with a living target, at 0.5 give 1.0 second.
    int count = 0;
    for (const ::Buff& entry : skill->Buff) {
        if (entry.Index == 0 || !TableManager::Instance()->GetBuffData(entry.Index)) continue;
        const auto targets = CharacterManager::Instance()->GetTargetsByType(caster, entry.Target, false);
        if (std::any_of(targets.begin(), targets.end(), [](UnitBase* unit) { return unit && unit->IsAlive(); })) ++count;
    }
    return delayPerBuff * static_cast<float>(count);
}

// ---- Stage, daily and berserk buffs ---------------------------------------------------

std::vector<UnitBase*> BuffManager::StageTeamUnits() const {
    std::vector<UnitBase*> units;
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    const auto& formation = GameManager::Instance()->InGameUserEsperData;
    if (!stage || !formation) return units;
    // Formation order is kept, since the stage skills are paired with these units by position.
    // Empty slots and espers of another team do not use up one of the four places.
    for (int id : formation->values) {
        if (id == 0) continue;
        UnitBase* unit = CharacterManager::Instance()->GetUnitCuid(id, true);
        if (!unit || !unit->actorDataInfo || unit->actorDataInfo->TeamType != stage->DungeonConditionTeam) continue;
        units.push_back(unit);
        if (units.size() == 4) break;
    }
    return units;
}

void BuffManager::ApplyStageBuffs() { StartRoutine(ApplyStageBuffsCoroutine()); }

engine::Routine BuffManager::ApplyStageBuffsCoroutine() {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    if (!stage) co_return;
    // Copied, as are the unit handles below, because the loop waits between units and the current
    // stage or the units may change meanwhile.
    const std::vector<StageSeqData::StageSkill> skills = stage->StageSkillGroup;
    std::vector<engine::Ref<UnitBase>> units;
    for (UnitBase* unit : StageTeamUnits()) units.emplace_back(unit);
    // Pairs skill and unit by index and drops the surplus: five skills with three units give three
    // pairs. A skill value below 1 leaves its unit without one, and the later pairs do not shift.
    const size_t n = std::min(skills.size(), units.size());
    for (size_t i = 0; i < n; ++i) {
        if (skills[i].Value < 1) continue;
        // Not awaited, so the routines of successive units can overlap; the wait below only
        // staggers their starts.
        if (UnitBase* unit = units[i].Get()) AddBuffById(unit, skills[i].Value, 0.5f);
        co_await engine::WaitSeconds(0.2);
    }
}

void BuffManager::ApplyDailyStageBuffs() {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    if (!stage || stage->BattleType != StageSeqData::kTYPE::Daily || stage->TeamBuffSkillGroup.empty()) return;
    const std::vector<UnitBase*> units = StageTeamUnits();
    if (units.empty()) return;
    // The number of team units picks the skill, held to the last entry: three units with four
    // entries use index 2, four units with two entries use index 1. The empty checks above keep
    // both subtractions from wrapping around.
    const size_t index = std::min(units.size() - 1, stage->TeamBuffSkillGroup.size() - 1);
    const int skill = stage->TeamBuffSkillGroup[index].Value;
    if (skill < 1) return;
    // Each unit casts the same skill itself, so targets and rolls are worked out once per unit.
    for (UnitBase* unit : units) AddBuffById(unit, skill, 0.5f);
}

void BuffManager::TriggerBerserk(UnitBase* unit) {
    if (!unit || !unit->IsAlive() || !unit->actorDataInfo) return;
    // The numeric value of Elemental serves directly as the skill id; below 1 nothing is started.
    const int skill = static_cast<int>(unit->actorDataInfo->Elemental);
    if (skill >= 1) AddBuffById(unit, skill, 0.2f);
}

void BuffManager::RemoveBerserkBuffs(UnitBase* unit) {
    const BuffList* list = GetActiveBuffs(unit);
    if (!list) return;
    // Removal may change the unit's list during the loop, so it walks a copy, whose shared
    // pointers also keep the records alive until the end. The newest records go first.
    const BuffList copy = *list;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (*it && (*it)->skillTableData && (*it)->skillTableData->Type == kSkillType::Burst) RemoveBuff(unit, *it);
}

void BuffManager::CancelPendingBerserkTriggers(UnitBase* unit) {
    std::erase_if(_pendingTriggers, [this, unit](const PendingTrigger& pending) {
        if (pending.key.character.Get() != unit) return false;
        const SkillData* skill = TableManager::Instance()->GetSkillData(pending.key.skillId);
        // Only triggers of Burst skills are cancelled; the unit's other pending triggers, and
        // those whose skill has no row, stay queued.
        if (!skill || skill->Type != kSkillType::Burst) return false;
        // Stopped before the entry is erased, since the handle needed to stop it is stored in that
        // entry.
        StopRoutine(pending.routine);
        return true;
    });
}
