#pragma once
#include <vector>

#include "client/foundation/ui/SUI.h"

// The batch start popup. Here only the automatic batch's proposal: for each
// ready area, from the last to the first, an automatic team of espers not
// out exploring, none proposed twice, while a whole team remains.
class ExplorationSettingPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationSettingPopup")
    struct Proposal {
        int Step = 0;
        int TimeIndex = 0;
        std::vector<int> Form;
    };

    void SettingByAutomatic();
    void OnEscapeEvent() override { Hide(); }
    const std::vector<Proposal>& Proposals() const { return m_Proposals; }

private:
    std::vector<Proposal> m_Proposals;
};
