#include "client/battle/UIBattleHud.h"

#include <algorithm>

#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UISpineCharacter.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/TableManager.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/battle/UnitBase.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "engine/core/Presentation.h"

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

void UIBattleHud::PlayBannerClip(const char* clip, std::function<void()> then) {
    if (!m_Animation) {
        then();
        return;
    }
    engine::Ref<UIBattleHud> self = this;
    m_BannerRoutine = AnimationExtension::BlendAndInvoke(*m_Animation, clip, [self, then = std::move(then)] {
        if (self) then();
    });
}

void UIBattleHud::EndBanner() {
    SetEsperCharacterObj(true);
    PlayBannerClip(kTURN_CHANGE_CLIP, [this] {
        OnTurnStart().Invoke();
        if (m_TurnWaveToast) m_TurnWaveToast->SetActive(false);
    });
}

namespace {

void MoveEsperPicture(const engine::Ref<engine::SceneObject>& picture, float x) {
    if (!picture) return;
    engine::Vector3 position = picture->GetTransform()->LocalPosition();
    position.x = x;
    picture->GetTransform()->SetLocalPosition(position);
}

} // namespace

void UIBattleHud::NewWave() {
    MoveEsperPicture(m_EsperCharacter, kBANNER_ESPER_X);
    if (m_TurnWaveToast) m_TurnWaveToast->SetActive(true);
    if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, kWAVE_CHANGE_CLIP);
    PlayBannerClip(kWAVE_TURN_POPUP_CLIP, [this] { EndBanner(); });
}

void UIBattleHud::NewTurn() {
    if (m_TurnWaveToast) m_TurnWaveToast->SetActive(true);
    PlayBannerClip(kTURN_POPUP_CLIP, [this] { EndBanner(); });
}

void UIBattleHud::BossAlarm() {
    MoveEsperPicture(m_EsperCharacter, kBANNER_ESPER_X);
    if (m_BossMonsterAlarm) m_BossMonsterAlarm->SetActive(true);
    if (m_BossMonsterParticleObj) m_BossMonsterParticleObj->SetActive(true);
    PlayBannerClip(kBOSS_ALARM_CLIP, [this] {
        if (m_BossMonsterAlarm) m_BossMonsterAlarm->SetActive(false);
        if (m_BossMonsterParticleObj) m_BossMonsterParticleObj->SetActive(false);
        if (m_TurnWaveToast) m_TurnWaveToast->SetActive(true);
        if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, kWAVE_CHANGE_CLIP);
        PlayBannerClip(kWAVE_TURN_POPUP_CLIP, [this] {
            if (m_Animation) AnimationExtension::BlendNaturally(*m_Animation, kBOSS_HP_CLIP);
            EndBanner();
        });
    });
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

void UIBattleHud::SetEsperCharacterObj(bool isView) {
    if (m_EsperCharacter) m_EsperCharacter->SetActive(isView);
}

void UIBattleHud::SetInitOrderTurn(const std::vector<UnitBaseData>& turnList) {
    m_Order = turnList;
    if (UIBattleHudOrder* order = m_BattleHudOrder.Get()) order->SetInitOrderTurn(turnList);
}

void UIBattleHud::ClearOrderView() {
    if (UIBattleHudOrder* order = m_BattleHudOrder.Get()) order->ClearOrderView();
}

void UIBattleHud::SetOrderView(uint64_t index) {
    m_RemovedOrderSlots.push_back(index);
    UIBattleHudOrder* order = m_BattleHudOrder.Get();
    if (!order) return;
    if (index == 0) order->RemoveFirstSlot();
    else order->RemoveSlot(index);
}

void UIBattleHud::SetCharacterUltimateGauge(int index, float value) {
    for (const auto& slot : m_BattleHudCharacter)
        if (slot && slot->Index == index) slot->SetUltimateGauge(value);
}

