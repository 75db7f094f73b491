/*
 * Runs the guide management screen: it lists the player's guides and materials, tracks which are
 * picked as upgrade material, and keeps the right tab in step with both. An UpdateUI call with a
 * tab type sets the tab and the target guide, rebuilds the sorting and filtering rules and lays
 * out the list; cell taps and holds then come back as slot events. Material picks pass a validity
 * check before they join m_ListOfSelectedUpgradeItem, which the slot marks, the experience total
 * and the material pages read. After an upgrade the target is fetched again by its id, and the
 * screen either reloads with an empty selection, closes, or hands over to the promotion popup.
 */
#include "client/features/character/guide/GuideInformation.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/guide/GuideGrowthPages.h"
#include "client/features/character/guide/GuideInformationPages.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/ui/common/InventoryGetInfoSlot.h"
#include "client/foundation/text/TextManager.h"
#include "engine/ui/RecyclingScrollList.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/stage/StageInformationPopup.h"
#include "client/ui/common/GuideInformationSortingRules.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/InventoryRules.h"

namespace {
using kTAB_TYPE = GuideInformation::kTAB_TYPE;

constexpr int kSOUND_TOUCH_SLOT = 2;
constexpr int kSOUND_ESCAPE = 7;
constexpr int kTEXT_REFUSED = 300000;

// A null pointer gives null here, so callers may pass an empty selection without testing it first.
const UserGuideData* AsGuide(const UserElementData* data) { return dynamic_cast<const UserGuideData*>(data); }
const UserItemData* AsItem(const UserElementData* data) { return dynamic_cast<const UserItemData*>(data); }

// Guides match by guideId and items by INDEX(), so two separate objects for the same entry still
// compare equal. The selection depends on this, because a selected item is its own object and not
// the one shown in the list. A guide never matches an item.
bool SameEntry(const UserElementData& a, const UserElementData& b) {
    const UserGuideData* ga = AsGuide(&a);
    const UserGuideData* gb = AsGuide(&b);
    if (ga || gb) return ga && gb && ga->guideId == gb->guideId;
    return AsItem(&a) && AsItem(&b) && a.INDEX() == b.INDEX();
}

// The level cap of the guide's current promotion and whether it is the row's last.
std::optional<std::pair<int, bool>> PromotionCap(const UserGuideData& guide) {
    // Gives nullopt when there is no row or the row has no limits, which also keeps back() off an
    // empty list. Callers must treat nullopt as "no cap known": adding material is then refused,
    // and the promotion step is skipped.
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(guide);
    if (!limit || limit->LimitLevel.empty()) return std::nullopt;
    return std::make_pair(limit->GetAscendCount(guide.promotion), limit->GetAscendCount(guide.promotion) == limit->LimitLevel.back().AscendCount);
}

kGRADE GradeOf(const UserGuideData& guide) {
    const GuideData* row = TableManager::Instance()->GetGuideData(guide.tid);
    return row ? row->Grade : kGRADE::None;
}

// Experience needed in total to reach the level within its grade. A missing row counts as 0, so
// sums built on it stay defined.
int TotalExp(kGRADE grade, int level) {
    const GuideLevelData* row = TableManager::Instance()->GetGuideLevelData(grade, level);
    return row ? row->TotalExp : 0;
}

// The position counts from 0. A missing row or a row that is too short gives 0, which the add-all
// button reads as "no such item".
int ConfigInt(const char* key, size_t position) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    return row && position < row->ConfigValue.size() ? row->ConfigValue[position].ToInt() : 0;
}

// The limit-break cap: the second value of its configuration row.
int LimitBreakCap() {
    int minLimit = 0;
    int maxLimit = 0;
    TableManager::Instance()->Guide_MaxUp_01(minLimit, maxLimit);
    return maxLimit;
}

// True for a copy with nothing invested in it. The add-all button on the limit-break tab takes
// only such copies; one with levels, promotion or limit breaks has to be tapped and confirmed by
// hand.
bool IsUntouched(const UserGuideData& guide) { return guide.exp <= 0 && guide.level <= 1 && guide.promotion <= 0 && guide.limitBreak < 1; }
} // namespace

GuideInformation::GuideInformation() = default;
GuideInformation::~GuideInformation() = default;

