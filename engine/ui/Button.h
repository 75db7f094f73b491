#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

using ButtonClickedEvent = UIEvent<>;

// A clickable widget. Template-set listeners run first, then run-time ones in
// order of addition.
class Button : public Selectable, public IPointerClickHandler {
public:
    ButtonClickedEvent& OnClick() { return m_OnClick; }
    // What a click does: runs the listeners when the button is active,
    // enabled and interactable. Returns whether it ran them.
    bool Press();
    int PressCount() const { return m_PressCount; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    ButtonClickedEvent m_OnClick;
    int m_PressCount = 0;
};

} // namespace engine
