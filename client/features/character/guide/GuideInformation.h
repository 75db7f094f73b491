#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/SortingData.h"
#include "engine/routine/Routine.h"

class ActorData;
class CommonAssetSlot;
class GuideCardSlot;
class GuideInformationRightTab;
class GuideInformationTopTab;
class InventoryBottomTab;
class InventoryItemSlot;
namespace engine {
class RecyclingScrollList;
}
class InventoryFilteringRule;
class InventorySortingRule;
class UserElementData;
class UserGuideData;

// The guide information screen: the guide paired with an esper, and the
// material a guide grows from. The left list holds the current tab's
// candidates; the screen owns the material selection the growth pages submit.
class GuideInformation : public SUI {
public:
    BRACKWEN_CLASS_NAME("GuideInformation")

    // Also the index of the tab's page in the right tab.
    enum class kTAB_TYPE { Equip = 0, Levelup = 1, Promotion = 2, LimitBreak = 3 };
    enum class kNOTIFY { RefreshSlots = 0 };

    static constexpr int kUPGRADE_ADD_ITEM_MAX = 10;
    static constexpr int kSLOT_QTY_STRING = 51100;
    static constexpr int TipGuideListIndex = 343103;
    static constexpr int TipGuidePageIndex = 0;
    static constexpr const char* kGRADE_C_ITEM = "Item_Exp_Guide_1";
    static constexpr const char* kGRADE_UC_ITEM = "Item_Exp_Guide_2";
    static constexpr const char* kGRADE_R_ITEM = "Item_Exp_Guide_3";
    static constexpr const char* kGRADE_SR_ITEM = "Item_Exp_Guide_4";
    static constexpr const char* kGRADE_R_GUIDE_ITEM = "Item_Resolve_GuideValue_1";
    static constexpr const char* kGRADE_SR_GUIDE_ITEM = "Item_Resolve_GuideValue_2";
    static constexpr const char* kGRADE_SSR_GUIDE_ITEM = "Item_Resolve_GuideValue_3";
    static constexpr const char* kLIMIT_BREAK_CONFIG = "Guide_MaxUp_01";
    static constexpr int kLIMIT_BREAK_CONFIRM_STRING = 320016;
    static constexpr int kPROMOTION_CONFIRM_STRING = 320017;
    static constexpr int kLEVEL_CONFIRM_STRING = 320018;
    // The hold adds after each wait, one more a step after this many waits.
    static constexpr float kPRESS_INTERVAL = 0.1f;
    static constexpr int kPRESS_SPEEDUP_TICKS = 10;

    static constexpr const char* kSLOT_PATH = "Prefabs/CharacterInfo/Elements/GuideInventorySlot";

    engine::Ref<GuideInformationRightTab> m_RightTab;
    engine::Ref<GuideInformationTopTab> m_TopTab;
    engine::Ref<InventoryBottomTab> m_BottomTab;
    engine::Ref<engine::RecyclingScrollList> m_GuideSlotScroll;

    GuideInformation();
    ~GuideInformation() override;

    // The equip tab for the esper of the table id. When the screen goes the
    // character screen redraws its centre and right tabs, then `disposeCallback` runs.
    void UpdateEquipUI(int esperIndex, std::function<void()> disposeCallback);
    // For the esper's guide; an esper without a table row closes the screen.
    void UpdateUI(kTAB_TYPE tabType, int esperIndex);
    void UpdateUI(kTAB_TYPE tabType, const std::string& guideUniqueID);
    using SUI::UpdateUI;
    void UpdateUI();
    void Notify(const std::any& notice) override;
    void Initialization() override;
    void DisposeObject() override;

    // The list
    void UpdateSlots();
    UserList<UserElementData> GetItemDatas() const;
    void UpdateSort(UserList<UserElementData>& list) const;
    void OnTouchSlotEvent(const std::shared_ptr<UserElementData>& data);
    void OnMinusSlotEvent(const std::shared_ptr<UserElementData>& data);
    void OnMinusUpgradeMaterialSlotEvent(const std::shared_ptr<UserElementData>& data);
    void OnTouchRemoveAllItemEvent();
    void RefreshSlots();
    void OnToolTipExitEvent(const std::shared_ptr<UserElementData>& data);
    // A lock toggled on the Equip page: the cell of that record is drawn again.
    void OnLockEvent(const std::shared_ptr<UserElementData>& itemData);
    void OnSortEvent(const SortingData* sortingData);
    void OnFilterEvent(std::shared_ptr<const FilteringSelection> selection);
    void OnOrderEvent(bool isReverse);
    // Run by the growth pages after a request succeeded.
    void OnTouchUpgradeEvent();

