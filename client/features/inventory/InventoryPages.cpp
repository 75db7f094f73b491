/*
 * Fills the inventory's right panel with the selected record and opens the screens its buttons
 * lead to. InventoryRightTab::UpdateUI picks a page by the record's runtime type, hides the four
 * pages, then fills and shows the chosen one. The consumable, guide and chipset pages keep the
 * record they were given, and their touch handlers work from that stored pointer, so a touch
 * before the first update does nothing. Screens that can change a guide or chipset get a dispose
 * callback, which fetches the current record from DataManager by id and draws the page again.
 */
#include "client/features/inventory/InventoryPages.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/features/inventory/InventoryGuideDetail.h"
#include "client/features/inventory/InventoryUsePopup.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"

namespace {
void ShowObject(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
// Null when the record is not a UserItemData or its tid has no table row. A null record is
// accepted too, since dynamic_cast on null gives null.
const Item* ItemRowOf(const UserElementData* data) {
    const auto* item = dynamic_cast<const UserItemData*>(data);
    return item ? TableManager::Instance()->GetItem(item->tid) : nullptr;
}
// Takes the first value of the config row. A missing or empty row gives 0, so a chipset of level 0
// or more then counts as fully levelled.
int ChipsetMaxLevel() {
    const ConfigData* row = TableManager::Instance()->GetConfigData("Item_Chipset_MaxLevel");
    return row && !row->ConfigValue.empty() ? row->ConfigValue[0].ToInt() : 0;
}
// A chipset without a table row falls back to None, the group the type bar captions "All".
ChipsetData::kTYPE_GROUP TypeGroupOf(const UserChipsetData& chipset) {
    const ChipsetData* row = TableManager::Instance()->GetChipsetData(chipset.tid);
    return row ? row->ChipsetTypeGroup : ChipsetData::kTYPE_GROUP::None;
}
} // namespace

void InventoryMaterialPage::UpdateUI(const std::shared_ptr<UserElementData>& data) {
    m_ItemDesc.UpdateUI(data.get());
    m_ItemStory.UpdateUI(data.get());
    m_GetInfoContents.UpdateUI(data.get());
}

void InventoryConsumableButton::UpdateUI(const UserElementData* data) {
    // Currency records also reach the consumable page, but their InventoryType differs from
    // Consumable, so they see it without the use button.
    const Item* row = ItemRowOf(data);
    ShowObject(m_ObjectOfButton, row && row->InventoryType == Item::kINVENTORY_TYPE::Consumable);
}

void InventoryConsumablePage::UpdateUI(const std::shared_ptr<UserElementData>& data) {
    m_ItemData = data;
    m_ItemDesc.UpdateUI(data.get());
    m_ItemStory.UpdateUI(data.get());
    m_GetInfoContents.UpdateUI(data.get());
    m_ItemButton.UpdateUI(data.get());
}

void InventoryConsumablePage::OnTouchUse() {
    if (!m_ItemData) return;
    // The lambda holds its own reference, so the popup gets the record that was touched even if
    // the page is filled with another before it runs.
    std::shared_ptr<UserElementData> data = m_ItemData;
    PrefabCreator::CreateBundleSUI<InventoryUsePopup>([data](InventoryUsePopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(data);
    });
}

// Guide page

void InventoryGuidePage::UpdateUI(const std::shared_ptr<UserElementData>& data) {
    // The cast gives null for a record that is not a guide, and that null replaces m_Data and goes
    // to each widget. The chipset page instead keeps its old content.
    m_Data = std::dynamic_pointer_cast<UserGuideData>(data);
    const UserGuideData* guide = m_Data.get();
    m_GuideTeamType.UpdateUI(guide);
    m_GuideLevelInfo.UpdateUI(guide);
    m_GuideLimitBreakInfo.UpdateUI(guide);
    m_ItemLock.UpdateUI(guide);
    m_GuideEquipped.UpdateUI(guide);
    m_GuideDesc.UpdateUI(guide);
    m_GuideUpgradeButton.UpdateUI(guide);
}

void InventoryGuidePage::Redraw() {
    if (!m_Data) return;
    // Looked up by id because the stored pointer may no longer be the manager's record. If the
    // manager has none, the old record is drawn again.
    std::shared_ptr<UserGuideData> now = DataManager::Instance()->GetGuideData(m_Data->guideId);
    UpdateUI(now ? now : m_Data);
}

void InventoryGuidePage::OnTouchItemLock() {
    if (m_Data) m_ItemLock.OnTouch(m_Data.get());
}

namespace {
// What a growth screen opened from the page does once it closes.
std::function<void()> RefreshAfter(engine::Ref<InventoryGuidePage> page) {
    return [page] {
        // The list is told to refresh even if the page is gone by then; only the redraw depends on
        // the Ref still resolving.
        UIInstanceManager::Instance()->Notify<Inventory>(Inventory::kNOTIFY::Refresh);
        if (InventoryGuidePage* p = page.Get()) p->Redraw();
    };
}
} // namespace

void InventoryGuidePage::OnTouchUpgrade() {
    if (!m_Data) return;
    std::shared_ptr<UserGuideData> guide = m_Data;
    engine::Ref<InventoryGuidePage> self(this);
    // The choice is made at touch time. Promotion receives the record itself, while the level-up
    // tab receives just the guide's id.
    if (InventoryGuideUpgradeButton::IsPromotionNext(*guide)) {
        PrefabCreator::CreateOrGetBundleSUI<GuideInformationPromotion>([guide, self](GuideInformationPromotion* screen) {
            screen->UpdateUI(std::shared_ptr<const UserGuideData>(guide));
            screen->SetDisposeCallback(RefreshAfter(self));
            UIOrderManager::Instance()->SetTopSUI(screen);
        });
        return;
    }
    PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([guide, self](GuideInformation* screen) {
        screen->UpdateUI(GuideInformation::kTAB_TYPE::Levelup, guide->guideId);
        screen->SetDisposeCallback(RefreshAfter(self));
        UIOrderManager::Instance()->SetTopSUI(screen);
    });
}

void InventoryGuidePage::OnTouchLimitBreak() {
    if (!m_Data) return;
    const std::string id = m_Data->guideId;
    engine::Ref<InventoryGuidePage> self(this);
    PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([id, self](GuideInformation* screen) {
        screen->UpdateUI(GuideInformation::kTAB_TYPE::LimitBreak, id);
        screen->SetDisposeCallback(RefreshAfter(self));
        UIOrderManager::Instance()->SetTopSUI(screen);
    });
}

void InventoryGuidePage::OnTouchDetail() {
    if (!m_Data) return;
    const std::string id = m_Data->guideId;
    engine::Ref<InventoryGuidePage> self(this);
    PrefabCreator::CreateBundleSUI<InventoryGuideDetail>([id, self](InventoryGuideDetail* screen) {
        screen->UpdateUI(id);
        // Unlike the growth screens, closing the detail redraws the page without notifying
        // Inventory.
        screen->SetDisposeCallback([self] {
            if (InventoryGuidePage* p = self.Get()) p->Redraw();
        });
        UIOrderManager::Instance()->SetTopSUI(screen);
    });
}

// Chipset page

void InventoryChipsetPage::UpdateUI(const std::shared_ptr<UserElementData>& data) {
    auto chipset = std::dynamic_pointer_cast<UserChipsetData>(data);
    // Another kind of record, or null, leaves both the stored chipset and the widgets as they
    // were.
    if (!chipset) return;
    m_Data = chipset;
    m_ChipsetIcon.UpdateUI(chipset.get());
    m_ChipsetName.UpdateUI(chipset.get(), 0);
    m_ChipsetLevel.UpdateUI(chipset.get());
    m_ChipsetDesc.UpdateUI(chipset.get());
    m_ChipsetLock.UpdateUI(chipset.get());
    m_MainOption.UpdateUI(chipset.get(), 0);
    m_SubOption.UpdateUI(chipset.get());
    // Uses the same limit as OnTouchUpgrade, so caption and opened tab agree. With a limit of 15,
    // level 14 reads kUPGRADE_STRING and level 15 reads kOPTION_STRING.
    if (engine::Text* text = m_ButtonText.Get())
        text->SetText(TextManager::Instance()->GetBundleText(chipset->level < ChipsetMaxLevel() ? kUPGRADE_STRING : kOPTION_STRING));
}

void InventoryChipsetPage::OnTouchItemLock() {
    if (m_Data) m_ChipsetLock.OnTouch(m_Data.get());
}

void InventoryChipsetPage::OnTouchInfo() {
    if (!m_Data) return;
    const ChipsetData::kTYPE_GROUP group = TypeGroupOf(*m_Data);
    PrefabCreator::CreateOrGetBundleSUI<ChipsetProbPopup>([group](ChipsetProbPopup* popup) {
        popup->UpdateUI(group);
        UIOrderManager::Instance()->SetTopSUI(popup);
    });
}

void InventoryChipsetPage::OnTouchUpgrade() {
    if (!m_Data) return;
    std::shared_ptr<UserChipsetData> chipset = m_Data;
    const auto tab = chipset->level >= ChipsetMaxLevel() ? ChipsetUpgrade::kTAB_TYPE::Option : ChipsetUpgrade::kTAB_TYPE::Levelup;
    engine::Ref<InventoryChipsetPage> self(this);
    PrefabCreator::CreateOrGetBundleSUI<ChipsetUpgrade>([tab, chipset, self](ChipsetUpgrade* screen) {
        screen->UpdateUI(tab, chipset);
        // Captures the id, not the record, so the page is filled from what DataManager holds at
        // closing time. If the chipset no longer exists there, the page keeps its last content.
        screen->SetDisposeCallback([self, id = chipset->chipsetId] {
            UIInstanceManager::Instance()->Notify<Inventory>(Inventory::kNOTIFY::Refresh);
            InventoryChipsetPage* page = self.Get();
            if (!page) return;
            if (std::shared_ptr<UserChipsetData> now = DataManager::Instance()->GetChipsetData(id)) page->UpdateUI(now);
        });
        UIOrderManager::Instance()->SetTopSUI(screen);
    });
}

// Right panel

void InventoryRightTab::UpdateUI(std::shared_ptr<UserElementData> data) {
    // Null leaves the panel on whatever it showed before.
    if (!data) return;
    // The caller's pointer may be older than the manager's record, so guides are fetched again;
    // data is a by-value parameter and can be replaced here.
    if (const auto* guide = dynamic_cast<const UserGuideData*>(data.get()))
        if (std::shared_ptr<UserGuideData> now = DataManager::Instance()->GetGuideData(guide->guideId)) data = now;
    const bool isGuide = dynamic_cast<const UserGuideData*>(data.get()) != nullptr;
    m_ItemName.UpdateUI(data.get());
    m_GuideSubTitle.UpdateUI(data.get());
    m_ItemTypeInfo.UpdateUI(data.get());
    m_GuideBannerInfo.UpdateUI(data.get());
    m_GuidePromotionInfo.UpdateUI(data.get());
    ShowObject(m_ObjectOfGuideHeader, isGuide);

    InventoryPage* page = nullptr;
    if (isGuide) {
        page = m_GuidePage.Get();
    } else if (dynamic_cast<const UserChipsetData*>(data.get())) {
        page = m_ChipsetPage.Get();
    } else {
        const Item* row = ItemRowOf(data.get());
        const bool consumable = row && (row->InventoryType == Item::kINVENTORY_TYPE::Consumable ||
                                        row->InventoryType == Item::kINVENTORY_TYPE::Currency);
        // One branch is cast to the base because the two page types have no common pointer type
        // otherwise.
        page = consumable ? static_cast<InventoryPage*>(m_ConsumablePage.Get()) : m_MaterialPage.Get();
    }
    // All pages are hidden first, so at most one stays visible whichever was open before.
    for (InventoryPage* each : {static_cast<InventoryPage*>(m_MaterialPage.Get()), static_cast<InventoryPage*>(m_ConsumablePage.Get()),
                                static_cast<InventoryPage*>(m_GuidePage.Get()), static_cast<InventoryPage*>(m_ChipsetPage.Get())})
        if (each) ShowObject(each->m_ObjectOfPage, false);
    m_Current = page;
    if (!page) return;
    // Filled before it is shown, so the previous record's content does not appear.
    page->UpdateUI(data);
    ShowObject(page->m_ObjectOfPage, true);
}

void InventoryRightTab::SetLockCallback(InventoryItemLock::Callback callback) {
    // The guide page takes a copy, because the callback is still needed for the chipset page,
    // which may then take it by move.
    if (InventoryGuidePage* page = m_GuidePage.Get()) page->m_ItemLock.m_Callback = callback;
    if (InventoryChipsetPage* page = m_ChipsetPage.Get()) page->m_ChipsetLock.m_Callback = std::move(callback);
}
