#pragma once
#include <string>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

class UIBattleHudCharacterSlot;
class UIBattleHudOrder;
class UIBattleHudSkillButton;
class UIBattleHudSkillPointSlot;

// The battle HUD's widgets as object templates: the floating number, the
// monster HP bar and the boss HP panel that the units create from the Prefabs
// pack, the icons copied at run time (buff, weakness, order slot), the skill
// tooltip, and the subtrees the HUD screen's template is built from. The clip
// lengths are the sample content's.
inline constexpr float kSKILL_BUTTON_CLIP_LENGTH = 0.25f;
inline constexpr float kCURRENT_SKILL_CLIP_LENGTH = 1.0f;
inline constexpr float kSKILL_POINT_CLIP_LENGTH = 0.3f;
inline constexpr float kORDER_SLOT_CLIP_LENGTH = 0.3f;
inline constexpr float kORDER_SLOT_DEAD_CLIP_LENGTH = 0.5f;
inline constexpr float kCHARACTER_SLOT_CLIP_LENGTH = 0.3f;
inline constexpr float kHP_BAR_CLIP_LENGTH = 0.3f;
inline constexpr float kWEAK_TYPE_CLIP_LENGTH = 0.5f;
// The strip's slot: its height and the layout's spacing make one kSLOT_SPACING.
inline constexpr float kORDER_SLOT_WIDTH = 93;
inline constexpr float kORDER_SLOT_HEIGHT = 56;
inline constexpr int kELEMENT_COUNT = 7;

void RegisterBattleHudTemplates();
// The HUD screen itself and the popups it opens.
void RegisterBattleHudScreenTemplate();

// Subtrees of the HUD screen's template, each under `parent`.
UIBattleHudCharacterSlot* BuildBattleHudCharacterSlot(engine::Transform* parent, const std::string& name);
UIBattleHudSkillButton* BuildBattleHudSkillButton(engine::Transform* parent, const std::string& name, bool isUltimate);
UIBattleHudSkillPointSlot* BuildBattleHudSkillPointSlot(engine::Transform* parent, const std::string& name);
UIBattleHudOrder* BuildBattleHudOrder(engine::Transform* parent, const std::string& name);
