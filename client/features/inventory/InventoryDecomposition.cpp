/*
 * Runs the screen where the player picks owned guides or chipsets and breaks them down into
 * experience items, along with its detail panel and its confirmation popup. UpdateUI sets the tab
 * and its rules, FillList builds the ordered list, and the scroll list's cells are bound to it by
 * index. Touches, the minus button and select-all edit one shared list of chosen records; cell
 * marks, counter and preview are derived from it, so each change to it must be followed by a
 * redraw. A confirmed choice goes out as a network request, and only a successful answer empties
 * the list. Initialization has to install the callbacks before the controls can drive any of this.
 */
#include "client/features/inventory/InventoryDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/SoundData.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/features/inventory/DecompositionAlertPopup.h"
#include "client/ui/common/InventoryBottomTab.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/InventoryRules.h"
#include "engine/ui/RecyclingScrollList.h"

namespace {
using kTAB_TYPE = Inventory::kTAB_TYPE;
using kBUTTON = InventoryBottomTab::kBUTTON_TYPE;
using RecordList = std::vector<std::shared_ptr<UserEntityData>>;

constexpr int kSOUND_TOUCH_SLOT = 2;
constexpr int kSOUND_EMPTY = 13;
constexpr int kTEXT_GUIDE_COUNT = 359008;
constexpr int kTEXT_CHIPSET_COUNT = 359009;
constexpr int kTEXT_LOCKED = 359023;
constexpr int kTEXT_FULL = 359024;
constexpr int kTEXT_NOTHING_CHOSEN = 359025;
constexpr int kTEXT_STACK_FULL = 51011;

void ShowObject(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
const ConfigData* Config(const std::string& key) { return TableManager::Instance()->GetConfigData(key); }
// Keeps the fraction of the configured value, unlike ConfigInt, because the chipset multiplier is
// applied as a real number. A missing row or a short value list gives 0.
double ConfigNumber(const std::string& key, size_t i) {
    const ConfigData* row = Config(key);
    return row && i < row->ConfigValue.size() ? row->ConfigValue[i].Number() : 0.0;
}
// Cuts the value toward zero, so 2.9 reads as 2. A missing row or index gives 0, which the callers
// below take as "adds nothing" or "no such item worth".
int64_t ConfigInt(const std::string& key, size_t i) {
    const ConfigData* row = Config(key);
    return row && i < row->ConfigValue.size() ? static_cast<int64_t>(std::trunc(row->ConfigValue[i].Number())) : 0;
}
// Amounts are summed in 64 bits and narrowed here: negatives become 0 and anything above INT32_MAX
// stops at INT32_MAX instead of wrapping.
int ToCount(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, INT32_MAX)); }
// A worth of 0, as from a missing config row, yields no items instead of a division by zero.
int64_t Quotient(int64_t value, int64_t per) { return per > 0 ? value / per : 0; }

// Pools the experience of the whole list first and converts it into four items once, from the
// largest worth down. In each Item_Exp_Guide row value 0 is the item id and value 1 the experience
// it is worth. The steps assume worths that rise from row 1 to row 4; other orders would still run
// but give many small items.
InventoryDecomposition::Result GuideResult(const RecordList& list) {
    TableManager* tables = TableManager::Instance();
    int64_t total = 0;
    for (const auto& record : list) {
        const auto* guide = dynamic_cast<const UserGuideData*>(record.get());
        if (!guide) continue;
        const GuideData* row = tables->GetGuideData(guide->tid);
        const kGRADE grade = row ? row->Grade : kGRADE::None;
        const GuideLevelData* level = tables->GetGuideLevelData(grade, guide->level);
        // Experience already spent on reaching the level counts together with the progress inside
        // it; without a level row just the progress counts.
        total += (level ? level->TotalExp : 0) + guide->exp;
        const int g = static_cast<int>(grade);
        // Grade values 3 to 5 map to config rows 1 to 3, so a grade value of 5 adds value 1 of
        // Item_Resolve_GuideValue_3. Other grades add no bonus.
        if (g >= 3 && g <= 5) total += ConfigInt("Item_Resolve_GuideValue_" + std::to_string(g - 2), 1);
    }
    const int64_t e1 = ConfigInt("Item_Exp_Guide_1", 1), e2 = ConfigInt("Item_Exp_Guide_2", 1);
    const int64_t e3 = ConfigInt("Item_Exp_Guide_3", 1), e4 = ConfigInt("Item_Exp_Guide_4", 1);
    // With worths of 100, 1000, 5000 and 20000, a total of 27350 gives one of the fourth item
    // (7350 left), one of the third (2350 left), two of the second (350 left) and three of the
    // first. The last 50 are dropped.
    const int64_t q4 = Quotient(total, e4);
    int64_t rest = total - q4 * e4;
    const int64_t q3 = Quotient(rest, e3);
    rest -= q3 * e3;
    const int64_t q2 = Quotient(rest, e2);
    // The remainder has the same guard as Quotient: with a worth of 0 nothing was taken, so the
    // rest passes on whole to the first item.
    if (e2 > 0) rest %= e2;
    const int64_t q1 = Quotient(rest, e1);
    return {{static_cast<int>(ConfigInt("Item_Exp_Guide_1", 0)), ToCount(q1)},
            {static_cast<int>(ConfigInt("Item_Exp_Guide_2", 0)), ToCount(q2)},
            {static_cast<int>(ConfigInt("Item_Exp_Guide_3", 0)), ToCount(q3)},
            {static_cast<int>(ConfigInt("Item_Exp_Guide_4", 0)), ToCount(q4)}};
}

