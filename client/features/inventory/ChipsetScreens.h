#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/ui/common/CharacterInformationButton.h"
#include "client/features/inventory/ChipsetUpgrade.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/ChipsetModules.h"
#include "client/ui/common/InventoryRules.h"

class InventoryBottomTab;
class InventoryItemSlot;
class UserChipsetData;
class UserEsperData;
namespace engine {
class Animation;
class RecyclingScrollList;
}

// The equip list's order: this esper's chipsets first, then the chipset order
// with the filter's chosen options.
class ChipsetInventorySortingRule : public TableSortingRule {
public:
    ChipsetInventorySortingRule();
    void UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam& param = {}) override;
};

// The equip list's filter: the fourteen option kinds, every chosen one must be carried.
class ChipsetInventorFilteringRule : public InventoryFilteringChipsetRule {};

// The chosen chipset of the equip list, with its equip, lock, odds and upgrade buttons.
class ChipsetInventoryRightTab {
public:
    enum class kPAIRING_STATE { Release = 0, Replace = 1, Equip = 2 };
    static constexpr int kRELEASE_STRING = 320005;
    static constexpr int kREPLACE_STRING = 320004;
    static constexpr int kEQUIP_STRING = 320009;

    ChipsetSlotIconModule m_ChipsetIcon;
    ChipsetNameModule m_ChipsetName;
    ChipsetLevelModule m_ChipsetLevel;
    ChipsetDescModule m_ChipsetDesc;
    ChipsetMainOptionModule m_MainOption;
    ChipsetSubOptionModule m_SubOption;
    InventoryItemLock m_ChipsetLock;
    CharacterInformationButton m_ChipsetEquipButton;
    engine::Ref<engine::Text> m_ButtonText;

    // `pairingEsperIndex` gives the esper's table id, the slot function the slot (from 1).
    void InitButton(std::function<int()> pairingEsperIndex);
    void InitSelectChipsetSlotIndexFunc(std::function<int()> func) { m_SelectChipsetSlotIndex = std::move(func); }
    void UpdateUI(std::shared_ptr<UserChipsetData> chipset);
    void OnTouchLock();
    void OnTouchInfo();
    void OnTouchEquip();
    void OnTouchUpgrade();
    const std::shared_ptr<UserChipsetData>& Data() const { return m_ChipsetData; }
    // Where the screen sends its Refresh once the upgrade screen closes.
    std::function<void()> m_OnUpgradeClosed;
    // Run once an equip action is done (the screen closes).
    std::function<void()> m_OnEquipDone;

private:
    std::shared_ptr<UserChipsetData> m_ChipsetData;
    std::function<int()> m_SelectChipsetSlotIndex;
};

class ChipsetInventoryTopTab {
public:
    engine::Ref<engine::Text> m_TextOfAmountType;
    engine::Ref<engine::Text> m_TextOfAmountValue;
};

// The chipset inventory, opened for one slot of an esper: the owned chipsets of
// the slot's type group, and the one chosen.
class ChipsetInventory : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetInventory")
    enum class kNOTIFY { Refresh = 0 };
    static constexpr const char* kSHOW_ANIMATION = "UI_ChipInventory_Show";
    static constexpr const char* kHIDE_ANIMATION = "UI_ChipInventory_Hide";
    static constexpr int kAMOUNT_TYPE_STRING = 300019;

    ChipsetInventoryRightTab m_RightTab;
    ChipsetInventoryTopTab m_TopTab;
    engine::Ref<InventoryBottomTab> m_BottomTab;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfChipsetslot;
    engine::Ref<engine::SceneObject> m_ObjectOfPage;
    engine::Ref<engine::SceneObject> m_ObjectOfNone;
    engine::Ref<engine::Animation> m_Animation;

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(int esperIndex, int selectedSlotIndex);
    void Notify(const std::any& notice) override;
    void OnTouchHome();
    void OnEscapeEvent() override;
    void OnHideAnimationEnd();
    void DisposeObject() override;
    static void RegisterTemplate();

    void OnSortEvent(const SortingData* option);
    void OnFilterEvent(std::shared_ptr<const FilteringSelection> selection);
    void OnOrderEvent(bool isReverse);
    void OnTouchSlotEvent(const std::shared_ptr<UserElementData>& entry);

    int EsperIndex() const { return m_Esper ? m_Esper->tid : m_EsperIndex; }
    int SlotNumber() const { return m_SelectedChipsetSlotIndex; }
    const UserList<UserElementData>& ListedItems() const { return m_ListedItems; }
    std::vector<InventoryItemSlot*> LiveSlots() const;
    const std::shared_ptr<UserElementData>& SelectData() const { return m_SelectData; }
    InventorySortingRule* SortingRule() const { return m_SortingRule.get(); }
    InventoryFilteringRule* FilteringRule() const { return m_FilteringRule.get(); }

