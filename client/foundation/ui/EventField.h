#pragma once
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

// Relays from engine events to the listeners set on a template.

class DeselectEventHandler : public engine::Component, public engine::IDeselectHandler {
public:
    engine::UIEvent<engine::PointerEventData&> onDeselect;
    void OnDeselect(engine::PointerEventData& eventData) override { onDeselect.Invoke(eventData); }
};

class PointerDownEventHandler : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::UIEvent<> onClickBegin;
    void OnPointerDown(engine::PointerEventData& eventData) override { onClickBegin.Invoke(); }
};

class PointerUpEventHandler : public engine::Component, public engine::IPointerUpHandler {
public:
    engine::UIEvent<> onClickEnd;
    void OnPointerUp(engine::PointerEventData& eventData) override { onClickEnd.Invoke(); }
};

class PointerExitEventHandler : public engine::Component, public engine::IPointerExitHandler {
public:
    engine::UIEvent<> onPointerExit;
    void OnPointerExit(engine::PointerEventData& eventData) override { onPointerExit.Invoke(); }
};

class EventField : public engine::Component {
public:
    engine::UIEvent<> Event;
    engine::UIEvent<int> IntEvent;
    void OnEvent() { Event.Invoke(); }
    void OnIntEvent(int parameter) { IntEvent.Invoke(parameter); }
};

// Animations call OnStartAnimation and OnEndAnimation by name.
class AnimationEventField : public engine::Behaviour {
public:
    static constexpr const char* kON_START_ANIMATION = "OnStartAnimation";
    static constexpr const char* kON_END_ANIMATION = "OnEndAnimation";

    engine::UIEvent<> onStartAnimation;
    engine::UIEvent<> onEndAnimation;
    void OnStartAnimation() { onStartAnimation.Invoke(); }
    void OnEndAnimation() { onEndAnimation.Invoke(); }

protected:
    void Awake() override;
    bool WantsUpdate() const override { return false; }
};

// Turns a toggle's value into an "on" and an "off" event.
class ToggleEventField : public engine::Component {
public:
    engine::UIEvent<bool> ToggleOn;
    engine::UIEvent<bool> ToggleOff;

    // Both fire, "off" first with the negation, so one listener can switch an
    // "on" look and another an "off" look.
    void OnValueChanged(bool isOn);
    // Only the side that became true: ToggleOn(true), or ToggleOff(false).
    void OnValueChangedXOR(bool isOn);
};