// Same idea as GuideResult with three experience items, plus a fourth item that depends on level
// alone and not on the pooled experience.
InventoryDecomposition::Result ChipsetResult(const RecordList& list) {
    TableManager* tables = TableManager::Instance();
    const double multiplier = ConfigNumber("Item_Chipset_ExtachtValue", 0);
    const int64_t addend = ConfigInt("Item_Chipset_ExtachtValue", 1);
    // In this row value 0 is the lowest level that earns the extra item, value 1 is that item's id
    // and value 2 the amount each qualifying chipset adds.
    const int64_t extractLevel = ConfigInt("Item_Chipset_ExtachtItem", 0);
    const int64_t extractPer = ConfigInt("Item_Chipset_ExtachtItem", 2);
    int64_t total = 0;
    int64_t extract = 0;
    for (const auto& record : list) {
        const auto* chipset = dynamic_cast<const UserChipsetData*>(record.get());
        if (!chipset) continue;
        if (chipset->level >= extractLevel) extract += extractPer;
        const ChipsetData* row = tables->GetChipsetData(chipset->tid);
        const ChipsetLevelData* level = row ? tables->GetChipsetLevelData(row->ChipsetTypeGroup, chipset->level) : nullptr;
        const double exp = static_cast<double>((level ? level->TotalExp : 0) + chipset->exp);
        // The multiplied part is cut to a whole number per chipset, before summing. With a
        // multiplier of 0.8, an addend of 100 and 1001 experience, one chipset adds 100 + 800 =
        // 900. Cutting after the sum could give a different total.
        total += addend + static_cast<int64_t>(std::trunc(multiplier * exp));
    }
    const int64_t e1 = ConfigInt("Item_Exp_Chipset_1", 1), e2 = ConfigInt("Item_Exp_Chipset_2", 1), e3 = ConfigInt("Item_Exp_Chipset_3", 1);
    // With worths of 100, 500 and 2500, a total of 6730 gives two of the third item (1730 left),
    // three of the second (230 left) and two of the first; 30 are dropped.
    const int64_t q3 = Quotient(total, e3);
    const int64_t q2 = Quotient(total - q3 * e3, e2);
    const int64_t q1 = Quotient(total - q3 * e3 - q2 * e2, e1);
    return {{static_cast<int>(ConfigInt("Item_Exp_Chipset_1", 0)), ToCount(q1)},
            {static_cast<int>(ConfigInt("Item_Exp_Chipset_2", 0)), ToCount(q2)},
            {static_cast<int>(ConfigInt("Item_Exp_Chipset_3", 0)), ToCount(q3)},
            {static_cast<int>(ConfigInt("Item_Chipset_ExtachtItem", 1)), ToCount(extract)}};
}

// Preview cells under the grid, one per pair with a count.
void FillResultCells(engine::SceneObject* grid, const InventoryDecomposition::Result& result,
                     std::vector<engine::Ref<InventoryItemSlot>>& cells) {
    // The caller's vector is the record of what was made last time, so the old cells go before new
    // ones are added. Cells not listed in it stay in the grid, which is why the popup empties its
    // grid itself.
    for (const auto& cell : cells)
        if (InventoryItemSlot* slot = cell.Get()) engine::Object::DestroyImmediate(slot->GetSceneObject());
    cells.clear();
    if (!grid) return;
    for (const auto& [id, count] : result) {
        // Results keep entries with a count of 0, so an empty choice, which produces zeros
        // throughout, ends up drawing no cells.
        if (count < 1) continue;
        engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryItemSlot>(), grid->GetTransform());
        auto* slot = made ? made->GetComponent<InventoryItemSlot>() : nullptr;
        if (!slot) continue;
        auto item = std::make_shared<UserItemData>(id);
        // The preview item is a temporary record made just for display; it is not added to the
        // player's data.
        item->count = count;
        slot->UpdateUI(item, InventoryItemSlot::kSLOT_TYPE::Default);
        cells.emplace_back(slot);
    }
}

void FillRecordCells(engine::SceneObject* parent, const RecordList& list) {
    if (!parent) return;
    // The loop ends because DestroyImmediate takes the child away before ChildCount is read again.
    // A deferred destroy would keep finding the same first child.
    while (parent->GetTransform()->ChildCount() > 0)
        engine::Object::DestroyImmediate(parent->GetTransform()->GetChild(0)->GetSceneObject());
    for (const auto& record : list) {
        engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryItemSlot>(), parent->GetTransform());
        if (auto* slot = made ? made->GetComponent<InventoryItemSlot>() : nullptr) slot->UpdateUI(record, InventoryItemSlot::kSLOT_TYPE::Default);
    }
}

// Compares by unique id, so two copies of the same guide or chipset stay distinct and two objects
// for one record still match. Elements that are not UserEntityData match nothing, not even
// themselves.
bool SameUnique(const UserElementData& a, const UserElementData& b) {
    const auto* ea = dynamic_cast<const UserEntityData*>(&a);
    const auto* eb = dynamic_cast<const UserEntityData*>(&b);
    return ea && eb && ea->UNIQUE_ID() == eb->UNIQUE_ID();
}
} // namespace

