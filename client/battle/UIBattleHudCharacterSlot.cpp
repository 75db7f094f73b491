/*
 * Shows one unit's state on the battle screen: hit points, BP, ultimate charge, buffs, and the
 * turn and target marks. InitData has to come first, as it caches the maxima the later damage
 * calls divide by and picks the particles the charge calls switch. The charge is shown both as
 * image fills and as a slider value in the gauge's material, so the gauge methods write the two
 * together. Clicks go out through callbacks, while tooltip requests go straight to the battle
 * screen.
 */
#include "client/battle/UIBattleHudCharacterSlot.h"

#include <cmath>

#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UnitBase.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/content/SpriteManager.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "platform/Format.h"

namespace {

std::string Gauge(int current, int maximum) { return platform::Format("{0}/{1}", {current, maximum}); }

// A maximum of 0 gives an empty gauge instead of a division by zero. The casts come before the
// division: 150 of 600 gives 0.25, where integers would give 0.
float Fill(int current, int maximum) { return maximum == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(maximum); }

void SetFill(engine::Image* image, float fill) {
    if (image) image->SetFillAmount(fill);
}

// The lists start at elemental value 1, so value 3 picks entry 2. A value below 1 or past the
// list's end gives an empty reference, which the particle methods skip.
engine::Ref<engine::SceneObject> Pick(const std::vector<engine::Ref<engine::SceneObject>>& list, kELEMENTAL elemental) {
    const int position = static_cast<int>(elemental) - 1;
    return position >= 0 && position < static_cast<int>(list.size()) ? list[position] : engine::Ref<engine::SceneObject>();
}

} // namespace

void UIBattleHudCharacterSlot::Start() {
    SetFill(m_ChargingImage.Get(), 0);
    SetFill(m_FullChargeImage.Get(), 1);
    if (engine::Button* button = ulChargingSkillButton.Get()) {
        engine::Ref<UIBattleHudCharacterSlot> self = this;
        button->OnClick().AddListener(this, [self] {
            if (UIBattleHudCharacterSlot* slot = self.Get()) slot->HandleUltimateSkillButtonClicked();
        });
    }
}

void UIBattleHudCharacterSlot::InitData(UnitBase* unit) {
    // A null unit replaces the stored one but leaves the gauges and icons as they were.
    m_unitBase = unit;
    if (!unit) return;
    Index = unit->m_Cuid;
    MaxHp = unit->_MaxHp;
    CurrentHp = unit->_CurrentHp;
    MaxBp = unit->_MaxBp;
    CurrentBp = unit->_CurrentBp;
    if (TextHpGauge) TextHpGauge->SetText(Gauge(CurrentHp, MaxHp));
    if (TextBpGauge) TextBpGauge->SetText(Gauge(CurrentBp, MaxBp));
    SetFill(m_HpImage.Get(), Fill(CurrentHp, MaxHp));
    SetFill(m_BpImage.Get(), Fill(CurrentBp, MaxBp));
    const kELEMENTAL elemental = unit->actorDataInfo ? unit->actorDataInfo->Elemental : kELEMENTAL::None;
    if (const ActorData* actor = unit->actorDataInfo) {
        ResourcesLoad::UpdateInGameCharacterUIImage(m_CurrentCharacter.Get(), "BattleHudFace_" + std::to_string(actor->Index));
        const std::string ultimate = platform::Format("Icon_Battle_Ultimate_{0}", {actor->Index});
        ResourcesLoad::UpdateInGameUIImage(m_ChargingIcon.Get(), ultimate);
        ResourcesLoad::UpdateInGameUIImage(m_FullChargeIcon.Get(), ultimate);
    }
    SetImageScale(false);
    SetIcon(elemental);
    ColorHelper::ChargeColor(m_ChargingImage.Get(), elemental);
    InitUltimateParticle(elemental);
    SetUltimateParticle(false);
    if (m_CurrentTurnParticle) m_CurrentTurnParticle->SetActive(false);
    // The flag limits the copy to the first time; a slot given another unit later goes on with the
    // material it has.
    if (engine::Image* charging = m_ChargingImage.Get(); charging && !m_IsMaterialInstanced) {
        // Each slot drives its own gauge value.
        if (const auto& shared = charging->GetMaterial()) charging->SetMaterial(std::make_shared<engine::Material>(*shared));
        m_IsMaterialInstanced = true;
    }
    // Comes after the copy, or the value would be written into the shared material.
    SetSlider(0);
}

