#pragma once
#include <memory>

#include "client/data/tables/ChipsetTables.h"
#include "client/foundation/ui/SUI.h"

class UserChipsetData;

// The chipset inventory, opened for one slot of an esper.
class ChipsetInventory : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetInventory")
    using SUI::UpdateUI;
    void UpdateUI(int esperIndex, int slotNumber) {
        m_EsperIndex = esperIndex;
        m_SlotNumber = slotNumber;
    }
    int EsperIndex() const { return m_EsperIndex; }
    int SlotNumber() const { return m_SlotNumber; }
    void OnEscapeEvent() override;
    static void RegisterTemplate();

private:
    int m_EsperIndex = 0;
    int m_SlotNumber = 0;
};

// The chipset upgrade screen: level-up, or the options of a chipset at its top level.
class ChipsetUpgrade : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetUpgrade")
    enum class kTAB_TYPE { Levelup = 0, Option = 1 };
    using SUI::UpdateUI;
    void UpdateUI(kTAB_TYPE tab, std::shared_ptr<const UserChipsetData> chipset) {
        m_TabType = tab;
        m_Data = std::move(chipset);
    }
    kTAB_TYPE TabType() const { return m_TabType; }
    const std::shared_ptr<const UserChipsetData>& Data() const { return m_Data; }
    void OnEscapeEvent() override;
    static void RegisterTemplate();

private:
    kTAB_TYPE m_TabType = kTAB_TYPE::Levelup;
    std::shared_ptr<const UserChipsetData> m_Data;
};

// The odds of the options of one chipset type group.
class ChipsetProbPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ChipsetProbPopup")
    using SUI::UpdateUI;
    void UpdateUI(ChipsetData::kTYPE_GROUP group) { m_Group = group; }
    ChipsetData::kTYPE_GROUP Group() const { return m_Group; }
    void OnEscapeEvent() override;
    static void RegisterTemplate();

private:
    ChipsetData::kTYPE_GROUP m_Group = ChipsetData::kTYPE_GROUP::None;
};