// The first record decides the kind for the whole list, and records of the other kind contribute
// nothing. An empty list takes the chipset path and yields counts of 0.
InventoryDecomposition::Result InventoryDecomposition::GetResult(const RecordList& list) {
    const bool isGuide = !list.empty() && dynamic_cast<const UserGuideData*>(list.front().get());
    return isGuide ? GuideResult(list) : ChipsetResult(list);
}

InventoryDecomposition::InventoryDecomposition() = default;
InventoryDecomposition::~InventoryDecomposition() = default;

void InventoryDecomposition::Initialization() {
    // The callbacks below keep this Ref and resolve it when they run, so one that fires after the
    // screen is gone finds null and does nothing.
    engine::Ref<InventoryDecomposition> self(this);
    if (engine::RecyclingScrollList* scroll = m_Scroll.Get(); scroll && !scroll->HasCellTemplate())
        if (std::shared_ptr<const engine::Template> cell = engine::Resources::Load(PrefabPaths::GetPath<InventoryItemSlot>()))
            scroll->SetCellTemplate(*cell);
    if (InventoryBottomTab* bottom = m_BottomTab.Get()) {
        bottom->m_FilterCallback = [self](std::shared_ptr<const FilteringSelection> selection) {
            if (InventoryDecomposition* s = self.Get()) s->OnFilterEvent(std::move(selection));
        };
        bottom->InitSortingCallback([self](const SortingData* option) {
            if (InventoryDecomposition* s = self.Get()) s->OnSortEvent(option);
        });
        bottom->m_OrderCallback = [self](bool isReverse) {
            if (InventoryDecomposition* s = self.Get()) s->OnOrderEvent(isReverse);
        };
        bottom->m_SelectAllStateCallback = [self](bool isOn) {
            if (InventoryDecomposition* s = self.Get()) s->OnSelectAllEvent(isOn);
        };
        // The bottom bar asks for the rule each time instead of holding a pointer, because
        // UpdateUI replaces both rule objects and a kept pointer would dangle.
        bottom->m_SortingFunc = [self]() -> InventorySortingRule* {
            InventoryDecomposition* s = self.Get();
            return s ? s->m_SortingRule.get() : nullptr;
        };
        bottom->m_FilteringFunc = [self]() -> InventoryFilteringRule* {
            InventoryDecomposition* s = self.Get();
            return s ? s->m_FilteringRule.get() : nullptr;
        };
    }
    if (InventoryChipsetTopTab* types = m_ChipsetTopTab.Get()) {
        types->InitOnTouchCallback([self](ChipsetData::kTYPE_GROUP type) {
            if (InventoryDecomposition* s = self.Get()) s->OnTouchChipsetTopTabEvent(type);
        });
        types->Reset();
    }
    if (DecompositionLeftTab* left = m_LeftTab.Get()) {
        // No record has been touched yet, so the panel starts on its empty view.
        left->UpdateActive(false);
        left->SetLockCallback([self](const std::shared_ptr<UserElementData>& data) {
            if (InventoryDecomposition* s = self.Get()) s->OnLockEvent(data);
        });
    }
    SUI::Initialization();
}

// The limit follows the current tab. If its config row is missing the result is 0, and then a
// touch is refused as full even with nothing chosen.
int InventoryDecomposition::MaxCount() const {
    return static_cast<int>(ConfigInt(m_CurrentTapType == kTAB_TYPE::Guide ? kDECOMPOSITION_GUIDE_LIMIT : kDECOMPOSITION_CHIPSET_LIMIT, 0));
}

// Starts the tab over with new rule objects, which drops the previous sort and filter. The chosen
// records are not cleared here: callers that want a fresh choice empty the list first, so that the
// counter and preview drawn at the end match it.
void InventoryDecomposition::UpdateUI(kTAB_TYPE tab) {
    // Only guides and chipsets break down: another tab starts the screen over on
    // the one it is on (guides when it is new), so that it is never left undrawn.
    if (tab != kTAB_TYPE::Guide && tab != kTAB_TYPE::Chipset) tab = m_CurrentTapType;
    m_CurrentTapType = tab;
    if (tab == kTAB_TYPE::Guide) {
        m_SortingRule = std::make_unique<DecompositionSortingGuideRule>();
        m_FilteringRule = std::make_unique<InventoryFilteringGuideRule>();
    } else {
        m_SortingRule = std::make_unique<DecompositionSortingChipsetRule>();
        m_FilteringRule = std::make_unique<InventoryFilteringChipsetRule>();
    }
    // Must come before FillList, which sorts with this rule.
    m_SortingRule->SetDefaultSortingRule();
    ShowObject(m_ObjectOfChipsetTopTab, tab == kTAB_TYPE::Chipset);
    if (InventoryBottomTab* bottom = m_BottomTab.Get()) {
        bottom->m_IsChipset = tab == kTAB_TYPE::Chipset;
        bottom->UpdateUI({kBUTTON::Sort, kBUTTON::Filter, kBUTTON::Decomposition, kBUTTON::SelectAll});
    }
    FillList();
    DrawPreview();
    DrawCounter();
}

