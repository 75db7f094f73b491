/*
 * Compile-time colours given as red, green, blue and alpha from 0 to 1, where an alpha of 1 is
 * opaque. Being inline constants, they can be included in many sources and used in other constants
 * without any start-up order. Several entries differ by only a hundredth or share a colour at
 * another alpha, so compare neighbours before adding or merging one. Changing a value repaints
 * everything that uses it.
 */
#pragma once
#include "engine/core/Math.h"

// The colours the templates paint with, named by their look, in one place: a screen
// takes those its design uses, and two screens of one look share them.
namespace UIPalette {

// Light grounds.
inline constexpr engine::Color kWHITE{1, 1, 1, 1};
inline constexpr engine::Color kPAPER{0.95f, 0.94f, 0.91f, 1};
// A hundredth above kPAPER in each colour channel.
inline constexpr engine::Color kPAPER_BRIGHT{0.96f, 0.95f, 0.92f, 1};
inline constexpr engine::Color kFIELD{0.93f, 0.93f, 0.9f, 1};
inline constexpr engine::Color kCARD{0.88f, 0.86f, 0.8f, 1};
inline constexpr engine::Color kPANEL_LIGHT{0.86f, 0.87f, 0.9f, 1};

// Texts on light grounds.
inline constexpr engine::Color kINK{0.12f, 0.12f, 0.16f, 1};
inline constexpr engine::Color kINK_DARK{0.1f, 0.1f, 0.12f, 1};
// Differs from kINK_DARK only in blue, 0.13 against 0.12.
inline constexpr engine::Color kINK_DARK_BLUE{0.1f, 0.1f, 0.13f, 1};

// Texts on dark grounds, and muted ones.
inline constexpr engine::Color kLIGHT{0.95f, 0.95f, 0.97f, 1};
inline constexpr engine::Color kLIGHT_LILAC{0.96f, 0.95f, 0.98f, 1};
inline constexpr engine::Color kLIGHT_SOFT{0.72f, 0.75f, 0.82f, 1};
inline constexpr engine::Color kLILAC_SOFT{0.72f, 0.7f, 0.8f, 1};
inline constexpr engine::Color kGREY_LIGHT{0.7f, 0.72f, 0.76f, 1};
inline constexpr engine::Color kGREY{0.55f, 0.57f, 0.62f, 1};
// The one translucent colour in this group: 15% of what lies below shows through.
inline constexpr engine::Color kGREY_VEIL{0.45f, 0.46f, 0.5f, 0.85f};
inline constexpr engine::Color kSLATE{0.3f, 0.33f, 0.4f, 1};

// Accents.
inline constexpr engine::Color kBLUE{0.27f, 0.45f, 0.78f, 1};
// The green of kBLUE with slightly less red and blue.
inline constexpr engine::Color kBLUE_DEEP{0.25f, 0.45f, 0.75f, 1};
inline constexpr engine::Color kBLUE_BRIGHT{0.35f, 0.55f, 0.9f, 1};
inline constexpr engine::Color kVIOLET{0.55f, 0.42f, 0.91f, 1};
inline constexpr engine::Color kGOLD{0.86f, 0.66f, 0.2f, 1};
inline constexpr engine::Color kGOLD_BRIGHT{0.95f, 0.75f, 0.2f, 1};
inline constexpr engine::Color kAMBER{0.95f, 0.72f, 0.3f, 1};
inline constexpr engine::Color kYELLOW{0.98f, 0.8f, 0.3f, 1};
inline constexpr engine::Color kORANGE{0.85f, 0.6f, 0.25f, 1};
// The red of kORANGE with less green and blue.
inline constexpr engine::Color kORANGE_DEEP{0.85f, 0.55f, 0.16f, 1};
inline constexpr engine::Color kVERMILION{0.85f, 0.35f, 0.25f, 1};
inline constexpr engine::Color kRED{0.9f, 0.15f, 0.15f, 1};
inline constexpr engine::Color kPINK{0.77f, 0.19f, 0.35f, 1};
inline constexpr engine::Color kPINK_SOFT{1, 0.51f, 0.65f, 1};
inline constexpr engine::Color kWINE{0.55f, 0.16f, 0.3f, 1};
inline constexpr engine::Color kPLUM{0.26f, 0.24f, 0.36f, 1};
inline constexpr engine::Color kGREEN{0.25f, 0.62f, 0.38f, 1};
inline constexpr engine::Color kGREEN_DULL{0.3f, 0.5f, 0.35f, 1};

// Dark grounds, panels and buttons, darkest first.
inline constexpr engine::Color kBACK_PLUM{0.07f, 0.06f, 0.1f, 1};
// Red never falls from one entry to the next in this group, which helps to place a new shade.
inline constexpr engine::Color kBACK{0.08f, 0.09f, 0.12f, 1};
// Not kBACK_NAVY with another alpha: each colour channel is 0.02 lower.
inline constexpr engine::Color kBACK_NAVY_VEIL{0.08f, 0.1f, 0.14f, 0.97f};
inline constexpr engine::Color kBACK_NAVY{0.1f, 0.12f, 0.16f, 1};
inline constexpr engine::Color kBACKDROP_VIOLET{0.13f, 0.12f, 0.19f, 1};
inline constexpr engine::Color kBACKDROP_GREY{0.13f, 0.14f, 0.17f, 1};
inline constexpr engine::Color kBACKDROP{0.14f, 0.16f, 0.21f, 1};
inline constexpr engine::Color kROW{0.16f, 0.17f, 0.22f, 1};
inline constexpr engine::Color kPANEL_DARK{0.16f, 0.18f, 0.22f, 1};
// The colour of kPANEL_DARK at alpha 0.96; change both together to keep them matched.
inline constexpr engine::Color kPANEL_DARK_VEIL{0.16f, 0.18f, 0.22f, 0.96f};
inline constexpr engine::Color kPANEL_NAVY{0.16f, 0.18f, 0.24f, 1};
inline constexpr engine::Color kNIGHT{0.16f, 0.19f, 0.25f, 1};
inline constexpr engine::Color kPANEL_PLUM{0.17f, 0.15f, 0.23f, 1};
// A darker shade of its own, not kPANEL_BLUE made translucent.
inline constexpr engine::Color kPANEL_BLUE_VEIL{0.17f, 0.19f, 0.25f, 0.96f};
inline constexpr engine::Color kSLATE_DARK{0.2f, 0.22f, 0.27f, 1};
inline constexpr engine::Color kPANEL{0.2f, 0.22f, 0.28f, 1};
inline constexpr engine::Color kPANEL_BLUE{0.2f, 0.24f, 0.3f, 1};
inline constexpr engine::Color kBAR{0.22f, 0.24f, 0.3f, 1};
inline constexpr engine::Color kROW_PLUM{0.22f, 0.2f, 0.3f, 1};
inline constexpr engine::Color kTAB_OFF{0.24f, 0.26f, 0.34f, 1};
inline constexpr engine::Color kCELL{0.24f, 0.27f, 0.34f, 1};
inline constexpr engine::Color kPANEL_SLATE_VEIL{0.24f, 0.27f, 0.33f, 0.97f};
inline constexpr engine::Color kBUTTON{0.26f, 0.3f, 0.4f, 1};
inline constexpr engine::Color kBUTTON_GREY{0.3f, 0.34f, 0.42f, 1};

// Veils over what lies below.
inline constexpr engine::Color kINK_VEIL{0.12f, 0.12f, 0.16f, 0.9f};
// The same colour as kINK_VEIL and kINK, letting 15% through where kINK_VEIL lets 10%.
inline constexpr engine::Color kINK_VEIL_LIGHT{0.12f, 0.12f, 0.16f, 0.85f};
inline constexpr engine::Color kGRAPHITE_VEIL{0.12f, 0.12f, 0.14f, 0.85f};
// The highest alpha among these veils.
inline constexpr engine::Color kLOCK{0.3f, 0.3f, 0.34f, 0.92f};
inline constexpr engine::Color kCOVER{0.05f, 0.05f, 0.07f, 0.7f};
// Differs from kCOVER only in blue, 0.08 against 0.07.
inline constexpr engine::Color kCOVER_NAVY{0.05f, 0.05f, 0.08f, 0.7f};
inline constexpr engine::Color kCOVER_GREY{0.1f, 0.1f, 0.12f, 0.7f};
inline constexpr engine::Color kDIM_LIGHT{0, 0, 0, 0.55f};
// Pure black, so only alpha sets the strength: white below comes out as 0.4 grey here, 0.45 under
// kDIM_LIGHT and 0.2 under kDIM.
inline constexpr engine::Color kSHADE{0, 0, 0, 0.6f};
inline constexpr engine::Color kDIM{0, 0, 0, 0.8f};

} // namespace UIPalette
