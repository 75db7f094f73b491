/*
 * Runs the bag screen: four tabs of owned records, a list, a detail panel and a bar for sorting,
 * filtering and decomposing. Nearly every event ends in Redraw, which gathers the tab's records,
 * filters, sorts and perhaps reverses them, stores the result in m_ListedItems and refills the
 * recycled cells from it. Each tab has its own sorting and filtering rule, picked through
 * m_CurrentTapType. Initialization must run first, as it creates the rules and connects the child
 * tabs. Closing waits for the hide clip's end event where that clip can play. The tab bars at the
 * end of the file report choices through callbacks.
 */
#include "client/features/inventory/Inventory.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/SoundData.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/features/inventory/InventoryDecomposition.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/features/inventory/InventoryPages.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/InventoryGetInfoSlot.h"
#include "client/ui/common/InventoryRules.h"
#include "engine/animation/Animation.h"
#include "engine/ui/RecyclingScrollList.h"

namespace {
using kTAB_TYPE = Inventory::kTAB_TYPE;
using kBUTTON = InventoryBottomTab::kBUTTON_TYPE;
constexpr int kSOUND_TOUCH_SLOT = 7;

// Accepts a reference that is unset or whose object is gone, so callers need no check of their
// own.
void ShowObject(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
// The tab's enum value is its place in the two rule arrays, so the values have to stay within
// those arrays.
size_t At(kTAB_TYPE tab) { return static_cast<size_t>(tab); }

// An index without a table row counts as None, which matches no tab, so such a record is left out
// of the lists.
Item::kINVENTORY_TYPE InventoryTypeOf(int itemIndex) {
    const Item* row = TableManager::Instance()->GetItem(itemIndex);
    return row ? row->InventoryType : Item::kINVENTORY_TYPE::None;
}
} // namespace

Inventory::Inventory() = default;
Inventory::~Inventory() = default;

void Inventory::Initialization() {
    SUI::Initialization();
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
    PrefabCreator::CreatePoolBundle<InventoryGetInfoSlot>(1);
    InventoryGuideDesc::RegisterTemplates();
    // The child tabs keep these callbacks, so they capture a Ref: a call after the bag is gone
    // finds null and does nothing.
    engine::Ref<Inventory> self(this);
    if (InventoryLeftTab* left = m_LeftTab.Get())
        left->InitCallback([self](kTAB_TYPE tab) {
            if (Inventory* s = self.Get()) s->OnLeftTabTouchEvent(tab);
        });
    if (InventoryBottomTab* bottom = m_BottomTab.Get()) {
        bottom->m_FilterCallback = [self](std::shared_ptr<const FilteringSelection> selection) {
            if (Inventory* s = self.Get()) s->OnFilterEvent(std::move(selection));
        };
        bottom->InitSortingCallback([self](const SortingData* option) {
            if (Inventory* s = self.Get()) s->OnSortEvent(option);
        });
        bottom->m_OrderCallback = [self](bool isReverse) {
            if (Inventory* s = self.Get()) s->OnOrderEvent(isReverse);
        };
        bottom->m_DecompositionCallback = [self] {
            if (Inventory* s = self.Get()) s->OnDecompositionEvent();
        };
        // The bar asks for the rule when it needs it instead of holding one, so it gets that of
        // the tab open at that moment. The bag keeps ownership of the rule.
        bottom->m_SortingFunc = [self]() -> InventorySortingRule* {
            Inventory* s = self.Get();
            return s ? s->SortingRule() : nullptr;
        };
        bottom->m_FilteringFunc = [self]() -> InventoryFilteringRule* {
            Inventory* s = self.Get();
            return s ? s->FilteringRule() : nullptr;
        };
    }
    if (InventoryRightTab* right = m_RightTab.Get())
        right->SetLockCallback([self](const std::shared_ptr<UserElementData>& data) {
            if (Inventory* s = self.Get()) s->OnLockEvent(data);
        });
    if (InventoryChipsetTopTab* types = m_ChipsetTopTab.Get())
        types->InitOnTouchCallback([self](ChipsetData::kTYPE_GROUP type) {
            if (Inventory* s = self.Get()) s->OnTouchChipsetTopTabEvent(type);
        });
    // A template already set on the scroll is kept. Otherwise the item slot's is loaded, and if
    // loading fails the scroll is left without one.
    if (engine::RecyclingScrollList* scroll = m_ScrollOfItem.Get(); scroll && !scroll->HasCellTemplate())
        if (std::shared_ptr<const engine::Template> cell = engine::Resources::Load(PrefabPaths::GetPath<InventoryItemSlot>()))
            scroll->SetCellTemplate(*cell);
    // The hide clip's end event reaches the bag under this name, and OnEndAnimation then does the
    // real hiding.
    RegisterAction(kEND_ANIMATION_ACTION, [self] {
        if (Inventory* s = self.Get()) s->OnEndAnimation();
    });

    // The rules have to be in place before the first OnLeftTabTouchEvent below, which draws a list
    // through them. Materials and consumables use the plain filtering rule, while guides and
    // chipsets have their own.
    m_SortingRule[At(kTAB_TYPE::Material)] = std::make_unique<InventorySortingMaterialRule>();
    m_SortingRule[At(kTAB_TYPE::Guide)] = std::make_unique<InventorySortingGuideRule>();
    m_SortingRule[At(kTAB_TYPE::Chipset)] = std::make_unique<InventorySortingChipsetRule>();
    m_SortingRule[At(kTAB_TYPE::Consumable)] = std::make_unique<InventorySortingConsumableRule>();
    m_FilteringRule[At(kTAB_TYPE::Material)] = std::make_unique<InventoryFilteringRule>();
    m_FilteringRule[At(kTAB_TYPE::Guide)] = std::make_unique<InventoryFilteringGuideRule>();
    m_FilteringRule[At(kTAB_TYPE::Chipset)] = std::make_unique<InventoryFilteringChipsetRule>();
    m_FilteringRule[At(kTAB_TYPE::Consumable)] = std::make_unique<InventoryFilteringRule>();
    // Redraw sets the default sort only when the tab changes. The first tab might equal the
    // starting value of m_CurrentTapType, so its default is set here.
    m_SortingRule[At(kTAB_TYPE::Material)]->SetDefaultSortingRule();
    OnLeftTabTouchEvent(kTAB_TYPE::Material);
    // The base Hide is called directly, so this first hiding does not go through the top-screen
    // change that Inventory::Hide announces.
    SUI::Hide();
    m_IsTabChosen = false;
}

// Both getters return the rule of the current tab, still owned by the bag, so after a tab change
// they give a different object.
InventorySortingRule* Inventory::SortingRule() const { return m_SortingRule[At(m_CurrentTapType)].get(); }
InventoryFilteringRule* Inventory::FilteringRule() const { return m_FilteringRule[At(m_CurrentTapType)].get(); }

UserList<UserElementData> Inventory::GetTabItemData(kTAB_TYPE tab) const {
    UserList<UserElementData> list;
    DataManager* store = DataManager::Instance();
    switch (tab) {
    case kTAB_TYPE::Material:
        for (const auto& item : store->GetUserItemDatas())
            if (item && TableManager::Instance()->GetItem(item->tid) && InventoryTypeOf(item->tid) == Item::kINVENTORY_TYPE::Material)
                list.push_back(item);
        break;
    case kTAB_TYPE::Consumable:
        for (const auto& item : store->GetUserItemDatas()) {
            // A stack that is used up may still have a record, so a count of zero is left out
            // here.
            if (!item || item->count == 0) continue;
            const Item::kINVENTORY_TYPE type = InventoryTypeOf(item->tid);
            // Currencies have no tab of their own and are listed with the consumables.
            if (type == Item::kINVENTORY_TYPE::Consumable || type == Item::kINVENTORY_TYPE::Currency) list.push_back(item);
        }
        break;
    case kTAB_TYPE::Guide:
        if (auto guides = store->GetGuideDatas())
            for (const auto& [id, guide] : *guides)
                if (guide) list.push_back(guide);
        break;
    case kTAB_TYPE::Chipset: {
        const InventoryChipsetTopTab* types = m_ChipsetTopTab.Get();
        // None stands for all types: with it, each chipset that has a table row is listed. Without
        // a type bar the result is the same.
        const ChipsetData::kTYPE_GROUP type = types ? types->CurrentType() : ChipsetData::kTYPE_GROUP::None;
        for (const auto& chipset : store->GetChipsetDatas()) {
            const ChipsetData* row = chipset ? TableManager::Instance()->GetChipsetData(chipset->tid) : nullptr;
            if (!row) continue;
            if (type != ChipsetData::kTYPE_GROUP::None && row->ChipsetTypeGroup != type) continue;
            list.push_back(chipset);
        }
        break;
    }
    }
    return list;
}

bool Inventory::IsSameRecord(const UserElementData& a, const UserElementData& b) const {
    const auto* ea = dynamic_cast<const UserEntityData*>(&a);
    const auto* eb = dynamic_cast<const UserEntityData*>(&b);
    // Entities are compared by unique id, because a player can own two of the same kind: two
    // guides with index 12 and ids 7 and 8 are different records. If just one side is an entity,
    // the records differ.
    if (ea || eb) return ea && eb && ea->UNIQUE_ID() == eb->UNIQUE_ID();
    // Plain records are stacks, so the same index means the same record, even when the data sits
    // in two different objects.
    return a.INDEX() == b.INDEX();
}

void Inventory::UpdateUI(kTAB_TYPE tab) {
    // Remembers that a caller picked the tab while the bag was hidden, so the Show that follows
    // keeps it. With the bag already open there is no such Show to prepare for.
    if (!GetSceneObject()->ActiveSelf()) m_IsTabChosen = true;
    Redraw(tab);
}

void Inventory::Redraw(kTAB_TYPE tab) {
    // Must be tested before m_CurrentTapType is overwritten. Entering another tab starts it fresh:
    // no filter, the default sort, normal order and no selection, since the old selection belongs
    // to the other tab's list. A redraw of the same tab keeps all four.
    if (tab != m_CurrentTapType) {
        if (InventoryFilteringRule* filter = m_FilteringRule[At(tab)].get()) filter->SetFilteringData(nullptr);
        if (InventorySortingRule* sort = m_SortingRule[At(tab)].get()) sort->SetDefaultSortingRule();
        m_CurrentSelectData = nullptr;
        m_IsOrderReverse = false;
    }
    m_CurrentTapType = tab;
    // The unfiltered list is kept beside the filtered one, because the bottom bar further down
    // depends on whether the tab holds anything at all.
    const UserList<UserElementData> all = GetTabItemData(tab);
    UserList<UserElementData> list = all;
    InventoryFilteringRule* filter = FilteringRule();
    if (filter) filter->UpdateFiltering(list);
    if (InventorySortingRule* sort = SortingRule()) {
        SortingParam param;
        // Sorting is told which filter options are active, so filtering has to come first.
        if (filter) param.selectedOption = filter->GetCurrentFilteringData();
        sort->UpdateSorting(list, param);
    }
    // Reversing comes after sorting, so it flips the finished order: A, B, C becomes C, B, A
    // whatever the sort option was.
    if (m_IsOrderReverse && !list.empty()) std::reverse(list.begin(), list.end());
    // Stored before the cells are refilled, because BindSlot looks up its record here by index.
    m_ListedItems = list;

    if (engine::RecyclingScrollList* scroll = m_ScrollOfItem.Get()) {
        scroll->ClearCells();
        if (!list.empty()) {
            // The first record is chosen only if nothing is selected yet. This comes before the
            // refill, so BindSlot can mark the matching cell.
            if (!m_CurrentSelectData) m_CurrentSelectData = list.front();
            engine::Ref<Inventory> self(this);
            scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
                Inventory* s = self.Get();
                if (!s || !cell) return;
                cell->SetName("InventorySlot_" + std::to_string(index));
                s->BindSlot(index, cell->GetComponent<InventoryItemSlot>());
            });
            // The callback and the count have to be set before RefillCells, which starts filling
            // from index 0.
            scroll->SetTotalCount(static_cast<int>(list.size()));
            scroll->RefillCells(0);
        } else {
            scroll->SetTotalCount(0);
        }
    }
    // With an empty list the detail panel keeps its old content, and the lines below hide the
    // pages and show the empty notice instead.
    if (!list.empty())
        if (InventoryRightTab* right = m_RightTab.Get()) right->UpdateUI(m_CurrentSelectData);
    for (const auto& page : m_ObjectOfPage) ShowObject(page, !list.empty());
    ShowObject(m_ObjectOfNone, list.empty());
    // Looks at the unfiltered list: if a filter matches nothing the bar stays, so the player can
    // still change the filter. It goes away when the tab owns no records.
    if (InventoryBottomTab* bottom = m_BottomTab.Get()) bottom->GetSceneObject()->SetActive(!all.empty());
    if (InventoryTopTab* top = m_TopTab.Get()) top->UpdateUI(tab);
    if (tab == kTAB_TYPE::Guide)
        TutorialHooks::StartTutorialGroup(TutorialDialogueData::kTUTORIAL_GROUP::CharacterInfoGuide);
}

