/*
 * Runs the shop screen as a chain of selections: UpdateUI builds the major tabs, turning one on
 * builds its sub tabs, and turning on a sub tab lists its products in a recycling scroll list.
 * Tabs report to the shop through static callbacks, which CreateMajorTab and CreateSubTab set and
 * tab disposal clears. The m_Current fields hold the selection in force and stop repeated work, so
 * they must be reset when a rebuild is wanted. Slots draw one product each and tell the shop when
 * a touched product has expired.
 */
#include "client/features/shop/Shop.h"

#include <algorithm>

#include "client/data/tables/ShopTables.h"
#include "client/data/tables/SoundData.h"
#include "client/features/shop/ShopElements.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundJukebox.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/stage/StageInformationPopup.h"
#include "client/ui/common/CommonAssetSlot.h"

namespace {

// A missing part is skipped here and in Write, so a layout may leave optional parts out.
void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
// The product after this one in its step chain; null for the last.
const ShopData* NextStep(const ShopData& product) {
    // The product is found by address, so it must be the table's own row and not a copy. A product
    // that is not in the chain gives null, just like the last step.
    const auto& chain = TableManager::Instance()->GetShopStepDatas(product);
    for (auto it = chain.begin(); it != chain.end(); ++it)
        if (*it == &product) return std::next(it) == chain.end() ? nullptr : *std::next(it);
    return nullptr;
}

} // namespace

// ---- Tabs ------------------------------------------------------------------

bool ShopTabBase::IsOn() const {
    const engine::Toggle* toggle = m_TabToggle.Get();
    return toggle && toggle->IsOn();
}

void ShopTabBase::IsOn(bool isOn) {
    // Set before the toggle changes, so that whatever reads it during the change already sees the
    // new state.
    if (ToggleJukebox* sound = m_ToggleSound.Get()) sound->LastToggleOn = isOn;
    if (engine::Toggle* toggle = m_TabToggle.Get()) toggle->SetIsOn(isOn);
}

void ShopTabBase::SetToggleGroup(engine::ToggleGroup* group) {
    if (engine::Toggle* toggle = m_TabToggle.Get()) toggle->SetGroup(group);
}

// The tab leaves its group before it is turned off, so the group has no part in that change.
// Clearing m_Data keeps a pooled tab from reporting its old class.
void ShopTabBase::DisposeTab() {
    SetToggleGroup(nullptr);
    IsOn(false);
    m_Data = nullptr;
}

void ShopTitleTab::UpdateToggle(const ShopData& row) {
    ShopTabBase::UpdateToggle(row);
    const std::string caption = TextManager::Instance()->GetBundleText(row.CategoryName);
    for (const auto& text : m_MainText) Write(text, caption);
}

void ShopTitleTab::OnToggle(bool isOn) {
    // Turning off is ignored: when the player moves from one tab to another, just the newly lit
    // tab reports.
    if (isOn && m_Data && OnSelectMajorClass) OnSelectMajorClass(m_Data->CategoryNo);
}

void ShopTitleTab::DisposeObject() {
    // The callback is static and so shared by all major tabs. Disposing one tab silences them all
    // until CreateMajorTab sets it again.
    OnSelectMajorClass = nullptr;
    Pooling::Instance()->Push<ShopTitleTab>(this);
    DisposeTab();
}

void ShopSubtitleTab::UpdateToggle(const ShopData& row) {
    ShopTabBase::UpdateToggle(row);
    TextManager* texts = TextManager::Instance();
    const std::string caption = texts->GetBundleText(row.SubCategoryName);
    for (const auto& text : m_MainText) Write(text, caption);
    // The soonest end among the class's products still on sale.
    const ShopData* soonest = nullptr;
    // The given row only names the class; the date may come from another of its products. An end
    // date of 0 is passed over, as are expired products: with ends 300, 0 and 200, all unexpired,
    // 200 is shown. The localized date is checked here because it is dereferenced below.
    for (const ShopData* product : TableManager::Instance()->GetShopDatas(row.ShopGroup, row.CategoryNo, row.SubCategoryNo))
        if (product->ProductEndDate != 0 && product->ProductEndDateLocalized() && !product->IsOverExpiryDate() &&
            (!soonest || product->ProductEndDate < soonest->ProductEndDate))
            soonest = product;
    SetShown(m_EndDateRoot, soonest != nullptr);
    if (soonest)
        Write(m_EndDateText, texts->GetBundleTextFormating(kEND_DATE_TEXT, {soonest->ProductEndDateLocalized()->ToString(texts->GetBundleText(
                                                                               ShopElementPurchasePeriod::kEND_DATE_PATTERN_TEXT))}));
}