// Switches the slot between the acting and the waiting look; no scale is set here. The stored flag
// also decides whether a click on the ultimate button counts.
void UIBattleHudCharacterSlot::SetImageScale(bool attkCurrent) {
    // Read before m_Current is switched below. It limits the waiting clip to a slot that was
    // acting, so the reset in InitData does not play it on one that was already waiting.
    const bool wasCurrent = m_Current && m_Current->ActiveSelf();
    m_attkCurrent = attkCurrent;
    if (m_CurrentTurnParticle) m_CurrentTurnParticle->SetActive(attkCurrent);
    if (engine::Animation* animation = m_Animation.Get()) {
        if (attkCurrent) AnimationExtension::PlayNaturally(*animation, kCLIP_CURRENT);
        else if (wasCurrent) AnimationExtension::PlayNaturally(*animation, kCLIP_WAITING);
    }
    if (m_Current) m_Current->SetActive(attkCurrent);
    if (m_FullCharge) m_FullCharge->GetTransform()->SetAnchoredPosition({attkCurrent ? 0.0f : kFULL_CHARGE_WAITING_X, 0});
}

void UIBattleHudCharacterSlot::SetIcon(kELEMENTAL elemental) { ResourcesLoad::UpdateElementalIcon(m_ElementalImage.Get(), elemental, true); }

void UIBattleHudCharacterSlot::InitUltimateParticle(kELEMENTAL elemental) {
    elementalObj = Pick(m_ElementalEffectList, elemental);
    bgParticle = Pick(m_BGParticle, elemental);
    auraParticle = Pick(m_AuraParticle, elemental);
    outLineParticle = Pick(m_OutlineParticle, elemental);
    // The whole lists go off, not just the picked entries, so a slot reused for another elemental
    // does not keep the former one's effects.
    for (const auto* list : {&m_ElementalEffectList, &m_BGParticle, &m_AuraParticle, &m_OutlineParticle})
        for (const auto& obj : *list)
            if (obj) obj->SetActive(false);
}

std::vector<engine::SceneObject*> UIBattleHudCharacterSlot::ChosenParticles() const {
    std::vector<engine::SceneObject*> chosen;
    for (engine::SceneObject* obj : {elementalObj.Get(), bgParticle.Get(), auraParticle.Get(), outLineParticle.Get()})
        if (obj) chosen.push_back(obj);
    return chosen;
}

void UIBattleHudCharacterSlot::SetUltimateParticle(bool isView) {
    for (engine::SceneObject* obj : ChosenParticles()) obj->SetActive(isView);
}

void UIBattleHudCharacterSlot::SetTakeDamage(int currentHp) {
    if (TextHpGauge) TextHpGauge->SetText(Gauge(currentHp, MaxHp));
    SetFill(m_HpImage.Get(), Fill(currentHp, MaxHp));
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, kCLIP_HIT);
}

void UIBattleHudCharacterSlot::SetTakeBpDamage(int currentBp) {
    if (TextBpGauge) TextBpGauge->SetText(Gauge(currentBp, MaxBp));
    SetFill(m_BpImage.Get(), Fill(currentBp, MaxBp));
    // Exactly 0 shows the burst mark, and any other value takes it away again.
    Burst(currentBp == 0);
}

void UIBattleHudCharacterSlot::Burst(bool isView) {
    if (m_Burst) m_Burst->SetActive(isView);
}

void UIBattleHudCharacterSlot::AddBuffUI(const std::shared_ptr<SkillBuffData>& record) {
    // The template is loaded at the first buff and then kept. When the sample child lacks a
    // UIBattleHudBuff, nothing is loaded, the call ends without an icon and the next call tries
    // again.
    if (!m_BattleHudBuff) {
        engine::Transform* child = GetTransform()->Find(kBUFF_CHILD);
        // The row's sample icon is a copy of the icon template.
        if (child && child->GetSceneObject()->GetComponent<UIBattleHudBuff>())
            m_BattleHudBuff = engine::Resources::Load(UIBattleHudBuff::kTEMPLATE_PATH);
        if (!m_BattleHudBuff) return;
    }
    engine::SceneObject* row = m_buffObj.Get();
    if (!row) return;
    if (!m_BattleHudBuffList.empty()) row->SetActive(true);
    UIBattleHudBuff* icon =
        UIBattleHudBuff::AddToRow(row, m_BattleHudBuff.get(), m_BattleHudBuffList, record, "[BuffManager] m_BattleHudBuff 할당 실패!");
    if (icon && record->skillTableData && record->skillTableData->Type == kSkillType::Burst) {
        // Of two burst icons added in a row, the first finds the count at 0 and gets the berserk
        // look; the second only raises the count to 2. RemoveBuffUI puts the count back to 0, so
        // the next one is styled again.
        if (berserkCount == 0) icon->SetBerserk();
        ++berserkCount;
    }
    UIBattleHudBuff::ShowRow(row, m_BattleHudBuffList);
}

void UIBattleHudCharacterSlot::RemoveBuffUI(const std::shared_ptr<SkillBuffData>& record) {
    if (!record) return;
    engine::Ref<UIBattleHudBuff> icon = UIBattleHudBuff::TakeFromRow(m_BattleHudBuffList, record->buffId);
    if (!icon) return;
    if (record->skillTableData && record->skillTableData->Type == kSkillType::Burst) berserkCount = 0;
    engine::Log::Info("[BuffManager] " + icon->GetSceneObject()->Name() + " 버프 UI 제거");
    engine::Object::Destroy(icon->GetSceneObject());
    // TakeFromRow has already taken the icon off the list, so removing the last one finds it empty
    // here.
    if (m_BattleHudBuffList.empty() && m_buffObj) m_buffObj->SetActive(false);
}

