#include "client/foundation/ui/UIBaseNetworkProgress.h"

void UIBaseNetworkProgress::Show() {
    if (!m_Shown) ++s_ShownCount;
    m_Shown = true;
    SUI::Show();
}

void UIBaseNetworkProgress::Hide() {
    if (m_Shown) --s_ShownCount;
    m_Shown = false;
    SUI::Hide();
}

void UIBaseNetworkProgress::OnDestroy() {
    if (m_Shown) --s_ShownCount;
    m_Shown = false;
}
