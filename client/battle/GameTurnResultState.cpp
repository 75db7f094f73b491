/*
 * Does the bookkeeping between two actions and chooses what follows. On entry ProcessTurn closes
 * the acted entry through ProcessTurnOrder, settles pending deaths and then takes one path: the
 * result state, the next wave, the next round or the next action. The last three reach ActionTurn
 * through OnStartGame, a wave or round after its banner has raised the HUD's turn-start event.
 * Other states listen to that same event, so handlers are keyed by their owner and have to be
 * removed when the owner is left or destroyed.
 */
#include "client/battle/GameTurnResultState.h"

#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CameraManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"

void GameTurnResultState::OnEnter(Action callback) {
    GameState::OnEnter(std::move(callback));
    ProcessTurn();
}

void GameTurnResultState::OnExit(Action callback) {
    GameState::OnExit(std::move(callback));
    // The timers and the handler have to go on exit: a late one would reach OnStartGame and push
    // the battle into ActionTurn from another state.
    CancelInvoke();
    UIBattleHud::OnTurnStart().Remove(this);
    if (UIBattleHud* hud = uiBattleHud.Get()) hud->ResetButtonState();
}

void GameTurnResultState::OnDestroy() {
    UIBattleHud::OnTurnStart().Remove(this);
    GameState::OnDestroy();
}

void GameTurnResultState::ProcessTurn() {
    UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    uiBattleHud = hud;
    if (!hud) {
        engine::Log::Error("[GameTurnResultState] no battle screen: the battle waits in TurnResult");
        return;
    }
    GameInfoBase* info = GameInfoBase::Instance();
    CharacterManager* characters = CharacterManager::Instance();
    BuffManager* buffs = BuffManager::Instance();
    info->isSpecial = false;
    info->isGuiding = false;

    const std::vector<UnitBase*> players = characters->GetAllUnitIsPlayer(true);
    if (!players.empty()) {
        UnitBase* first = characters->GetUnitCuid(players.front()->m_Cuid, true);
        const SkillData* normal = first && first->actorDataInfo
                                      ? TableManager::Instance()->GetSkillData(first->actorDataInfo->BaseSkillGroup.NormalAttack)
                                      : nullptr;
        // The amount comes from the normal attack of the first player unit; a missing unit, actor
        // data or skill row makes it 0.
        hud->SkillPointPeak(false, normal ? normal->ResourceSp : 0);
        for (size_t i = 0; i < hud->m_BattleHudAtkBtn.size() && i < 3; ++i)
            if (UIBattleHudSkillButton* button = hud->m_BattleHudAtkBtn[i].Get()) button->SetOnOffBtn(i == 0);
    }

    // Taken before the pending deaths are settled, whereas enemyAlive is read after them. An enemy
    // side finished off by damage over time can therefore count as alive here and as dead further
    // down.
    const bool allEnemiesDead = characters->AreAllUnitsDead(false);
    bool isAllTurnEnd = false;
    ProcessTurnOrder(hud, allEnemiesDead, isAllTurnEnd);

    // A challenge ends with its last round, before the deaths that round's damage over time caused are settled.
    if (info->GetChallengeBattleType() && info->CurTurn() <= 0) {
        // The challenge counter runs down: when the last round ends, ProcessTurnOrder takes it
        // from 1 to 0 and the battle goes to its result from here.
        GameStateManager::Instance()->ChangeState(kGameState::GameResult);
        return;
    }
    buffs->ProcessPendingDotDeaths();
    const bool enemyAlive = !characters->AreAllUnitsDead(false);
    const bool playerAlive = !characters->AreAllUnitsDead(true);
    // Losing the whole player side ends the battle in whatever wave it happens, a dead enemy side
    // only in the last one. With 3 waves, clearing wave 2 gives 2 >= 3, which is false, so wave 3
    // is prepared; clearing wave 3 ends the battle.
    if (!playerAlive || (info->CurBattleWave >= info->MaxBattleWave && !enemyAlive)) {
        GameStateManager::Instance()->ChangeState(kGameState::GameResult);
        return;
    }
    if (!enemyAlive) {
        // The next wave's banner starts it; a round banner's end starts nothing.
        UIBattleHud::OnTurnStart().Remove(this);
        hud->ClearOrderView();
        Invoke("PrepareNextWave", [this] { PrepareNextWave(); }, kNEXT_WAVE_DELAY);
        buffs->ClearDamageHistory(nullptr);
        buffs->ProcessWaveDuration();
        UIBattleHud::OnWaveEnd().Invoke();
    } else if (!characters->SetActionTurneChange()) {
        engine::Log::Error("[GameTurnResultState] the turn list is empty: no unit can act and the battle waits in TurnResult");
    } else if (isAllTurnEnd) {
        // The end of the round started its banner; one that has ended already starts the round now.
        if (m_IsRoundBannerEnded) OnTurnStart();
        else ListenForTurnStart();
    } else {
        // The condition above has already picked the next actor, so what remains is a pause before
        // ActionTurn.
        Invoke("OnStartGame", [this] { OnStartGame(); }, kNEXT_ACTION_DELAY);
    }
    // Forgets the skill of the action just finished; on the next click the input manager falls
    // back to the new actor's normal attack.
    characters->m_skillData = nullptr;
    hud->SetBattleHudTurn(info->CurTurn());
    characters->GetUnitAllHpHide(true);
}