void UIBattleHudCharacterSlot::SetTarget(bool isView) {
    if (m_Target) m_Target->SetActive(isView);
}

// The gauge is emptied for both values, so a unit brought back starts with no charge shown.
void UIBattleHudCharacterSlot::SetDieImage(bool isDie) {
    SetDieCurrentGauge(0);
    if (GrayscaleControl* gray = m_GrayscaleControl.Get()) gray->ToggleGrayscale(isDie);
}

void UIBattleHudCharacterSlot::SetDieCurrentGauge(float fill) {
    Burst(false);
    SetUltimateParticle(false);
    SetFill(m_ChargingImage.Get(), fill);
    SetSlider(fill);
}

// Full charge unlocks the button, but the particles also need CurrentHp to be other than 0. The
// slider is set only to 1 or 0 here, never to a partial charge.
void UIBattleHudCharacterSlot::SetFullCharge(bool isView) {
    if (engine::Button* button = ulChargingSkillButton.Get()) button->SetInteractable(isView);
    SetUltimateParticle(isView && CurrentHp != 0);
    SetSlider(isView ? 1.0f : 0.0f);
}

void UIBattleHudCharacterSlot::SetCurrentGauge(float fill) {
    SetFill(m_ChargingImage.Get(), fill);
    SetSlider(fill);
}

void UIBattleHudCharacterSlot::SetCommonGauge(float fill) {
    SetFill(m_FullChargeImage.Get(), fill);
    SetSlider(fill);
}

void UIBattleHudCharacterSlot::SetUltimateGauge(float fill) {
    // Has to run first, since it sets the slider to 0 for a partial charge. At a fill of 0.6 the
    // slider goes to 0 and SetCurrentGauge then puts it at 0.6; in the reverse order it would end
    // at 0. The tolerance lets a fill that misses 1 by rounding count as full.
    SetFullCharge(std::abs(fill - 1) < kFULL_CHARGE_TOLERANCE);
    SetCurrentGauge(fill);
    SetCommonGauge(fill);
}

void UIBattleHudCharacterSlot::SetSlider(float value) {
    if (engine::Image* charging = m_ChargingImage.Get())
        if (const auto& material = charging->GetMaterial()) material->SetFloat(kSLIDER, value);
}

float UIBattleHudCharacterSlot::ChargeSlider() const {
    engine::Image* charging = m_ChargingImage.Get();
    const auto material = charging ? charging->GetMaterial() : nullptr;
    return material ? material->GetFloat(kSLIDER) : 0.0f;
}

// The input block's query reads true while input is blocked.
void UIBattleHudCharacterSlot::HandleUltimateSkillButtonClicked() {
    // Hence the negation: a click passes only while input is open, the slot is the acting one and
    // a handler is set.
    if (m_attkCurrent && !GameInfoBase::Instance()->IsInputAllowed() && OnUltimateSkillClicked) OnUltimateSkillClicked(this);
}

void UIBattleHudCharacterSlot::HandleTargetButtonClicked() {
    // Has no turn condition, so a waiting slot can be picked as a target too.
    if (!GameInfoBase::Instance()->IsInputAllowed() && OnTargetClicked) OnTargetClicked(this);
}

void UIBattleHudCharacterSlot::OnInGameTouch() {
    UIInstanceManager::Instance()->SendObject<UIBattleHud>(UIBattleHud::kNOTIFY::ShowBuffTooltip, this);
}

void UIBattleHudCharacterSlot::OnInGameDeselect(engine::PointerEventData&) { UIBattleHudBuff::HideTooltipUnlessPointedAt(); }

// Logs an error and returns null for a missing object or one without a rect transform.
// SetRectTransformSize ignores null, so the result can be passed straight on.
engine::Transform* UIBattleHudCharacterSlot::GetRectTransform(engine::SceneObject* obj) const {
    engine::Transform* rect = obj ? obj->GetTransform() : nullptr;
    if (!rect || !rect->IsRect()) {
        engine::Log::Error("[UIBattleHudCharacterSlot] no rect transform on " + (obj ? obj->Name() : std::string("a missing object")));
        return nullptr;
    }
    return rect;
}

void UIBattleHudCharacterSlot::SetRectTransformSize(engine::Transform* rect, float width, float height) const {
    if (rect) rect->SetSizeDelta({width, height});
}

void UIBattleHudCharacterEffectSlot::SetIcon(const std::string& name) {
    SpriteManager::Instance()->UpdateSprite(icon.Get(), kSPRITE::InGame, name);
}
