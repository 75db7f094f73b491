#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/SortingData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Animation;
class RecyclingScrollList;
}
class CommonAssetSlot;
class InventoryBottomTab;
class InventoryFilteringRule;
class InventoryItemSlot;
class InventoryRightTab;
class InventorySortingRule;
class UserElementData;

// The inventory screen, opened with the lobby and kept for its tabs. Created
// hidden, so that the lobby stays the top screen; it appears on Show.
class Inventory : public SUI {
public:
    BRACKWEN_CLASS_NAME("Inventory")
    enum class kTAB_TYPE { Material = 0, Guide = 1, Chipset = 2, Consumable = 3 };
    enum class kNOTIFY { Refresh = 0 };
    static constexpr const char* kSHOW_ANIMATION = "UI_Inventory_Show";
    static constexpr const char* kHIDE_ANIMATION = "UI_Inventory_Hide";
    static constexpr const char* kEND_ANIMATION_ACTION = "OnEndAnimation";

    Inventory();
    ~Inventory() override;

    engine::Ref<class InventoryLeftTab> m_LeftTab;
    engine::Ref<InventoryRightTab> m_RightTab;
    engine::Ref<InventoryBottomTab> m_BottomTab;
    engine::Ref<class InventoryTopTab> m_TopTab;
    engine::Ref<class InventoryChipsetTopTab> m_ChipsetTopTab;
    std::vector<engine::Ref<engine::SceneObject>> m_ObjectOfPage;
    engine::Ref<engine::SceneObject> m_ObjectOfNone;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfItem;
    engine::Ref<engine::SceneObject> m_ObjectOfRuneToggle;
    engine::Ref<engine::Animation> m_Animation;

    static void RegisterTemplate();
    void Initialization() override;

    using SUI::UpdateUI;
    // Selects and draws a tab; a new tab starts from its default sort, no filters and no selection.
    void UpdateUI(kTAB_TYPE tab);
    void Show() override;
    void Hide() override;
    void Notify(const std::any& notice) override;
    void OnEscapeEvent() override;
    void OnTouchBack();
    void OnTouchHome();
    void OnEndAnimation();
    void DisposeObject() override;

    void OnLeftTabTouchEvent(kTAB_TYPE tab);
    void OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data);
    void OnFilterEvent(std::shared_ptr<const FilteringSelection> selection);
    void OnSortEvent(const SortingData* option);
    void OnOrderEvent(bool isReverse);
    void OnDecompositionEvent();
    void OnLockEvent(const std::shared_ptr<UserElementData>& data);
    void OnTouchChipsetTopTabEvent(ChipsetData::kTYPE_GROUP type);

    kTAB_TYPE CurrentTab() const { return m_CurrentTapType; }
    const std::shared_ptr<UserElementData>& CurrentSelectData() const { return m_CurrentSelectData; }
    // The records the list shows, in its order.
    const UserList<UserElementData>& ListedItems() const { return m_ListedItems; }
    std::vector<InventoryItemSlot*> LiveSlots() const;
    InventorySortingRule* SortingRule() const;
    InventoryFilteringRule* FilteringRule() const;
    // The tab's records before filtering (also the ones a filter hides).
    UserList<UserElementData> GetTabItemData(kTAB_TYPE tab) const;

private:
    void Redraw(kTAB_TYPE tab);
    void BindSlot(int index, InventoryItemSlot* slot);
    bool IsSameRecord(const UserElementData& a, const UserElementData& b) const;
    void LayOutBottomTab(kTAB_TYPE tab);

    kTAB_TYPE m_CurrentTapType = kTAB_TYPE::Material;
    std::shared_ptr<UserElementData> m_CurrentSelectData;
    std::array<std::unique_ptr<InventoryFilteringRule>, 4> m_FilteringRule;
    std::array<std::unique_ptr<InventorySortingRule>, 4> m_SortingRule;
    bool m_IsOrderReverse = false;
    // UpdateUI chose the tab while the screen was hidden: Show keeps it.
    bool m_IsTabChosen = false;
    std::function<void()> m_OnEndAnimation;
    UserList<UserElementData> m_ListedItems;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    friend void BuildInventory(engine::SceneObject&, Inventory&);
};

// The four tab buttons on the left.
class InventoryLeftTabSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryLeftTabSlot")
    engine::Ref<engine::SceneObject> m_ObjectOfSlotOn;
    engine::Ref<engine::SceneObject> m_ObjectOfSlotOff;
    Inventory::kTAB_TYPE m_Tab = Inventory::kTAB_TYPE::Material;
    std::function<void(Inventory::kTAB_TYPE)> m_Callback;
    void SetOn(bool isOn);
    bool IsOn() const { return m_IsOn; }
    void OnTouch();

private:
    bool m_IsOn = false;
};

class InventoryLeftTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryLeftTab")
    static constexpr std::array<Inventory::kTAB_TYPE, 4> kALL_TABS = {Inventory::kTAB_TYPE::Material, Inventory::kTAB_TYPE::Guide,
                                                                       Inventory::kTAB_TYPE::Chipset, Inventory::kTAB_TYPE::Consumable};
    std::vector<engine::Ref<InventoryLeftTabSlot>> m_ListOfTabSlots;
    // Every slot lights its tab, then raises the callback.
    void InitCallback(std::function<void(Inventory::kTAB_TYPE)> callback);
    // Lights the tab's slot alone.
    void UpdateUI(Inventory::kTAB_TYPE tab);
    void Show() override;
    void ShowOnly(const std::vector<Inventory::kTAB_TYPE>& tabs);
    InventoryLeftTabSlot* Slot(Inventory::kTAB_TYPE tab) const;
};

// The chipset type bar: one toggle per type group, None among them.
class InventoryChipsetTopTabSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryChipsetTopTabSlot")
    ChipsetData::kTYPE_GROUP m_Type = ChipsetData::kTYPE_GROUP::None;
    engine::Ref<engine::Toggle> m_Toggle;
    // The lit look, shown while the toggle is on.
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    std::function<void(ChipsetData::kTYPE_GROUP)> m_OnTouchCallback;
    // Raises the callback only when the toggle turned on.
    void OnValueChanged(bool isOn);
    void DrawMark();
};

class InventoryChipsetTopTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryChipsetTopTab")
    std::vector<engine::Ref<InventoryChipsetTopTabSlot>> m_ListOfTopTabSlots;
    void InitOnTouchCallback(std::function<void(ChipsetData::kTYPE_GROUP)> callback);
    // The type of the first slot whose toggle is on; None when no toggle is.
    ChipsetData::kTYPE_GROUP CurrentType() const;
    // Turns on the first None slot.
    void Reset();
};

// The currency slots, or for guides and chipsets the owned count against the limit.
class InventoryTopTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryTopTab")
    static constexpr int kCHIPSET_STRING = 300019;
    static constexpr int kGUIDE_STRING = 300020;
    static constexpr int kAMOUNT_STRING = 51100;
    engine::Ref<engine::SceneObject> m_ObjectOfTopAssetsBar;
    engine::Ref<engine::SceneObject> m_ObjectOfTopAmounText;
    engine::Ref<engine::Text> m_TextOfAmountType;
    engine::Ref<engine::Text> m_TextOfAmountValue;
    void UpdateUI(Inventory::kTAB_TYPE tab);
};