void ShopSubtitleTab::OnToggle(bool isOn) {
    if (isOn && m_Data && OnSelectSubClass) OnSelectSubClass(m_Data->SubCategoryNo);
}

void ShopSubtitleTab::DisposeObject() {
    OnSelectSubClass = nullptr;
    Pooling::Instance()->Push<ShopSubtitleTab>(this);
    DisposeTab();
}

// ---- Product slot ----------------------------------------------------------

void ShopItemSlot::UpdateSlot(const ShopData& row) {
    // Cells are reused for other products, so the optional parts are switched both on and off
    // here; otherwise a label of the previous product would stay. m_Data must be set before
    // UpdatePrice, which reads it.
    m_Data = &row;
    TextManager* texts = TextManager::Instance();
    TableManager* tables = TableManager::Instance();
    ResourcesLoad::UpdateShopPackageIcon(m_ProductImage.Get(), row.ProductIcon);
    Write(m_ProductName, texts->GetBundleText(row.ProductIconName));
    UpdatePrice();
    SetShown(m_StepLabelRoot, row.IsShowStepProductList);
    if (row.IsStepProduct)
        Write(m_StepLabelText, texts->GetBundleTextFormating(kSTEP_TEXT, {tables->GetShopStepLevel(row),
                                                                          static_cast<int>(tables->GetShopDatasByStepGroup(row).size())}));
    SetShown(m_PercentLabelRoot, row.IsUpLable);
    if (row.IsUpLable) Write(m_PercentText, texts->GetBundleTextFormating(kPERCENT_TEXT, {row.UpString}));
    if (engine::Image* tag = m_ProductTagImage.Get()) {
        tag->GetSceneObject()->SetActive(!row.LabelIcon1.empty());
        if (!row.LabelIcon1.empty()) ResourcesLoad::UpdateShopPackageIcon(tag, row.LabelIcon1, true);
    }
    SetShown(m_PlusLabelRoot, !row.LabelIcon2.empty());
    if (!row.LabelIcon2.empty()) ResourcesLoad::UpdateShopPackageIcon(m_PlusLabelImage.Get(), row.LabelIcon2);
    if (ShopElementPurchasePeriod* period = m_PurchasePeriod.Get()) period->UpdatePeriod(row);
    const bool soldOut = row.RestPurchaseCount() < 1;
    SetShown(m_SoldOutRoot, soldOut);
    SetShown(m_SoldOutStep, soldOut && row.IsStepProduct);
    // Copies the step label's text, so this has to come after that label was written above.
    if (soldOut && row.IsStepProduct) Write(m_SoldOutStepText, m_StepLabelText ? m_StepLabelText->GetText() : std::string());
    SetShown(m_SoldOutPlusLabel, soldOut && !row.LabelIcon2.empty());
}

// Separate from UpdateSlot so that a RefreshPrice notice can redraw the price alone. Does nothing
// before the slot has a product.
void ShopItemSlot::UpdatePrice() {
    if (ShopElementPrice* price = m_Price.Get(); price && m_Data) price->UpdatePrice(*m_Data, 1);
}

void ShopItemSlot::OnTouch() {
    if (!m_Data) return;
    // Checked again at the touch, as a product can expire while it is on screen. An expired one
    // opens no popup; the slot sends itself to Shop::ReceiveObject, which takes the product off
    // the list.
    if (!m_Data->IsOverExpiryDate()) {
        m_Data->CreateBuyPopup();
        return;
    }
    UIInstanceManager::Instance()->SendObject<Shop>(Shop::kNOTIFY::DisableShopItemSlot, this);
}

// ---- Shop ------------------------------------------------------------------

void Shop::Initialization() {
    SUI::Initialization();
    // When Hide plays a clip it does not finish the hiding itself; this action does.
    RegisterAction(kHIDE_END_ACTION, [this] { OnEndHideAnimation(); });
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
    // CreateMajorTab and CreateSubTab take their tabs from these pools, and the tabs'
    // DisposeObject puts them back.
    PrefabCreator::CreatePoolLocal<ShopTitleTab>(1);
    PrefabCreator::CreatePoolLocal<ShopSubtitleTab>(1);
}

