#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"

// The login-queue screen. Its channel talks to the login-waiting server; the
// channel itself belongs to the login road, this screen only knows where it
// points. Closing it runs its dispose callback (the sign-in opens again).
class QueuePopup : public SUI {
public:
    void Initialization() override;
    const std::string& ServerURL() const { return m_ServerURL; }
    void OnTouchClose();
    void OnEscapeEvent() override { OnTouchClose(); }

private:
    std::string m_ServerURL;
};
