/*
 * Creates the page dots from a template and moves the highlight between them. UpdateUI has to fill
 * the dots before paging works, since pages are checked against their number.
 */
#include "client/ui/common/UIHelpPopup.h"

#include "client/foundation/ui/UIInstanceManager.h"

void UIHelpPopup::UpdateUI() {
    engine::Transform* root = m_CarouselRoot.Get();
    if (m_CarouselOrigin && root) {
        for (int i = 0; i < kPAGE_COUNT; ++i) {
            engine::SceneObject* copy = engine::Instantiate(*m_CarouselOrigin, root);
            auto* dot = copy ? copy->GetComponent<engine::Image>() : nullptr;
            if (!dot) continue;
            dot->SetColor(m_CarouselDisabledColor);
            copy->GetTransform()->SetAsLastSibling();
            copy->SetActive(true);
            m_Carousels.push_back(dot);
        }
    }
    UpdatePage(0);
}

void UIHelpPopup::UpdatePage(int page) {
    // With three dots, the left arrow on page 0 asks for -1 and the right arrow on page 2 asks for
    // 3; both are dropped, so paging stops at the ends.
    if (page < 0 || page >= static_cast<int>(m_Carousels.size())) return;
    if (m_CurrentPage >= 0 && m_CurrentPage < static_cast<int>(m_Carousels.size()))
        if (engine::Image* current = m_Carousels[m_CurrentPage].Get()) current->SetColor(m_CarouselDisabledColor);
    m_CurrentPage = page;
    if (engine::Image* dot = m_Carousels[page].Get()) dot->SetColor(m_CarouselEnabledColor);
}

void UIHelpPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<UIHelpPopup>(); }