private:
    UserList<UserElementData> Candidates() const;
    void UpdateSlots();
    void BindSlot(int index, InventoryItemSlot* slot);

    int m_EsperIndex = 0;
    std::shared_ptr<UserEsperData> m_Esper;
    int m_SelectedChipsetSlotIndex = 0;
    std::shared_ptr<UserChipsetData> m_Chipset;
    std::shared_ptr<UserElementData> m_SelectData;
    std::unique_ptr<InventorySortingRule> m_SortingRule;
    std::unique_ptr<InventoryFilteringRule> m_FilteringRule;
    bool m_IsOrderReverse = false;
    UserList<UserElementData> m_ListedItems;
};

// The odds of the sub options of one chipset type group: how likely each kind
// is, and how likely each roll step.
class ChipsetProbPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetProbPopup")
    enum class kTAB_TYPE { Stat = 0, Option = 1 };

    struct StatLine {
        int Number = 0;
        std::string OptionType;
        std::string OptionProb;
    };
    struct OptionValue {
        kSTAT statType = kSTAT::None;
        kVALUE_TYPE valueType{};
        std::string text;
    };
    struct OptionLine {
        std::string Prob;
        std::vector<OptionValue> Values;
    };
    struct Odds {
        std::vector<StatLine> Stats;
        std::vector<OptionLine> Options;
    };

    // One cell of the kind list / of the roll-step list, as the template builds it.
    struct StatCell {
        engine::Ref<engine::Text> m_TextOfNumber, m_TextOfOptionType, m_TextOfOptionProb;
    };
    struct OptionCell {
        engine::Ref<engine::Text> m_TextOfProb;
        // One text per option kind the cell can show; a value of another kind is not shown.
        std::vector<OptionValue> m_Kinds;
        std::vector<engine::Ref<engine::Text>> m_ListOfOptionValueText;
    };

    engine::Ref<engine::SceneObject> m_ObjectOfStatProb;
    engine::Ref<engine::SceneObject> m_ObjectOfOptionProb;
    std::vector<StatCell> m_StatCells;
    std::vector<OptionCell> m_OptionCells;
    // The title over each value column of the roll-step list.
    std::vector<std::pair<OptionValue, engine::Ref<engine::Text>>> m_KindTitles;

    using SUI::UpdateUI;
    void UpdateUI(ChipsetData::kTYPE_GROUP group);
    void OnTouchTab(kTAB_TYPE tab);
    ChipsetData::kTYPE_GROUP Group() const { return m_GroupType; }
    const Odds& Shown() const { return m_Odds; }
    void OnEscapeEvent() override;
    static void RegisterTemplate();

    // The rows of one option group, in table order; every row is assumed to weigh
    // its steps as the first does.
    static Odds Calculate(const std::vector<const ChipsetOptionGroupData*>& rows);
    static std::vector<const ChipsetOptionGroupData*> GroupRows(ChipsetData::kTYPE_GROUP group);

private:
    ChipsetData::kTYPE_GROUP m_GroupType = ChipsetData::kTYPE_GROUP::None;
    Odds m_Odds;
};

// Opens the odds popup for a type group (on top).
void OpenChipsetProbPopup(ChipsetData::kTYPE_GROUP group);
// Opens the upgrade screen for a chipset on the tab its level calls for, with an
// action run when it closes.
void OpenChipsetUpgrade(const std::shared_ptr<UserChipsetData>& chipset, std::function<void()> onClosed);
