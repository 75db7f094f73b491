#pragma once
#include <any>

#include "client/foundation/ui/SUI.h"

// The season pass screen, as far as the reward popups reach it: a level-up
// that arrived while a reward popup covered it is shown once the popup closes.
class SeasonPass_Base : public SUI {
public:
    BRACKWEN_CLASS_NAME("SeasonPass_Base")
    enum class kNOTIFY { LevelUp = 0 };

    // The pass screen learns of a level-up while a reward popup is up.
    void SetPendingLevelUp(bool pending) { m_IsPendingLevelUp = pending; }
    bool IsPendingLevelUp() const { return m_IsPendingLevelUp; }
    // How many pending level-ups were shown.
    int ShownLevelUpCount() const { return m_ShownLevelUpCount; }

    void Notify(const std::any& notice) override;

private:
    bool m_IsPendingLevelUp = false;
    int m_ShownLevelUpCount = 0;
};
