#pragma once
#include "client/foundation/ui/SUI.h"

// The wait overlay shown while a request is under way. It lives on the
// network manager's template and is not entered in the screen registry, so it
// keeps its own count of shown overlays for the back-key guard.
class UIBaseNetworkProgress : public SUI {
public:
    void Show() override;
    void Hide() override;
    bool IsShown() const { return m_Shown; }
    static bool IsAnyShown() { return s_ShownCount > 0; }

protected:
    void OnDestroy() override;

private:
    bool m_Shown = false;
    static inline int s_ShownCount = 0;
};