// Builds the tab's list in fixed stages: collect, filter, sort, reverse. The flags switch the last
// three on, and a missing rule skips its stage. Only records whose IsEsperEmpty holds are
// collected, so the others can be neither shown nor chosen by select-all.
UserList<UserElementData> InventoryDecomposition::GetTabItemData(kTAB_TYPE tab, int flags) const {
    UserList<UserElementData> list;
    DataManager* store = DataManager::Instance();
    if (tab == kTAB_TYPE::Guide) {
        if (auto guides = store->GetGuideDatas())
            for (const auto& [id, guide] : *guides)
                if (guide && guide->IsEsperEmpty()) list.push_back(guide);
    } else if (tab == kTAB_TYPE::Chipset) {
        const InventoryChipsetTopTab* types = m_ChipsetTopTab.Get();
        const ChipsetData::kTYPE_GROUP type = types ? types->CurrentType() : ChipsetData::kTYPE_GROUP::None;
        for (const auto& chipset : store->GetChipsetDatas()) {
            if (!chipset || !chipset->IsEsperEmpty()) continue;
            // None stands for all types. With a type picked, a chipset without a table row is left
            // out because its type can't be compared; under None it stays in.
            if (type != ChipsetData::kTYPE_GROUP::None) {
                const ChipsetData* row = TableManager::Instance()->GetChipsetData(chipset->tid);
                if (!row || row->ChipsetTypeGroup != type) continue;
            }
            list.push_back(chipset);
        }
    }
    if ((flags & Filtered) && m_FilteringRule) m_FilteringRule->UpdateFiltering(list);
    if ((flags & Sorted) && m_SortingRule) {
        SortingParam param;
        // The sort also receives the current filter selection, so a change of filter may affect
        // order as well as content.
        if (m_FilteringRule) param.selectedOption = m_FilteringRule->GetCurrentFilteringData();
        m_SortingRule->UpdateSorting(list, param);
    }
    if ((flags & Ordered) && m_IsOrderReverse) {
        std::reverse(list.begin(), list.end());
        // Reversing could bring locked records to the front, so unlocked ones are moved ahead
        // again while both groups keep their reversed order. A, B, C with C locked becomes C, B, A
        // and then B, A, C. A plain partition would not keep that order.
        std::stable_partition(list.begin(), list.end(), [](const std::shared_ptr<UserElementData>& e) {
            const auto* entity = dynamic_cast<const UserEntityData*>(e.get());
            return !entity || !entity->IS_LOCK();
        });
    }
    return list;
}

// m_ListedItems is replaced before the cells are refilled, since BindSlot looks records up in it
// by index. It is also brought up to date when there is no scroll list. The chosen records are
// left as they are.
void InventoryDecomposition::FillList() {
    m_ListedItems = GetTabItemData(m_CurrentTapType, AllTheWay);
    engine::RecyclingScrollList* scroll = m_Scroll.Get();
    if (!scroll) return;
    scroll->ClearCells();
    engine::Ref<InventoryDecomposition> self(this);
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        InventoryDecomposition* s = self.Get();
        if (!s || !cell) return;
        cell->SetName("DecompositionSlot_" + std::to_string(index));
        s->BindSlot(index, cell->GetComponent<InventoryItemSlot>());
    });
    // The count has to match m_ListedItems before refilling, as it sets which indices the fill
    // callback is asked for.
    scroll->SetTotalCount(static_cast<int>(m_ListedItems.size()));
    scroll->RefillCells(0);
}

bool InventoryDecomposition::IsSelected(const UserElementData& data) const {
    return std::any_of(m_ListOfDecompositionItemData.begin(), m_ListOfDecompositionItemData.end(),
                       [&data](const std::shared_ptr<UserEntityData>& e) { return e && SameUnique(*e, data); });
}

void InventoryDecomposition::BindSlot(int index, InventoryItemSlot* slot) {
    // A cell may ask for an index the present list no longer has; such a cell is left unbound.
    if (!slot || index < 0 || index >= static_cast<int>(m_ListedItems.size())) return;
    const std::shared_ptr<UserElementData>& data = m_ListedItems[static_cast<size_t>(index)];
    slot->UpdateUI(data, InventoryItemSlot::kSLOT_TYPE::Default);
    engine::Ref<InventoryDecomposition> self(this);
    slot->SetOnTouchCallback([self](const std::shared_ptr<UserElementData>& touched) {
        if (InventoryDecomposition* s = self.Get()) s->OnSlotTouchEvent(touched);
    });
    slot->SetOnTouchMinusCallback([self](const std::shared_ptr<UserElementData>& touched) {
        if (InventoryDecomposition* s = self.Get()) s->OnSlotMinusEvent(touched);
    });
    // Cells are reused for other records, so each mark is set explicitly, off as well as on;
    // otherwise a cell would keep the look of its former record. IsSelect marks the one record
    // last touched, while IsSelected and IsMinus mark those chosen for breakdown.
    slot->IsSelect(m_CurrentSelectSlotData && data && SameUnique(*m_CurrentSelectSlotData, *data));
    const bool selected = data && IsSelected(*data);
    slot->IsSelected(selected);
    slot->IsMinus(selected);
    slot->IsPlus(false);
}

