#pragma once
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"

// The shop screen. Here only its notice hook, which purchases use to make it
// redraw.
class Shop : public SUI {
public:
    BRACKWEN_CLASS_NAME("Shop")
    enum class kNOTIFY { DisableShopItemSlot = 0, RefreshPrice = 1, Refresh = 2 };

    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

private:
    NoticeLog<kNOTIFY> m_Notices;
};
