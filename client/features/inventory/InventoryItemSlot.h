#pragma once
#include <functional>
#include <memory>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Text.h"

class UserElementData;

// One cell of an inventory list: a guide or an item stack, with the marks a
// list screen sets on it (focus, chosen, remove control, count).
class InventoryItemSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryItemSlot")
    enum class kSLOT_TYPE { Default = 0 };
    using Callback = std::function<void(const std::shared_ptr<UserElementData>&)>;

    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::Text> m_TextOfLevel;
    engine::Ref<engine::Text> m_TextOfCount;
    engine::Ref<engine::SceneObject> m_ObjectOfSelect;
    engine::Ref<engine::SceneObject> m_ObjectOfSelected;
    engine::Ref<engine::SceneObject> m_ObjectOfMinus;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfEquip;

    // Draws the entry; the marks and callbacks are cleared for the new entry.
    void UpdateUI(std::shared_ptr<UserElementData> data, kSLOT_TYPE type);
    // Draws the same entry again (its lock may have changed).
    void Refresh();
    void IsSelect(bool isOn);
    void IsSelected(bool isOn);
    void IsMinus(bool isOn);
    void UpdateCountText(const std::string& text);
    void SetOnTouchCallback(Callback callback) { m_OnTouch = std::move(callback); }
    void SetOnMinusCallback(Callback callback) { m_OnMinus = std::move(callback); }
    void OnTouch();
    void OnTouchMinus();

    const std::shared_ptr<UserElementData>& Data() const { return m_Data; }
    bool IsSelectOn() const { return m_IsSelect; }
    bool IsSelectedOn() const { return m_IsSelected; }
    bool IsMinusOn() const { return m_IsMinus; }
    const std::string& CountText() const { return m_CountText; }

private:
    std::shared_ptr<UserElementData> m_Data;
    Callback m_OnTouch;
    Callback m_OnMinus;
    bool m_IsSelect = false;
    bool m_IsSelected = false;
    bool m_IsMinus = false;
    std::string m_CountText;
};
