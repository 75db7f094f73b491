/*
 * Binds animation event names to their handlers and splits a toggle's value into two events.
 */
#include "client/foundation/ui/EventField.h"

void AnimationEventField::Awake() {
    RegisterAction(kON_START_ANIMATION, [this] { OnStartAnimation(); });
    RegisterAction(kON_END_ANIMATION, [this] { OnEndAnimation(); });
}

void ToggleEventField::OnValueChanged(bool isOn) {
    ToggleOff.Invoke(!isOn);
    ToggleOn.Invoke(isOn);
}

void ToggleEventField::OnValueChangedXOR(bool isOn) {
    if (isOn)
        ToggleOn.Invoke(true);
    else
        ToggleOff.Invoke(false);
}
