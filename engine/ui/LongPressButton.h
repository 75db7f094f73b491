#pragma once
#include "engine/ui/Button.h"

namespace engine {

// A button that also reports a press held for a while (unscaled time, so it
// works while the game is paused). A press that became a long press does not
// click on release; leaving the button cancels it.
class LongPressButton : public Button {
public:
    float LongPressDuration() const { return m_Duration; }
    void SetLongPressDuration(float seconds) { m_Duration = seconds > 0 ? seconds : m_Duration; }
    UIEvent<>& OnLongPress() { return m_OnLongPress; }
    // Seconds the current press has been held (0 without one).
    float HeldSeconds() const { return m_Holding ? m_Held : 0; }
    bool LongPressFired() const { return m_Fired; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    float m_Duration = 0.5f;
    UIEvent<> m_OnLongPress;
    bool m_Holding = false;
    bool m_Fired = false;
    float m_Held = 0;
};

} // namespace engine
