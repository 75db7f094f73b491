#pragma once
#include <functional>
#include <vector>

#include "client/foundation/core/SBehaviour.h"

// One memory imprint step button of the centre's memory imprint page: its
// locked look and its selection mark; a touch hands its step on.
class CharacterInformationMemoryImprintSlot : public SBehaviour {
public:
    static constexpr int kSOUND_TOUCH = 1;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfUnLock;
    engine::Ref<engine::SceneObject> m_ObjectOfSelect;
    // Further objects shown while the step is selected.
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfSelectObject;

    void UpdateUI(int index, bool isUnlocked);
    void UpdateSelect(bool isOn);
    void SetOnTouchCallback(std::function<void(int)> callback) { m_OnTouchCallback = std::move(callback); }
    void SetCallback(std::function<void(int)> callback) { SetOnTouchCallback(std::move(callback)); }
    void OnTouchSlot();
    void OnTouch() { OnTouchSlot(); }
    int Index() const { return m_Index; }
    bool IsUnlocked() const { return m_IsUnlocked; }
    bool IsSelected() const { return m_IsSelected; }

private:
    int m_Index = 0;
    bool m_IsUnlocked = false;
    bool m_IsSelected = false;
    std::function<void(int)> m_OnTouchCallback;
};