void Inventory::BindSlot(int index, InventoryItemSlot* slot) {
    // Covers a cell without a slot component and an index outside the present list.
    if (!slot || index < 0 || index >= static_cast<int>(m_ListedItems.size())) return;
    const std::shared_ptr<UserElementData>& data = m_ListedItems[static_cast<size_t>(index)];
    slot->UpdateUI(data, InventoryItemSlot::kSLOT_TYPE::Default);
    engine::Ref<Inventory> self(this);
    // A recycled cell moves from record to record, so whatever depends on the record or the screen
    // is set again on each binding.
    slot->SetOnTouchCallback([self](const std::shared_ptr<UserElementData>& touched) {
        if (Inventory* s = self.Get()) s->OnSlotTouchEvent(touched);
    });
    // Compares by record and not by pointer, so the mark survives a reload that replaces the data
    // objects.
    slot->IsSelect(m_CurrentSelectData && data && IsSameRecord(*m_CurrentSelectData, *data));
    // These marks play no part in the bag's own list and are switched off in case the cell carries
    // them from earlier use.
    slot->IsSelected(false);
    slot->IsMinus(false);
    slot->IsPlus(false);
}

std::vector<InventoryItemSlot*> Inventory::LiveSlots() const {
    // Collects just the cells that exist at the moment. Records scrolled out of view have no slot,
    // and BindSlot gives them the right state when they come into view.
    std::vector<InventoryItemSlot*> slots;
    if (engine::RecyclingScrollList* scroll = m_ScrollOfItem.Get())
        for (engine::SceneObject* cell : scroll->LiveCells())
            if (auto* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr) slots.push_back(slot);
    return slots;
}

