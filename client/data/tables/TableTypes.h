#pragma once
#include "client/foundation/core/EnumNames.h"

// Codes shared by the character, guide, item and player records.
enum class kGRADE { None = 0, C = 1, UC = 2, R = 3, SR = 4, SSR = 5 };
BRACKWEN_ENUM_NAMES(kGRADE, None, C, UC, R, SR, SSR)

enum class kELEMENTAL { None = 0, Enforce = 1, Mutation = 2, Nature = 3, Damaged = 4, Control = 5, Distortion = 6, Handling = 7 };
BRACKWEN_ENUM_NAMES(kELEMENTAL, None, Enforce, Mutation, Nature, Damaged, Control, Distortion, Handling)