namespace {

UISpineCharacterAnim* GuidePicture(UIBattleHud& hud) {
    return hud.m_GuideCharacter ? hud.m_GuideCharacter->GetComponent<UISpineCharacterAnim>() : nullptr;
}

// The guide picture's clip, or the callback at once without a picture.
void PlayGuide(UIBattleHud& hud, bool show, std::function<void()> then) {
    UISpineCharacterAnim* picture = GuidePicture(hud);
    if (!picture) {
        then();
        return;
    }
    if (show) picture->BattleEsperShow(false, std::move(then));
    else picture->BattleEsperHide(false, std::move(then));
}

} // namespace

void UIBattleHud::SetInitGuideData(UnitBase* unit, bool isAutoGuide) {
    if (!unit || unit->m_SkillType != kSkillType::Guiding || !unit->GetGuideData()) return;
    SetGuideCharacterObj(true);
    SetEsperCharacterObj(true);
    engine::Ref<UIBattleHud> self = this;
    engine::Ref<UnitBase> ref = unit;
    PlayGuide(*this, true, [self, ref, isAutoGuide] {
        if (UIBattleHud* hud = self.Get(); hud && isAutoGuide) hud->StartRoutine(hud->SetGuideData(ref));
    });
}

engine::Routine UIBattleHud::SetGuideData(engine::Ref<UnitBase> unit) {
    GameInfoBase::Instance()->IsAttackIng = true;
    SetWaitAttack(false);
    ToggleSwitches(true);
    co_await engine::Presentation::Wait(kGUIDE_HOLD);
    engine::Ref<UIBattleHud> self = this;
    PlayGuide(*this, false, [self, unit] {
        UIBattleHud* hud = self.Get();
        if (!hud) return;
        hud->SetGuideCharacterObj(false);
        hud->SetEsperCharacterObj(false);
        hud->StartRoutine(hud->GuideAnim(unit));
    });
}

engine::Routine UIBattleHud::GuideAnim(engine::Ref<UnitBase> unit) {
    co_await engine::Presentation::Wait(kGUIDE_CUT_IN);
    if (!unit) co_return;
    SetChoiseSpine(unit.Get(), kLDUnitState::Idle);
    SetGuideCharacterObj(true);
    SetEsperCharacterObj(true);
    engine::Ref<UIBattleHud> self = this;
    PlayGuide(*this, true, [self, unit] {
        UIBattleHud* hud = self.Get();
        UnitBase* esper = unit.Get();
        if (!hud || !esper || !esper->GetGuideData()) return;
        CharacterManager* characters = CharacterManager::Instance();
        const SkillData* skill = characters->m_skillData;
        if (!skill || skill->Type != kSkillType::Guiding)
            skill = TableManager::Instance()->GetSkillData(esper->GetGuideData()->BaseSkillGroup.Guiding);
        if (!skill) return;
        characters->m_skillData = skill;
        auto present = [](std::vector<UnitBase*> units) {
            std::erase(units, nullptr);
            return units;
        };
        if (skill->IsWide != 0) {
            const std::vector<UnitBase*> candidates = present(characters->GetTargetsByType(esper, skill->Target, false));
            if (CharacterManager::IsAllyTargetType(skill->Target)) characters->TargetClear();
            characters->SetMultiTargets(candidates);
        } else if (skill->Target == TargetType::None || skill->Target == TargetType::Self) {
            const std::vector<UnitBase*> candidates = present(characters->GetTargetsByType(esper, TargetType::Self, false));
            characters->TargetClear();
            characters->SetMultiTargets(candidates);
        }
        esper->m_SkillType = kSkillType::Guiding;
        esper->m_SkillIndex = skill->Index;
        esper->SetBp(esper->_MaxBp);
        GameInfoBase::Instance()->isGuiding = true;
        hud->SetChoiseSpine(esper, esper->_CurrentBp == 0 ? kLDUnitState::Face_11 : kLDUnitState::Idle);
        hud->SkillPoint(true, skill->ResourceSp);
        esper->ChangeState(kUnitState::Guiding, false);
    });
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
