/*
 * Keeps the order of turns in a round and hands the turn to the next unit. GetTurnListClone takes
 * a sorted snapshot of the living units, SetActionTurneChange gives the turn to the first living
 * entry that hasn't finished, and RemoveFirstUnit ticks an entry off. The entries are copies, tied
 * back to the units through m_Suid. ApplyTurnStartBuffs applies the stage, daily and turn or wave
 * buffs one after another.
 */
#include <algorithm>

#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"

// Faster goes first, then the player's side, then the higher level. At equal speed a level 10
// player's unit still precedes a level 50 monster, as level counts only within one side.
bool CharacterManager::TurnOrderLess(const UnitBaseData& a, const UnitBaseData& b) {
    const double speedA = a.GetFinalStat(kSTAT::SPD), speedB = b.GetFinalStat(kSTAT::SPD);
    if (speedA != speedB) return speedA > speedB;
    if (a.isPlayer != b.isPlayer) return a.isPlayer;
    return a.m_Lv > b.m_Lv;
}

// Builds the list anew, so turns already ticked off are forgotten; calling it in mid-round starts
// the order over.
void CharacterManager::GetTurnListClone() {
    m_UnitTurnList.clear();
    for (const auto& unit : m_UnitList)
        if (unit && unit->IsAlive()) m_UnitTurnList.push_back(UnitBaseData().SetUnitBaseData(*unit));
    // Equal entries keep the unit list's order, so a seed replays the same round.
    std::stable_sort(m_UnitTurnList.begin(), m_UnitTurnList.end(), TurnOrderLess);
}

std::vector<UnitBaseData> CharacterManager::GetTurnList() const {
    std::vector<UnitBaseData> list;
    for (const UnitBaseData& entry : m_UnitTurnList)
        if (entry.IsAlive) list.push_back(entry);
    return list;
}

// The empty list needs its own answer, because all_of is true for it and a round not yet set up
// would look finished. Entries of dead units count as well.
bool CharacterManager::IsAllUnitTurnEnd() const {
    if (m_UnitTurnList.empty()) return false;
    return std::all_of(m_UnitTurnList.begin(), m_UnitTurnList.end(),
                       [](const UnitBaseData& entry) { return entry.isActionTurnEnd; });
}

// Removes nothing: the entry is flagged and stays in the list, where IsAllUnitTurnEnd can still
// count it.
void CharacterManager::RemoveFirstUnit() {
    if (m_UnitTurnList.empty()) {
        engine::Log::Info("m_UnitTurnList 비었거나 없음");
        return;
    }
    for (UnitBaseData& entry : m_UnitTurnList)
        if (!entry.isActionTurnEnd) {
            entry.isActionTurnEnd = true;
            return;
        }
}

