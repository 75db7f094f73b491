#pragma once
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"

// The exploration screens. Here only their notice hooks: a start, a
// collection or a give-up makes them refresh.
class ExplorationMain : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationMain")
    enum class kNOTI { Refresh = 0 };

    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTI>& ReceivedNotices() const { return m_Notices.Received(); }

private:
    NoticeLog<kNOTI> m_Notices;
};

class ExplorationDetailPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationDetailPopup")
    enum class kNOTI { Refresh = 0 };

    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTI>& ReceivedNotices() const { return m_Notices.Received(); }

private:
    NoticeLog<kNOTI> m_Notices;
};
