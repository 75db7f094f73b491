#pragma once
#include "client/data/tables/MissionTables.h"
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"

// The mission screen. Here only its notice hook (a claimed reward makes it
// refresh) and the contents type it shows.
class MissionMain : public SUI {
public:
    BRACKWEN_CLASS_NAME("MissionMain")
    enum class kNOTIFY { ReceivedReward = 0 };

    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

    void UpdateUI(MissionData::kCONTENTS_TYPE contentsType) { m_ContentsType = contentsType; }
    using SUI::UpdateUI;
    MissionData::kCONTENTS_TYPE ContentsType() const { return m_ContentsType; }

private:
    NoticeLog<kNOTIFY> m_Notices;
    MissionData::kCONTENTS_TYPE m_ContentsType = MissionData::kCONTENTS_TYPE::None;
};
