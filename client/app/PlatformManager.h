#pragma once
#include <string>

#include "client/foundation/core/Singleton.h"

// The active sign-in platform of the edition: the login-queue ticket it holds
// and the way to its sign-in screen.
class PlatformManager : public SingletonObject<PlatformManager> {
public:
    // Empty until the login queue grants one, and after it is cleared.
    const std::string& Ticket() const { return m_Ticket; }
    void SetTicketId(std::string ticket) { m_Ticket = std::move(ticket); }
    // Opens the title's sign-in screen (LoginFullPopup), or brings the open one up.
    void OpenSignIn();
    int OpenSignInCount() const { return m_OpenSignInCount; }

private:
    std::string m_Ticket;
    int m_OpenSignInCount = 0;
};