void Shop::DisposeObject() {
    SUI::DisposeObject();
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    ClearMajorTabs();
    ClearSubTabs();
}

void Shop::Notify(const std::any& notice) {
    if (!m_Notices.Record(notice)) return;
    switch (m_Notices.Received().back()) {
    case kNOTIFY::RefreshPrice:
        // Live cells are enough, since the others get their price from UpdateSlot when they are
        // filled.
        if (engine::RecyclingScrollList* list = m_ProductScroll.Get())
            for (engine::SceneObject* cell : list->LiveCells())
                if (auto* slot = cell->GetComponent<ShopItemSlot>()) slot->UpdatePrice();
        break;
    case kNOTIFY::Refresh:
        // With no major class selected yet there is nothing to list. The tabs are left as they
        // are.
        if (m_CurrentMajorClass != kDEFAULT_TAB) CreateProduct(m_CurrentShopGroup, m_CurrentMajorClass, m_CurrentSubClass);
        break;
    // Needs the slot as well, so it is handled in ReceiveObject.
    case kNOTIFY::DisableShopItemSlot: break;
    }
}

void Shop::ReceiveObject(const std::any& message, SBehaviour* obj) {
    const auto* notice = std::any_cast<kNOTIFY>(&message);
    auto* slot = dynamic_cast<ShopItemSlot*>(obj);
    if (!notice || *notice != kNOTIFY::DisableShopItemSlot || !slot) return;
    // Edits the list in hand instead of running ListedProducts again, so the other products keep
    // their order. The cells are then refilled, because the indexes after the removed product
    // shift down by one.
    std::erase(m_ScrollShopDatas, slot->Data());
    SetScrollItems();
}

void Shop::UpdateUI(int shopGroup, std::optional<int> selectMajorTab, std::optional<int> selectSubTab) {
    m_ShopGroup = shopGroup;
    m_MajorTab = selectMajorTab;
    m_SubTab = selectSubTab;
    // Comes before the early return below, so asking again for the current selection still brings
    // the shop up.
    Show();
    const int major = selectMajorTab.value_or(kDEFAULT_TAB);
    const int sub = selectSubTab.value_or(kDEFAULT_TAB);
    if (shopGroup == m_CurrentShopGroup && major == m_CurrentMajorClass && sub == m_CurrentSubClass) return;
    // Another group may use the same class numbers: its tabs and list are built anew.
    if (shopGroup != m_CurrentShopGroup) {
        // Without this reset, OnSelectedMajorClass would take an equal class number in the new
        // group for a repeat and keep the old group's sub tabs and products.
        m_CurrentMajorClass = kDEFAULT_TAB;
        m_CurrentSubClass = kDEFAULT_TAB;
    }
    m_CurrentShopGroup = shopGroup;
    CreateMajorTab(shopGroup, major);
    // Must follow CreateMajorTab, since selecting a new major class builds the sub tabs with the
    // first one lit. A request for major 2, sub 3 thus passes through the first sub tab of 2
    // before this loop turns on 3. If major 2 was already current, its sub tabs were kept and just
    // this step changes the list.
    for (const auto& ref : m_SubClassTabs)
        if (ShopSubtitleTab* tab = ref.Get(); tab && tab->Data() && tab->Data()->SubCategoryNo == sub) tab->IsOn(true);
}

void Shop::ClearMajorTabs() {
    for (const auto& tab : m_MajorClassTabs)
        if (ShopTitleTab* t = tab.Get()) t->DisposeObject();
    m_MajorClassTabs.clear();
}

void Shop::ClearSubTabs() {
    for (const auto& tab : m_SubClassTabs)
        if (ShopSubtitleTab* t = tab.Get()) t->DisposeObject();
    m_SubClassTabs.clear();
}

