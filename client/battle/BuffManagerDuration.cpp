/*
 * Counts buff records down, applies their periodic damage and healing, and extends, dispels or
 * removes them. The turn pass ticks a unit's periodic effects before its countdown, while the wave
 * pass counts down without ticking. Expiry, dispels and shortened durations end in RemoveBuff,
 * which gives up one stack or takes the record off the unit's list. Loops that go on after a
 * removal therefore walk a copy of that list. Units killed by a tick wait in _pendingDotDeaths
 * until ProcessPendingDotDeaths hands them to CharacterManager.
 */
#include <algorithm>
#include <cmath>
#include <exception>

#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/SkillBuffData.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/Format.h"

namespace {

// With withOverTime, DotDamage also counts as a debuff and DotHeal as a buff. Dispels pass true
// and the Extend methods pass false, so periodic records can be dispelled but not extended through
// them. A record without a table row is neither kind.
bool IsKind(const SkillBuffData& record, bool debuff, bool withOverTime) {
    if (!record.buffTableData) return false;
    const BuffData::kTYPE type = record.buffTableData->BuffType;
    if (debuff) return type == BuffData::kTYPE::Negative || (withOverTime && type == BuffData::kTYPE::DotDamage);
    return type == BuffData::kTYPE::Positive || (withOverTime && type == BuffData::kTYPE::DotHeal);
}

// One unit's countdown, its records from the last to the first; `counts` tells which records the pass counts.
template <typename Counts>
void CountDownUnit(BuffManager& manager, UnitBase* unit, Counts counts, const char* label) {
    const BuffManager::BuffList* list = manager.GetActiveBuffs(unit);
    if (!list) return;
    // RemoveBuff erases from the live list, which would invalidate the iterators; the copy also
    // keeps the records alive until the pass ends.
    const BuffManager::BuffList copy = *list;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        const auto& record = *it;
        if (!record || !counts(record->durationType)) continue;
        record->DecrementDuration();
        BuffManager::ShowDuration(unit, *record);
        if (record->duration < 1) {
            BattleLog::Instance()->BuffEvent(label, *unit, record->buffId, record->duration);
            manager.RemoveBuff(unit, record);
        }
    }
}

template <typename Counts>
void CountDown(BuffManager& manager, Counts counts, const char* label) {
    for (UnitBase* unit : manager.UnitsWithBuffs()) CountDownUnit(manager, unit, counts, label);
}

} // namespace

// Players show the record in their character slot, other units on their HP bar; if that element
// does not exist, nothing happens.
void BuffManager::ShowDuration(UnitBase* unit, const SkillBuffData& record) {
    if (!unit) return;
    if (unit->isPlayer) {
        if (UIBattleHudCharacterSlot* slot = unit->GetBattleHudCharacter()) slot->GetBuff(record.buffId, record.duration);
    } else if (UIBattleHudHpBar* bar = unit->m_UIBattleHudHpBar.Get()) {
        bar->GetBuff(record.buffId, record.duration);
    }
}

void BuffManager::ProcessTurnDuration(kConditionalType conditionalType) {
    // Unit by unit: a unit's periodic effects tick, then its records count down,
    // before the next unit's turn in the pass.
    for (UnitBase* unit : UnitsWithBuffs()) {
        const BuffList* list = GetActiveBuffs(unit);
        if (!list) continue;
        // One matching record is enough: ApplyDotAndHot then ticks the unit's other periodic
        // records too. A ConditionalType of None matches whichever condition the pass is run for.
        const bool ticks = std::any_of(list->begin(), list->end(), [conditionalType](const auto& record) {
            return record && record->skillTableData &&
                   (record->skillTableData->ConditionalType == conditionalType ||
                    record->skillTableData->ConditionalType == kConditionalType::None);
        });
        // Ticking first lets a record with duration 1 take effect once more before the countdown
        // ends it.
        if (ticks) ApplyDotAndHot(unit);
        CountDownUnit(*this, unit, [](Buff::kDURATION type) {
            return type == Buff::kDURATION::None || type == Buff::kDURATION::Immediately || type == Buff::kDURATION::Turn;
        }, "expire");
    }
}

void BuffManager::ProcessWaveDuration() {
    // Turn records lose duration here as well as in the turn pass; Stage records are left alone by
    // both.
    CountDown(*this, [](Buff::kDURATION type) { return type != Buff::kDURATION::Stage; }, "expire");
}

void BuffManager::ApplyDotAndHot(UnitBase* target) {
    if (!target || !target->IsAlive()) return;
    const BuffList* list = GetActiveBuffs(target);
    if (!list) return;
    const BuffList copy = *list;
    for (const auto& record : copy) {
        if (!record || !record->buffTableData) continue;
        switch (record->statType) {
        case kSTAT::Burn: case kSTAT::Bleeding: case kSTAT::Poison: case kSTAT::Encroachment:
            ApplyDotDamage(target, record);
            break;
        case kSTAT::Vitality: ApplyRegen(target, record); break;
        default: break;
        }
    }
}