    // Acceptance of a material on the Levelup and LimitBreak tabs.
    bool IsValidLevelUpAddItem(const UserElementData& data) const;
    bool IsValidLimitBreakItem(const UserElementData& data) const;
    // Experience a selection gives: items by their experience rows, guides by
    // their grade's base and what they gained.
    static int CalculateExp(const UserList<UserElementData>& list);
    // Levelup: as many experience items, C to SR, as are accepted. LimitBreak:
    // every untouched copy that is neither locked nor paired.
    void OnTouchAddAllItemEvent();
    // A list slot held down adds its item repeatedly until released.
    void OnPointerDownSlotEvent(const std::shared_ptr<UserElementData>& data);
    void OnPointerUpSlotEvent(const std::shared_ptr<UserElementData>& data);
    bool IsPressing() const { return static_cast<bool>(m_PressRoutine); }

    void OnTouchBack();
    void OnTouchHome();
    void OnTouchHelp();
    void OnEscapeEvent() override;

    kTAB_TYPE TabType() const { return m_TabType; }
    const ActorData* PairingEsper() const { return m_PairingEsper; }
    const std::shared_ptr<UserGuideData>& UpgradeGuide() const { return m_UpgradeGuide; }
    const std::shared_ptr<UserElementData>& SelectData() const { return m_SelectData; }
    const UserList<UserElementData>& SelectedUpgradeItems() const { return m_ListOfSelectedUpgradeItem; }
    // The list as bound, in shown order.
    const UserList<UserElementData>& ListedItems() const { return m_ListedItems; }
    bool IsOrderReverse() const { return m_IsOrderReverse; }
    const InventorySortingRule* SortingRule() const { return m_SortingRule.get(); }
    const InventoryFilteringRule* FilteringRule() const { return m_FilteringRule.get(); }
    // Whether the entry is in the material selection (a guide by unique id, an item by index).
    bool IsSelected(const UserElementData& data) const;
    // The count chosen of an item kind; 0 when none.
    int SelectedCount(int itemIndex) const;
    // The list's live cells, in row order.
    std::vector<InventoryItemSlot*> LiveSlots() const;

    static void RegisterTemplate();

private:
    void InitSorting();
    void InitFiltering();
    void UpdateSlots(const UserList<UserElementData>& itemDatas);
    void AddLevelUpItem(const std::shared_ptr<UserElementData>& data);
    void AddLimitBreakItem(const std::shared_ptr<UserElementData>& data);
    void OnLevelUpItemAdded(const std::shared_ptr<UserElementData>& data);
    void WirePages();
    void StopPress();
    engine::Routine ItemPressCoroutine(int itemIndex);
    std::shared_ptr<UserItemData> SelectedItem(int itemIndex) const;
    void RedrawRightTab();
    void BindSlot(int index, InventoryItemSlot* slot);
    void RedrawMarks(InventoryItemSlot* slot) const;
    InventoryItemSlot* FindSlot(const UserElementData& data) const;

    kTAB_TYPE m_TabType = kTAB_TYPE::Equip;
    const ActorData* m_PairingEsper = nullptr;
    std::shared_ptr<UserGuideData> m_UpgradeGuide;
    std::shared_ptr<UserElementData> m_SelectData;
    UserList<UserElementData> m_ListOfSelectedUpgradeItem;
    UserList<UserElementData> m_ListedItems;
    std::unique_ptr<InventorySortingRule> m_SortingRule;
    std::unique_ptr<InventoryFilteringRule> m_FilteringRule;
    bool m_IsOrderReverse = false;
    engine::RoutineHandle m_PressRoutine;
};

// The guide promotion popup: the guide's card and the right tab on its
// Promotion page. Opened at an intermediate level cap.
class GuideInformationPromotion : public SUI {
public:
    BRACKWEN_CLASS_NAME("GuideInformationPromotion")
    engine::Ref<GuideInformationRightTab> m_RightTab;
    engine::Ref<GuideCardSlot> m_GuideCardSlot;
    engine::Ref<CommonAssetSlot> m_AssetSlot;

    using SUI::UpdateUI;
    void UpdateUI(std::shared_ptr<const UserGuideData> data);
    const std::shared_ptr<const UserGuideData>& Data() const { return m_Data; }
    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    void OnTouchBack();
    void OnTouchHome();
    static void RegisterTemplate();

private:
    std::shared_ptr<const UserGuideData> m_Data;
};
