#pragma once
#include <vector>

#include "client/foundation/ui/SUI.h"

// The popup that lists the items whose held count would pass their holding limit.
class AutoModeItemExcessPopup : public SUI {
public:
    // More slots than this make the list scroll.
    static constexpr int kSCROLL_SLOT_COUNT = 6;

    // Registers the built-in template the screen factory builds it from.
    static void RegisterTemplate();

    // One slot per item code, the list back at its start; it scrolls only
    // with more than kSCROLL_SLOT_COUNT slots.
    void UpdateExessList(const std::vector<int>& itemIds);

    const std::vector<int>& ExcessItemIds() const { return m_ItemIds; }
    bool IsScrollable() const { return m_IsScrollable; }

private:
    std::vector<int> m_ItemIds;
    bool m_IsScrollable = false;
};