void Shop::CreateMajorTab(int group, int selectMajor) {
    // Must come before the callback is set, because disposing the old tabs clears it.
    ClearMajorTabs();
    engine::Ref<Shop> self(this);
    ShopTitleTab::OnSelectMajorClass = [self](int major) {
        if (Shop* shop = self.Get()) shop->OnSelectedMajorClass(major);
    };
    TableManager* tables = TableManager::Instance();
    std::vector<ShopTitleTab*> made;
    for (int major : tables->GetShopMajorClasses(group)) {
        const ShopData* sample = tables->GetShopSampleData(group, major);
        if (!sample) continue;
        // With no class asked for, the first one that has a sample row is taken: if classes 1, 2
        // and 3 exist and 1 has none, 2 is lit.
        if (selectMajor == kDEFAULT_TAB) selectMajor = sample->CategoryNo;
        ShopTitleTab* tab = Pooling::Instance()->Pop<ShopTitleTab>(m_MajorClassContents.Get());
        if (!tab) continue;
        tab->UpdateToggle(*sample);
        // Named by class, so that a tab can be found by what it shows.
        tab->GetSceneObject()->SetName("Tab_" + std::to_string(major));
        tab->SetToggleGroup(m_MajorClassToggle.Get());
        m_MajorClassTabs.emplace_back(tab);
        tab->Show();
        // Comes last: the tab's OnToggle needs its data and the callback, and the group must know
        // the tab to keep a single one lit.
        tab->IsOn(sample->CategoryNo == selectMajor);
    }
}

void Shop::OnSelectedMajorClass(int major) {
    if (major == m_CurrentMajorClass) return;
    m_CurrentMajorClass = major;
    // The reset makes the first sub tab count as a change, so lighting it lists its products. If
    // the sub class is still the default after CreateSubTab, no sub tab was selected, and the list
    // is built for the whole major class instead.
    m_CurrentSubClass = kDEFAULT_TAB;
    CreateSubTab(major, kDEFAULT_TAB);
    if (m_CurrentSubClass == kDEFAULT_TAB) CreateProduct(m_CurrentShopGroup, major, kDEFAULT_TAB);
    const bool chips = major == kCHIP_SHOP_CLASS;
    for (size_t i = 0; i < m_AssetSlots.size(); ++i)
        if (CommonAssetSlot* slot = m_AssetSlots[i].Get()) {
            // Matched by position, so m_AssetSlots has to follow the order of kASSET_SLOT. The
            // chip class shows the two chip slots alone; other classes show the rest, as false ==
            // false is also a match.
            const bool chip = i == static_cast<size_t>(kASSET_SLOT::BlueChip) || i == static_cast<size_t>(kASSET_SLOT::PurpleChip);
            slot->GetSceneObject()->SetActive(chip == chips);
            slot->Refresh();
        }
}

void Shop::CreateSubTab(int major, int selectSub) {
    // As with the major tabs, clearing comes first because it also drops the static callback.
    ClearSubTabs();
    engine::Ref<Shop> self(this);
    ShopSubtitleTab::OnSelectSubClass = [self](int sub) {
        if (Shop* shop = self.Get()) shop->OnSelectedSubClass(sub);
    };
    TableManager* tables = TableManager::Instance();
    const std::vector<int> subs = tables->GetShopSubClasses(m_CurrentShopGroup, major);
    // A class without sub classes hides the whole row of sub tabs.
    if (engine::Transform* row = m_SubClassContents.Get()) row->GetSceneObject()->SetActive(!subs.empty());
    for (int sub : subs) {
        const ShopData* sample = tables->GetShopSampleData(m_CurrentShopGroup, major, sub);
        if (!sample) continue;
        if (selectSub == kDEFAULT_TAB) selectSub = sample->SubCategoryNo;
        ShopSubtitleTab* tab = Pooling::Instance()->Pop<ShopSubtitleTab>(m_SubClassContents.Get());
        if (!tab) continue;
        tab->UpdateToggle(*sample);
        tab->GetSceneObject()->SetName("SubTab_" + std::to_string(sub));
        tab->SetToggleGroup(m_SubClassToggle.Get());
        m_SubClassTabs.emplace_back(tab);
        tab->Show();
        tab->IsOn(sample->SubCategoryNo == selectSub);
    }
}

void Shop::OnSelectedSubClass(int sub) {
    if (sub == m_CurrentSubClass) return;
    // Set before the list is built; OnSelectedMajorClass reads it afterwards to tell whether a sub
    // tab was selected.
    m_CurrentSubClass = sub;
    CreateProduct(m_CurrentShopGroup, m_CurrentMajorClass, sub);
}

