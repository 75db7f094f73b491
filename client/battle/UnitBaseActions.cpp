#include <algorithm>

#include "client/battle/BattleLog.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"

// The unit's state changes, its animations, its damage intake and its hit
// feedback. The state machine, the skeleton animations, the damage
// computation and the effects come with the unit's own states and intake;
// until then a change records the key, a hit changes nothing, and the
// feedback shows nothing.

void UnitBase::ChangeState(kUnitState _NextkState, bool _Compulsion) {
    if (!_Compulsion && _NextkState == m_CurrentState) return;
    if (m_Fsm) {
        m_CurrentState = m_Fsm->ChangeStateByState(_NextkState) ? _NextkState : m_Fsm->Current_State();
        return;
    }
    m_CurrentState = _NextkState;
}

void UnitBase::SetAnimationChange(kUnitState state) {}
void UnitBase::SetAnimationMonterChange(kUnitState state) {}
void UnitBase::SetLDAnimationChange(kLDUnitState state) {}

void UnitBase::SetTargetHpBar(UnitBase* atkUnit, UnitBase* unitData, bool addAttack, int hitCount, bool isFinalHit) {}

void UnitBase::TakeDamage(UnitBase* attackerUnit, UnitBase* TargetUnit, kGameDamageType damageType, int dmage,
                          int mentalDamage, bool addAttack) {
    SetHp(std::max(_CurrentHp - dmage, 0));
    SetBp(std::max(_CurrentBp - mentalDamage, 0));
    BattleLog::Instance()->Hit(attackerUnit, *this, damageType, dmage, mentalDamage);
}

void UnitBase::HitEffect(UnitBase* unitData, int isAttack, bool addAttack) {}

engine::Routine UnitBase::TintFlash(engine::Ref<UnitSpineModel> model, engine::Color flashColor, float duration) {
    co_return;
}

void UnitBase::SetDyingEffect() {}

void UnitBase::SetTarget(bool bView) { isTarget = bView; }

// The unit's AI rows are not acted on yet: it has no action, so the turn passes.
void UnitBase::ExecuteNextAI() { GameStateManager::Instance()->ChangeState(kGameState::TurnResult); }