void GameTurnResultState::ProcessTurnOrder(UIBattleHud* hud, bool allEnemiesDead, bool& isAllTurnEnd) {
    CharacterManager* characters = CharacterManager::Instance();
    // With the enemy side dead the acted entry is left as it is, since PrepareNextWave empties the
    // whole list anyway.
    if (!characters->IsAllUnitTurnEnd() && !allEnemiesDead) {
        if (hud) hud->SetOrderView(0);
        characters->RemoveFirstUnit();
    }
    const UnitBaseData* next = nullptr;
    for (const UnitBaseData& entry : characters->m_UnitTurnList)
        if (entry.IsAlive && !entry.isActionTurnEnd) {
            next = &entry;
            break;
        }
    // Passes false only when an enemy acts next; a player's turn and a list with nobody left to
    // act both give true.
    if (hud) hud->SetEsperCharacterObj(!(next && !next->isPlayer));

    // Asked again because RemoveFirstUnit may just have closed the last open entry. Most actions
    // end here, with the round still running.
    isAllTurnEnd = characters->IsAllUnitTurnEnd();
    if (!isAllTurnEnd) return;

    GameInfoBase* info = GameInfoBase::Instance();
    info->isCurBattleTurn = true;
    // Rounds count up in a stage and down in a challenge: round 3 becomes 4 in the one and 2 in
    // the other.
    info->SetCurTurn(info->CurTurn() + (info->GetChallengeBattleType() ? -1 : 1));
    BattleLog::Instance()->Round(info->CurTurn());
    BuffManager::Instance()->ProcessTurnDuration(allEnemiesDead ? kConditionalType::TurnEndAll : kConditionalType::TurnEndSelf);
    characters->GetTurnListClone();
    if (hud) {
        hud->ClearOrderView();
        // Hidden until the new-round banner ends.
        if (UIBattleHudOrder* order = hud->m_Order.Get()) order->SetAlpha(0);
        if (engine::CanvasGroup* turn = hud->m_BattleHudTurnCanvasGroup.Get()) turn->SetAlpha(0);
        hud->SetEsperCharacterObj(false);
        hud->SetInitOrderTurn(characters->GetTurnList());
        hud->SetBattleHudTurn(info->CurTurn());
        // Whether the battle goes on is known only after this: the banner's end is noted
        // until then, since a banner can end on the frame it starts.
        m_IsRoundBannerEnded = false;
        engine::Ref<GameTurnResultState> self = this;
        UIBattleHud::OnTurnStart().Remove(this);
        UIBattleHud::OnTurnStart().Add(this, [self] {
            GameTurnResultState* state = self.Get();
            if (!state) return;
            UIBattleHud::OnTurnStart().Remove(state);
            state->m_IsRoundBannerEnded = true;
        });
        BattleLog::Instance()->Banner("round", info->CurTurn());
        // Has to follow the subscription above: if the banner ended at once with no handler in
        // place, its end would go unnoticed and ProcessTurn would wait for an event that has
        // already passed.
        hud->NewTurn();
    }
    BuffManager::Instance()->ClearDamageHistory(nullptr);
}

