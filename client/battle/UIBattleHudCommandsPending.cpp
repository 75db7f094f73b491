#include "client/battle/UIBattleHud.h"

// The controls SafeInitialize binds reach the command layer through these
// entry points; the command layer's own definitions take their place at link
// time, and until then a touch on a skill button or a slot changes nothing.
__attribute__((weak)) void UIBattleHud::OnSkillButtonClick(int, bool) {}
__attribute__((weak)) void UIBattleHud::HandleUltimateSkillActivateButton(UIBattleHudCharacterSlot*) {}
__attribute__((weak)) void UIBattleHud::HandleTargetClicked(UIBattleHudCharacterSlot*) {}