void GuideInformation::Initialization() {
    SUI::Initialization();
    PrefabCreator::CreatePoolBundle<InventoryGetInfoSlot>(1);
    // The callbacks outlive this call, so they hold a Ref and look the screen up each time they
    // fire, doing nothing when it yields null.
    engine::Ref<GuideInformation> self(this);
    if (InventoryBottomTab* bottom = m_BottomTab.Get()) {
        bottom->m_FilterCallback = [self](std::shared_ptr<const FilteringSelection> selection) {
            if (GuideInformation* screen = self.Get()) screen->OnFilterEvent(std::move(selection));
        };
        bottom->InitSortingCallback([self](const SortingData* option) {
            if (GuideInformation* screen = self.Get()) screen->OnSortEvent(option);
        });
        bottom->m_OrderCallback = [self](bool isReverse) {
            if (GuideInformation* screen = self.Get()) screen->OnOrderEvent(isReverse);
        };
        // Hands out a raw pointer to a rule this screen owns. InitSorting and InitFiltering
        // replace those rules on each full UpdateUI, so the pointer must be asked for again at
        // each use and not stored.
        bottom->m_SortingFunc = [self]() -> InventorySortingRule* {
            GuideInformation* screen = self.Get();
            return screen ? screen->m_SortingRule.get() : nullptr;
        };
        bottom->m_FilteringFunc = [self]() -> InventoryFilteringRule* {
            GuideInformation* screen = self.Get();
            return screen ? screen->m_FilteringRule.get() : nullptr;
        };
    }
    if (GuideInformationTopTab* top = m_TopTab.Get()) top->Initialize();
    GuideInformationRightTab* right = m_RightTab.Get();
    // WirePages uses the right tab without testing it, so it must only be reached past this check.
    if (!right) return;
    // Gives the index of the paired character, or 0 when the screen was opened for a guide without
    // one.
    right->InitButton([self] {
        const GuideInformation* screen = self.Get();
        return screen && screen->m_PairingEsper ? screen->m_PairingEsper->Index : 0;
    });
    right->SetLockCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (GuideInformation* screen = self.Get()) screen->OnLockEvent(data);
    });
    if (GuideInformationToolTipPage* tip = right->m_ToolTipPage.Get())
        tip->SetExitCallback([self](const std::shared_ptr<UserElementData>& data) {
            if (GuideInformation* screen = self.Get()) screen->OnToolTipExitEvent(data);
        });
    WirePages();
}

// Connects the two tabs that consume materials to one set of handlers. The handlers tell the tabs
// apart by m_TabType, so both pages share a single selection list.
void GuideInformation::WirePages() {
    GuideInformationRightTab* right = m_RightTab.Get();
    engine::Ref<GuideInformation> self(this);
    for (kTAB_TYPE tab : {kTAB_TYPE::Levelup, kTAB_TYPE::LimitBreak}) {
        auto* page = dynamic_cast<GuideMaterialPage*>(right->Page(tab));
        if (!page) continue;
        // The page pulls the selection through this callback at the time it needs it. The list is
        // returned by value, but its entries are shared pointers, so the page sees the same entry
        // objects and their current counts.
        page->InitLevelUpItemList([self] {
            const GuideInformation* screen = self.Get();
            return screen ? screen->m_ListOfSelectedUpgradeItem : UserList<UserElementData>();
        });
        page->InitSlotCallback([self](const std::shared_ptr<UserElementData>& data) {
            if (GuideInformation* screen = self.Get()) screen->OnMinusUpgradeMaterialSlotEvent(data);
        });
        page->InitOnTouchRegisterItem(
            [self] {
                if (GuideInformation* screen = self.Get()) screen->OnTouchAddAllItemEvent();
            },
            [self] {
                if (GuideInformation* screen = self.Get()) screen->OnTouchRemoveAllItemEvent();
            });
        page->InitOnTouchUpgradeCallback([self] {
            if (GuideInformation* screen = self.Get()) screen->OnTouchUpgradeEvent();
        });
        page->InitButton();
    }
}

void GuideInformation::UpdateEquipUI(int esperIndex, std::function<void()> disposeCallback) {
    UpdateUI(kTAB_TYPE::Equip, esperIndex);
    // UpdateUI leaves this null only after it has already closed the screen through OnEscapeEvent,
    // so no callback is stored and the screen is not raised to the top.
    if (!m_PairingEsper) return;
    // On disposal the character screen redraws its centre and right tabs first, and then the
    // caller's own callback runs, if one was given.
    SetDisposeCallback([callback = std::move(disposeCallback)] {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        screens->Notify<CharacterInformation>(CharacterInformation::kNOTIFY::RefreshCenterTab);
        screens->Notify<CharacterInformation>(CharacterInformation::kNOTIFY::RefreshRightTab);
        if (callback) callback();
    });
    UIOrderManager::Instance()->SetTopSUI(this);
}

void GuideInformation::UpdateUI(kTAB_TYPE tabType, int esperIndex) {
    m_TabType = tabType;
    m_PairingEsper = TableManager::Instance()->GetActorData(esperIndex);
    if (!m_PairingEsper) {
        OnEscapeEvent();
        return;
    }
    m_UpgradeGuide = DataManager::Instance()->GetEsperEquipGuide(esperIndex);
    UpdateUI();
}

// Leaves m_PairingEsper as it was. A reload after an upgrade comes through here and so keeps the
// pairing set by an earlier call.
void GuideInformation::UpdateUI(kTAB_TYPE tabType, const std::string& guideUniqueID) {
    m_TabType = tabType;
    m_UpgradeGuide = DataManager::Instance()->GetGuideData(guideUniqueID);
    UpdateUI();
}

