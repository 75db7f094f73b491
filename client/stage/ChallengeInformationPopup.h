#pragma once
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"

// The challenge information screen. Here only its notice hook: a claimed
// reward makes it refresh.
class ChallengeInformationPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChallengeInformationPopup")
    enum class kNOTIFY { ReceivedReward = 0 };

    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

private:
    NoticeLog<kNOTIFY> m_Notices;
};
