/*
 * Fills the HUD's skill-point area with its pips, two preview bars and the preview's clips,
 * storing the parts in the HUD's own fields. The clips go to the player the HUD already holds, so
 * that has to be set first.
 */
#include "client/battle/BattleHudSkillPointTemplate.h"

#include <string>

#include "client/battle/BattleHudTemplates.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Image.h"

namespace {

// A bar grows to the right of its anchored x.
engine::Transform* BuildBar(engine::Transform* parent, const char* name) {
    // Starts inactive with a width of 0; whoever shows the preview has to set both.
    engine::SceneObject* bar = UIChild(parent, name, {0, 12});
    bar->GetTransform()->SetPivot({0, 0.5f});
    bar->AddComponent<engine::Image>()->SetRaycastTarget(false);
    bar->SetActive(false);
    return bar->GetTransform();
}

} // namespace

void BuildBattleHudSkillPoints(UIBattleHud& hud, engine::Transform* parent) {
    // Centres the row on the parent: with five pips 17 apart the first stands at -34 and the last
    // at 34.
    const float first = -kSKILL_POINT_PIP_SPACING * (UIBattleHud::kMAX_SKILL_POINT - 1) / 2;
    for (int i = 0; i < UIBattleHud::kMAX_SKILL_POINT; ++i) {
        UIBattleHudSkillPointSlot* pip = BuildBattleHudSkillPointSlot(parent, "SkillPointSlot_" + std::to_string(i));
        pip->GetTransform()->SetAnchoredPosition({first + kSKILL_POINT_PIP_SPACING * i, 0});
        hud.m_BattleHudSkillPoint.push_back(pip);
    }
    hud.m_SkillPointUse = BuildBar(parent, "SkillPointUse");
    hud.m_SkillPointGain = BuildBar(parent, "SkillPointGain");
    // Without a clip player the pips and bars are still built, but the preview clips are left out.
    if (engine::Animation* clips = hud.m_Animation.Get()) {
        for (const char* clip : {UIBattleHud::kSP_GAIN_CHECK_CLIP, UIBattleHud::kSP_USE_CHECK_CLIP})
            clips->AddClip(engine::AnimationClip::Create(clip, kSKILL_POINT_PREVIEW_CLIP_LENGTH));
        for (const char* clip : {UIBattleHud::kSP_GAIN_CHECK_MOVING_CLIP, UIBattleHud::kSP_USE_CHECK_MOVING_CLIP})
            clips->AddClip(engine::AnimationClip::Create(clip, kSKILL_POINT_PREVIEW_MOVING_CLIP_LENGTH, engine::kWRAP_MODE::Loop));
    }
}