// Starts the tab afresh: sorting, filter and reversed order all fall back to their defaults. The
// rules are made before UpdateSlots, which applies them.
void GuideInformation::UpdateUI() {
    InitSorting();
    InitFiltering();
    m_IsOrderReverse = false;
    if (InventoryBottomTab* bottom = m_BottomTab.Get()) {
        using kBUTTON = InventoryBottomTab::kBUTTON_TYPE;
        // The other tabs get no sort or filter buttons. Limit break still has a sorting rule of
        // its own; the player just cannot change it here.
        const bool sorts = m_TabType == kTAB_TYPE::Equip || m_TabType == kTAB_TYPE::Levelup;
        bottom->UpdateUI(sorts ? std::vector<kBUTTON>{kBUTTON::Sort, kBUTTON::Filter} : std::vector<kBUTTON>{});
    }
    if (GuideInformationTopTab* top = m_TopTab.Get()) top->UpdateUI(m_TabType);
    if (GuideInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(m_TabType, m_UpgradeGuide);
    UpdateSlots();
    if (m_TabType == kTAB_TYPE::LimitBreak)
        TutorialHooks::StartTutorialGroup(TutorialDialogueData::kTUTORIAL_GROUP::GuideLimitBreak);
}

// Promotion has no rule, and UpdateSort then leaves the list in the order it was gathered.
void GuideInformation::InitSorting() {
    switch (m_TabType) {
    case kTAB_TYPE::Equip: m_SortingRule = std::make_unique<GuideInformationSortingEquipRule>(); break;
    case kTAB_TYPE::Levelup: m_SortingRule = std::make_unique<GuideInformationSortingLevelUpRule>(); break;
    case kTAB_TYPE::LimitBreak: m_SortingRule = std::make_unique<GuideInformationSortingLimitBreakRule>(); break;
    case kTAB_TYPE::Promotion: m_SortingRule.reset(); break;
    }
}

void GuideInformation::InitFiltering() { m_FilteringRule = std::make_unique<InventoryFilteringGuideRule>(); }

void GuideInformation::Notify(const std::any& notice) {
    // The pointer form of any_cast gives null for a notice of another type instead of throwing, so
    // foreign notices are ignored.
    if (const kNOTIFY* n = std::any_cast<kNOTIFY>(&notice); n && *n == kNOTIFY::RefreshSlots) UpdateSlots();
}

// Builds a new list on each call, so sorting, filtering and erasing never touch the player's
// stored map. The entries themselves are shared with that map.
UserList<UserElementData> GuideInformation::GetItemDatas() const {
    DataManager* data = DataManager::Instance();
    UserList<UserElementData> list;
    std::shared_ptr<const UserMap<std::string, UserGuideData>> guides = data->GetGuideDatas();
    if (guides)
        for (const auto& [id, guide] : *guides)
            if (guide) list.push_back(guide);
    const std::string upgradeId = m_UpgradeGuide ? m_UpgradeGuide->guideId : std::string();
    switch (m_TabType) {
    case kTAB_TYPE::Equip:
    case kTAB_TYPE::Promotion: break;
    case kTAB_TYPE::Levelup: {
        // Leaves out guides worn by a character, locked guides and the guide being upgraded. The
        // list holds only guides at this point because the items are appended below, so AsGuide
        // cannot give null; adding the items earlier would break that.
        std::erase_if(list, [&](const std::shared_ptr<UserElementData>& e) {
            const UserGuideData* g = AsGuide(e.get());
            return !g->IsEsperEmpty() || g->isLock || g->guideId == upgradeId;
        });
        for (const char* key : {kGRADE_C_ITEM, kGRADE_UC_ITEM, kGRADE_R_ITEM, kGRADE_SR_ITEM}) {
            const int index = static_cast<int>(TableManager::Instance()->GetConfigDataValue<double>(key, 1));
            // An item is listed once for its whole stack, and only while at least one is owned.
            if (index == 0 || data->GetUserItemQty(index) < 1) continue;
            if (std::shared_ptr<UserItemData> item = data->GetUserItemData(index)) list.push_back(item);
        }
        break;
    }
    case kTAB_TYPE::LimitBreak:
        // Keeps other copies of the same guide, meaning an equal tid with a different guideId.
        // Locked copies stay in the list and are refused when tapped. With no target guide the
        // list ends up empty.
        std::erase_if(list, [&](const std::shared_ptr<UserElementData>& e) {
            const UserGuideData* g = AsGuide(e.get());
            return !m_UpgradeGuide || g->tid != m_UpgradeGuide->tid || g->guideId == upgradeId;
        });
        break;
    }
    return list;
}

// Serves both the visible list and the selected materials. The character index is passed only on
// the Equip tab, where the screen may have a paired character.
void GuideInformation::UpdateSort(UserList<UserElementData>& list) const {
    if (!m_SortingRule) return;
    SortingParam param;
    if (m_TabType == kTAB_TYPE::Equip && m_PairingEsper) param.esperIndex = m_PairingEsper->Index;
    m_SortingRule->UpdateSorting(list, param);
}

void GuideInformation::UpdateSlots() {
    UserList<UserElementData> list = GetItemDatas();
    UpdateSort(list);
    if (m_FilteringRule) m_FilteringRule->UpdateFiltering(list);
    // Reversing comes last, so it flips the finished order and does not depend on how the rule
    // sorts.
    if (m_IsOrderReverse && !list.empty()) std::reverse(list.begin(), list.end());
    UpdateSlots(list);
}

void GuideInformation::UpdateSlots(const UserList<UserElementData>& itemDatas) {
    // Must be set before the cells are filled, because BindSlot finds its entry by row index in
    // this list.
    m_ListedItems = itemDatas;
    // On the Equip tab the first entry takes the focus, and BindSlot then taps it. On the other
    // tabs the earlier focus is kept.
    if (m_TabType == kTAB_TYPE::Equip) m_SelectData = itemDatas.empty() ? nullptr : itemDatas.front();
    engine::RecyclingScrollList* scroll = m_GuideSlotScroll.Get();
    if (!scroll) return;
    scroll->ClearCells();
    // The template is loaded once and kept by the scroll; later calls only refill it. If loading
    // fails the list stays cleared.
    if (!scroll->HasCellTemplate()) {
        std::shared_ptr<const engine::Template> tmpl = engine::Resources::Load(kSLOT_PATH);
        if (!tmpl) return;
        scroll->SetCellTemplate(*tmpl);
    }
    engine::Ref<GuideInformation> self(this);
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        GuideInformation* screen = self.Get();
        if (!screen || !cell) return;
        // Named by row, so that a cell can be found by its place in the list.
        cell->SetName("GuideSlot_" + std::to_string(index));
        screen->BindSlot(index, cell->GetComponent<InventoryItemSlot>());
    });
    scroll->SetTotalCount(static_cast<int>(itemDatas.size()));
    scroll->RefillCells(0);
}

