#pragma once
#include "client/foundation/ui/SUI.h"

// The lobby's main screen. Its menu panel opens and closes from the menu
// button and from the home action of other screens.
class LobbyUI : public SUI {
public:
    void OnTouchMenuPanel(bool isEnabled);
    bool IsMenuPanelOpen() const { return m_IsMenuPanelOpen; }
    void SetMenuPanel(engine::SceneObject* panel) { m_MenuPanel = panel; }

private:
    engine::Ref<engine::SceneObject> m_MenuPanel;
    bool m_IsMenuPanelOpen = false;
};