void Inventory::LayOutBottomTab(kTAB_TYPE tab) {
    InventoryBottomTab* bottom = m_BottomTab.Get();
    if (!bottom) return;
    // Set before UpdateUI, so the flag already fits the tab when the buttons are laid out.
    bottom->m_IsChipset = tab == kTAB_TYPE::Chipset;
    if (tab == kTAB_TYPE::Guide || tab == kTAB_TYPE::Chipset) bottom->UpdateUI({kBUTTON::Sort, kBUTTON::Filter, kBUTTON::Decomposition});
    else bottom->UpdateUI({kBUTTON::Sort});
}

void Inventory::OnLeftTabTouchEvent(kTAB_TYPE tab) {
    // The type bar first: the chipset list is read with its type.
    if (InventoryChipsetTopTab* types = m_ChipsetTopTab.Get()) types->Reset();
    // The type toggle makes sense for chipsets alone, the one list that GetTabItemData narrows by
    // type.
    ShowObject(m_ObjectOfRuneToggle, tab == kTAB_TYPE::Chipset);
    Redraw(tab);
    if (InventoryTopTab* top = m_TopTab.Get()) top->UpdateUI(tab);
    // The bar's buttons depend on the tab and not on the records, so they are laid out on a tab
    // change and not in Redraw.
    LayOutBottomTab(tab);
}