// Only the cells the scroll currently has alive. Rows scrolled out of view have none and get their
// marks from BindSlot when they are bound again.
std::vector<InventoryItemSlot*> GuideInformation::LiveSlots() const {
    std::vector<InventoryItemSlot*> slots;
    if (engine::RecyclingScrollList* scroll = m_GuideSlotScroll.Get())
        for (engine::SceneObject* cell : scroll->LiveCells())
            if (auto* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr) slots.push_back(slot);
    return slots;
}

// Gives null when the entry has no live cell, for example when it is scrolled away, so callers
// have to allow for that.
InventoryItemSlot* GuideInformation::FindSlot(const UserElementData& data) const {
    for (InventoryItemSlot* slot : LiveSlots())
        if (slot->Data() && SameEntry(*slot->Data(), data)) return slot;
    return nullptr;
}

// Derives the marks from the selection list and not from the slot, so it can be repeated at any
// time. For an item it also writes the chosen and owned amounts, such as 3 of 12; guides have no
// count.
void GuideInformation::RedrawMarks(InventoryItemSlot* slot) const {
    if (!slot || !slot->Data()) return;
    const bool chosen = IsSelected(*slot->Data());
    slot->IsSelected(chosen);
    slot->IsMinus(chosen);
    if (const UserItemData* item = AsItem(slot->Data().get()))
        slot->UpdateCountText(TextManager::Instance()->GetBundleTextFormating(
            kSLOT_QTY_STRING, {SelectedCount(item->tid), DataManager::Instance()->GetUserItemQty(item->tid)}));
}

// Cells are reused for different rows, so everything that depends on the entry is set again here.
// A cell without a slot, or an index outside the current list, is ignored.
void GuideInformation::BindSlot(int index, InventoryItemSlot* slot) {
    if (!slot || index < 0 || index >= static_cast<int>(m_ListedItems.size())) return;
    const std::shared_ptr<UserElementData>& entry = m_ListedItems[static_cast<size_t>(index)];
    slot->UpdateUI(entry, InventoryItemSlot::kSLOT_TYPE::Default);
    // m_SelectData may be null or an item; both give null here, and the row is bound without the
    // focus mark.
    const UserGuideData* focused = AsGuide(m_SelectData.get());
    slot->IsSelect(focused && SameEntry(*focused, *entry));
    engine::Ref<GuideInformation> self(this);
    slot->SetOnTouchCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (GuideInformation* screen = self.Get()) screen->OnTouchSlotEvent(data);
    });
    // The Equip tab picks no materials, so it returns before the minus and hold callbacks are
    // attached.
    if (m_TabType == kTAB_TYPE::Equip) {
        // The focused entry's tap fires as it is laid out: the Equip page opens on it.
        if (slot->IsSelectOn()) slot->OnTouch();
        return;
    }
    slot->SetOnMinusCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (GuideInformation* screen = self.Get()) screen->OnMinusSlotEvent(data);
    });
    // A press the cell holds past its hold time keeps adding until it is released or cancelled.
    slot->SetOnPointerDownCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (GuideInformation* screen = self.Get()) screen->OnPointerDownSlotEvent(data);
    });
    slot->SetOnPointerUpCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (GuideInformation* screen = self.Get()) screen->OnPointerUpSlotEvent(data);
    });
    slot->SetOnPointerCancelCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (GuideInformation* screen = self.Get()) screen->OnPointerUpSlotEvent(data);
    });
    RedrawMarks(slot);
}