std::vector<InventoryItemSlot*> InventoryDecomposition::LiveSlots() const {
    std::vector<InventoryItemSlot*> slots;
    if (engine::RecyclingScrollList* scroll = m_Scroll.Get())
        for (engine::SceneObject* cell : scroll->LiveCells())
            if (auto* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr) slots.push_back(slot);
    return slots;
}

std::vector<InventoryItemSlot*> InventoryDecomposition::ResultSlots() const {
    std::vector<InventoryItemSlot*> slots;
    for (const auto& cell : m_ListOfResultItemSlot)
        if (InventoryItemSlot* slot = cell.Get()) slots.push_back(slot);
    return slots;
}

// Searches just the cells that exist at the moment, so a record scrolled out of view gives null
// and callers must check. Its marks are not lost: BindSlot derives them again when it comes back.
InventoryItemSlot* InventoryDecomposition::FindSlot(const UserElementData& data) const {
    for (InventoryItemSlot* slot : LiveSlots())
        if (slot->Data() && SameUnique(*slot->Data(), data)) return slot;
    return nullptr;
}

void InventoryDecomposition::DrawCounter() {
    engine::Text* text = m_TextOfSlotCount.Get();
    if (!text) return;
    const int id = m_CurrentTapType == kTAB_TYPE::Guide ? kTEXT_GUIDE_COUNT : kTEXT_CHIPSET_COUNT;
    text->SetText(TextManager::Instance()->GetBundleTextFormating(id, {static_cast<int>(m_ListOfDecompositionItemData.size()), MaxCount()}));
}

// Recomputed from the whole choice, not added up per record, because remainders combine. If the
// smallest item is worth 100, two records worth 60 give nothing alone but one item together.
void InventoryDecomposition::DrawPreview() {
    FillResultCells(m_ObjectOfResultGrid.Get(), GetResult(m_ListOfDecompositionItemData), m_ListOfResultItemSlot);
}

// Tells whether adding the record would push a resulting item past its stack limit, counting what
// the player owns, what the present choice yields and what this record yields. With 90 owned, 9
// from the choice and 1 from the record, a MaxStack of 100 still fits, as just exceeding it
// counts.
bool InventoryDecomposition::IsOverMaxStack(const std::shared_ptr<UserEntityData>& record) const {
    std::map<int, int64_t> added;
    // Items with a count of 0 are left out, so one whose stack is already full doesn't block a
    // record that yields none of it.
    for (const auto& [id, count] : GetResult(m_ListOfDecompositionItemData))
        if (count != 0) added[id] += count;
    for (const auto& [id, count] : GetResult({record}))
        if (count != 0) added[id] += count;
    for (const auto& [id, count] : added) {
        const Item* row = TableManager::Instance()->GetItem(id);
        // A MaxStack of 0 means no limit, and an item without a table row isn't checked.
        if (row && row->MaxStack != 0 && row->MaxStack < count + DataManager::Instance()->GetUserItemQty(id)) return true;
    }
    return false;
}

// A touch does two things: it makes the record the current one for the detail panel, then tries to
// toggle it in the choice. The first part happens even when the second is refused.
void InventoryDecomposition::OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data) {
    auto record = std::dynamic_pointer_cast<UserEntityData>(data);
    if (!record || (!dynamic_cast<const UserGuideData*>(record.get()) && !dynamic_cast<const UserChipsetData*>(record.get()))) return;
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH_SLOT);
    // The old highlight goes off before the new one comes on. In the other order, touching the
    // same record twice would leave it unlit.
    if (m_CurrentSelectSlotData)
        if (InventoryItemSlot* previous = FindSlot(*m_CurrentSelectSlotData)) previous->IsSelect(false);
    InventoryItemSlot* cell = FindSlot(*record);
    if (cell) cell->IsSelect(true);
    m_CurrentSelectSlotData = record;
    if (DecompositionLeftTab* left = m_LeftTab.Get()) left->UpdateUI(record);

    UIToastCanvas* toast = UIToastCanvas::Instance();
    // Checked after the panel was updated, so a locked record can still be viewed, and unlocked
    // there, but does not enter the choice.
    if (record->IS_LOCK()) {
        toast->ShowToast(kTEXT_LOCKED, false);
        return;
    }
    if (static_cast<int>(m_ListOfDecompositionItemData.size()) >= MaxCount()) {
        toast->ShowToast(kTEXT_FULL, false);
        return;
    }
    if (IsSelected(*record)) {
        std::erase_if(m_ListOfDecompositionItemData, [&record](const std::shared_ptr<UserEntityData>& e) { return e && SameUnique(*e, *record); });
        if (cell) {
            cell->IsMinus(false);
            cell->IsSelected(false);
        }
    } else if (IsOverMaxStack(record)) {
        toast->ShowToast(kTEXT_STACK_FULL, false);
    } else {
        m_ListOfDecompositionItemData.push_back(record);
        if (cell) {
            cell->IsMinus(true);
            cell->IsSelected(true);
        }
    }
    DrawCounter();
    DrawPreview();
}

// Takes the record out of the choice without looking at lock or limit, since removal can break
// neither rule. The highlight and the detail panel stay on the current record.
void InventoryDecomposition::OnSlotMinusEvent(const std::shared_ptr<UserElementData>& data) {
    if (!data) return;
    std::erase_if(m_ListOfDecompositionItemData, [&data](const std::shared_ptr<UserEntityData>& e) { return e && SameUnique(*e, *data); });
    if (InventoryItemSlot* cell = FindSlot(*data)) {
        cell->IsMinus(false);
        cell->IsSelected(false);
    }
    DrawCounter();
    DrawPreview();
}

