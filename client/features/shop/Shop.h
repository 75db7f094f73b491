#pragma once
#include <optional>

#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"

// The shop screen. Here only its notice hook, which purchases use to make it
// redraw, the group and tabs it is opened on, and its hiding event.
class Shop : public SUI {
public:
    BRACKWEN_CLASS_NAME("Shop")
    enum class kNOTIFY { DisableShopItemSlot = 0, RefreshPrice = 1, Refresh = 2 };

    // Raised whenever the shop hides.
    engine::Event<> OnHidden;

    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTIFY>& ReceivedNotices() const { return m_Notices.Received(); }

    // The shop of a group on the given tabs; none: the screen's default tab.
    void UpdateUI(int shopGroup, std::optional<int> selectMajorTab, std::optional<int> selectSubTab) {
        m_ShopGroup = shopGroup;
        m_MajorTab = selectMajorTab;
        m_SubTab = selectSubTab;
    }
    using SUI::UpdateUI;
    void Hide() override {
        SUI::Hide();
        OnHidden.Invoke();
    }
    int ShopGroup() const { return m_ShopGroup; }
    std::optional<int> MajorTab() const { return m_MajorTab; }
    std::optional<int> SubTab() const { return m_SubTab; }

    static void RegisterTemplate();

private:
    NoticeLog<kNOTIFY> m_Notices;
    int m_ShopGroup = 0;
    std::optional<int> m_MajorTab;
    std::optional<int> m_SubTab;
};
