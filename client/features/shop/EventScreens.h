#pragma once
#include "client/foundation/ui/SUI.h"

// The event screen. The lobby only opens, raises and shows it.
class EventUI : public SUI {
public:
    BRACKWEN_CLASS_NAME("EventUI")
    static void RegisterTemplate();
};

// The attendance board. Here only its filling.
class DailyReward : public SUI {
public:
    BRACKWEN_CLASS_NAME("DailyReward")
    void Initialize() { ++m_Initializations; }
    int Initializations() const { return m_Initializations; }

    static void RegisterTemplate();

private:
    int m_Initializations = 0;
};
