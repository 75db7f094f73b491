#pragma once
#include "client/foundation/ui/NoticeLog.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

struct ExploreData;

// An area's detail popup. Here only what the exploration screen asks of it:
// it shows an area, takes the refresh notices of the requests, and tells its
// escape handlers when it closes.
class ExplorationDetailPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationDetailPopup")
    enum class kNOTI { Refresh = 0 };
    static constexpr int kSOUND_CLOSE = 5;

    engine::Event<> OnEscape;
    engine::Ref<engine::Text> m_TitleText;

    void UpdateUI(const ExploreData& exploreData);
    using SUI::UpdateUI;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override { m_Notices.Record(notice); }
    const std::vector<kNOTI>& ReceivedNotices() const { return m_Notices.Received(); }
    const ExploreData* Data() const { return m_Data; }

private:
    NoticeLog<kNOTI> m_Notices;
    const ExploreData* m_Data = nullptr;
};
