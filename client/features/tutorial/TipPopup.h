#pragma once
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The tips of one tip list, page by page, over the screen that asked for them.
class TipPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("TipPopup")

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Text> m_TextOfDesc;
    engine::Ref<engine::Text> m_TextOfPage;

    // `listGroupDesc` names the list by its title text, as the tip rows do.
    // A list without rows shows an empty page.
    void Show(int listGroupDesc, int startPage);
    using SUI::Show;
    void OnTouchNext();
    void OnTouchPrev();
    void OnTouchClose() { OnEscapeEvent(); }
    void OnEscapeEvent() override;

    int ListGroupDesc() const { return m_ListGroupDesc; }
    int Page() const { return m_Page; }
    int PageCount() const { return static_cast<int>(m_Pages.size()); }

    static void RegisterTemplate();

private:
    void ShowPage();

    int m_ListGroupDesc = 0;
    int m_Page = 0;
    // Text ids of the pages, in list order.
    std::vector<int> m_Pages;
};
