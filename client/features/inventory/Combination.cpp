/*
 * Lists the recipes of one sub-category, shows the selected one in a side panel and asks the
 * server to make it. Combination::UpdateUI loads the rows and refreshes the scroll list, whose
 * fill callback leads to BindSlot; the cell that matches the selection hands its item to
 * CombinationRightTab::UpdateUI. The panel keeps the recipe and the count, and its quantity
 * handlers change the count and redraw through UpdateAllUI, which also sets the lock objects that
 * these handlers check on the next touch. A successful make ends in a Refresh notice, which fills
 * the list and the panel again.
 */
#include "client/features/inventory/Combination.h"

#include <algorithm>
#include <cmath>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SoundData.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RecyclingScrollList.h"
#include "platform/RecordMapping.h"

namespace {

using sceneobjects::SetText;

using sceneobjects::SetActive;

// A material without a matching count entry reads as 0, which GetMaxMakeQty turns into a limit of
// 0, so such a recipe is locked and not free.
int MaterialValue(const MakeItemData& row, size_t position) {
    return position < row.MaterialCountGroup.size() ? row.MaterialCountGroup[position].Value : 0;
}

// Callers pass a needed amount or 0 as the count, never what the player holds.
std::shared_ptr<UserItemData> Stack(int tid, int count) {
    auto record = std::make_shared<UserItemData>(tid);
    record->count = count;
    return record;
}

// Narrows a 64-bit product to int, with negatives becoming 0: 300,000 per item for 10,000 items is
// 3,000,000,000, which comes out as 2,147,483,647.
int Clamp32(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, INT_MAX)); }

} // namespace

// ---- The panel -----------------------------------------------------------------

int CombinationRightTab::GetMaxMakeQty(const MakeItemData& row) {
    if (row.MaterialItemGroup.empty()) return INT_MAX;
    // Starts without a limit and is lowered by each material in turn, so the scarcest one decides:
    // 10 held at 3 each allows 3, 7 held at 4 each allows 1, and the result is 1.
    int most = INT_MAX;
    DataManager* data = DataManager::Instance();
    for (size_t i = 0; i < row.MaterialItemGroup.size(); ++i) {
        const int value = MaterialValue(row, i);
        const int held = std::max(0, data->GetUserItemQty(row.MaterialItemGroup[i].Item));
        // The division rounds down; a need of 0 or less gives a limit of 0 and avoids dividing by
        // zero.
        most = std::min(most, value > 0 ? held / value : 0);
    }
    return most;
}

// Without a recipe the limit is 0, unlike the int max of a recipe that has no materials.
int CombinationRightTab::GetMaxMakeQty() const { return m_Data ? GetMaxMakeQty(*m_Data) : 0; }

// The slots are instantiated by UpdateUI for one recipe, so they are destroyed here and not
// pooled. A slot that is already gone yields null and is skipped.
void CombinationRightTab::ReleaseSlots() {
    for (const auto& slot : m_ListOfItemSlot)
        if (InventoryItemSlot* s = slot.Get()) engine::Object::DestroyImmediate(s->GetSceneObject());
    m_ListOfItemSlot.clear();
}

void CombinationRightTab::DisposeObject() {
    ReleaseSlots();
    // With no recipe, OnTouchMake refuses and UpdateAllUI stops after the slider.
    m_Data = nullptr;
}