void Inventory::OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data) {
    if (!data) return;
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH_SLOT);
    // Moves the mark on the visible cells without a Redraw, so the list keeps its scroll position.
    // Cells that appear later get their mark from m_CurrentSelectData in BindSlot.
    for (InventoryItemSlot* slot : LiveSlots()) slot->IsSelect(slot->Data() && IsSameRecord(*slot->Data(), *data));
    if (InventoryRightTab* right = m_RightTab.Get()) right->UpdateUI(data);
    m_CurrentSelectData = data;
}

void Inventory::OnFilterEvent(std::shared_ptr<const FilteringSelection> selection) {
    // The selection goes to the current tab's rule, which keeps it for later redraws until another
    // tab is entered and this one is reopened.
    if (InventoryFilteringRule* filter = FilteringRule()) filter->SetFilteringData(std::move(selection));
    Redraw(m_CurrentTapType);
}

void Inventory::OnSortEvent(const SortingData* option) {
    if (InventorySortingRule* sort = SortingRule()) sort->SetSortingData(option);
    Redraw(m_CurrentTapType);
}

void Inventory::OnOrderEvent(bool isReverse) {
    m_IsOrderReverse = isReverse;
    Redraw(m_CurrentTapType);
}

// The type itself is not needed: GetTabItemData reads it from the toggles, which have already
// changed when this is called.
void Inventory::OnTouchChipsetTopTabEvent(ChipsetData::kTYPE_GROUP) { Redraw(m_CurrentTapType); }

