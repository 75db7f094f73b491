#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/ui/common/SortingData.h"
#include "engine/ui/Text.h"

class InventoryFilteringRule;
class InventorySortingRule;

// The bar under an inventory list: filter, sort, select-all and decomposition
// buttons, the current sort option's title and the order toggle. The list
// screen owns the rules; the bar reads them through the two functions and
// reports the player's choices through the callbacks.
class InventoryBottomTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryBottomTab")
    enum class kBUTTON_TYPE { Filter = 0, Sort = 1, SelectAll = 2, Decomposition = 3 };
    using FilterCallback = std::function<void(std::shared_ptr<const FilteringSelection>)>;
    using SortingCallback = std::function<void(const SortingData*)>;
    using OrderCallback = std::function<void(bool isReverse)>;

    // Indexed by kBUTTON_TYPE.
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfButton;
    engine::Ref<engine::Text> m_TextOfSortingTitle;
    // The order toggle's two looks.
    engine::Ref<engine::SceneObject> m_ObjectOfOrderDefault;
    engine::Ref<engine::SceneObject> m_ObjectOfOrderReverse;
    // The order arrow: turned to 180 degrees in the usual order, to 0 reversed.
    engine::Ref<engine::SceneObject> m_ImageOfOrder;
    engine::Ref<engine::SceneObject> m_ObjectOfSelectCheck;
    // Handed to the filter popup, which then takes at most three options.
    bool m_IsChipset = false;

    FilterCallback m_FilterCallback;
    OrderCallback m_OrderCallback;
    std::function<void()> m_SelectAllCallback;
    // Raised with the check's new state.
    std::function<void(bool isOn)> m_SelectAllStateCallback;
    std::function<void()> m_DecompositionCallback;
    std::function<InventorySortingRule*()> m_SortingFunc;
    std::function<InventoryFilteringRule*()> m_FilteringFunc;

    void InitSortingCallback(SortingCallback callback) { m_SortingCallback = std::move(callback); }
    // Shows only the listed buttons and the current sort title; the order goes back to the default.
    void UpdateUI(const std::vector<kBUTTON_TYPE>& buttons);
    // Redraws the title from the current sort option.
    void UpdateSortingTitle();

    void OnTouchFilter();
    void OnTouchSort();
    void OnTouchOrder();
    void OnTouchSelectAll();
    void OnTouchDecomposition();

    bool IsReverse() const { return m_IsReverse; }
    bool IsSelectAll() const { return m_IsSelectAll; }
    bool IsShown(kBUTTON_TYPE button) const;

private:
    void DrawOrder();
    SortingCallback m_SortingCallback;
    bool m_IsReverse = false;
    bool m_IsSelectAll = false;
};
