/*
 * Declares the pages of the inventory's right panel and the tab that switches between them.
 * InventoryRightTab holds a Ref to one page of each kind and drives them through the InventoryPage
 * interface: UpdateUI fills a page and m_ObjectOfPage shows or hides it. The widgets are plain
 * members whose scene references must be assigned while the panel is built, before the first
 * UpdateUI. Pages that react to touches keep the last record they accepted and expose it through
 * Data().
 */
#pragma once
#include <memory>
#include <vector>

#include "client/features/inventory/Inventory.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/ui/common/InventoryGuideTeamType.h"
#include "client/ui/common/ChipsetModules.h"

// The right panel's pages: one per kind of record, built from the detail widgets.
class InventoryPage : public SBehaviour {
public:
    // The object the right tab switches on and off; pages do not toggle it themselves. It has to
    // be assigned at build time, or the page cannot be hidden.
    engine::Ref<engine::SceneObject> m_ObjectOfPage;
    // The record arrives as the base type, so guide and chipset pages cast it and decide for
    // themselves what a wrong type does.
    virtual void UpdateUI(const std::shared_ptr<UserElementData>& data) = 0;
};

// Keeps no record, since it has no button that would need one later.
class InventoryMaterialPage : public InventoryPage {
public:
    BRACKWEN_CLASS_NAME("InventoryMaterialPage")
    InventoryItemDesc m_ItemDesc;
    InventoryItemStory m_ItemStory;
    InventoryGetInfoContents m_GetInfoContents;
    void UpdateUI(const std::shared_ptr<UserElementData>& data) override;
};

// The use button, for consumables alone.
class InventoryConsumableButton {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfButton;
    void UpdateUI(const UserElementData* data);
};

// Also used for currencies, for which m_ItemButton hides the use button.
class InventoryConsumablePage : public InventoryPage {
public:
    BRACKWEN_CLASS_NAME("InventoryConsumablePage")
    InventoryItemDesc m_ItemDesc;
    InventoryItemStory m_ItemStory;
    InventoryGetInfoContents m_GetInfoContents;
    InventoryConsumableButton m_ItemButton;
    void UpdateUI(const std::shared_ptr<UserElementData>& data) override;
    void OnTouchUse();
    // Null until the first UpdateUI, and again after an update with null.
    const std::shared_ptr<UserElementData>& Data() const { return m_ItemData; }

private:
    std::shared_ptr<UserElementData> m_ItemData;
};

class InventoryGuidePage : public InventoryPage {
public:
    BRACKWEN_CLASS_NAME("InventoryGuidePage")
    InventoryGuideTeamType m_GuideTeamType;
    InventoryGuideLevelInfo m_GuideLevelInfo;
    InventoryLimitBreakInfo m_GuideLimitBreakInfo;
    InventoryItemLock m_ItemLock;
    InventoryEsperEquipped m_GuideEquipped;
    InventoryGuideDesc m_GuideDesc;
    InventoryGuideUpgradeButton m_GuideUpgradeButton;
    void UpdateUI(const std::shared_ptr<UserElementData>& data) override;
    void OnTouchItemLock();
    // Promotion at a step's cap, else level-up.
    void OnTouchUpgrade();
    void OnTouchLimitBreak();
    void OnTouchDetail();
    // The player's current record of the guide, drawn again.
    void Redraw();
    // Null before the first update and after one with a record that is not a guide.
    const std::shared_ptr<UserGuideData>& Data() const { return m_Data; }

private:
    std::shared_ptr<UserGuideData> m_Data;
};

class InventoryChipsetPage : public InventoryPage {
public:
    BRACKWEN_CLASS_NAME("InventoryChipsetPage")
    static constexpr int kUPGRADE_STRING = 359002;
    // Caption for a chipset at its maximum level; below that UpdateUI uses kUPGRADE_STRING. Both
    // are text ids resolved by TextManager.
    static constexpr int kOPTION_STRING = 315021;
    ChipsetSlotIconModule m_ChipsetIcon;
    ChipsetNameModule m_ChipsetName;
    ChipsetLevelModule m_ChipsetLevel;
    ChipsetDescModule m_ChipsetDesc;
    ChipsetMainOptionModule m_MainOption;
    ChipsetSubOptionModule m_SubOption;
    InventoryItemLock m_ChipsetLock;
    engine::Ref<engine::Text> m_ButtonText;
    void UpdateUI(const std::shared_ptr<UserElementData>& data) override;
    void OnTouchItemLock();
    void OnTouchInfo();
    void OnTouchUpgrade();
    // The last chipset accepted; updates with other records do not clear it.
    const std::shared_ptr<UserChipsetData>& Data() const { return m_Data; }

private:
    std::shared_ptr<UserChipsetData> m_Data;
};

// The selected record's name and header, and the page of its kind.
class InventoryRightTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("InventoryRightTab")
    InventoryItemName m_ItemName;
    InventoryGuideSubTitleInfo m_GuideSubTitle;
    InventoryItemTypeInfo m_ItemTypeInfo;
    InventoryGuideBannerInfo m_GuideBannerInfo;
    InventoryGuidePromotionInfo m_GuidePromotionInfo;
    engine::Ref<engine::SceneObject> m_ObjectOfGuideHeader;
    // A page Ref that does not resolve is tolerated: it is skipped when hiding, and selecting it
    // shows no page.
    engine::Ref<InventoryMaterialPage> m_MaterialPage;
    engine::Ref<InventoryConsumablePage> m_ConsumablePage;
    engine::Ref<InventoryGuidePage> m_GuidePage;
    engine::Ref<InventoryChipsetPage> m_ChipsetPage;
    // Taken by value so that a guide can be swapped for the manager's current record.
    void UpdateUI(std::shared_ptr<UserElementData> data);
    // Reaches only the pages already assigned, so it has to be called after the panel is built.
    void SetLockCallback(InventoryItemLock::Callback callback);
    // The page shown last; null before any.
    InventoryPage* CurrentPage() const { return m_Current.Get(); }

private:
    engine::Ref<InventoryPage> m_Current;
};