void CombinationRightTab::UpdateUI(const std::shared_ptr<UserItemData>& data, int makeQty) {
    if (!data) return;
    // Recipes are looked up by the id of the item they make. When there is none, the error is
    // logged and the item's name, icon and owned count are still drawn, but the material list
    // stays empty.
    m_Data = TableManager::Instance()->GetMakeItemData(data->tid);
    m_MakeQty = makeQty;
    if (!m_Data) engine::Log::Error("crafting: no recipe for item " + std::to_string(data->tid));

    m_ItemName.UpdateUI(data.get());
    m_ItemDesc.UpdateUI(data.get());
    DataManager* store = DataManager::Instance();
    SetText(m_TextOfItemQty, TextManager::Instance()->GetBundleTextFormating(kTEXT_OWNED, {store->GetUserItemQty(data->tid)}));
    ResourcesLoad::UpdateItemImage(m_ImageOfItemIcon.Get(), data->tid);
    const Item* item = TableManager::Instance()->GetItem(data->tid);
    // An item missing from the table is drawn in the colors of grade None.
    const kGRADE grade = item ? item->Grade : kGRADE::None;
    if (UIGradient* gradient = m_GradientOfBG.Get()) {
        const ColorHelper::ColorPair colors = ColorHelper::GradeToInventorySlotColor(grade);
        gradient->ColorA = colors.first.ToColor();
        gradient->ColorB = colors.second.ToColor();
        // The colors are written straight into the fields, so the graphic must be told to rebuild
        // its vertices.
        gradient->SetVerticesDirty();
    }
    engine::Color deco = ColorHelper::GradeToSlotColor(grade).second.ToColor();
    // The grade supplies the color only; the opacity is the same for every grade.
    deco.a = kDECO_ALPHA;
    for (const auto& image : m_ListOfDeco)
        if (engine::Image* i = image.Get()) i->SetColor(deco);

    // Runs even when the new item has no recipe, so that no material of the previous item stays on
    // display.
    ReleaseSlots();
    engine::SceneObject* content = m_ObjectOfSlotContent.Get();
    if (m_Data && content) {
        for (const MakeItemData::MaterialItemData& material : m_Data->MaterialItemGroup) {
            engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryItemSlot>(), content->GetTransform());
            auto* slot = made ? made->GetComponent<InventoryItemSlot>() : nullptr;
            if (!slot) continue;
            // The 0 is provisional. This call gives the slot its item, by which UpdateAllUI finds
            // it again to write the real amounts.
            slot->UpdateUI(Stack(material.Item, 0), InventoryItemSlot::kTEXT_OPTION::Default);
            m_ListOfItemSlot.emplace_back(slot);
        }
    }

    const int most = GetMaxMakeQty();
    if (engine::Slider* slider = m_SliderOfMake.Get()) {
        // Fractions are allowed while dragging, and OnSliderValueChanged does the rounding. The
        // range is set before UpdateAllUI puts the count on the slider.
        slider->SetWholeNumbers(false);
        slider->SetMinValue(1);
        // Below two the slider cannot leave 1.
        slider->SetMaxValue(most >= 2 ? static_cast<float>(most) : 1.01f);
    }
    SetText(m_TextOfMinimumQty, "1");
    // Reads 1 even when nothing can be made, in line with the slider's lower end; the make lock is
    // what shows that crafting is impossible.
    SetText(m_TextOfMaximumQty, std::to_string(std::max(most, 1)));
    UpdateAllUI();
}