bool GuideInformation::IsSelected(const UserElementData& data) const {
    return std::any_of(m_ListOfSelectedUpgradeItem.begin(), m_ListOfSelectedUpgradeItem.end(),
                       [&](const std::shared_ptr<UserElementData>& e) { return e && SameEntry(*e, data); });
}

// The first match is enough, because AddLevelUpItem raises the count of an existing entry and so
// keeps at most one entry per item.
int GuideInformation::SelectedCount(int itemIndex) const {
    for (const auto& e : m_ListOfSelectedUpgradeItem)
        if (const UserItemData* item = AsItem(e.get()); item && item->tid == itemIndex) return item->count;
    return 0;
}

// Decides whether one more unit of this entry may join the level-up selection. AddLevelUpItem
// checks nothing itself, so this has to be asked before each unit is added.
bool GuideInformation::IsValidLevelUpAddItem(const UserElementData& data) const {
    // The limit counts entries and not units: forty of one item take one place. A full list
    // therefore refuses new guides and new items, while an item already in it can still grow.
    const int entries = static_cast<int>(m_ListOfSelectedUpgradeItem.size());
    const UserGuideData* guide = AsGuide(&data);
    const UserItemData* item = AsItem(&data);
    if (!guide && !item) return false;
    if (guide && entries >= kUPGRADE_ADD_ITEM_MAX) return false;
    if (guide && IsSelected(data)) return false;
    if (item && entries >= kUPGRADE_ADD_ITEM_MAX && !IsSelected(data)) return false;
    if (guide && guide->isLock) return false;
    if (item && SelectedCount(item->tid) >= DataManager::Instance()->GetUserItemQty(item->tid)) return false;
    if (!m_UpgradeGuide) return false;
    const auto cap = PromotionCap(*m_UpgradeGuide);
    if (!cap) return false;
    // A guide at the cap of its current promotion takes no more experience until it is promoted.
    if (m_UpgradeGuide->level >= cap->first) return false;
    // Checked before the addition: the last material taken may carry the total past the limit.
    const kGRADE grade = GradeOf(*m_UpgradeGuide);
    // With a limit of 1000, a total of 900 already earned and 100 selected, the sum equals the
    // limit and one more material is still accepted. At 1001 the next one is refused.
    return TotalExp(grade, m_UpgradeGuide->level) + m_UpgradeGuide->exp + CalculateExp(m_ListOfSelectedUpgradeItem) <=
           TotalExp(grade, cap->first);
}

bool GuideInformation::IsValidLimitBreakItem(const UserElementData& data) const {
    const UserGuideData* guide = AsGuide(&data);
    if (!guide || !m_UpgradeGuide) return false;
    if (IsSelected(data)) return false;
    // Each copy brings one step and its own: no copy is taken whose steps would
    // pass the top, where they would be eaten for nothing.
    int steps = m_UpgradeGuide->limitBreak + 1 + std::max(0, guide->limitBreak);
    for (const auto& entry : m_ListOfSelectedUpgradeItem)
        if (const UserGuideData* chosen = AsGuide(entry.get())) steps += 1 + std::max(0, chosen->limitBreak);
    if (steps > LimitBreakCap()) return false;
    // A paired copy may be taken (the server unpairs it); a locked one the server refuses.
    return !guide->isLock;
}

// Sums the experience the listed materials give. Three units of an item worth 100 add 300; a guide
// with a grade value of 50, 200 for its level and 30 gained since adds 280.
int GuideInformation::CalculateExp(const UserList<UserElementData>& list) {
    int exp = 0;
    for (const auto& entry : list) {
        if (const UserItemData* item = AsItem(entry.get())) {
            for (const char* key : {kGRADE_C_ITEM, kGRADE_UC_ITEM, kGRADE_R_ITEM, kGRADE_SR_ITEM})
                if (ConfigInt(key, 0) == item->tid) {
                    exp += item->count * ConfigInt(key, 1);
                    break;
                }
        } else if (const UserGuideData* guide = AsGuide(entry.get())) {
            // Grades without a key of their own add no fixed value, but the experience already put
            // into the guide still counts.
            const kGRADE grade = GradeOf(*guide);
            const char* key = grade == kGRADE::SSR ? kGRADE_SSR_GUIDE_ITEM
                              : grade == kGRADE::SR ? kGRADE_SR_GUIDE_ITEM
                              : grade == kGRADE::R  ? kGRADE_R_GUIDE_ITEM
                                                    : nullptr;
            exp += (key ? ConfigInt(key, 1) : 0) + TotalExp(grade, guide->level) + guide->exp;
        }
    }
    return exp;
}

// Gives the entry of the selection itself, so a change to its count changes the selection.
std::shared_ptr<UserItemData> GuideInformation::SelectedItem(int itemIndex) const {
    for (const auto& e : m_ListOfSelectedUpgradeItem)
        if (auto item = std::dynamic_pointer_cast<UserItemData>(e); item && item->tid == itemIndex) return item;
    return nullptr;
}