// Only the view changes: a chosen record that the new filter hides stays chosen and still counts
// in the counter and the preview.
void InventoryDecomposition::OnFilterEvent(std::shared_ptr<const FilteringSelection> selection) {
    if (m_FilteringRule) m_FilteringRule->SetFilteringData(std::move(selection));
    FillList();
}

void InventoryDecomposition::OnSortEvent(const SortingData* option) {
    if (m_SortingRule) m_SortingRule->SetSortingData(option);
    FillList();
}

void InventoryDecomposition::OnOrderEvent(bool isReverse) {
    m_IsOrderReverse = isReverse;
    FillList();
}

void InventoryDecomposition::OnSelectAllEvent(bool isOn) {
    if (isOn) {
        const int most = MaxCount();
        // Walks the same filtered and ordered list the screen shows, so the records nearest the
        // top are taken first. Earlier choices stay and use up the limit: with 48 chosen and a
        // limit of 50, at most two are added.
        for (const auto& entry : GetTabItemData(m_CurrentTapType, AllTheWay)) {
            if (static_cast<int>(m_ListOfDecompositionItemData.size()) >= most) break;
            auto record = std::dynamic_pointer_cast<UserEntityData>(entry);
            // A record that doesn't fit is skipped, not a reason to stop, because a later one may
            // yield other items. The stack check sees the choice as grown so far.
            if (!record || IsSelected(*record) || record->IS_LOCK() || IsOverMaxStack(record)) continue;
            m_ListOfDecompositionItemData.push_back(record);
        }
    } else {
        // Switching off drops the whole choice, including records that a filter is hiding.
        m_ListOfDecompositionItemData.clear();
    }
    // Only the list was changed above, so the visible cells are refreshed to bring their marks in
    // line with it.
    if (engine::RecyclingScrollList* scroll = m_Scroll.Get()) scroll->RefreshCells();
    DrawCounter();
    DrawPreview();
}

void InventoryDecomposition::OnLockEvent(const std::shared_ptr<UserElementData>& data) {
    if (!data) return;
    if (InventoryItemSlot* cell = FindSlot(*data)) cell->Refresh();
    // Keeps the rule that no locked record is in the choice; without this, one locked after being
    // chosen would still be sent. A chosen record drops out on any lock event.
    if (IsSelected(*data)) {
        std::erase_if(m_ListOfDecompositionItemData, [&data](const std::shared_ptr<UserEntityData>& e) { return e && SameUnique(*e, *data); });
        DrawCounter();
        DrawPreview();
    }
    // Lock state can move a record, as in the reversed order, so the list is rebuilt.
    FillList();
}

// The type argument isn't needed, because GetTabItemData reads the type from the bar's toggles.
// The choice is emptied first so that records of the former type don't remain chosen out of sight.
void InventoryDecomposition::OnTouchChipsetTopTabEvent(ChipsetData::kTYPE_GROUP) {
    m_ListOfDecompositionItemData.clear();
    UpdateUI(m_CurrentTapType);
}

void InventoryDecomposition::OnTouchDecomposition() {
    if (m_ListOfDecompositionItemData.empty()) {
        UIToastCanvas::Instance()->ShowToast(kTEXT_NOTHING_CHOSEN, false);
        SoundManager::Instance()->PlayUI(kSOUND_EMPTY);
        return;
    }
    // This copy just fills the popup. When the player confirms, OnDecompositionEvent sends the
    // screen's own list as it stands then.
    RecordList selection = m_ListOfDecompositionItemData;
    engine::Ref<InventoryDecomposition> self(this);
    PrefabCreator::CreateBundleSUI<DecompositionAlarmPopup>([selection, self](DecompositionAlarmPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(selection);
        popup->SetOnDecompositionCallback([self] {
            if (InventoryDecomposition* s = self.Get()) s->OnDecompositionEvent();
        });
    });
}

void InventoryDecomposition::OnDecompositionEvent() {
    if (m_ListOfDecompositionItemData.empty()) return;
    engine::Ref<InventoryDecomposition> self(this);
    NetworkManager::Instance()->ReqItemResolve(m_ListOfDecompositionItemData, [self](const platform::JSONNode& answer, bool isError) {
        // On failure the choice stays untouched, so the player can try again.
        if (isError) return;
        // Remove changes the node it is called on and the answer is const, so a copy is taken
        // apart.
        platform::JSONNode data = answer;
        std::vector<ViewRewardItem> rewards = DataManager::Instance()->ParseToViewRewardData(data.Remove("getItemList"));
        PrefabCreator::CreateBundleSUI<CommonRewardPopup>([rewards](CommonRewardPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdatePopupSorting(rewards);
            popup->Show();
        });
        // The screen is looked up only after the reward popup was requested, so the rewards appear
        // even if the player has already left the screen.
        InventoryDecomposition* s = self.Get();
        if (!s) return;
        // The list and the current record are cleared before UpdateUI, which draws cells, counter
        // and preview from them. The other way round, the records just broken down would still
        // show as chosen.
        s->m_ListOfDecompositionItemData.clear();
        s->m_CurrentSelectSlotData = nullptr;
        s->UpdateUI(s->m_CurrentTapType);
        for (InventoryItemSlot* slot : s->LiveSlots()) slot->IsSelect(false);
        if (DecompositionLeftTab* left = s->m_LeftTab.Get()) left->UpdateActive(false);
    });
}