void CombinationRightTab::UpdateAllUI() {
    // Written without notifying, because OnSliderValueChanged calls this method and a notice would
    // lead straight back here.
    if (engine::Slider* slider = m_SliderOfMake.Get()) slider->SetValueWithoutNotify(static_cast<float>(m_MakeQty));
    if (!m_Data) return;
    DataManager* store = DataManager::Instance();
    TextManager* texts = TextManager::Instance();
    for (size_t i = 0; i < m_Data->MaterialItemGroup.size(); ++i) {
        const int tid = m_Data->MaterialItemGroup[i].Item;
        // Slots are matched by item id and not by position: UpdateUI skips a material whose slot
        // could not be made, and the two lists then differ in length.
        for (const auto& ref : m_ListOfItemSlot) {
            InventoryItemSlot* slot = ref.Get();
            if (!slot || !slot->Data() || slot->Data()->INDEX() != tid) continue;
            // Multiplied in 64 bits before the clamp, so a large count cannot wrap to a negative
            // need that would look covered. At 3 per item and a count of 5 the need is 15, and 12
            // held picks the short text with {12, 15}.
            const int need = Clamp32(static_cast<int64_t>(MaterialValue(*m_Data, i)) * m_MakeQty);
            const int held = store->GetUserItemQty(tid);
            slot->UpdateUI(Stack(tid, need), InventoryItemSlot::kTEXT_OPTION::Default);
            // Comes after the slot's UpdateUI so that the held and needed amounts are the last
            // text written.
            slot->SetText(texts->GetBundleTextFormating(held < need ? kTEXT_SHORT : kTEXT_ENOUGH, {held, need}));
            break;
        }
    }
    SetText(m_TextOfMakeQty, texts->GetBundleTextFormating(kTEXT_MAKE_QTY, {m_MakeQty}));

    const int most = GetMaxMakeQty();
    // The upper pair locks at the limit, the lower pair at 1. With materials for 3, a count of 1
    // locks the lower pair, 2 locks neither and 3 locks the upper pair; with materials for none, a
    // count of 1 locks all four.
    SetActive(m_ObjectOfMaximumLock, m_MakeQty >= most);
    SetActive(m_ObjectOfPlusLock, m_MakeQty >= most);
    SetActive(m_ObjectOfMinimumLock, m_MakeQty < 2);
    SetActive(m_ObjectOfMinusLock, m_MakeQty < 2);

    // Kept in 64 bits through the comparison, since 50,000 each for 50,000 items is 2,500,000,000,
    // more than an int holds.
    const int64_t cost = static_cast<int64_t>(m_Data->CostCount) * m_MakeQty;
    const bool isShort = store->GetUserItemQty(m_Data->CostItem) < cost;
    SetActive(m_ObjectOfCost, m_MakeQty > 0);
    if (engine::Text* text = m_TextOfCost.Get()) {
        text->SetText(std::to_string(cost));
        text->SetColor(ColorHelper::HexToColor(isShort ? kCOST_SHORT_COLOR : kCOST_COLOR).ToColor());
    }
    ResourcesLoad::UpdateItemImage(m_ImageOfCost.Get(), m_Data->CostItem);
    // GetMaxMakeQty leaves the cost out, so both conditions are needed: plenty of materials with
    // too little of the cost item still locks the button.
    SetActive(m_ObjectOfMakeLock, isShort || most < 1);
}

// Whether a button is locked is stored only in the active state of its scene object, which
// UpdateAllUI must therefore refresh after each change. An unassigned lock counts as open.
bool CombinationRightTab::IsShown(const engine::Ref<engine::SceneObject>& lock) { return lock && lock->ActiveSelf(); }

void CombinationRightTab::OnTouchMinimum() {
    if (IsShown(m_ObjectOfMinimumLock)) return;
    m_MakeQty = 1;
    UpdateAllUI();
}

void CombinationRightTab::OnTouchMinus() {
    if (IsShown(m_ObjectOfMinusLock)) return;
    // The lock shows below 2, so with it assigned the count is at least 2 here and ends at 1 or
    // more.
    m_MakeQty -= 1;
    UpdateAllUI();
}

void CombinationRightTab::OnTouchPlus() {
    if (IsShown(m_ObjectOfPlusLock)) return;
    m_MakeQty += 1;
    UpdateAllUI();
}

void CombinationRightTab::OnTouchMaximum() {
    if (IsShown(m_ObjectOfMaximumLock)) return;
    // Worked out from what the player holds now, not read from the slider's upper end.
    m_MakeQty = GetMaxMakeQty();
    UpdateAllUI();
}

void CombinationRightTab::OnSliderValueChanged(float value) {
    // To the nearest whole number, a half to the even neighbour.
    const int rounded = static_cast<int>(std::nearbyint(value));
    // Snaps the handle to the rounded count without notifying, which would call this handler
    // again. 2.4 and 2.5 both go to 2, 3.5 goes to 4, and the 1.01 end of a locked slider goes to
    // 1.
    if (engine::Slider* slider = m_SliderOfMake.Get()) slider->SetValueWithoutNotify(static_cast<float>(rounded));
    m_MakeQty = rounded;
    UpdateAllUI();
}