std::vector<const ShopData*> Shop::ListedProducts(int group, int major, int sub) {
    TableManager* tables = TableManager::Instance();
    const std::vector<const ShopData*>& candidates =
        sub == kDEFAULT_TAB ? tables->GetShopDatas(group, major) : tables->GetShopDatas(group, major, sub);
    std::vector<const ShopData*> listed;
    for (const ShopData* product : candidates) {
        if (product->IsOverExpiryDate() || product->ShopType == ShopData::kSHOP_TYPE::Flash) continue;
        if (product->IsStepProduct) {
            // A step chain shows its latest unlocked step.
            const ShopData* next = NextStep(*product);
            // In a chain A, B, C where the conditions of A and B are met and that of C is not, A
            // drops out because B is open, C because its own condition fails, and B is listed.
            if (!product->ConditionPrePurchased() || (next && next->ConditionPrePurchased())) continue;
        }
        listed.push_back(product);
    }
    // Latest add day first, then ShopGroupSort and Index ascending: day 5 comes before day 3, and
    // within a day sort 1 before sort 2.
    std::stable_sort(listed.begin(), listed.end(), [](const ShopData* a, const ShopData* b) {
        if (a->ProductAddDayNumric() != b->ProductAddDayNumric()) return a->ProductAddDayNumric() > b->ProductAddDayNumric();
        if (a->ShopGroupSort != b->ShopGroupSort) return a->ShopGroupSort < b->ShopGroupSort;
        return a->Index < b->Index;
    });
    return listed;
}

void Shop::CreateProduct(int group, int major, int sub) {
    m_ScrollShopDatas = ListedProducts(group, major, sub);
    SetScrollItems();
}

void Shop::SetScrollItems() {
    engine::RecyclingScrollList* list = m_ProductScroll.Get();
    if (!list) return;
    if (!list->HasCellTemplate()) {
        // Loaded once, on first use. If it cannot be loaded the list is left untouched, and the
        // next call tries again.
        std::shared_ptr<const engine::Template> tmpl = engine::Resources::Load(PrefabPaths::GetPath<ShopItemSlot>());
        if (!tmpl) return;
        list->SetCellTemplate(*tmpl);
    }
    list->ClearCells();
    engine::Ref<Shop> self(this);
    // Reads the shop's current m_ScrollShopDatas at each fill, not a copy, so code that changes
    // that vector must call SetScrollItems to bring the count and cells in line. The range check
    // covers an index the vector no longer has.
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        Shop* shop = self.Get();
        if (!shop || !cell || index < 0 || index >= static_cast<int>(shop->m_ScrollShopDatas.size())) return;
        cell->SetName("ShopItemSlot_" + std::to_string(index));
        if (auto* slot = cell->GetComponent<ShopItemSlot>()) {
            slot->UpdateSlot(*shop->m_ScrollShopDatas[static_cast<size_t>(index)]);
            slot->Show();
        }
    });
    list->SetTotalCount(static_cast<int>(m_ScrollShopDatas.size()));
    list->RefillCells(0);
}

void Shop::Show() {
    // Read before SUI::Show, so that the show clip plays when the shop opens and is not replayed
    // when UpdateUI is called on an open shop.
    const bool wasActive = GetSceneObject()->ActiveSelf();
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Show();
    order->EndChangeTopShowSUI();
    UpdateUI(true, true);
    if (!wasActive)
        if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
}

void Shop::Hide() {
    engine::Animation* animation = m_RootAnimation.Get();
    // The clip counts only if it exists and the object is active in the hierarchy; otherwise
    // hiding must not wait for its end event and is finished directly below.
    const bool clip = animation && animation->HasClip(m_AnimationHide) && GetSceneObject()->ActiveInHierarchy();
    if (clip) AnimationExtension::PlayNaturally(*animation, m_AnimationHide);
    // Fires as hiding starts, so with a clip the shop is still on screen when listeners run.
    OnHidden.Invoke();
    if (!clip) OnEndHideAnimation();
}

void Shop::OnEndHideAnimation() {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Hide();
    order->EndChangeTopShowSUI();
}

void Shop::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UpdateUI(false, true);
    Hide();
}

void Shop::OnTouchHome() {
    // Closes the shop itself first, then the other screens.
    OnEscapeEvent();
    UIInstanceManager* screens = UIInstanceManager::Instance();
    screens->EscapeTopAll(true);
    screens->Notify<StageInformationPopup>(StageInformationPopup::kNOTIFY::EscapeImmediately);
}