void InventoryDecomposition::OnTouchInformation() {
    const auto* chipset = dynamic_cast<const UserChipsetData*>(m_CurrentSelectSlotData.get());
    // Does nothing unless the current record is a chipset. One without a table row opens the popup
    // with the None group.
    if (!chipset) return;
    const ChipsetData* row = TableManager::Instance()->GetChipsetData(chipset->tid);
    const ChipsetData::kTYPE_GROUP group = row ? row->ChipsetTypeGroup : ChipsetData::kTYPE_GROUP::None;
    PrefabCreator::CreateBundleSUI<ChipsetProbPopup>([group](ChipsetProbPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(group);
    });
}

void InventoryDecomposition::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}

void InventoryDecomposition::OnTouchBack() { OnEscapeEvent(); }

void InventoryDecomposition::OnTouchHome() {
    // The screen destroys itself here, so nothing after this call may use its members; the next
    // line goes through a singleton.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void InventoryDecomposition::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<InventoryDecomposition>();
}

// Left panel

void DecompositionLeftTab::UpdateUI(const std::shared_ptr<UserElementData>& data) {
    // Kept because the lock and info buttons act later on the record shown, not on one passed to
    // them.
    m_Data = data;
    const auto* guide = dynamic_cast<const UserGuideData*>(data.get());
    const auto* chipset = dynamic_cast<const UserChipsetData*>(data.get());
    // One of the three views is on at a time; a null record fails both casts and shows the empty
    // one.
    ShowObject(m_ObjectOfNone, !guide && !chipset);
    ShowObject(m_ObjectOfGuideInfo, guide != nullptr);
    ShowObject(m_ObjectOfChipsetInfo, chipset != nullptr);
    if (guide) {
        m_GuideName.UpdateUI(guide);
        m_GuideSubTitleInfo.UpdateUI(guide);
        m_GuideBannerInfo.UpdateUI(guide);
        m_GuidePromotionInfo.UpdateUI(guide);
        m_GuideTeamTypeInfo.UpdateUI(guide);
        m_GuideTypeInfo.UpdateUI(guide);
        m_GuideLimitBreakInfo.UpdateUI(guide);
        m_GuideLock.UpdateUI(guide);
        m_GuideDesc.UpdateUI(guide);
    } else if (chipset) {
        m_ChipsetIcon.UpdateUI(chipset);
        m_ChipsetName.UpdateUI(chipset, 0);
        m_ChipsetLevel.UpdateUI(chipset);
        m_ChipsetDesc.UpdateUI(chipset);
        m_ChipsetLock.UpdateUI(chipset);
        m_MainOption.UpdateUI(chipset, 0);
        m_SubOption.UpdateUI(chipset);
    }
}

void DecompositionLeftTab::UpdateActive(bool isOn) {
    ShowObject(m_ObjectOfNone, !isOn);
    ShowObject(m_ObjectOfGuideInfo, isOn);
    ShowObject(m_ObjectOfChipsetInfo, isOn);
    // Dropping the record also disarms the buttons, since their casts give null for an empty
    // pointer.
    if (!isOn) m_Data = nullptr;
}

void DecompositionLeftTab::SetLockCallback(InventoryItemLock::Callback callback) {
    // Both lock buttons share one callback: the first assignment must copy, and only the second
    // may move.
    m_GuideLock.m_Callback = callback;
    m_ChipsetLock.m_Callback = std::move(callback);
}

void DecompositionLeftTab::OnTouchGuideLock() {
    // The cast covers an empty panel and a record of the other kind, so this button can't act on a
    // chipset.
    if (dynamic_cast<const UserGuideData*>(m_Data.get())) m_GuideLock.OnTouch(m_Data.get());
}

void DecompositionLeftTab::OnTouchChipsetLock() {
    if (dynamic_cast<const UserChipsetData*>(m_Data.get())) m_ChipsetLock.OnTouch(m_Data.get());
}

void DecompositionLeftTab::OnTouchChipsetInfo() {
    // Uses the record held by the panel itself, where the screen's OnTouchInformation uses the
    // screen's current record.
    const auto* chipset = dynamic_cast<const UserChipsetData*>(m_Data.get());
    if (!chipset) return;
    const ChipsetData* row = TableManager::Instance()->GetChipsetData(chipset->tid);
    const ChipsetData::kTYPE_GROUP group = row ? row->ChipsetTypeGroup : ChipsetData::kTYPE_GROUP::None;
    PrefabCreator::CreateOrGetBundleSUI<ChipsetProbPopup>([group](ChipsetProbPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(group);
    });
}

// Confirmation