void Inventory::OnDecompositionEvent() {
    const kTAB_TYPE tab = m_CurrentTapType;
    engine::Ref<Inventory> self(this);
    // The tab is copied, so the decomposition screen opens on the tab it was asked from even if
    // the creation callback runs later.
    PrefabCreator::CreateOrGetBundleSUI<InventoryDecomposition>([tab, self](InventoryDecomposition* screen) {
        screen->UpdateUI(tab);
        // Redraws once the decomposition screen is disposed, as owned records may have been used
        // up there. It takes the tab open at that time and not the captured one.
        screen->SetDisposeCallback([self] {
            if (Inventory* s = self.Get()) s->Redraw(s->CurrentTab());
        });
        UIOrderManager::Instance()->SetTopSUI(screen);
    });
    Redraw(m_CurrentTapType);
}

void Inventory::OnLockEvent(const std::shared_ptr<UserElementData>& data) {
    // Locking applies to guides and chipsets. The cast below then checks the record itself, so an
    // entity of another kind is ignored as well.
    if (!data || (m_CurrentTapType != kTAB_TYPE::Guide && m_CurrentTapType != kTAB_TYPE::Chipset)) return;
    const auto* entity = dynamic_cast<const UserEntityData*>(data.get());
    if (!entity || (!dynamic_cast<const UserGuideData*>(entity) && !dynamic_cast<const UserChipsetData*>(entity))) return;
    for (InventoryItemSlot* slot : LiveSlots()) {
        // A slot without data gives a null pointer here; dynamic_cast passes null through, and the
        // slot is skipped.
        const auto* shown = dynamic_cast<const UserEntityData*>(slot->Data().get());
        // Only the matching cell is refreshed. Without a Redraw the list keeps its order and
        // scroll position.
        if (shown && shown->UNIQUE_ID() == entity->UNIQUE_ID()) slot->Refresh();
    }
}

void Inventory::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type instead of throwing, so
    // unrelated notices are ignored.
    if (const kNOTIFY* n = std::any_cast<kNOTIFY>(&notice); n && *n == kNOTIFY::Refresh) Redraw(m_CurrentTapType);
}

void Inventory::Show() {
    // A tab chosen just before (a shortcut's UpdateUI) is kept; else the bag opens on materials.
    const bool wasActive = GetSceneObject()->ActiveSelf();
    const kTAB_TYPE tab = m_IsTabChosen ? m_CurrentTapType : kTAB_TYPE::Material;
    // The choice counts for one opening: unless UpdateUI is called again while the bag is hidden,
    // the next Show starts on materials.
    m_IsTabChosen = false;
    if (InventoryLeftTab* left = m_LeftTab.Get()) {
        left->Show();
        left->UpdateUI(tab);
    }
    UIOrderManager* order = UIOrderManager::Instance();
    // The base Show is bracketed by these two calls, and so is the base Hide in Inventory::Hide.
    // Neither call may be left without its partner.
    order->BeginChangeTopShowSUI();
    SUI::Show();
    order->EndChangeTopShowSUI();
    // Opening from hidden takes the full tab change even if the tab is the same, because UpdateUI
    // only redraws and leaves the type bar and the bottom buttons as they were. If the bag is
    // already open on this tab, a redraw is enough and the chosen chipset type stays.
    if (!wasActive || tab != m_CurrentTapType) OnLeftTabTouchEvent(tab);
    else Redraw(tab);
    // The opening clip plays only when the bag was hidden, not on a repeated Show.
    if (!wasActive)
        if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, kSHOW_ANIMATION);
}