void GuideInformation::AddLevelUpItem(const std::shared_ptr<UserElementData>& data) {
    if (const UserItemData* item = AsItem(data.get())) {
        for (auto& e : m_ListOfSelectedUpgradeItem)
            if (auto* chosen = dynamic_cast<UserItemData*>(e.get()); chosen && chosen->tid == item->tid) {
                ++chosen->count;
                return;
            }
        // An item gets a new entry whose count means "chosen", so picking never changes the owned
        // quantity in the player's data. Guides are whole units and are added as the shared object
        // itself.
        auto entry = std::make_shared<UserItemData>(item->tid);
        entry->count = 1;
        m_ListOfSelectedUpgradeItem.push_back(entry);
        return;
    }
    m_ListOfSelectedUpgradeItem.push_back(data);
}

// Expects the copy to have passed IsValidLimitBreakItem. All live cells are redrawn, not just the
// tapped one.
void GuideInformation::AddLimitBreakItem(const std::shared_ptr<UserElementData>& data) {
    m_ListOfSelectedUpgradeItem.push_back(data);
    for (InventoryItemSlot* slot : LiveSlots()) RedrawMarks(slot);
    RedrawRightTab();
}

void GuideInformation::OnLevelUpItemAdded(const std::shared_ptr<UserElementData>& data) {
    for (InventoryItemSlot* slot : LiveSlots()) RedrawMarks(slot);
    // New entries are added at the end, so the selection is sorted again before the right tab
    // draws it.
    UpdateSort(m_ListOfSelectedUpgradeItem);
    RedrawRightTab();
    if (GuideInformationRightTab* right = m_RightTab.Get()) right->UpdateToolTip(data);
}

void GuideInformation::OnTouchAddAllItemEvent() {
    DataManager* store = DataManager::Instance();
    if (m_TabType == kTAB_TYPE::Levelup) {
        for (const char* key : {kGRADE_C_ITEM, kGRADE_UC_ITEM, kGRADE_R_ITEM, kGRADE_SR_ITEM}) {
            const int index = ConfigInt(key, 0);
            const int owned = index == 0 ? 0 : store->GetUserItemQty(index);
            auto probe = std::make_shared<UserItemData>(index);
            // The rule is asked again for each unit because every addition raises the selected
            // experience. Keys are worked through in order, so an earlier item is used up before
            // the next one starts. An unset index owns 0 and is skipped.
            for (int i = 0; i < owned && IsValidLevelUpAddItem(*probe); ++i) AddLevelUpItem(probe);
        }
        UpdateSort(m_ListOfSelectedUpgradeItem);
    } else if (m_TabType == kTAB_TYPE::LimitBreak && m_UpgradeGuide) {
        // Each accepted copy raises the step count that the next check sees, so the loop stops
        // taking copies once another would pass the cap.
        if (std::shared_ptr<const UserMap<std::string, UserGuideData>> guides = store->GetGuideDatas())
            for (const auto& [id, guide] : *guides)
                if (guide && guide->guideId != m_UpgradeGuide->guideId && guide->tid == m_UpgradeGuide->tid && IsUntouched(*guide) &&
                    IsValidLimitBreakItem(*guide))
                    m_ListOfSelectedUpgradeItem.push_back(guide);
    } else {
        // The other tabs have no materials, so there is nothing to redraw.
        return;
    }
    RedrawRightTab();
    RefreshSlots();
}

void GuideInformation::OnPointerDownSlotEvent(const std::shared_ptr<UserElementData>& data) {
    // Holding repeats only for items, since a guide can be added just once. Null data also ends
    // here.
    if (m_TabType != kTAB_TYPE::Levelup || !AsItem(data.get())) return;
    // Ends any running routine first, so two presses never add to the selection at the same time.
    StopPress();
    m_PressRoutine = StartRoutine(ItemPressCoroutine(data->INDEX()));
}

void GuideInformation::OnPointerUpSlotEvent(const std::shared_ptr<UserElementData>&) { StopPress(); }

void GuideInformation::StopPress() {
    if (m_PressRoutine) StopRoutine(m_PressRoutine);
    m_PressRoutine = nullptr;
}

// Adds items while the press lasts, speeding up as it goes. Every pass adds up to `amount` units,
// redraws and waits; after kPRESS_SPEEDUP_TICKS passes the amount grows by one. It ends by itself
// when the adding rule refuses or the stock is used up.
engine::Routine GuideInformation::ItemPressCoroutine(int itemIndex) {
    int amount = 1;
    int ticks = 0;
    auto probe = std::make_shared<UserItemData>(itemIndex);
    while (true) {
        if (!IsValidLevelUpAddItem(*probe)) break;
        // Looked up again on each pass, because the entry may have been removed by a minus tap
        // during the wait.
        std::shared_ptr<UserItemData> entry = SelectedItem(itemIndex);
        if (!entry) {
            AddLevelUpItem(probe);
        } else {
            const int owned = DataManager::Instance()->GetUserItemQty(itemIndex);
            // With 10 owned, 7 chosen and an amount of 3, this pass reaches the end of the stock
            // and finishes the routine. With 5 chosen it adds 3 and goes on from 8.
            if (entry->count + amount >= owned) {
                // The last pass takes the rest one at a time, each under the adding rule.
                while (entry->count < owned && IsValidLevelUpAddItem(*probe)) ++entry->count;
                OnLevelUpItemAdded(entry);
                break;
            }
            // The first unit was already checked at the top of the loop; the further ones are each
            // checked before they are added.
            ++entry->count;
            for (int added = 1; added < amount && IsValidLevelUpAddItem(*probe); ++added) ++entry->count;
        }
        OnLevelUpItemAdded(SelectedItem(itemIndex));
        co_await engine::WaitSeconds(kPRESS_INTERVAL);
        if (++ticks >= kPRESS_SPEEDUP_TICKS) {
            ++amount;
            ticks = 0;
        }
    }
    // The routine has ended on its own, so the handle is cleared and a later StopPress does not
    // try to stop it.
    m_PressRoutine = nullptr;
}

