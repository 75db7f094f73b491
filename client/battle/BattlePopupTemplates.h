#pragma once
#include <functional>
#include <string>

namespace engine {
class Transform;
} // namespace engine

class UIBattleHudChallenge;

// The battle's popups as object templates: the pause popup, the order
// information popup with its column slot, skill entry and weakness icon, the
// challenge reward popup and the buff tooltip; and the challenge panel's
// subtree of the HUD screen's template. The clip lengths are the sample content's.
inline constexpr float kPAUSE_POPUP_CLIP_LENGTH = 0.3f;
inline constexpr float kCHALLENGE_TOAST_CLIP_LENGTH = 1.0f;
inline constexpr const char* kORDER_INFO_SLOT_PATH = "Prefabs/InGame/BattleHud/BattleHudOrderInfoSlot";
inline constexpr const char* kORDER_INFO_SKILL_PATH = "Prefabs/InGame/BattleHud/BattleHudOrderInfoSkill";
inline constexpr const char* kORDER_INFO_WEAKNESS_PATH = "Prefabs/InGame/BattleHud/BattleHudOrderInfoWeakness";
inline constexpr int kPAUSE_PURPOSE_ROWS = 5;

void RegisterBattlePopupTemplates();
// The challenge's templates (the stage's, above the battle), which the battle's
// popup templates register first; installed by the runner's wiring.
void SetChallengeTemplateRegistrar(std::function<void()> registrar);

// The challenge panel under `parent`, hidden: the HUD shows it on challenge stages.
UIBattleHudChallenge* BuildBattleHudChallenge(engine::Transform* parent, const std::string& name);
