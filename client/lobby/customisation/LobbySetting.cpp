/*
 * Shared toggle, apply and saving logic for the tabs that edit the lobby. The helpers make a
 * toggle's handlers run even when its value does not change. ApplyEditing sends the working copy
 * to the server and then carries it over into the saved copy, unless the blocking overlay is up or
 * either copy is missing.
 */
#include "client/lobby/customisation/LobbySetting.h"

#include "client/data/player/UserLobbyData.h"
#include "client/services/net/NetworkManager.h"

namespace Brackwen::Lobby {

void LobbySetting::SwitchOnWithNotify(engine::Toggle* toggle) {
    if (!toggle) return;
    // Assigning the value a toggle already has is not relied on to notify, so the event is raised
    // by hand.
    if (toggle->IsOn()) toggle->OnValueChanged().Invoke(true);
    else toggle->SetIsOn(true);
}

void LobbySetting::SetWithNotify(engine::Toggle* toggle, bool isOn) {
    if (!toggle) return;
    if (toggle->IsOn() != isOn) toggle->SetIsOn(isOn);
    else toggle->OnValueChanged().Invoke(isOn);
}

void LobbySetting::SetTab(bool isOn) {
    // A tab without a toggle is still opened or closed, by calling its handler directly.
    if (engine::Toggle* toggle = m_TabToggle.Get()) SetWithNotify(toggle, isOn);
    else OnTab(isOn);
}

bool LobbySetting::IsOn() const { return IsToggleOn(m_TabToggle); }

bool LobbySetting::IsToggleOn(const engine::Ref<engine::Toggle>& toggle) {
    const engine::Toggle* t = toggle.Get();
    return t && t->IsOn();
}

void LobbySetting::SetApplyState(bool applied, bool blocked) {
    if (auto* root = m_AppliedRoot.Get()) root->SetActive(applied);
    if (auto* button = m_ApplyButton.Get()) button->SetActive(!applied);
    if (auto* overlay = m_ApplyButtonDeactive.Get()) overlay->SetActive(blocked);
}

bool LobbySetting::ApplyEditing(bool trimCharacters) {
    // The overlay set by SetApplyState doubles as the lock; a tab that has no overlay is not
    // blocked here.
    if (auto* overlay = m_ApplyButtonDeactive.Get(); overlay && overlay->ActiveSelf()) return false;
    UserLobbyData* editing = Editing();
    UserLobbyData* origin = Origin();
    if (!editing || !origin) return false;
    NetworkManager::Instance()->ReqUpdateLobby(*editing, nullptr);
    if (trimCharacters) editing->TrimLobbyCharacter();
    // Saved at once: a refused request is reconciled by the next lobby visit,
    // which rebuilds both copies from the player's state.
    origin->ValueCopy(*editing);
    return true;
}

engine::Transform* LobbySetting::SlotContent() {
    engine::ScrollRect* scroll = m_SlotScrollRect.Get();
    // Without a scroll view, or one lacking content, the tab's own transform takes the slots.
    return scroll && scroll->Content() ? scroll->Content() : CacheTransform();
}

UserLobbyData* LobbySetting::Editing() { return UserLobbyData::Editing().get(); }

UserLobbyData* LobbySetting::Origin() { return UserLobbyData::Origin().get(); }

} // namespace Brackwen::Lobby
