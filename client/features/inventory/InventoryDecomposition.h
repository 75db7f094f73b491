/*
 * Declares a screen that lets the player gather guide or chipset records into a selection,
 * previews the materials they would give, and a popup that asks for confirmation. The screen keeps
 * two lists apart: the records listed for the current tab, narrowed and arranged by its rules, and
 * the shared records chosen for decomposition. The left panel holds a single record and has one
 * set of widgets for guides and another for chipsets. Working out the materials is a static
 * function of a record list, so it needs neither a screen nor a selection. The popup receives its
 * own list and a plain callback, which keeps it independent of the screen that opens it.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/features/inventory/Inventory.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/ui/common/InventoryGuideTeamType.h"
#include "client/ui/common/ChipsetModules.h"

// The declarations below handle this type only through shared_ptr and references to it, so an
// incomplete type is enough here. Code that reads a record's fields needs the full header.
class UserEntityData;

// The last touched guide or chipset of the decomposition screen.
class DecompositionLeftTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("DecompositionLeftTab")
    engine::Ref<engine::SceneObject> m_ObjectOfNone;
    engine::Ref<engine::SceneObject> m_ObjectOfGuideInfo;
    InventoryItemName m_GuideName;
    InventoryGuideSubTitleInfo m_GuideSubTitleInfo;
    InventoryGuideBannerInfo m_GuideBannerInfo;
    InventoryGuidePromotionInfo m_GuidePromotionInfo;
    InventoryGuideTeamType m_GuideTeamTypeInfo;
    InventoryGuideLevelInfo m_GuideTypeInfo;
    InventoryLimitBreakInfo m_GuideLimitBreakInfo;
    InventoryItemLock m_GuideLock;
    InventoryGuideDesc m_GuideDesc;
    engine::Ref<engine::SceneObject> m_ObjectOfChipsetInfo;
    ChipsetSlotIconModule m_ChipsetIcon;
    ChipsetNameModule m_ChipsetName;
    ChipsetLevelModule m_ChipsetLevel;
    ChipsetDescModule m_ChipsetDesc;
    InventoryItemLock m_ChipsetLock;
    ChipsetMainOptionModule m_MainOption;
    ChipsetSubOptionModule m_SubOption;

    void UpdateUI(const std::shared_ptr<UserElementData>& data);
    // Off: the nothing-touched notice alone.
    void UpdateActive(bool isOn);
    // InventoryItemLock runs this callback with the stored record, and only after the lock request
    // has come back without an error, so it is the place for work that must wait for the server.
    void SetLockCallback(InventoryItemLock::Callback callback);
    void OnTouchGuideLock();
    void OnTouchChipsetLock();
    void OnTouchChipsetInfo();
    // Returns a reference to the member, so it follows later changes of the shown record. Copy the
    // shared_ptr to hold on to the present one.
    const std::shared_ptr<UserElementData>& Data() const { return m_Data; }

private:
    std::shared_ptr<UserElementData> m_Data;
};

// Breaks unequipped guides or chipsets down into experience materials.
class InventoryDecomposition : public SUI {
public:
    BRACKWEN_CLASS_NAME("InventoryDecomposition")
    using kTAB_TYPE = Inventory::kTAB_TYPE;
    // The values are bits to be combined: Filtered, Sorted and Ordered are 2 + 4 + 8 = 14, which
    // is AllTheWay. Pure has its own bit and is not part of that sum.
    enum kDATA_RESULT { Pure = 1, Filtered = 2, Sorted = 4, Ordered = 8, AllTheWay = 14 };
    static constexpr int TipListIndex = 343109;
    static constexpr int TipPageIndex = 0;
    static constexpr const char* kDECOMPOSITION_GUIDE_LIMIT = "Item_Resolve_GuideMaxLimit";
    static constexpr const char* kDECOMPOSITION_CHIPSET_LIMIT = "Item_Resolve_ChipsetMaxLimit";
    // (item id, count)
    using Result = std::vector<std::pair<int, int>>;

    InventoryDecomposition();
    ~InventoryDecomposition() override;

    engine::Ref<InventoryBottomTab> m_BottomTab;
    engine::Ref<DecompositionLeftTab> m_LeftTab;
    engine::Ref<InventoryChipsetTopTab> m_ChipsetTopTab;
    engine::Ref<engine::SceneObject> m_ObjectOfChipsetTopTab;
    engine::Ref<engine::RecyclingScrollList> m_Scroll;
    engine::Ref<engine::SceneObject> m_ObjectOfResultGrid;
    engine::Ref<engine::Text> m_TextOfSlotCount;

    static void RegisterTemplate();
    void Initialization() override;
    using SUI::UpdateUI;
    // Starts over on Guide or Chipset with new rules; another tab starts over on the current one.
    void UpdateUI(kTAB_TYPE tab);

    // What the records break into: a list read as guides when its first record is
    // a guide, else as chipsets. The server grants the same.
    static Result GetResult(const std::vector<std::shared_ptr<UserEntityData>>& list);
    // Whether adding the record to the selection pushes a material past its stack limit.
    bool IsOverMaxStack(const std::shared_ptr<UserEntityData>& record) const;
    // The flags come as an int because a combination such as Filtered | Sorted = 6 has no
    // enumerator of its own.
    UserList<UserElementData> GetTabItemData(kTAB_TYPE tab, int flags) const;
    int MaxCount() const;

    void OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data);
    void OnSlotMinusEvent(const std::shared_ptr<UserElementData>& data);
    void OnFilterEvent(std::shared_ptr<const FilteringSelection> selection);
    void OnSortEvent(const SortingData* option);
    void OnOrderEvent(bool isReverse);
    void OnSelectAllEvent(bool isOn);
    void OnLockEvent(const std::shared_ptr<UserElementData>& data);
    void OnTouchChipsetTopTabEvent(ChipsetData::kTYPE_GROUP type);
    void OnTouchDecomposition();
    void OnDecompositionEvent();
    void OnTouchInformation();
    void OnTouchHelp();
    void OnTouchBack();
    void OnTouchHome();
    void OnEscapeEvent() override;

    const std::vector<std::shared_ptr<UserEntityData>>& Selection() const { return m_ListOfDecompositionItemData; }
    const UserList<UserElementData>& ListedItems() const { return m_ListedItems; }
    // The pointers are plain and own nothing. The list recycles its slots, so a slot may show
    // another record after scrolling; ask again instead of keeping them.
    std::vector<InventoryItemSlot*> LiveSlots() const;
    std::vector<InventoryItemSlot*> ResultSlots() const;
    kTAB_TYPE CurrentTab() const { return m_CurrentTapType; }

private:
    void FillList();
    void BindSlot(int index, InventoryItemSlot* slot);
    void DrawCounter();
    void DrawPreview();
    bool IsSelected(const UserElementData& data) const;
    // A recycling list has no slot for a record that is out of view, so callers have to reckon
    // with null.
    InventoryItemSlot* FindSlot(const UserElementData& data) const;

    // Shared ownership keeps the chosen records alive even when the list on screen is rebuilt
    // without them.
    std::vector<std::shared_ptr<UserEntityData>> m_ListOfDecompositionItemData;
    std::shared_ptr<UserElementData> m_CurrentSelectSlotData;
    // Set from construction on, so CurrentTab() has a defined answer before the first UpdateUI.
    kTAB_TYPE m_CurrentTapType = kTAB_TYPE::Guide;
    std::unique_ptr<InventoryFilteringRule> m_FilteringRule;
    std::unique_ptr<InventorySortingRule> m_SortingRule;
    bool m_IsOrderReverse = false;
    UserList<UserElementData> m_ListedItems;
    std::vector<engine::Ref<InventoryItemSlot>> m_ListOfResultItemSlot;
};

// The confirmation before a decomposition: the records, what they give and a
// warning line when valuable records are among them.
class DecompositionAlarmPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("DecompositionAlarmPopup")
    engine::Ref<engine::Text> m_TextOfDecompositionType;
    engine::Ref<engine::SceneObject> m_ObjectOfInventorySlot;
    engine::Ref<engine::SceneObject> m_ObjectOfResultGrid;
    engine::Ref<engine::SceneObject> m_ObjectOfAlarm;
    engine::Ref<engine::Text> m_TextOfAlarm;

    using SUI::UpdateUI;
    // The list comes by value, so later changes to the caller's vector do not alter what is being
    // confirmed. The records themselves stay shared, and a change to one of them shows on both
    // sides.
    void UpdateUI(std::vector<std::shared_ptr<UserEntityData>> list);
    // Holds one callback; setting another replaces it. It gets no arguments, so a caller that
    // needs the records captures them or reads Records().
    void SetOnDecompositionCallback(std::function<void()> callback) { m_OnDecompositionCallback = std::move(callback); }
    void OnTouchConfirm();
    void OnEscapeEvent() override;
    static void RegisterTemplate();

    // The warning line for the records; none when nothing valuable is among them.
    static std::optional<std::string> GetWarningText(const std::vector<std::shared_ptr<UserEntityData>>& list);
    const std::vector<std::shared_ptr<UserEntityData>>& Records() const { return m_ListOfDecompositionItemData; }

private:
    std::vector<std::shared_ptr<UserEntityData>> m_ListOfDecompositionItemData;
    std::function<void()> m_OnDecompositionCallback;
};
