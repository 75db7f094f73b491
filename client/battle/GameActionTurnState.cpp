/*
 * Runs one unit's action as a routine started on entering the state. The routine tidies the target
 * list, waits for the turn-start buffs, looks up the acting unit and then branches: skip the turn,
 * run the AI, or open input for the player. Only the skipping branches ask for TurnResult here.
 * Each branch that runs to its end calls the callback, which refreshes the order display before
 * the caller's own callback.
 */
#include "client/battle/GameActionTurnState.h"

#include <algorithm>

#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UnitBase.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"

namespace {

UIBattleHud* Hud() { return UIInstanceManager::Instance()->GetObject<UIBattleHud>(); }

void RefreshOrder() {
    if (UIBattleHud* hud = Hud())
        if (UIBattleHudOrder* order = hud->m_Order.Get()) order->UpdateSlotLayout();
}

} // namespace

void GameActionTurnState::OnEnter(Action callback) {
    GameState::OnEnter(callback);
    // A value left from the previous turn would keep the routine from starting the AI when auto is
    // switched on during the player's wait.
    m_AIStarted = false;
    CharacterManager::Instance()->BeginActionTurn();
    // The caller's callback is captured by value because the routine goes on after OnEnter has
    // returned.
    m_EnterRoutine = StartRoutine(EnterRoutine([callback] {
        RefreshOrder();
        if (callback) callback();
    }));
}

void GameActionTurnState::OnExit(Action callback) {
    GameState::OnExit(callback);
    CancelInvoke();
    // Without this, a pending wait could resume and act after the state has been left.
    if (m_EnterRoutine) StopRoutine(m_EnterRoutine);
    m_EnterRoutine.reset();
}

engine::Routine GameActionTurnState::EnterRoutine(std::function<void()> callback) {
    // Without a screen or an actor nobody would end the turn: the battle moves on,
    // a frame later so that the next state is not entered from inside this one.
    auto passTurn = [](const char* why) -> engine::Routine {
        engine::Log::Error(std::string("[GameActionTurnState] ") + why + ": the turn passes");
        co_await engine::NextFrame();
        GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
    };
    engine::Ref<UIBattleHud> hud = Hud();
    if (!hud) {
        co_await passTurn("no battle screen");
        callback();
        co_return;
    }
    CharacterManager* characters = CharacterManager::Instance();
    std::erase_if(characters->m_TargetUnitList, [](const engine::Ref<UnitBase>& unit) { return !unit; });
    characters->TargetClear();

    co_await characters->ApplyTurnStartBuffs();
    // The screen may have gone during the wait above, so the reference is tested again here and
    // below.
    if (hud) hud->ResetButtonState();

    // Looked up after the buffs have run, so the stun and target checks see the unit as they left
    // it.
    engine::Ref<UnitBase> actor = characters->UnitisActionTurn();
    if (!actor || !hud) {
        co_await passTurn(!hud ? "no battle screen" : "no acting unit");
        callback();
        co_return;
    }
    GameInfoBase* info = GameInfoBase::Instance();
    if (actor->IsStunned() || actor->IsUntargetable()) {
        BattleLog::Instance()->SkippedTurn(*actor, actor->IsStunned() ? "stunned" : "untargetable");
        RefreshOrder();
        co_await engine::WaitSeconds(kSKIP_DELAY);
        GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
        callback();
        co_return;
    }
    if (!info->IsActionTurn || info->InGameAuto) {
        hud->SetWaitAttack(false);
        hud->ToggleSwitches(info->IsActionTurn);
        co_await engine::WaitSeconds(kAI_DELAY);
        OnStartGame();
        callback();
        co_return;
    }

    // This clears only the stored reasons. While IsAttackIng is set, GetInputBlockReasons still
    // reports IsAttacking, so input stays closed until the flag is dropped further down.
    info->currentInputBlockReasons = InputBlockReason::None;
    hud->SetWaitAttack(true);
    // With no enemy to mark, the waits are skipped and the attack flag is dropped at once.
    if (characters->GetUnitType(false).empty()) {
        info->IsAttackIng = false;
        callback();
        co_return;
    }
    // The wait covers the estimated buff display plus both delays: an estimate of 1 second gives 1
    // + 0.5 + 0.1 = 1.6 seconds.
    const float buffTime = BuffManager::Instance()->EstimateBuffEffectTime(actor.Get(), actor->m_SkillIndex, 0.5f);
    co_await engine::WaitSeconds(buffTime + kBUFF_SHOW_DELAY);
    co_await engine::WaitSeconds(kAI_DELAY);
    // Auto switched on meanwhile: the AI chooses its own targets, which the default mark must not
    // replace; it acts now unless the auto switch already started it.
    if (info->InGameAuto) {
        if (!m_AIStarted) {
            info->IsAttackIng = false;
            OnStartGame();
        }
        callback();
        co_return;
    }
    // Fetched again because the list tested before the waits may be out of date by now.
    const std::vector<UnitBase*> enemies = characters->GetUnitType(false);
    if (!enemies.empty()) characters->SetUnitAttackTarget(enemies.front(), true);
    info->IsAttackIng = false;
    callback();
}

void GameActionTurnState::OnStartGame() {
    // Set before the search, so a call that finds no unit to act still counts as the AI step of
    // this turn.
    m_AIStarted = true;
    CharacterManager* characters = CharacterManager::Instance();
    const auto& turns = characters->m_UnitTurnList;
    auto entry = std::find_if(turns.begin(), turns.end(), [](const UnitBaseData& data) { return !data.isActionTurnEnd; });
    if (entry == turns.end()) return;
    // The turn entry is matched to its unit by id, and only among the units of the side whose turn
    // it is; without a match nothing acts.
    const uint64_t suid = entry->m_Suid;
    for (UnitBase* unit : characters->GetUnitType(GameInfoBase::Instance()->IsActionTurn))
        if (unit->m_Suid == suid) {
            unit->ExecuteNextAI();
            return;
        }
}
