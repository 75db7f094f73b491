#include "client/battle/UIBattleHud.h"

#include <algorithm>

#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UnitBase.h"
#include "client/foundation/render/AnimationExtension.h"

engine::Event<>& UIBattleHud::OnTurnStart() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& UIBattleHud::OnWaveEnd() {
    static engine::Event<> event;
    return event;
}

void UIBattleHud::Initialize() {
    SetGuideCharacterObj(true);
    SetGuideCharacterObj(false);
}

void UIBattleHud::InitSetData() {
    for (const auto& slot : m_BattleHudCharacter)
        if (slot) slot->Hide();
}

void UIBattleHud::SetStartObj() {
    if (m_BattleHudStart) m_BattleHudStart->SetActive(true);
    for (size_t i = 0; i < m_BattleHudAtkBtn.size() && i < 3; ++i)
        if (m_BattleHudAtkBtn[i]) m_BattleHudAtkBtn[i]->SetOnOffBtn(i == 0);
    engine::Ref<UIBattleHud> self = this;
    auto atEnd = [self] {
        UIBattleHud* hud = self.Get();
        if (!hud) return;
        OnTurnStart().Invoke();
        if (hud->m_BattleHudStart) hud->m_BattleHudStart->SetActive(false);
        if (hud->m_TurnWaveToast) hud->m_TurnWaveToast->SetActive(false);
    };
    if (!m_Animation) {
        atEnd();
        return;
    }
    m_StartRoutine = AnimationExtension::BlendAndInvoke(*m_Animation, kSTART_CLIP, atEnd);
}

void UIBattleHud::SetSkillBtn(bool isView) {
    for (size_t i = 0; i < m_BattleHudAtkBtn.size(); ++i) {
        UIBattleHudSkillButton* button = m_BattleHudAtkBtn[i].Get();
        if (!button) continue;
        if ((i < 3) == isView) button->Show();
        else button->Hide();
    }
}

void UIBattleHud::SetGuideCharacterObj(bool isView) {
    if (m_GuideCharacter) m_GuideCharacter->SetActive(isView);
}

void UIBattleHud::SetChoiseSpine(UnitBase* unitData, kLDUnitState face) {
    m_ChoiseUnit = unitData;
    m_ChoiseFace = face;
}

UnitBase* UIBattleHud::ChoiseUnit() const { return m_ChoiseUnit.Get(); }

void UIBattleHud::SetAttackStack() {
    if (!CharacterManager::HasInstance() || !CharacterManager::Instance()->GetUnitActionTurn()) return;
    m_SkillPointText = GameInfoBase::Instance()->SkillPoint;
}

void UIBattleHud::SkillPoint(bool pointUse, int point) {
    int& sp = GameInfoBase::Instance()->SkillPoint;
    if (sp > kMAX_SKILL_POINT) sp = kMAX_SKILL_POINT;
    if (pointUse) {
        sp = std::max(sp + point, 0);
    } else if (!GameInfoBase::Instance()->isSPBlocked) {
        sp = std::min(sp + point, kMAX_SKILL_POINT);
    }
    sp = std::clamp(sp, 0, kMAX_SKILL_POINT);
    SetAttackStack();
}

void UIBattleHud::SkillPointPeak(bool pointUse, int point) {
    const int sp = GameInfoBase::Instance()->SkillPoint;
    m_PeakTarget = std::clamp(sp + point, 0, kMAX_SKILL_POINT);
    if (m_PeakTarget == sp) {
        m_UseBarShown = false;
        m_GainBarShown = false;
        return;
    }
    m_UseBarShown = pointUse && point != 0;
    m_GainBarShown = !pointUse && point != 0;
}

void UIBattleHud::SetSkillPointBlocked(bool value) { GameInfoBase::Instance()->SetSPBlocked(value); }
