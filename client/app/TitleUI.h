#pragma once
#include "client/foundation/ui/SUI.h"

// The title screen a successful sign-in opens. Its controls (start, sign-out,
// settings, notices, account link) are not here yet.
class TitleUI : public SUI {
public:
    BRACKWEN_CLASS_NAME("TitleUI")
    enum class kNOTIFY { SignInSuccess = 0 };
};
