#pragma once
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"

// The season-pass purchase popup. Here only its notice hook, which tells it
// how a purchase ended.
class SeasonPassBuyPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("SeasonPassBuyPopup")
    enum class kNOTIFY { SelectStep = 0, PurchaseWasSuccess = 1, Buy = 2, PurchaseWasAbort = 3 };

    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

private:
    NoticeLog<kNOTIFY> m_Notices;
};