// Works out one tick from the source's stats at that moment; if the caster is gone, the target's
// own stats stand in. With RageUp, an ATK of 250 and a rate of 0.25, the product 62.5 is rounded
// up to 63 damage.
void BuffManager::ApplyDotDamage(UnitBase* target, const std::shared_ptr<SkillBuffData>& dot) {
    if (!dot || !target || !target->IsAlive()) return;
    UnitBase* source = dot->caster ? dot->caster.Get() : target;
    double base = 0;
    double rate = 0;
    if (dot->statType == kSTAT::Burn || dot->statType == kSTAT::Bleeding) base = source->GetFinalStat(kSTAT::ATK);
    else if (dot->statType == kSTAT::Poison) {
        auto hp = source->statValues.find(kSTAT::HP);
        base = hp == source->statValues.end() ? 0 : hp->second;
    }
    // Encroachment keeps base and rate at 0, so it can do damage through AddUp or AddDown but not
    // through the Rage types.
    if (dot->statType != kSTAT::Encroachment) rate = dot->Amount();
    double amount = 0;
    switch (dot->buff.ValueType) {
    case Buff::kVALUE::AddUp: amount = dot->buff.Value; break;
    case Buff::kVALUE::RageUp: amount = rate * base; break;
    // The Down types flip the sign: a Value of -40 gives 40 damage, while 40 gives a negative
    // amount that is dropped below.
    case Buff::kVALUE::AddDown: amount = -dot->buff.Value; break;
    case Buff::kVALUE::RageDown: amount = -(rate * base); break;
    default: return;
    }
    const double damage = std::ceil(amount);
    // Drops NaN and infinity before the conversion to int, along with zero and negative results; a
    // fraction such as 0.2 has already become 1.
    if (!std::isfinite(damage) || damage < 1) return;
    BattleLog::Instance()->BuffEvent("tick", *target, dot->buffId, UnitBase::TruncateToInt(damage));
    target->TakeDamage(source, target, kGameDamageType::HealMinus, UnitBase::TruncateToInt(damage), 0, false);
    // The dying step is not run from inside the tick; the alive state is refreshed now and the
    // unit is queued.
    if (!target->IsAlive()) {
        CharacterManager::Instance()->RefreshAliveState(target);
        RegisterDotDeath(target);
    }
}

void BuffManager::ApplyRegen(UnitBase* target, const std::shared_ptr<SkillBuffData>& hot) {
    if (!target || !hot || !target->IsAlive()) return;
    BattleLog::Instance()->BuffEvent("tick", *target, hot->buffId, 0);
    target->BuffEffect(hot);
    target->ApplyHealingBuff(hot);
}

void BuffManager::RegisterDotDeath(UnitBase* target) {
    if (!target || IsDotDeathPending(target)) return;
    BattleLog::Instance()->Write("dot death queued " + BattleLog::Name(*target));
    _pendingDotDeaths.emplace_back(target);
}

bool BuffManager::IsDotDeathPending(const UnitBase* unit) const {
    return unit && std::any_of(_pendingDotDeaths.begin(), _pendingDotDeaths.end(),
                               [unit](const auto& queued) { return queued.Get() == unit; });
}

void BuffManager::ProcessPendingDotDeaths() {
    // The copy lets SetDying queue further deaths without disturbing the loop. A unit's entry is
    // erased after its SetDying call, so IsDotDeathPending still answers true for it meanwhile.
    const auto copy = _pendingDotDeaths;
    for (const auto& queued : copy) {
        if (UnitBase* unit = queued.Get()) CharacterManager::Instance()->SetDying(unit, nullptr);
        std::erase_if(_pendingDotDeaths, [&queued](const auto& other) { return other.Get() == queued.Get(); });
    }
    std::erase_if(_pendingDotDeaths, [](const auto& queued) { return !queued; });
}

