#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/Pooling.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class Item;

// A frame in a list of frames, one toggle of the list's group: an item of a frame
// type or the common frame (index 0). Switching it on hands its index on.
class ProfileFrameSlot : public SBehaviour {
public:
    engine::Ref<engine::Image> m_FrameOfIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfSelected;
    // Its change event calls OnToggleSlot (wired by the template).
    engine::Ref<engine::Toggle> m_Toggle;

    virtual void UpdateUI(const Item* data);
    void UpdateAsDefault(const std::shared_ptr<engine::Sprite>& icon);
    void SetToggleGroup(engine::ToggleGroup* group, int index);
    void SetOnTouchIcon(std::function<void(int)> callback) { m_OnTouchFrameCallback = std::move(callback); }
    void UpdateSelected(bool isSelected);
    void OnToggleSlot(bool isOn);
    void ForceToggleOn(bool notify);

    const Item* Data() const { return m_Data; }
    int Index() const { return m_Index; }
    bool IsDefaultSlot() const { return m_IsDefaultSlot; }
    // The index a switch-on hands on: 0 for the common frame.
    int FrameIndex() const;

protected:
    bool WantsUpdate() const override { return false; }
    // Draws the common frame where no picture of it was given.
    virtual void DrawCommonFrame(engine::Image* image) = 0;

    const Item* m_Data = nullptr;
    int m_Index = 0;
    std::function<void(int)> m_OnTouchFrameCallback;
    bool m_IsDefaultSlot = false;
};

// Whether the player may use the frame: the common frame, or an item held.
bool IsUsableFrame(int frameIndex);

// Rebuilds a frame list under `content`: the common-frame slot first, then a slot
// per row, each joined to `group`, marked when it is `selected` and calling
// `onTouch`. `fill` draws a row's slot, `fillDefault` the common slot. Slots come
// from the pool of T, or are built from `slotTemplate` when there is no pool.
template <typename T>
void BuildFrameSlots(std::vector<engine::Ref<T>>& slots, engine::Transform* content, engine::ToggleGroup* group,
                     const std::shared_ptr<const engine::Template>& slotTemplate, const std::vector<const Item*>& rows,
                     int selected, const std::function<void(int)>& onTouch, const std::function<void(T&)>& fillDefault) {
    auto take = [&]() -> T* {
        T* slot = Pooling::Instance()->Pop<T>(content);
        if (!slot && slotTemplate) {
            engine::SceneObject* copy = engine::Instantiate(*slotTemplate, content);
            slot = copy ? copy->GetComponent<T>() : nullptr;
        }
        if (!slot) return nullptr;
        if (slot->GetTransform()->Parent() != content) slot->GetTransform()->SetParent(content, false);
        slot->GetSceneObject()->SetActive(true);
        slot->SetOnTouchIcon(onTouch);
        slots.emplace_back(slot);
        return slot;
    };
    // Named by index, so that a slot reads in a dump and a scenario can tap it.
    if (T* slot = take()) {
        slot->SetToggleGroup(group, 0);
        fillDefault(*slot);
        slot->UpdateSelected(selected == 0);
        slot->GetSceneObject()->SetName("FrameSlot_0");
    }
    for (const Item* row : rows) {
        T* slot = take();
        if (!slot) break;
        slot->UpdateUI(row);
        slot->SetToggleGroup(group, slot->Index());
        slot->UpdateSelected(selected == slot->Index());
        slot->GetSceneObject()->SetName("FrameSlot_" + std::to_string(slot->Index()));
    }
}

// Returns every slot to its pool and empties the list.
template <typename T>
void ClearFrameSlots(std::vector<engine::Ref<T>>& slots) {
    for (auto& slot : slots)
        if (T* s = slot.Get()) s->DisposeObject();
    slots.clear();
}