// Returns false if nobody is alive or the living have all acted; in the second case the HUD has
// already been reset. Otherwise one pass over the units takes the old turn away and sets up the
// new actor.
bool CharacterManager::SetActionTurneChange() {
    // The living entries of the turn list, read in place (each carries its unit's stats).
    auto alive = [](const UnitBaseData& entry) { return entry.IsAlive; };
    if (std::none_of(m_UnitTurnList.begin(), m_UnitTurnList.end(), alive)) return false;
    UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    if (hud) {
        for (const auto& slot : hud->m_BattleHudCharacter)
            if (slot) slot->SetImageScale(false);
        hud->SetHorizontalLayoutGroup(false);
        hud->SetHorizontalLayoutGroup(true);
        hud->SetGuideCharacterObj(false);
    }
    auto next = std::find_if(m_UnitTurnList.begin(), m_UnitTurnList.end(),
                             [](const UnitBaseData& entry) { return entry.IsAlive && !entry.isActionTurnEnd; });
    if (next == m_UnitTurnList.end()) return false;
    // Copied out, so the loop doesn't depend on the iterator if a call inside it changes the turn
    // list.
    const uint64_t nextSuid = next->m_Suid;

    // A copy, so a change to the unit list during the calls below can't upset the iteration.
    const std::vector<engine::Ref<UnitBase>> units = m_UnitList;
    for (const auto& ref : units) {
        UnitBase* unit = ref.Get();
        if (!unit) continue;
        unit->isActionTurn = false;
        if (unit->m_Target) unit->m_Target->SetActive(false);
        if (UIBattleHudCharacterSlot* slot = unit->GetBattleHudCharacter()) slot->SetTarget(false);
        unit->IsHpDone(true);
        if (!unit->isPlayer) unit->UpdateHpBarPositionOnce();
        // The reset above applies to every unit present; what follows is for the next actor. The
        // loop doesn't stop at the match, so later units are reset too.
        if (unit->m_Suid != nextSuid) continue;

        if (unit->IsAlive()) unit->isActionTurn = true;
        GameInfoBase::Instance()->SetActionTurn(unit->isPlayer);
        BattleLog::Instance()->Actor(*unit);
        if (!unit->isPlayer) {
            if (hud) hud->SetCharacterUltimate(0);
            continue;
        }
        const bool burst = unit->_CurrentBp == 0;
        if (hud) {
            hud->SetSkillBtn(true);
            if (UIBattleHudCharacterSlot* slot = unit->GetBattleHudCharacter()) slot->SetImageScale(true);
            hud->SetHorizontalLayoutGroup(false);
            hud->SetHorizontalLayoutGroup(true);
            hud->SetChoiseSpine(unit, burst ? kLDUnitState::Face_11 : kLDUnitState::Idle);
            // From here the unit's model is the one shown in the HUD, so effects that go through
            // m_UnitSpineModel, such as the tint flash, play there.
            unit->m_UnitSpineModel = hud->GetChoiseSpine();
            GameInfoBase::SetSkillButtons(hud, unit, false);
        }
        if (UIBattleHudCharacterSlot* slot = unit->GetBattleHudCharacter()) slot->Burst(burst);
        // Without burst, pending triggers are cancelled before the buffs are removed, so none is
        // left waiting to bring them back.
        if (!burst) {
            BuffManager::Instance()->CancelPendingBerserkTriggers(unit);
            BuffManager::Instance()->RemoveBerserkBuffs(unit);
        } else if (unit->actorDataInfo) {
            // Holds the element's number here, not a skill's index, and is set before
            // TriggerBerserk receives the unit.
            unit->m_SkillIndex = static_cast<int>(unit->actorDataInfo->Elemental);
            BuffManager::Instance()->TriggerBerserk(unit);
        }
    }
    if (hud) hud->SetAttackStack();
    return true;
}

engine::Routine CharacterManager::ApplyTurnStartBuffs() {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    BuffManager* buffs = BuffManager::Instance();
    if (stage && !stage->StageSkillGroup.empty()) {
        buffs->ApplyStageBuffs();
        co_await engine::WaitSeconds(0.5);
    }
    // A missing stage is treated like a daily one. A daily stage with its own skill group goes
    // through both blocks and waits a full second.
    if (!stage || stage->BattleType == StageSeqData::kTYPE::Daily) {
        buffs->ApplyDailyStageBuffs();
        co_await engine::WaitSeconds(0.5);
    }
    GameInfoBase* info = GameInfoBase::Instance();
    // Both flags work once: they are cleared after use, so calling this again in the same turn or
    // wave doesn't apply the passives twice.
    if (info->isCurBattleTurn) {
        buffs->ApplyPassiveBuffsConditionalType(kConditionalType::TurnStart);
        info->isCurBattleTurn = false;
    }
    if (info->isCurBattleWave) {
        buffs->ApplyPassiveBuffsConditionalType(kConditionalType::WaveStart);
        info->isCurBattleWave = false;
    }
    co_await buffs->WaitUntilBuffsIdle(3);
}
