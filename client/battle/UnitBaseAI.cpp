/*
 * Chooses and starts one unit's action for its turn from its ActorAI rows. ExecuteNextAI runs
 * RunAIPhases, which tries pass groups first, then sort groups, then a plain normal attack; a row
 * must be available and meet its condition before ExecuteAIAction tries it, except in that last
 * resort. ExecuteAIAction turns a row into a skill and targets, publishes them to the
 * CharacterManager and starts the matching unit state. Two flags tie the steps together:
 * m_AIStarted says that an action will finish the turn later, m_AITurnEnded that the turn has
 * already been closed. If neither is set, ExecuteNextAI closes the turn itself.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudChallenge.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

// The unit's AI: its rows choose a skill and targets, and the chosen action
// starts in the unit's states.

namespace {

using Helper::BattleFormulaHelper;

constexpr int kSILENCED_TEXT = 30210;
constexpr int kNOTIFICATION_TYPE = 3;

// Looked up on every call instead of being kept, and may be null, so each user here checks it
// first.
UIBattleHud* Hud() { return UIInstanceManager::Instance()->GetObject<UIBattleHud>(); }

// Call it after the gauge has changed: it hands the slot the current ratio of the capacity, not
// the raw amount.
void ShowGauge(UnitBase* unit) {
    if (UIBattleHudCharacterSlot* slot = unit->GetBattleHudCharacter()) slot->SetUltimateGauge(unit->UltimateGaugeValue());
}

} // namespace

// A RepeatCount of 0 means no limit; a positive one needs a counter in aiRepeatCounts that has not
// run out. The modes differ on a negative RepeatCount: the loose test treats it as unlimited, the
// strict one still wants a counter of at least 1.
bool UnitBase::IsAIRowAvailable(const ActorAI& ai, bool strict) const {
    auto count = aiRepeatCounts.find(ai.Index);
    if (strict) return ai.RepeatCount == 0 || (count != aiRepeatCounts.end() && count->second >= 1);
    return ai.RepeatCount < 1 || (count != aiRepeatCounts.end() && count->second != 0);
}

// Called only after an action has succeeded, so refused rows keep their uses. A counter of 2
// allows two successes and then stands at 0, which both availability tests reject.
void UnitBase::SpendAIRow(const ActorAI& ai) {
    if (ai.RepeatCount < 1) return;
    if (auto count = aiRepeatCounts.find(ai.Index); count != aiRepeatCounts.end()) --count->second;
}

// The unit is sent to Idle before the game moves to TurnResult, so the turn's closing steps start
// after the unit has been told to rest.
void UnitBase::EndAITurn() {
    ChangeState(kUnitState::Idle, false);
    GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
}

void UnitBase::ExecuteNextAI() {
    m_AIStarted = false;
    RunAIPhases();
    // A success that started nothing (a notification, a monster's guiding row)
    // or no action at all would leave the turn waiting for an end that never comes.
    if (!m_AIStarted && !m_AITurnEnded) EndAITurn();
    // Cleared here, after the test above has read it, so that the next turn does not take this one
    // for already ended.
    m_AITurnEnded = false;
}

void UnitBase::RunAIPhases() {
    if (ActorAIs.empty()) return;

    // Ordered maps make lower group numbers go first, while rows inside a group keep their order
    // in ActorAIs.
    std::map<int, std::vector<const ActorAI*>> passGroups;
    for (const ActorAI* row : ActorAIs)
        if (row->AIPassGroup != 0) passGroups[row->AIPassGroup].push_back(row);
    for (const auto& [group, rows] : passGroups) {
        bool ran = false;
        for (const ActorAI* row : rows) {
            if (!IsAIRowAvailable(*row, false)) continue;
            if (!CheckAICondition(*row, this)) {
                // With pass type 1 an unmet condition skips just this row; with any other type it
                // closes the group. A spent row or a refused action never closes the group.
                if (row->AIPassType == 1) continue;
                break;
            }
            if (!ExecuteAIAction(*row, this)) continue;
            SpendAIRow(*row);
            ran = true;
            // Only pass type 2 lets the chain go on after a success. With rows of types 2, 2 and 0
            // that all succeed, the third returns here and the turn is left to ExecuteNextAI.
            if (row->AIPassType != 2) return;
        }
        // Reached when the chain ran at least one row and none of its successes returned above.
        // The flag keeps ExecuteNextAI from ending the turn a second time.
        if (ran) {
            EndAITurn();
            m_AITurnEnded = true;
            return;
        }
    }

    std::map<int, std::vector<const ActorAI*>> sortGroups;
    for (const ActorAI* row : ActorAIs)
        if (row->AIPassGroup == 0 && row->AIPassType == 0 && row->AIGroupSortType >= 0 && row->AIGroupSortType <= 3)
            sortGroups[row->AIGroupSortType].push_back(row);
    for (const auto& [sortType, rows] : sortGroups) {
        // Sort types 0 and 1 both take the first row that works, in list order; type 0 rows are
        // all tried before type 1 rows.
        if (sortType <= 1) {
            for (const ActorAI* row : rows)
                if (IsAIRowAvailable(*row, false) && CheckAICondition(*row, this) && ExecuteAIAction(*row, this)) {
                    SpendAIRow(*row);
                    return;
                }
        } else if (sortType == 2) {
            // Conditions are checked before the draw, so each usable row has a place in it. There
            // is one draw only: if the drawn action is refused, the search moves on to the next
            // sort type.
            std::vector<const ActorAI*> candidates;
            for (const ActorAI* row : rows)
                if (IsAIRowAvailable(*row, true) && CheckAICondition(*row, this)) candidates.push_back(row);
            if (candidates.empty()) continue;
            const ActorAI* drawn = candidates[static_cast<size_t>(engine::Random::Battle().Range(0, static_cast<int>(candidates.size())))];
            if (ExecuteAIAction(*drawn, this)) {
                SpendAIRow(*drawn);
                return;
            }
        } else {
            const int size = static_cast<int>(rows.size());
            // The index is 1-based and outlives the turn, so it may exceed the size of the present
            // list.
            if (currentAIGroupIndex > size) currentAIGroupIndex = 1;
            for (int tries = 0; tries < size; ++tries) {
                const ActorAI* row = rows[static_cast<size_t>((currentAIGroupIndex - 1) % size)];
                const bool started = IsAIRowAvailable(*row, true) && CheckAICondition(*row, this) && ExecuteAIAction(*row, this);
                // The index moves on whether or not the row started. With three rows and index 2,
                // if row 2 fails and row 3 starts, the index goes 2, 3, 1 and the next turn begins
                // at row 1. The loop tries each row at most once.
                currentAIGroupIndex = currentAIGroupIndex >= size ? 1 : currentAIGroupIndex + 1;
                if (started) {
                    SpendAIRow(*row);
                    return;
                }
            }
        }
    }

    // The last resort ignores conditions and repeat limits, spends nothing, and may take a row of
    // any group. If it is refused too, ExecuteNextAI ends the turn.
    auto fallback = std::find_if(ActorAIs.begin(), ActorAIs.end(),
                                 [](const ActorAI* row) { return row->ActionType == kACTIONTYPE::Normal; });
    if (fallback != ActorAIs.end()) ExecuteAIAction(**fallback, this);
}

// Rows without a condition pass, and so do value kinds and signs not handled here: an unknown code
// never blocks a row.
bool UnitBase::CheckAICondition(const ActorAI& ai, UnitBase* self) {
    if (ai.AIConditionType == kConditionalType::None || !self) return true;
    double tested = 0;
    switch (ai.ValueConditionType) {
    case kValueConditionType::HpPercent:
        // The cast comes before the division because both values are integers: 300 of 1200 HP
        // gives 25, where integer division would give 0.
        tested = static_cast<double>(self->_CurrentHp) / self->_MaxHp * 100;
        break;
    case kValueConditionType::BpPercent:
        tested = static_cast<double>(self->_CurrentBp) / self->_MaxBp * 100;
        break;
    case kValueConditionType::SpAmount: tested = GameInfoBase::Instance()->SkillPoint; break;
    case kValueConditionType::UltGaugePercent:
        tested = static_cast<double>(self->ultimateGaugeValue) / self->UltimateGaugeValueMax * 100;
        break;
    // The row's own inequality sign decides the direction of the comparison, despite the name of
    // this kind.
    case kValueConditionType::TurnCountUnder: tested = GameInfoBase::Instance()->m_CurTurn; break;
    default: return true;
    }
    const float value = static_cast<float>(tested);
    switch (ai.InequalitySignType) {
    case kInequalitySignType::GreaterOrEqual: return value >= ai.ConditionTypeValue;
    case kInequalitySignType::LessOrEqual: return value <= ai.ConditionTypeValue;
    case kInequalitySignType::Greater: return value > ai.ConditionTypeValue;
    case kInequalitySignType::Less: return value < ai.ConditionTypeValue;
    case kInequalitySignType::Equal: return engine::Approximately(value, ai.ConditionTypeValue);
    default: return true;
    }
}

// Every refusal returns before the targets are published, so a false result lets the caller try
// another row. True means the row was accepted, not that an action is running; m_AIStarted tells
// that.
bool UnitBase::ExecuteAIAction(const ActorAI& ai, UnitBase* self) {
    m_SkillType = kSkillType::None;
    if (!actorDataInfo) return false;
    const ActorBaseSkillGroup& own = actorDataInfo->BaseSkillGroup;
    // Espers always use their own skill; a monster's row may name another through a nonzero
    // ActionValue.
    auto pick = [&](int ownSkill) { return isPlayer || ai.ActionValue == 0 ? ownSkill : ai.ActionValue; };
    UIBattleHud* hud = Hud();

    int skillId = 0;
    // The row's action type is not looked at while silenced, so even a notification row takes this
    // branch.
    if (IsSilenced()) {
        UIToastCanvas::Instance()->ShowToast(TextManager::Instance()->GetBundleText(kSILENCED_TEXT));
        skillId = pick(own.NormalAttack);
    } else {
        switch (ai.ActionType) {
        case kACTIONTYPE::Normal: skillId = pick(own.NormalAttack); break;
        case kACTIONTYPE::Active: skillId = pick(own.Active1S); break;
        case kACTIONTYPE::Special: skillId = pick(own.Ultimate); break;
        case kACTIONTYPE::Guiding:
            if (isPlayer) skillId = GetGuideData() ? GetGuideData()->BaseSkillGroup.Guiding : own.NormalAttack;
            else if (ai.ActionValue != 0) skillId = ai.ActionValue;
            else return false;
            break;
        // The one kind that applies ActionValue to espers as well.
        case kACTIONTYPE::SkillByIndex: skillId = ai.ActionValue; break;
        case kACTIONTYPE::MonsterDialogue:
        case kACTIONTYPE::ChallengeUINotification:
            if (hud && hud->m_UIBattleHudChallenge)
                hud->m_UIBattleHudChallenge->SetChallengeGradeTurnAllam(kNOTIFICATION_TYPE, ai.ActionValue);
            BattleLog::Instance()->AIChoice(*this, ai.Index, 0, {});
            return true;
        default: return false;
        }
    }

    const SkillData* skill = TableManager::Instance()->GetSkillData(skillId);
    if (!skill) return false;
    CharacterManager* characters = CharacterManager::Instance();
    std::vector<UnitBase*> targets = characters->GetTargetsByType(this, skill->Target, false);
    std::erase(targets, nullptr);
    if (targets.empty()) {
        // Only TargetFit 0 accepts substitute targets; any other value refuses the row when the
        // skill's own search finds nobody.
        if (ai.TargetFit != 0) return false;
        // The side the skill's target type names, not always the caster's own.
        const bool side = CharacterManager::IsEnemyTargetType(skill->Target) ? !isPlayer : isPlayer;
        const std::vector<UnitBase*> pool = characters->GetUnitType(side);
        if (pool.empty()) return false;
        if (skill->IsWide != 0) targets = pool;
        else targets = {pool[static_cast<size_t>(engine::Random::Battle().Range(0, static_cast<int>(pool.size())))]};
    }
    // TargetFit 1 demands that the unit be the sole target: the unit together with an ally is
    // refused.
    if (ai.TargetFit == 1 && !(targets.size() == 1 && targets.front() == this)) return false;

    characters->m_skillData = skill;
    for (UnitBase* target : targets) characters->SetUnitAttackTarget(target, false);
    SetTarget(true);
    if (skill->IsWide != 0) characters->SetMultiTargets(targets);
    else characters->SetTargetClear(targets.front());
    BattleLog::Instance()->AIChoice(*this, ai.Index, skill->Index, targets);

    // Set before the switch below, since both it and the buff trigger read the member. The skill's
    // own type decides the state, not the row's action type.
    m_SkillType = skill->Type;
    m_SkillIndex = skill->Index;
    if (isPlayer && hud) hud->SkillPoint(m_SkillType != kSkillType::Normal, skill->ResourceSp);

    auto beforeAction = [this](kUnitState state) {
        BuffManager::Instance()->TriggerBuffsByStage(this, nullptr, m_SkillType, BuffManager::SkillFireType::BeforeAction, 0.2f);
        // Set for ExecuteNextAI, which would otherwise end the turn under the running action.
        m_AIStarted = true;
        ChangeState(state, false);
        return true;
    };
    switch (m_SkillType) {
    case kSkillType::Normal:
        if (isPlayer) {
            BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::NormalAttack, this);
            ShowGauge(this);
        }
        return beforeAction(kUnitState::Attack);
    case kSkillType::Active:
        if (isPlayer) {
            BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::ActiveSkillUse, this);
            ShowGauge(this);
        }
        return beforeAction(kUnitState::Skill);
    case kSkillType::Special: {
        if (!isPlayer) return beforeAction(kUnitState::Skill);
        GameInfoBase::Instance()->isSpecial = true;
        // Counted as the player's commands count theirs: an automatic battle reports its ultimates too.
        GameInfoBase::Instance()->UpdateUltimateSkillData(1, ClearData::EsperCount{m_Cuid, 1});
        SetUltimateGaugeAbsolute(0);
        if (hud) {
            hud->SetCharacterUltimateGauge(actorDataInfo->Index, 0);
            if (auto cutIn = ResourcesLoad::LoadUltimateCutInSkillEffect(m_Cuid))
                engine::Instantiate(*cutIn, hud->GetTransform()->Parent())->GetTransform()->SetAsLastSibling();
            hud->SetEsperCharacterObj(false);
            hud->SetGuideCharacterObj(false);
            if (hud->PlayerCharacterSlot) hud->PlayerCharacterSlot->SetActive(false);
        }
        BuffManager::Instance()->TriggerBuffsByStage(this, nullptr, m_SkillType, BuffManager::SkillFireType::BeforeAction, 0.2f);
        if (CameraManager::HasInstance()) CameraManager::Instance()->BlackPlane(true);
        // The state change waits in the routine, so m_AIStarted has to be set here to hold the
        // turn open meanwhile.
        StartRoutine(SkillState(this));
        m_AIStarted = true;
        return true;
    }
    case kSkillType::Guiding:
        if (!isPlayer) return true;
        SetBp(_MaxBp);
        GameInfoBase::Instance()->isGuiding = true;
        if (GetGuideData()) GameInfoBase::Instance()->UpdateGuidingData(1, 1, ClearData::EsperCount{m_Cuid, 1});
        if (hud && GetGuideData()) {
            hud->SetInitGuideData(this, true);
            // Only the guide display holds the turn open; without a HUD or guide data the action
            // still counts as a success and ExecuteNextAI ends the turn.
            m_AIStarted = true;
        }
        BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::GuidingSkillUse, this);
        ShowGauge(this);
        return true;
    default: return true;
    }
}

engine::Routine UnitBase::SkillState(engine::Ref<UnitBase> unit) {
    co_await engine::WaitSeconds(1);
    // The unit is checked again because it may be gone after the wait. The HUD is also fetched
    // anew, and its slot, hidden when the ultimate began, is shown again even without the unit.
    if (UnitBase* caster = unit.Get()) caster->ChangeState(kUnitState::Skill, false);
    if (UIBattleHud* hud = Hud(); hud && hud->PlayerCharacterSlot) hud->PlayerCharacterSlot->SetActive(true);
}
