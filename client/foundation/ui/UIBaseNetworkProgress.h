#pragma once
#include "client/foundation/ui/SUI.h"

// The wait overlay shown while a request is under way. It becomes active at
// once and blocks the screen, but shows its spinner (m_Root) only once it has
// been shown for more than kDELAY_SHOW_PROGRESS seconds, so quick answers do
// not flash it. It lives on the network manager's template and is not entered
// in the screen registry, so it keeps its own count of shown overlays for the
// back-key guard.
class UIBaseNetworkProgress : public SUI {
public:
    static constexpr float kDELAY_SHOW_PROGRESS = 0.5f;

    // The visible part; a child of the overlay, set on the template.
    engine::Ref<engine::SceneObject> m_Root;

    // A show while already active (a request sent while another is in flight)
    // does not restart the delay.
    void Show() override;
    void Hide() override;
    bool IsShown() const { return m_Shown; }
    float ShowTime() const { return m_ShowTime; }
    static bool IsAnyShown() { return s_ShownCount > 0; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float m_ShowTime = 0;
    bool m_Shown = false;
    static inline int s_ShownCount = 0;
};
