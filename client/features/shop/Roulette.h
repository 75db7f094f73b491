#pragma once
#include "client/foundation/ui/SUI.h"

// The roulette page of the event screen, as far as the event screen reaches it:
// it is shown and built for one roulette board.
class Roulette : public SUI {
public:
    BRACKWEN_CLASS_NAME("Roulette")
    void BuildByEventUI(int groupId) { m_GroupId = groupId; }
    // The board the page was built for; 0 before the first build.
    int GroupId() const { return m_GroupId; }
    static void RegisterTemplate();

private:
    int m_GroupId = 0;
};