// The caller must pass a shared_ptr that is not itself an element of the live list, because the
// erase compares against it while moving elements.
void BuffManager::RemoveBuff(UnitBase* character, const std::shared_ptr<SkillBuffData>& buff) {
    if (!buff || !character) return;
    BuffList* list = FindList(character);
    if (!list) return;
    // A record at 3 stacks drops to 2 and stays listed, and its removeEffect does not run until
    // the last stack goes. Records marked isSeperate skip this step and are removed whole.
    if (buff->isStackable && buff->stackCount > 1 && !buff->isSeperate) {
        --buff->stackCount;
        return;
    }
    if (character->IsInitialized() && character->IsAlive() && buff->removeEffect) {
        // A std::exception from the effect is logged and goes no further, so the loop effect and
        // the list entry are still removed.
        try {
            buff->removeEffect(character);
        } catch (const std::exception& error) {
            engine::Log::Error(platform::Format("[BuffManager] RemoveBuff 예외 발생: {0}\nBuffID={1}, Unit={2}",
                                                {error.what(), buff->buffId, character->m_CharacterName}));
        }
    }
    UnregisterLoopFx(character, buff->buffId);
    // The unit's own passes may have taken the list away meanwhile.
    if ((list = FindList(character)) != nullptr) {
        if (std::find(list->begin(), list->end(), buff) != list->end()) {
            std::erase(*list, buff);
            BattleLog::Instance()->BuffEvent("remove", *character, buff->buffId, buff->duration);
        }
    }
}

// Ignores stacks, and runs removeEffect without the alive test RemoveBuff makes. The final erase
// also drops entries of units that no longer exist, so list pointers obtained earlier must not be
// used after it.
void BuffManager::RemoveAllBuffs(UnitBase* unit) {
    BuffList* list = FindList(unit);
    if (!list) return;
    const BuffList copy = *list;
    for (const auto& record : copy) {
        if (!record) continue;
        if (record->removeEffect) record->removeEffect(unit);
        UnregisterLoopFx(unit, record->buffId);
    }
    std::erase_if(activeBuffs, [unit](const auto& entry) { return entry.first.Get() == unit || !entry.first; });
}

// Turns a control stat into a dispel or a duration change of one. The Weak variants act exactly
// like their Debuff counterparts.
void BuffManager::ApplyBuffControl(UnitBase* target, kSTAT statType) {
    if (!target || !GetActiveBuffs(target)) return;
    switch (statType) {
    case kSTAT::BuffRemoveOne: RemoveFirstBuff(target, false); break;
    case kSTAT::BuffRemoveAll: RemoveAllBuffsByType(target, false); break;
    case kSTAT::BuffEffectExtend: ExtendRandomBuff(target, false, 1); break;
    case kSTAT::BuffEffectReduce: ExtendRandomBuff(target, false, -1); break;
    case kSTAT::DebuffRemoveOne: RemoveFirstBuff(target, true); break;
    case kSTAT::DebuffRemoveAll: RemoveAllBuffsByType(target, true); break;
    case kSTAT::DebuffEffectExtend: case kSTAT::WeakEffectExtend: ExtendRandomBuff(target, true, 1); break;
    case kSTAT::DebuffEffectReduce: case kSTAT::WeakEffectReduce: ExtendRandomBuff(target, true, -1); break;
    default: break;
    }
}

// Dispels look at the record's kind alone.
void BuffManager::RemoveFirstBuff(UnitBase* unit, bool debuff) {
    const BuffList* list = GetActiveBuffs(unit);
    if (!list) return;
    for (const auto& record : *list)
        if (record && IsKind(*record, debuff, true)) {
            // The loop variable refers into the list RemoveBuff erases from, so a separate
            // shared_ptr is passed.
            const auto keep = record;
            RemoveBuff(unit, keep);
            return;
        }
}

void BuffManager::RemoveAllBuffsByType(UnitBase* unit, bool debuff) {
    const BuffList* list = GetActiveBuffs(unit);
    if (!list) return;
    const BuffList copy = *list;
    for (const auto& record : copy)
        if (record && IsKind(*record, debuff, true)) RemoveBuff(unit, record);
}

void BuffManager::ExtendRandomBuff(UnitBase* unit, bool debuff, int delta) {
    const BuffList* list = GetActiveBuffs(unit);
    if (!list) return;
    BuffList candidates;
    for (const auto& record : *list)
        if (record && IsKind(*record, debuff, false)) candidates.push_back(record);
    if (candidates.empty()) return;
    // Relies on Range staying below its upper bound: with three candidates the index is 0, 1 or 2.
    const auto record = candidates[static_cast<size_t>(engine::Random::Battle().Range(0, static_cast<int>(candidates.size())))];
    record->duration += delta;
    ShowDuration(unit, *record);
    if (record->duration < 1) RemoveBuff(unit, record);
}

void BuffManager::ExtendAllBuffs(UnitBase* unit, bool debuff, int delta) {
    const BuffList* list = GetActiveBuffs(unit);
    if (!list) return;
    const BuffList copy = *list;
    for (const auto& record : copy) {
        if (!record || !IsKind(*record, debuff, false)) continue;
        record->duration += delta;
        ShowDuration(unit, *record);
        // A duration of 1 with a delta of -1 reaches 0 and ends the record now, not at the next
        // countdown.
        if (record->duration < 1) RemoveBuff(unit, record);
    }
}
