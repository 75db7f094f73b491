/*
 * Keeps a toggle's value, its check graphic and its group's one-on rule in step. Value changes go
 * through Set, which stores the value, lets the joined group switch other members off or refuse
 * the last switch-off, then updates the graphic and raises the event. m_Group is the assigned
 * group; m_JoinedGroup is the one the toggle is registered with, set only when the toggle is
 * active and enabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(m_Group.Get());
    PlayEffect();
}

void Toggle::OnDisable() {
    JoinGroup(nullptr);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() { JoinGroup(nullptr); }

void Toggle::JoinGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_JoinedGroup.Get()) old->UnregisterToggle(this);
    m_JoinedGroup.Reset();
    if (!group || !IsActiveAndEnabled()) return;
    m_JoinedGroup = group;
    group->RegisterToggle(this);
    // A toggle that joins while on wins over members already on.
    if (m_IsOn) group->NotifyToggleOn(this);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    m_Group = std::move(group);
    JoinGroup(m_Group.Get());
    PlayEffect();
}

void Toggle::SetCheckGraphic(Ref<Graphic> g) {
    m_Graphic = std::move(g);
    PlayEffect();
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) return;
    // Stored before the group is told: members being switched off call AnyTogglesOn, and must find
    // this one on or they would turn themselves back on.
    m_IsOn = on;
    ToggleGroup* group = m_JoinedGroup.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // With A the only one on and switch-off not allowed, A.Set(false) finds none on, so A
        // returns to true and listeners receive true.
        if (m_IsOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            m_IsOn = true;
            group->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect();
    if (notify) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect() {
    if (Graphic* g = m_Graphic.Get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, 0, true);
}

bool Toggle::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    SetIsOn(!m_IsOn);
    return true;
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != 0) return;
    Press();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : Toggles()) {
        if (t == toggle) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), toggle) == m_Toggles.end()) m_Toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also drops references that have become empty.
    std::erase_if(m_Toggles, [toggle](const Ref<Toggle>& t) { return !t || t == toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : m_Toggles)
        if (t) out.push_back(t.Get());
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = m_AllowSwitchOff;
    // Lifted for the loop, otherwise the last member would turn itself back on; the old setting is
    // put back afterwards.
    m_AllowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    m_AllowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    auto toggles = Toggles();
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        // Set skips the group while it is inactive, so the others are switched off here
        // explicitly.
        NotifyToggleOn(toggles.front());
    }
    // Several can be on if they changed while the group was inactive; the earliest registered
    // stays.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->SetIsOn(false);
    }
}

} // namespace engine