void CombinationRightTab::OnTouchMake() {
    if (IsShown(m_ObjectOfMakeLock) || !m_Data) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    using kTYPE = Item::kITEM_TYPE;
    using kEVENT = AppEventManager::kEVENT_TYPE;
    // The event is sent on the touch, before the request, so it also counts requests that end in
    // an error. Other item types send none.
    if (const Item* item = TableManager::Instance()->GetItem(m_Data->Index)) {
        switch (item->ItemType) {
        case kTYPE::EsperPromotionMaterial1: AppEventManager::AppEvent(kEVENT::MIX_LV_ESPER_CORE); break;
        case kTYPE::EsperPromotionMaterial2: AppEventManager::AppEvent(kEVENT::MIX_LV_OBJECT); break;
        case kTYPE::EsperSkillMaterial1: AppEventManager::AppEvent(kEVENT::MIX_SKILL_BOOK); break;
        case kTYPE::EsperSkillMaterial2: AppEventManager::AppEvent(kEVENT::MIX_SKILL_CORE); break;
        case kTYPE::GuidePromotionMaterial: AppEventManager::AppEvent(kEVENT::MIX_LV_GUIDE_CORE); break;
        default: break;
        }
    }
    // The answer may arrive when the panel is gone or shows another item, so the callback takes a
    // reference it can check and a copy of the index, and does not read m_Data.
    engine::Ref<CombinationRightTab> self(this);
    const int index = m_Data->Index;
    NetworkManager::Instance()->ReqItemMake(index, m_MakeQty, [self, index](const platform::JSONNode& answer, bool isError) {
        if (isError) return;
        // Copied because Remove changes the node and the answer is const.
        platform::JSONNode data = answer;
        ViewRewardItem reward;
        if (!platform::FromJSON(data.Remove("getItem"), reward)) engine::Log::Warning("crafting: the answer's \"getItem\" is unreadable");
        // Set after parsing, so the type is Item whatever the answer contains.
        reward.rewardType = kREWARD_TYPE::Item;
        // Shown before the panel is looked up, so the player sees the reward even if the crafting
        // screen has been closed meanwhile.
        PrefabCreator::CreateOrGetBundleSUI<CommonRewardPopup>([reward](CommonRewardPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdatePopupSorting({reward});
            popup->Show();
        });
        CombinationRightTab* tab = self.Get();
        Combination* screen = tab ? tab->GetSceneObject()->GetComponentInParent<Combination>() : nullptr;
        if (!screen) return;
        // The selection has to be in place before the refresh, because BindSlot reads it to choose
        // the cell. That cell then redraws the panel with the count back at 1.
        screen->ForceSelectByTid(index);
        UIInstanceManager::Instance()->Notify<Combination>(Combination::kNOTIFY::Refresh);
    });
}

// ---- The crafting screen -----------------------------------------------------------

void Combination::Initialization() {
    SUI::Initialization();
    // Closes the screen once the hide animation reports its end; OnTouchBack relies on this.
    RegisterAction(kHIDE_END_ACTION, [this] { OnEscapeEvent(); });
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
    // A template the list already has is kept, and a prefab that fails to load leaves the list
    // without one.
    if (engine::RecyclingScrollList* scroll = m_Scroll.Get(); scroll && !scroll->HasCellTemplate())
        if (std::shared_ptr<const engine::Template> cell = engine::Resources::Load(PrefabPaths::GetPath<InventoryItemSlot>()))
            scroll->SetCellTemplate(*cell);
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, kSHOW_ANIMATION);
}

void Combination::DisposeObject() {
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    if (CombinationRightTab* tab = m_RightTab.Get()) tab->DisposeObject();
    SUI::DisposeObject();
}

std::shared_ptr<UserItemData> Combination::ItemOf(int tid) { return DataManager::Instance()->GetUserItemData(tid); }

void Combination::UpdateUI(int main, int sub) {
    // Remembered so that Notify can repeat this call for the same groups.
    m_MainGroup = main;
    m_SubGroup = sub;
    m_Rows = TableManager::Instance()->GetMakeItemDatasBySub(main, sub);
    // The rows share one sub-category, so the first can name it; an empty list falls back to text
    // id 0.
    SetText(m_TextOfSubCategory, TextManager::Instance()->GetBundleText(m_Rows.empty() ? 0 : m_Rows.front()->SubCategoryName));
    engine::RecyclingScrollList* scroll = m_Scroll.Get();
    if (!scroll) return;
    engine::Ref<Combination> self(this);
    // The list keeps this callback, so it reaches the screen through a checked reference and does
    // nothing once the screen is gone.
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        Combination* s = self.Get();
        if (!s || !cell) return;
        cell->SetName("CombinationSlot_" + std::to_string(index));
        s->BindSlot(index, cell->GetComponent<InventoryItemSlot>());
    });
    // Filling a cell reads both the callback and m_Rows, so the count is set after them.
    scroll->SetTotalCount(static_cast<int>(m_Rows.size()));
    scroll->RefreshCells();
}

