#pragma once

namespace engine {
class Transform;
} // namespace engine

class UIBattleHud;

// The clip lengths of the skill-point preview in the sample content.
inline constexpr float kSKILL_POINT_PREVIEW_CLIP_LENGTH = 0.3f;
inline constexpr float kSKILL_POINT_PREVIEW_MOVING_CLIP_LENGTH = 1.0f;
// The pips stand one preview bar's width per point apart.
inline constexpr float kSKILL_POINT_PIP_SPACING = 17.0f;

// The skill-point area of the HUD's template under `parent`: the five pips, the
// preview's use and gain bars, and the preview's clips on the HUD's clip player.
void BuildBattleHudSkillPoints(UIBattleHud& hud, engine::Transform* parent);
