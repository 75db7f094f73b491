#pragma once
#include "client/foundation/ui/SUI.h"

// The title's sign-in screen. The request manager closes it when the login
// queue is full and the player must wait in the queue first.
class LoginFullPopup : public SUI {
public:
    void OnTouchClose();
};
