#include "client/lobby/LobbyUI.h"

void LobbyUI::OnTouchMenuPanel(bool isEnabled) {
    m_IsMenuPanelOpen = isEnabled;
    if (auto* panel = m_MenuPanel.Get()) panel->SetActive(isEnabled);
}