void GuideInformation::RedrawRightTab() {
    if (GuideInformationRightTab* right = m_RightTab.Get()) right->UpdateUI(m_TabType, m_UpgradeGuide);
}

void GuideInformation::OnTouchSlotEvent(const std::shared_ptr<UserElementData>& data) {
    if (!data) return;
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH_SLOT);
    // The old focus is cleared before m_SelectData changes, because FindSlot needs the old entry
    // to find its cell.
    if (m_SelectData)
        if (InventoryItemSlot* previous = FindSlot(*m_SelectData)) previous->IsSelect(false);
    m_SelectData = data;
    if (InventoryItemSlot* touched = FindSlot(*data)) touched->IsSelect(true);
    GuideInformationRightTab* right = m_RightTab.Get();
    // In this switch, `break` means the pick was refused and leads to the toast at the end, while
    // `return` means the tap has been dealt with.
    switch (m_TabType) {
    case kTAB_TYPE::Equip:
        if (right) right->UpdateUI(kTAB_TYPE::Equip, data);
        return;
    case kTAB_TYPE::Levelup:
        if (!IsValidLevelUpAddItem(*data)) break;
        AddLevelUpItem(data);
        OnLevelUpItemAdded(data);
        return;
    case kTAB_TYPE::LimitBreak: {
        if (!IsValidLimitBreakItem(*data)) break;
        // Cannot be null, as IsValidLimitBreakItem refuses anything that is not a guide.
        const UserGuideData* copy = AsGuide(data.get());
        // Asks about the most advanced state only, with limit break before promotion and promotion
        // before level. A copy at promotion 2 and level 30 without limit breaks gets the promotion
        // question. An untouched copy gives 0 and is added without asking.
        const int question = copy->limitBreak >= 1 ? kLIMIT_BREAK_CONFIRM_STRING
                             : copy->promotion >= 1 ? kPROMOTION_CONFIRM_STRING
                             : copy->level > 1 || copy->exp >= 1 ? kLEVEL_CONFIRM_STRING
                                                                   : 0;
        if (question == 0) {
            AddLimitBreakItem(data);
            return;
        }
        engine::Ref<GuideInformation> self(this);
        const std::string message = TextManager::Instance()->GetBundleText(question);
        PrefabCreator::CreateOrGetSUI<CommonPopup>([self, data, message](CommonPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->SetEscapeEvent(false);
            popup->ShowConfirmCancelPopup(
                [self, data] {
                    // The selection may have changed while the question was open.
                    if (GuideInformation* screen = self.Get(); screen && screen->IsValidLimitBreakItem(*data)) screen->AddLimitBreakItem(data);
                },
                nullptr, message, std::nullopt, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
        });
        return;
    }
    case kTAB_TYPE::Promotion: return;
    }
    UIToastCanvas::Instance()->ShowToast(kTEXT_REFUSED, false);
}

void GuideInformation::OnMinusSlotEvent(const std::shared_ptr<UserElementData>& data) {
    if (!data || (m_TabType != kTAB_TYPE::Levelup && m_TabType != kTAB_TYPE::LimitBreak)) return;
    auto& list = m_ListOfSelectedUpgradeItem;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!*it || !SameEntry(**it, *data)) continue;
        auto* item = dynamic_cast<UserItemData*>(it->get());
        // An item gives back one unit at a time: 3 becomes 2 and the entry stays, while 1 becomes
        // 0 and the entry is erased. A guide is erased at once.
        if (item && m_TabType == kTAB_TYPE::Levelup && --item->count > 0) break;
        list.erase(it);
        // Erasing may invalidate the iterator, so the loop must end here; entries are unique, so
        // there is nothing more to find.
        break;
    }
    RedrawMarks(FindSlot(*data));
    RedrawRightTab();
}

void GuideInformation::OnMinusUpgradeMaterialSlotEvent(const std::shared_ptr<UserElementData>& data) {
    OnMinusSlotEvent(data);
    RefreshSlots();
}

void GuideInformation::OnTouchRemoveAllItemEvent() {
    m_ListOfSelectedUpgradeItem.clear();
    RedrawRightTab();
    RefreshSlots();
}

// Redraws the marks on the live cells only. Unlike UpdateSlots it neither rebuilds the list nor
// refills the scroll.
void GuideInformation::RefreshSlots() {
    for (InventoryItemSlot* slot : LiveSlots()) RedrawMarks(slot);
}