namespace {
constexpr int kTEXT_GUIDE_TITLE = 359013;
constexpr int kTEXT_CHIPSET_TITLE = 359012;
// These three are format texts that take one, two and three warnings; GetWarningText picks one by
// count.
constexpr int kTEXT_ONE = 359014;
constexpr int kTEXT_TWO = 359015;
constexpr int kTEXT_THREE = 359016;
constexpr int kTEXT_SSR = 359017;
constexpr int kTEXT_LIMIT_BREAK = 359018;
constexpr int kTEXT_GROWN = 359019;
constexpr int kTEXT_ALERT_TOP = 359021;
constexpr int kTEXT_ALERT_BOTTOM = 359022;

// Collects each kind of warning at most once however many records raise it, in a fixed order, so
// the result holds zero to three ids. The high-grade warning applies to guides alone, with the
// kind decided by the first record.
std::vector<int> Warnings(const RecordList& list) {
    const bool isGuide = !list.empty() && dynamic_cast<const UserGuideData*>(list.front().get());
    bool ssr = false, limitBreak = false, grown = false;
    for (const auto& record : list) {
        if (!record) continue;
        if (isGuide)
            if (const auto* guide = dynamic_cast<const UserGuideData*>(record.get()))
                if (const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid); row && row->Grade == kGRADE::SSR) ssr = true;
        if (record->LIMIT_BREAK() > 0) limitBreak = true;
        // A record at level 1 with no experience counts as untouched; level 2, or level 1 with any
        // experience, raises the warning.
        if (record->LEVEL() >= 2 || record->EXP() > 0) grown = true;
    }
    std::vector<int> texts;
    if (ssr) texts.push_back(kTEXT_SSR);
    if (limitBreak) texts.push_back(kTEXT_LIMIT_BREAK);
    if (grown) texts.push_back(kTEXT_GROWN);
    return texts;
}
} // namespace

std::optional<std::string> DecompositionAlarmPopup::GetWarningText(const RecordList& list) {
    const std::vector<int> parts = Warnings(list);
    TextManager* texts = TextManager::Instance();
    std::vector<platform::FormatArg> args;
    for (int id : parts) args.emplace_back(texts->GetBundleText(id));
    // Choosing by count keeps the args indices in range. A high-grade guide with a limit break
    // gives two parts and so the two-warning text, while no parts give no value, which hides the
    // alarm box.
    switch (parts.size()) {
    case 1: return texts->GetBundleTextFormating(kTEXT_ONE, {args[0]});
    case 2: return texts->GetBundleTextFormating(kTEXT_TWO, {args[0], args[1]});
    case 3: return texts->GetBundleTextFormating(kTEXT_THREE, {args[0], args[1], args[2]});
    default: return std::nullopt;
    }
}

void DecompositionAlarmPopup::UpdateUI(RecordList list) {
    // Kept for OnTouchConfirm, which checks the warnings again on the same records.
    m_ListOfDecompositionItemData = std::move(list);
    const bool isGuide = !m_ListOfDecompositionItemData.empty() && dynamic_cast<const UserGuideData*>(m_ListOfDecompositionItemData.front().get());
    if (engine::Text* title = m_TextOfDecompositionType.Get())
        title->SetText(TextManager::Instance()->GetBundleText(isGuide ? kTEXT_GUIDE_TITLE : kTEXT_CHIPSET_TITLE));
    FillRecordCells(m_ObjectOfInventorySlot.Get(), m_ListOfDecompositionItemData);
    const std::optional<std::string> warning = GetWarningText(m_ListOfDecompositionItemData);
    ShowObject(m_ObjectOfAlarm, warning.has_value());
    if (engine::Text* alarm = m_TextOfAlarm.Get()) alarm->SetText(warning.value_or(""));
    // This vector starts empty, so FillResultCells has no old cells to destroy; the loop below
    // empties the grid by its children instead, or repeated calls would pile cells up.
    std::vector<engine::Ref<InventoryItemSlot>> cells;
    if (engine::SceneObject* grid = m_ObjectOfResultGrid.Get())
        while (grid->GetTransform()->ChildCount() > 0) engine::Object::DestroyImmediate(grid->GetTransform()->GetChild(0)->GetSceneObject());
    FillResultCells(m_ObjectOfResultGrid.Get(), InventoryDecomposition::GetResult(m_ListOfDecompositionItemData), cells);
}

void DecompositionAlarmPopup::OnTouchConfirm() {
    // Copied to a local because this popup is destroyed before the callback runs, and the member
    // goes with it.
    std::function<void()> decompose = m_OnDecompositionCallback;
    // Records with a warning need a second confirmation. The callback is handed to that popup,
    // which takes this one's place, and nothing is broken down here.
    if (!Warnings(m_ListOfDecompositionItemData).empty()) {
        RecordList records = m_ListOfDecompositionItemData;
        TextManager* texts = TextManager::Instance();
        const std::string top = texts->GetBundleText(kTEXT_ALERT_TOP);
        const std::string bottom = texts->GetBundleText(kTEXT_ALERT_BOTTOM);
        PrefabCreator::CreateBundleSUI<DecompositionAlertPopup>([records, top, bottom, decompose](DecompositionAlertPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(records, top, bottom);
            popup->m_OnDisposeCallback = decompose;
        });
        UIInstanceManager::Instance()->Destroy<DecompositionAlarmPopup>();
        return;
    }
    UIInstanceManager::Instance()->Destroy<DecompositionAlarmPopup>();
    if (decompose) decompose();
}

// Closes without running the callback, so the choice on the screen stays as it was.
void DecompositionAlarmPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<DecompositionAlarmPopup>(); }