void GameTurnResultState::PrepareNextWave() {
    CharacterManager* characters = CharacterManager::Instance();
    GameInfoBase* info = GameInfoBase::Instance();
    characters->SetAliveDel();
    characters->m_UnitTurnList.clear();
    // Raised before the spawn is requested, so that the log lines here and the callback's messages
    // name the new wave: after wave 1 they say 2.
    info->CurBattleWave += 1;
    // The round number carries on across waves instead of restarting: at 4 it goes to 5.
    info->SetCurTurn(info->CurTurn() + 1);
    info->isCurBattleTurn = true;
    info->isCurBattleWave = true;
    BattleLog::Instance()->Wave(info->CurBattleWave, info->MaxBattleWave);
    BattleLog::Instance()->Round(info->CurTurn());
    engine::Ref<GameTurnResultState> self = this;
    // The result comes through a callback, by which time this state may be gone, hence the checked
    // reference. Each early return leaves no timer or handler armed, so the battle stays in
    // TurnResult.
    characters->Monster([self](bool done) {
        GameTurnResultState* state = self.Get();
        if (!state || !done) {
            engine::Log::Error("[GameTurnResultState] the next wave did not spawn: the battle waits in TurnResult");
            return;
        }
        CharacterManager* units = CharacterManager::Instance();
        if (units->AreAllUnitsDead(false)) {
            engine::Log::Error("[GameTurnResultState] wave " + std::to_string(GameInfoBase::Instance()->CurBattleWave) +
                               " spawned no enemy: the battle waits in TurnResult");
            return;
        }
        if (CameraManager::HasInstance()) CameraManager::Instance()->SetUICameraView(false);
        units->StartRoutine(units->InitAllSpineAnimations());
        units->GetTurnListClone();
        // The actor is picked before the banner is shown, so that the banner's end has nothing
        // left to do but lead to ActionTurn.
        if (!units->SetActionTurneChange()) {
            engine::Log::Error("[GameTurnResultState] the new wave's turn list is empty: the battle waits in TurnResult");
            return;
        }
        if (UIBattleHud* hud = state->uiBattleHud.Get()) {
            hud->SetInitOrderTurn(units->GetTurnList());
            hud->SetBattleHudTurn(GameInfoBase::Instance()->CurTurn());
        }
        // The timer belongs to the same object it calls, and OnExit cancels it along with the
        // others.
        state->Invoke("SetCameraTimeLineNormal", [state] { state->SetCameraTimeLineNormal(); }, kWAVE_BANNER_DELAY);
    });
}

void GameTurnResultState::SetCameraTimeLineNormal() {
    // Subscribes before the banner is started, since a banner can end on the frame it starts.
    ListenForTurnStart();
    if (UIBattleHud* hud = uiBattleHud.Get()) {
        const bool boss = CharacterManager::Instance()->GetUnitBoss() != nullptr;
        BattleLog::Instance()->Banner(boss ? "boss" : "wave", GameInfoBase::Instance()->CurBattleWave);
        if (boss) hud->BossAlarm();
        else hud->NewWave();
    } else {
        engine::Log::Error("[GameTurnResultState] no battle screen for the wave banner: the battle waits in TurnResult");
    }
    if (CameraManager::HasInstance()) CameraManager::Instance()->SetUICameraView(true);
}

// The removal also drops the handler ProcessTurnOrder installed, which merely notes the banner's
// end. From here on that end calls OnTurnStart instead.
void GameTurnResultState::ListenForTurnStart() {
    engine::Ref<GameTurnResultState> self = this;
    UIBattleHud::OnTurnStart().Remove(this);
    UIBattleHud::OnTurnStart().Add(this, [self] {
        if (GameTurnResultState* state = self.Get()) state->OnTurnStart();
    });
}

void GameTurnResultState::OnTurnStart() {
    UIBattleHud::OnTurnStart().Remove(this);
    Invoke("OnStartGame", [this] { OnStartGame(); }, kNEXT_ACTION_DELAY);
}

void GameTurnResultState::OnStartGame() {
    if (CameraManager::HasInstance()) CameraManager::Instance()->SetUICameraView(true);
    // Not compelled, so the request is ignored when ActionTurn is already the recorded state.
    if (GameState* holder = parent()) holder->ChangeState(kGameState::ActionTurn, false);
}
