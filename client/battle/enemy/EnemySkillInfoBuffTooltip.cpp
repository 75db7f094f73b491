/*
 * Shows a buff's name, description and icon beside the icon that asked for it. Both ways in, Show
 * with a slot and InGameShow, place and fill the tooltip before SUI::Show makes it visible. The
 * slot version also remembers its slot, takes the selection and plays a clip, and losing that
 * selection is what closes the tooltip again.
 */
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"

#include "client/data/tables/SkillTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/battle/enemy/EnemySkillInformation.h"
#include "engine/input/EventSystem.h"

void EnemySkillInfoBuffTooltip::Awake() {
    SUI::Awake();
    // OnDeselect merely starts the hide clip; this action, raised at the clip's end, does the
    // hiding. Without it the tooltip would stay shown after the clip.
    RegisterAction(kHIDE_ANIMATION_END, [this] { Hide(); });
}

void EnemySkillInfoBuffTooltip::Place(engine::Transform* from) {
    engine::Transform* self = m_SelfRectTransform ? m_SelfRectTransform.Get() : GetTransform();
    if (!from || !self) return;
    // The offset is in the icon's local space, so it scales with the icon: at a world scale of 2
    // and no rotation, (-28, -16) lands (-56, -32) from the icon's origin.
    self->SetPosition(from->TransformPoint({m_PositionFromBuffSlot.x, m_PositionFromBuffSlot.y, 0}));
}

void EnemySkillInfoBuffTooltip::Fill(const BuffData* buffData) {
    m_BuffData = buffData;
    TextManager* texts = TextManager::Instance();
    // A buff has no texts of its own here; they come from the row of the stat it changes. Without
    // a row both texts are blanked, so the previous buff's words do not remain.
    const StatData* stat = buffData ? TableManager::Instance()->GetStatData(static_cast<int>(buffData->StatType)) : nullptr;
    if (engine::Text* title = m_BuffTitle.Get()) title->SetText(stat ? texts->GetBundleText(stat->Index_DESC) : std::string());
    if (engine::Text* desc = m_BuffDesc.Get()) desc->SetText(stat ? texts->GetBundleText(stat->Desc_DESC) : std::string());
    if (engine::Image* icon = m_BuffIcon.Get(); icon && buffData) ResourcesLoad::UpdateInGameUIImage(icon, buffData->IconPath);
}

void EnemySkillInfoBuffTooltip::Show(EnemySkillInfoBuffSlot* fromSlot) {
    m_Slot = fromSlot;
    if (!fromSlot) return;
    Place(fromSlot->GetTransform());
    Fill(fromSlot->m_BuffData);
    SUI::Show();
    // The selection must not be changed from inside another selection change, hence the
    // AlreadySelecting test. Being selected is what makes OnDeselect arrive later.
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && !events->AlreadySelecting())
        events->SetSelectedGameObject(m_Selectable ? m_Selectable.Get() : GetSceneObject());
    if (engine::Animation* animation = m_Animation.Get(); animation && !kSHOW_ANIMATION.empty()) animation->Play(kSHOW_ANIMATION);
}

void EnemySkillInfoBuffTooltip::InGameShow(engine::Transform* tr, const BuffData* buffData) {
    m_Slot = nullptr;
    Place(tr);
    Fill(buffData);
    SUI::Show();
}

void EnemySkillInfoBuffTooltip::OnDeselect(engine::PointerEventData&) {
    engine::Animation* animation = m_Animation.Get();
    // Without its clip the tooltip closes at once rather than staying open.
    if (!animation || kHIDE_ANIMATION.empty() || !animation->Play(kHIDE_ANIMATION)) Hide();
}