// Drops the focus but keeps the chosen materials.
void GuideInformation::OnToolTipExitEvent(const std::shared_ptr<UserElementData>&) {
    m_SelectData = nullptr;
    for (InventoryItemSlot* slot : LiveSlots()) {
        slot->IsSelect(false);
        if (m_TabType == kTAB_TYPE::Levelup && slot->Data() && !IsSelected(*slot->Data())) slot->IsSelected(false);
    }
}

void GuideInformation::OnLockEvent(const std::shared_ptr<UserElementData>& itemData) {
    // Compares the object itself and not the entry, and redraws the cell in place. The list is not
    // rebuilt, so a guide locked on the level-up tab stays visible until the next UpdateSlots.
    for (InventoryItemSlot* slot : LiveSlots())
        if (slot->Data() == itemData) slot->Refresh();
}

void GuideInformation::OnSortEvent(const SortingData* sortingData) {
    if (m_SortingRule) m_SortingRule->SetSortingData(sortingData);
    UpdateSlots();
}

void GuideInformation::OnFilterEvent(std::shared_ptr<const FilteringSelection> selection) {
    if (m_FilteringRule) m_FilteringRule->SetFilteringData(std::move(selection));
    UpdateSlots();
}

void GuideInformation::OnOrderEvent(bool isReverse) {
    m_IsOrderReverse = isReverse;
    UpdateSlots();
}

void GuideInformation::OnTouchUpgradeEvent() {
    if (!m_UpgradeGuide) return;
    // Fetched again by id so that the checks below see the values after the upgrade and not those
    // held from before it.
    std::shared_ptr<UserGuideData> guide = DataManager::Instance()->GetGuideData(m_UpgradeGuide->guideId);
    if (!guide) {
        // The answer took the guide away: there is nothing left to grow here.
        UIInstanceManager::Instance()->Destroy<GuideInformation>();
        return;
    }
    m_UpgradeGuide = guide;
    UIInstanceManager* screens = UIInstanceManager::Instance();
    if (m_TabType == kTAB_TYPE::LimitBreak) {
        int minLimit = 0;
        int maxLimit = 0;
        // At the top there is no further step to prepare, so the screen closes.
        if (TableManager::Instance()->Guide_MaxUp_01(minLimit, maxLimit) && guide->limitBreak >= maxLimit) {
            screens->Destroy<GuideInformation>();
            return;
        }
    }
    if (m_TabType == kTAB_TYPE::Levelup) {
        const auto cap = PromotionCap(*guide);
        // At the cap of the current promotion the level-up tab has nothing more to do. If a
        // further promotion exists its popup opens before this screen closes; at the last one the
        // screen just closes.
        if (cap && guide->level == cap->first) {
            if (!cap->second) {
                // The popup takes over the callback, so it runs when the popup is done. A
                // moved-from function is in an unspecified state, hence the explicit null.
                std::function<void()> callback = std::move(m_DisposeCallback);
                m_DisposeCallback = nullptr;
                PrefabCreator::CreateOrGetBundleSUI<GuideInformationPromotion>(
                    [guide, callback](GuideInformationPromotion* popup) {
                        UIOrderManager::Instance()->SetTopSUI(popup);
                        popup->UpdateUI(guide);
                        popup->SetDisposeCallback(callback);
                    });
            }
            screens->Destroy<GuideInformation>();
            return;
        }
    }
    // The selection must be emptied before the reload, because the slots and the right tab read it
    // while they are drawn.
    m_ListOfSelectedUpgradeItem.clear();
    UpdateUI(m_TabType, guide->guideId);
}

void GuideInformation::OnTouchBack() { UIInstanceManager::Instance()->EscapeTopSUI(true); }

void GuideInformation::OnTouchHome() {
    UIInstanceManager* screens = UIInstanceManager::Instance();
    // Has to be read before EscapeTopAll, which closes screens and may take this one with them.
    // Only locals are used after that call.
    const bool overFormation = m_TabType == kTAB_TYPE::Equip && screens->IsCreated<BattleReadyPopup>();
    screens->EscapeTopAll(true);
    if (overFormation) screens->Notify<StageInformationPopup>(StageInformationPopup::kNOTIFY::EscapeImmediately);
}

void GuideInformation::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipGuideListIndex, TipGuidePageIndex);
    });
}

void GuideInformation::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_ESCAPE);
    UIInstanceManager::Instance()->Destroy<GuideInformation>();
}

void GuideInformation::DisposeObject() {
    // The press routine goes first, so it cannot add to the selection while the screen is being
    // emptied.
    StopPress();
    m_PairingEsper = nullptr;
    m_UpgradeGuide = nullptr;
    m_SelectData = nullptr;
    m_ListOfSelectedUpgradeItem.clear();
    m_ListedItems.clear();
    if (GuideInformationTopTab* top = m_TopTab.Get()) top->DisposeObject();
    if (GuideInformationRightTab* right = m_RightTab.Get())
        if (GuideInformationToolTipPage* tip = right->m_ToolTipPage.Get()) tip->DisposeObject();
    SUI::DisposeObject();
}

