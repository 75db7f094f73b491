#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct BuffData;
class EnemySkillInfoBuffSlot;

// The name and description of one buff beside its icon: the enemy information
// screen's buff icons open it with its show clip and selected, so that the
// next touch elsewhere closes it; the battle screens place it without either.
class EnemySkillInfoBuffTooltip : public SUI, public engine::IDeselectHandler {
public:
    BRACKWEN_CLASS_NAME("EnemySkillInfoBuffTooltip")
    static constexpr const char* kHIDE_ANIMATION_END = "OnHideAnimationEnd";

    engine::Ref<engine::Transform> m_SelfRectTransform;
    engine::Vector2 m_PositionFromBuffSlot{-28, -16};
    // The object that takes the selection; the tooltip's own when unset.
    engine::Ref<engine::SceneObject> m_Selectable;
    engine::Ref<engine::Animation> m_Animation;
    std::string kSHOW_ANIMATION, kHIDE_ANIMATION;
    engine::Ref<engine::Image> m_BuffIcon;
    engine::Ref<engine::Text> m_BuffTitle, m_BuffDesc;

    // The icon shown for; none once shown for a battle icon.
    engine::Ref<EnemySkillInfoBuffSlot> m_Slot;

    using SUI::Show;
    // Beside the icon, with its buff's stat texts; selected, with the show clip.
    void Show(EnemySkillInfoBuffSlot* fromSlot);
    // Beside the battle icon at `tr`, with the row's texts; no selection, no clip.
    void InGameShow(engine::Transform* tr, const BuffData* buffData);
    // The hide clip, then hidden at its end.
    void OnDeselect(engine::PointerEventData& eventData) override;
    const BuffData* ShownBuff() const { return m_BuffData; }

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }

private:
    void Place(engine::Transform* from);
    void Fill(const BuffData* buffData);
    const BuffData* m_BuffData = nullptr;
};
