#pragma once
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"

// The AI chat screen. Here only its notice hook: a purchase makes it redraw.
class AIChatting : public SUI {
public:
    BRACKWEN_CLASS_NAME("AIChatting")
    enum class kNOTIFY { Refresh = 0 };

    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

private:
    NoticeLog<kNOTIFY> m_Notices;
};
