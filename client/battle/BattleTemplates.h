#pragma once
#include <array>

// The battle's object templates (units, unit models, HUD, HP bars, the sample
// maps) and the InGame scene. Registering twice replaces them with the same.
inline constexpr float kBATTLE_START_CLIP_LENGTH = 3.7f;
inline constexpr int kHUD_SLOT_COUNT = 4;
// The intro must still play when the looping camera takes over, 2.7 s after the HUD.
inline constexpr double kCAMERA_TIMELINE_LENGTH = 6.0;
inline constexpr int kSIDE_POSITION_COUNT = 4;
inline constexpr std::array kBATTLE_MAPS = {"BG_101002", "BG_101003", "BG_101005"};

void RegisterBattleTemplates();
