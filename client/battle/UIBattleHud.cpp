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

void UIBattleHud::SetChoiseSpine(UnitBase* unitData, kLDUnitState face) {
    m_ChoiseUnit = unitData;
    m_ChoiseFace = face;
}

UnitBase* UIBattleHud::ChoiseUnit() const { return m_ChoiseUnit.Get(); }

void UIBattleHud::SetAttackStack() {
    if (!CharacterManager::HasInstance() || !CharacterManager::Instance()->GetUnitActionTurn()) return;
    m_SkillPointText = GameInfoBase::Instance()->SkillPoint;
}
