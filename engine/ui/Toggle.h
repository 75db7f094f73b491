#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

enum class kTOGGLE_TRANSITION { None, Fade };

using ToggleEvent = UIEvent<bool>;

// An on/off switch. In a group that does not allow switching off, one member
// stays on: turning the last one off turns it back on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_IsOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleEvent& OnValueChanged() { return m_OnValueChanged; }

    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(Ref<ToggleGroup> group);
    // The check mark, shown (alpha 1) while on.
    Graphic* CheckGraphic() const { return m_Graphic.Get(); }
    void SetCheckGraphic(Ref<Graphic> g);
    kTOGGLE_TRANSITION ToggleTransition() const { return m_ToggleTransition; }
    void SetToggleTransition(kTOGGLE_TRANSITION t) { m_ToggleTransition = t; }

    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does when the toggle is active and interactable.
    bool Press();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect();
    void JoinGroup(ToggleGroup* group);

    bool m_IsOn = false;
    ToggleEvent m_OnValueChanged;
    Ref<ToggleGroup> m_Group;
    Ref<ToggleGroup> m_JoinedGroup;
    Ref<Graphic> m_Graphic;
    kTOGGLE_TRANSITION m_ToggleTransition = kTOGGLE_TRANSITION::Fade;
};

class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool v) { m_AllowSwitchOff = v; }

    // Turns every other member off, with or without their notifications.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Members in registration order.
    std::vector<Toggle*> Toggles() const;
    // Keeps one member on when switching off is not allowed, and at most one.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};

} // namespace engine
