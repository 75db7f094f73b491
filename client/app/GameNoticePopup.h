#pragma once
#include "client/foundation/ui/SUI.h"

// The server notices: one line per stored notice, titled in the current
// language (the first message when none is in it).
class GameNoticePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("GameNoticePopup")

    engine::Ref<engine::Transform> m_RootOfList;

    using SUI::UpdateUI;
    void UpdateUI();
    void OnEscapeEvent() override;
    int ShownCount() const { return m_ShownCount; }

    static void RegisterTemplate();

private:
    int m_ShownCount = 0;
};
