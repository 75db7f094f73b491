#pragma once
#include <array>

// The battle's object templates (units, unit models, HUD, HP bars, the sample
// maps) and the InGame scene. Registering twice replaces them with the same.
inline constexpr float kBATTLE_START_CLIP_LENGTH = 3.7f;
// The banners' clips: a round banner is its popup then the turn change, a wave
// banner the wave popup then the turn change, a boss banner the alarm first.
inline constexpr float kTURN_POPUP_CLIP_LENGTH = 1.5f;
inline constexpr float kWAVE_TURN_POPUP_CLIP_LENGTH = 1.5f;
inline constexpr float kTURN_CHANGE_CLIP_LENGTH = 0.5f;
inline constexpr float kBOSS_ALARM_CLIP_LENGTH = 2.0f;
inline constexpr float kWAVE_CHANGE_CLIP_LENGTH = 1.5f;
inline constexpr float kBOSS_HP_CLIP_LENGTH = 0.5f;
inline constexpr int kHUD_SLOT_COUNT = 5;
// The intro must still play when the looping camera takes over, 2.7 s after the HUD.
inline constexpr double kCAMERA_TIMELINE_LENGTH = 6.0;
inline constexpr int kSIDE_POSITION_COUNT = 4;
inline constexpr std::array kBATTLE_MAPS = {"BG_101002", "BG_101003", "BG_101005"};
// The pictures' clips: the speech bubble's show and hide, the picture's hide.
inline constexpr float kBUBBLE_CLIP_LENGTH = 0.3f;
inline constexpr float kPICTURE_HIDE_CLIP_LENGTH = 0.5f;
// The option buttons' clips and the pause button's, which the pause waits for twice.
inline constexpr float kOPTION_CLIP_LENGTH = 0.2f;
inline constexpr float kPAUSE_BUTTON_CLIP_LENGTH = 0.3f;
// The effect pack's templates: one-shot hits and the screen flash, looping buff effects.
inline constexpr float kEFFECT_LENGTH = 0.5f;
inline constexpr std::array kHIT_EFFECTS = {"Effect/FX_HitScreen", "Effect/Hit", "Effect/Battle/DeathEffect/FX_DeathEffect_01",
                                            "Effect/Skill/FX_Hit_Sword", "Effect/Skill/FX_Hit_Blunt", "Effect/Skill/FX_Hit_Pierce",
                                            "Effect/Skill/FX_Hit_Projectile", "Effect/Skill/FX_Cast_Support"};
inline constexpr std::array kBUFF_EFFECTS = {"Effect/Buff/FX_Buff_AtkUp", "Effect/Buff/FX_Debuff_DefDown",
                                             "Effect/Buff/FX_Buff_SpdUp", "Effect/Buff/FX_Debuff_Stun",
                                             "Effect/Buff/FX_Debuff_Burn", "Effect/Buff/FX_Buff_Regen",
                                             "Effect/Buff/FX_Buff_CriUp", "Effect/Buff/FX_Buff_Invincible",
                                             "Effect/Buff/FX_Debuff_Silence", "Effect/Buff/FX_Debuff_Poison"};

// The espers whose ultimates have an object and a HUD cut-in in the character pack, each a
// director playing the ".playable" timeline beside it. The cut-in's clips find its UI skeleton
// under the reference name below.
inline constexpr std::array kULTIMATE_ESPERS = {10101, 10102, 10103, 10104, 10105, 10106, 10107, 10108};
inline constexpr const char* kCUT_IN_SKELETON_REFERENCE = "CutInSkeleton";

void RegisterBattleTemplates();
// The result screen, its purpose row and the popups it opens; RegisterBattleTemplates calls it.
void RegisterBattleResultTemplates();
// The InGame scene with the battle's objects, replacing any earlier registration.
void RegisterBattleScene();