void Inventory::Hide() {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    SUI::Hide();
    order->EndChangeTopShowSUI();
}

void Inventory::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    engine::Ref<Inventory> self(this);
    // Stored before the clip starts, so the action is in place when the end event arrives.
    m_OnEndAnimation = [self] {
        if (Inventory* s = self.Get()) s->Hide();
    };
    engine::Animation* animation = m_Animation.Get();
    // Without the clip, or with the bag inactive in the scene, no end event would come and the bag
    // would stay open. In that case the end is run at once.
    if (animation && animation->HasClip(kHIDE_ANIMATION) && GetSceneObject()->ActiveInHierarchy())
        AnimationExtension::PlayNaturally(*animation, kHIDE_ANIMATION);
    else
        OnEndAnimation();
}

void Inventory::OnEndAnimation() {
    // Taken out and cleared before it runs: a second end event finds nothing to do, and the action
    // may store a new one without it being wiped afterwards.
    std::function<void()> action = std::move(m_OnEndAnimation);
    m_OnEndAnimation = nullptr;
    if (action) action();
}

void Inventory::OnTouchBack() { OnEscapeEvent(); }

void Inventory::OnTouchHome() {
    // Starts the bag's own closing as Back does, and then has the manager close the rest.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void Inventory::DisposeObject() {
    SUI::DisposeObject();
    for (const auto& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    // Gives up the bag's share in the selected record.
    m_CurrentSelectData = nullptr;
}

// Tabs

void InventoryLeftTabSlot::SetOn(bool isOn) {
    m_IsOn = isOn;
    ShowObject(m_ObjectOfSlotOn, isOn);
    ShowObject(m_ObjectOfSlotOff, !isOn);
}

void InventoryLeftTabSlot::OnTouch() {
    if (m_Callback) m_Callback(m_Tab);
}

void InventoryLeftTab::InitCallback(std::function<void(kTAB_TYPE)> callback) {
    engine::Ref<InventoryLeftTab> self(this);
    for (const auto& ref : m_ListOfTabSlots)
        if (InventoryLeftTabSlot* slot = ref.Get())
            slot->m_Callback = [self, callback](kTAB_TYPE tab) {
                if (InventoryLeftTab* bar = self.Get()) bar->UpdateUI(tab);
                if (callback) callback(tab);
            };
}

void InventoryLeftTab::UpdateUI(kTAB_TYPE tab) {
    for (const auto& ref : m_ListOfTabSlots)
        if (InventoryLeftTabSlot* slot = ref.Get()) slot->SetOn(slot->m_Tab == tab);
}

void InventoryLeftTab::Show() {
    SBehaviour::Show();
    // Brings back tabs that an earlier ShowOnly hid: each opening starts with the full set.
    ShowOnly({kALL_TABS.begin(), kALL_TABS.end()});
}

void InventoryLeftTab::ShowOnly(const std::vector<kTAB_TYPE>& tabs) {
    // A tab that is not in the list is hidden, so an empty list hides them all.
    for (const auto& ref : m_ListOfTabSlots)
        if (InventoryLeftTabSlot* slot = ref.Get())
            slot->GetSceneObject()->SetActive(std::find(tabs.begin(), tabs.end(), slot->m_Tab) != tabs.end());
}

InventoryLeftTabSlot* InventoryLeftTab::Slot(kTAB_TYPE tab) const {
    for (const auto& ref : m_ListOfTabSlots)
        if (InventoryLeftTabSlot* slot = ref.Get(); slot && slot->m_Tab == tab) return slot;
    // No slot for this tab, or its object is gone; callers have to check for null.
    return nullptr;
}

// The mark is read from the toggle and not stored, so it cannot disagree with it. Without a toggle
// it stays off.
void InventoryChipsetTopTabSlot::DrawMark() { ShowObject(m_ObjectOfOn, m_Toggle && m_Toggle->IsOn()); }

void InventoryChipsetTopTabSlot::OnValueChanged(bool isOn) {
    DrawMark();
    // Turning off redraws the mark but reports nothing. When one type replaces another, both
    // toggles change, yet the list is redrawn once, for the type turned on.
    if (isOn && m_OnTouchCallback) m_OnTouchCallback(m_Type);
}

void InventoryChipsetTopTab::InitOnTouchCallback(std::function<void(ChipsetData::kTYPE_GROUP)> callback) {
    for (const auto& ref : m_ListOfTopTabSlots)
        if (InventoryChipsetTopTabSlot* slot = ref.Get()) slot->m_OnTouchCallback = callback;
}

ChipsetData::kTYPE_GROUP InventoryChipsetTopTab::CurrentType() const {
    // The first toggle that is on decides. If none is on the result is None, which lists all
    // types.
    for (const auto& ref : m_ListOfTopTabSlots)
        if (InventoryChipsetTopTabSlot* slot = ref.Get(); slot && slot->m_Toggle && slot->m_Toggle->IsOn()) return slot->m_Type;
    return ChipsetData::kTYPE_GROUP::None;
}

void InventoryChipsetTopTab::Reset() {
    // Quietly: going back to every type is not the player's choice of one.
    bool done = false;
    for (const auto& ref : m_ListOfTopTabSlots) {
        InventoryChipsetTopTabSlot* slot = ref.Get();
        if (!slot || !slot->m_Toggle) continue;
        // Turns on the first slot of type None and switches the others off. With slots None, A and
        // B and B chosen, the result is on, off, off; `done` keeps a second None slot off.
        const bool on = !done && slot->m_Type == ChipsetData::kTYPE_GROUP::None;
        // A normal change would call back into the bag and redraw it in the middle of a tab
        // change, while m_CurrentTapType is still the old tab.
        slot->m_Toggle->SetIsOnWithoutNotify(on);
        done = done || on;
    }
    // As the toggles were set without notice, OnValueChanged did not draw the marks, so they are
    // drawn here once all toggles have their final state.
    for (const auto& ref : m_ListOfTopTabSlots) {
        if (InventoryChipsetTopTabSlot* slot = ref.Get()) slot->DrawMark();
    }
}

void InventoryTopTab::UpdateUI(kTAB_TYPE tab) {
    const bool counted = tab == kTAB_TYPE::Guide || tab == kTAB_TYPE::Chipset;
    // The currency bar and the owned count take turns: guides and chipsets show the count, the
    // other tabs the currencies.
    ShowObject(m_ObjectOfTopAssetsBar, !counted);
    ShowObject(m_ObjectOfTopAmounText, counted);
    if (!counted) return;
    TextManager* texts = TextManager::Instance();
    const ConfigData* config = nullptr;
    int owned = 0;
    int most = 0;
    if (tab == kTAB_TYPE::Chipset) {
        // Counts all owned chipsets, whatever type or filter narrows the list.
        owned = static_cast<int>(DataManager::Instance()->GetChipsetDatas().size());
        most = TableManager::Instance()->ChipsetMaxStack(config);
    } else {
        auto guides = DataManager::Instance()->GetGuideDatas();
        owned = guides ? static_cast<int>(guides->size()) : 0;
        most = TableManager::Instance()->GuideMaxStack(config);
    }
    if (engine::Text* type = m_TextOfAmountType.Get()) type->SetText(texts->GetBundleText(tab == kTAB_TYPE::Chipset ? kCHIPSET_STRING : kGUIDE_STRING));
    // The owned number goes in first and the limit second, so 35 chipsets with a limit of 200 pass
    // {35, 200} to the text.
    if (engine::Text* value = m_TextOfAmountValue.Get()) value->SetText(texts->GetBundleTextFormating(kAMOUNT_STRING, {owned, most}));
}
