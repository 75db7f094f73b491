/*
 * Declares the filter popup and the two pooled parts it is made of. The popup owns the working
 * selection and the references to its parts; a group supplies the parent object for its slots, and
 * a slot reports each touch through a pair of callbacks. Choices are passed around as pointers to
 * the rule's own FilteringData entries, never as copies, so those entries must stay in place while
 * the popup is in use.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "client/ui/common/InventorySortingRule.h"
#include "client/ui/common/SortingData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A titled group of filter choices.
class InventoryFilteringGroup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryFilteringGroup")
    engine::Ref<engine::SceneObject> m_ObjectOfContent;
    engine::Ref<engine::Text> m_TextOfTitle;

    static void RegisterTemplate();
    void UpdateUI(const std::string& titleText);
    engine::SceneObject* ObjectOfContent() const { return m_ObjectOfContent.Get(); }
    void DisposeObject() override;
};

// One filter choice: a title, with an icon for the team and element kinds.
class InventoryFilteringSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryFilteringSlot")
    using Callback = std::function<void(const FilteringData*)>;
    static constexpr const char* kLIMIT_BREAK_SUFFIX = "단계";

    // Active while the choice is on; IsOn reads the toggle state from this object.
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::SceneObject> m_ObjectOfSingle;
    engine::Ref<engine::Text> m_TextOfSingleRule;
    engine::Ref<engine::SceneObject> m_ObjectOfGroup;
    engine::Ref<engine::Image> m_ImageIcon;
    engine::Ref<engine::Text> m_TextOfGroupRule;

    static void RegisterTemplate();
    void UpdateUI(const FilteringData* filterData);
    void UpdateOnOff(bool isOn);
    // Set again each time a slot is taken from the pool, since DisposeObject clears both.
    void SetCallback(Callback selectCallback, Callback deSelectCallback);
    void OnTouch();
    const FilteringData* Data() const { return m_Data; }
    bool IsOn() const;
    void DisposeObject() override;

private:
    // Not owned; null before the first UpdateUI and after DisposeObject.
    const FilteringData* m_Data = nullptr;
    Callback m_SelectCallback;
    Callback m_DeSelectCallback;
};

// The toggles of a filter rule's groups; the working selection reaches the
// opener only on confirm. In chipset mode at most three choices are allowed.
class InventoryFilteringPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("InventoryFilteringPopup")
    using FilterCallback = std::function<void(std::shared_ptr<FilteringSelection>)>;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr size_t kCHIPSET_LIMIT = 3;
    static constexpr const char* kCHIPSET_LIMIT_TOAST = "@가이드 선택시 3개만 선택 가능합니다.";

    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::SceneObject> m_ObjectOfContent;

    static void RegisterTemplate();

    void Initialization() override;
    // A null `currnetData` leaves all choices off. `isChipset` turns on the limit of
    // kCHIPSET_LIMIT choices.
    void UpdateUI(const FilteringGroups& data, const FilteringSelection* currnetData, bool isChipset);
    using SUI::UpdateUI;
    void SetFilterCallback(FilterCallback callback) { m_FilterCallback = std::move(callback); }
    void OnSlotSelectEvent(const FilteringData* data);
    void OnSlotDeSelectEvent(const FilteringData* data);
    void OnTouchDeSelectAll();
    void OnTouchConfirm();
    void OnEscapeEvent() override;
    void DisposeObject() override;

    // The reference is to the working list, which changes with each touch and is replaced on
    // disposal, so it shouldn't be kept.
    const FilteringSelection& Selection() const { return *m_ListOfFilterData; }
    std::vector<InventoryFilteringSlot*> Slots() const;
    std::vector<InventoryFilteringGroup*> Groups() const;

private:
    FilterCallback m_FilterCallback;
    // Shared so that confirming can hand over this very list and the opener can keep it after the
    // popup is gone. It is never null: disposal swaps in a new empty list instead of clearing the
    // one the opener may hold.
    std::shared_ptr<FilteringSelection> m_ListOfFilterData = std::make_shared<FilteringSelection>();
    std::vector<engine::Ref<InventoryFilteringGroup>> m_ListOfFilteringGroupSlot;
    std::vector<engine::Ref<InventoryFilteringSlot>> m_ListOfFilteringSlots;
    bool m_IsChipset = false;
    bool m_IsDisposed = false;
};
