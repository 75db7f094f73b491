#pragma once
#include "client/foundation/ui/SUI.h"

// The lobby's list of guiding stories. Created hidden; it appears on Show.
class LobbyGuidingStory : public SUI {
public:
    void Initialization() override;
    void UpdateUI() { ++m_Updates; }
    using SUI::UpdateUI;
    int Updates() const { return m_Updates; }

private:
    int m_Updates = 0;
};