void Combination::UpdateUI(int itemIndex) {
    const MakeItemData* row = TableManager::Instance()->GetMakeItemData(itemIndex);
    if (!row) {
        engine::Log::Error("crafting: no recipe " + std::to_string(itemIndex));
        return;
    }
    // Selected before the list is filled, or BindSlot would go by the earlier selection, or by the
    // first row if there was none. An unknown recipe has returned above, leaving list and
    // selection untouched.
    ForceSelectByTid(itemIndex);
    UpdateUI(row->MainCategoryGroup, row->SubCategoryGroup);
}

// Changes the stored selection only; cells and panel follow when the list is next filled.
void Combination::ForceSelectByTid(int tid) { m_CurrentSelectData = ItemOf(tid); }

void Combination::BindSlot(int index, InventoryItemSlot* slot) {
    if (!slot || index < 0 || index >= static_cast<int>(m_Rows.size())) return;
    std::shared_ptr<UserItemData> item = ItemOf(m_Rows[static_cast<size_t>(index)]->Index);
    slot->UpdateUI(item, InventoryItemSlot::kTEXT_OPTION::Default);
    engine::Ref<Combination> self(this);
    slot->SetOnTouchCallback([self](const std::shared_ptr<UserElementData>& touched) {
        if (Combination* s = self.Get()) s->OnSlotTouchEvent(touched);
    });
    // Compared by item id, not by pointer. With nothing selected, row 0 is taken and stored below,
    // so once the player picks another row, binding row 0 again no longer selects it.
    const bool selected = m_CurrentSelectData ? m_CurrentSelectData->tid == item->tid : index == 0;
    slot->IsSelect(selected);
    if (!selected) return;
    m_CurrentSelectData = item;
    if (CombinationRightTab* tab = m_RightTab.Get()) tab->UpdateUI(item, 1);
}

std::vector<InventoryItemSlot*> Combination::LiveSlots() const {
    // Holds only the cells the list has at the moment; a row without a cell gets its mark from
    // BindSlot when it is bound.
    std::vector<InventoryItemSlot*> slots;
    if (engine::RecyclingScrollList* scroll = m_Scroll.Get())
        for (engine::SceneObject* cell : scroll->LiveCells())
            if (auto* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr) slots.push_back(slot);
    return slots;
}

void Combination::OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data) {
    // Slots hand over the base type, and data that is not an item is ignored.
    auto item = std::dynamic_pointer_cast<UserItemData>(data);
    if (!item) return;
    SoundManager::Instance()->PlayUI(kSOUND_SELECT);
    // Sets every live slot, not just the touched one, so that the previous mark goes out.
    for (InventoryItemSlot* slot : LiveSlots()) slot->IsSelect(slot->Data() && slot->Data()->INDEX() == item->tid);
    m_CurrentSelectData = item;
    if (CombinationRightTab* tab = m_RightTab.Get()) tab->UpdateUI(item, 1);
}

void Combination::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type and does not throw.
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (kind && *kind == kNOTIFY::Refresh) UpdateUI(m_MainGroup, m_SubGroup);
}

void Combination::OnTouchBack() {
    engine::Animation* animation = m_Animation.Get();
    // With a hide clip, closing is left to the action registered in Initialization; without one
    // that action would not come, so the screen closes at once.
    if (animation && animation->HasClip(kHIDE_ANIMATION)) AnimationExtension::PlayNaturally(*animation, kHIDE_ANIMATION);
    else OnEscapeEvent();
}

void Combination::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void Combination::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}

void Combination::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Comes last because it destroys this screen.
    UIInstanceManager::Instance()->Destroy<Combination>();
}

// ---- The complete popup ----------------------------------------------------------

void CombinationCompletePopup::UpdateUI(const std::shared_ptr<UserItemData>& data) {
    // Without an item the popup keeps its former content.
    if (!data) return;
    if (InventoryItemSlot* slot = m_Slot.Get()) slot->UpdateUI(data, InventoryItemSlot::kTEXT_OPTION::Default);
    SetText(m_TextOfQty, std::to_string(data->count));
}

void CombinationCompletePopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<CombinationCompletePopup>(); }
