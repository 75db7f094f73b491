#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

class UserLobbyData;

namespace Brackwen::Lobby {

// The slots a tab holds that are still alive; a pooled slot may be gone under its ref.
template <typename T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
    std::vector<T*> live;
    for (const auto& ref : refs)
        if (T* t = ref.Get()) live.push_back(t);
    return live;
}

// Returns every live slot to its pool and forgets them all.
template <typename T>
void DisposeAll(std::vector<engine::Ref<T>>& refs) {
    for (T* t : Live(refs)) t->DisposeObject();
    refs.clear();
}

// The base of the change panel's four tabs. A tab edits the working copy
// (UserLobbyData::Editing) and previews every change in the lobby; its apply
// button saves the whole working copy. Within a tab the slot toggles, the
// random toggle and the nothing toggle share m_SlotToggleGroup.
class LobbySetting : public SBehaviour {
public:
    engine::Ref<engine::Toggle> m_TabToggle;
    engine::Ref<engine::SceneObject> m_ApplyButton;
    // Lies over the apply button; while shown the apply does nothing.
    engine::Ref<engine::SceneObject> m_ApplyButtonDeactive;
    engine::Ref<engine::SceneObject> m_AppliedRoot;
    engine::Ref<engine::ScrollRect> m_SlotScrollRect;
    engine::Ref<engine::ToggleGroup> m_SlotToggleGroup;
    engine::Ref<engine::Toggle> m_RandomSlotToggle;
    engine::Ref<engine::Toggle> m_SelectNothingToggle;

    virtual void UpdateApplyState() = 0;
    // Leaves the tab (toggle off without notification) and undoes what it did to the lobby.
    virtual void Close() = 0;
    virtual void OnTab(bool isOn) = 0;
    virtual void OnToggleRandom(bool isRandom) = 0;
    // The tab toggle set with notification: OnTab(isOn) always runs.
    virtual void SetTab(bool isOn);
    virtual void OnTouchApply() = 0;
    bool IsOn() const;

    // Already on: its handlers run with true; else it is switched on.
    static void SwitchOnWithNotify(engine::Toggle* toggle);
    // A different state is set (running the handlers); the same state runs them with the value.
    static void SetWithNotify(engine::Toggle* toggle, bool isOn);

protected:
    bool WantsUpdate() const override { return false; }
    // applied: the mark shows and the apply button hides; blocked: the overlay shows.
    void SetApplyState(bool applied, bool blocked);
    // Saves the working copy on the server, trimmed to what its mode shows when
    // asked, and makes it the saved setting at once. False, with nothing sent,
    // while the overlay shows.
    bool ApplyEditing(bool trimCharacters);
    engine::Transform* SlotContent();
    static bool IsToggleOn(const engine::Ref<engine::Toggle>& toggle);
    // Both copies, built on first use; null before the player data exists.
    static UserLobbyData* Editing();
    static UserLobbyData* Origin();
};

} // namespace Brackwen::Lobby
