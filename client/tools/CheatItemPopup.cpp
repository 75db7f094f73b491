/*
 * Lists the ids of one kind of grant and sends the chosen one to the server. UpdateUI sets the
 * kind and fills m_Shown, a search replaces m_Shown, and FillRow reads it by index as the list
 * reuses its cells. A press starts a routine that raises m_GiveCount while the cell is held; the
 * release stops it and sends the request. m_Type selects the table, the names and the request
 * alike, so it must always match the ids in m_Shown. Initialize has to run before the first fill.
 */
#include "client/tools/CheatItemPopup.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SoundData.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/tools/CheatConsole.h"
#include "engine/scene/Resources.h"
#include "platform/Format.h"

namespace {

// Chipset and guide rows of the item table are left out, as those kinds have lists of their own
// with ids from their own tables.
bool IsPlainItem(const Item& item) { return item.ItemType != Item::kITEM_TYPE::Chipset && item.ItemType != Item::kITEM_TYPE::Guide; }

} // namespace

// The list and the field keep these callbacks, so they hold a Ref and do nothing once the popup is
// gone.
void CheatItemPopup::Initialize() {
    engine::Ref<CheatItemPopup> self(this);
    if (engine::RecyclingScrollList* list = m_Scroll.Get()) {
        InventoryItemSlot::RegisterTemplate();
        if (auto cell = engine::Resources::Load(PrefabPaths::GetPath<InventoryItemSlot>())) list->SetCellTemplate(*cell);
        list->SetFillCallback([self](int index, engine::SceneObject* cell) {
            if (CheatItemPopup* popup = self.Get()) popup->FillRow(index, cell);
        });
    }
    if (engine::InputField* field = m_InputField.Get())
        field->OnEndEdit().AddListener([self](const std::string& text) {
            if (CheatItemPopup* popup = self.Get()) popup->InputFieldEndEditEvent(text);
        });
}

// Ids come in table order, with null rows skipped. The actor table holds other types too, so
// espers are filtered by type.
std::vector<int> CheatItemPopup::GetAllIndex(kTYPE type) {
    const TableManager* tables = TableManager::Instance();
    std::vector<int> ids;
    switch (type) {
        case kTYPE::Item:
            for (const Item* item : tables->GetItems())
                if (item && IsPlainItem(*item)) ids.push_back(item->Index);
            break;
        case kTYPE::Esper:
            for (const ActorData* actor : tables->GetActorDatas())
                if (actor && actor->Type == ActorData::kTYPE::Esper) ids.push_back(actor->INDEX());
            break;
        case kTYPE::Guide:
            for (const GuideData* guide : tables->GetGuideDatas())
                if (guide) ids.push_back(guide->INDEX());
            break;
        case kTYPE::Chipset:
            for (const ChipsetData* chipset : tables->GetChipsetDatas())
                if (chipset) ids.push_back(chipset->Index);
            break;
    }
    return ids;
}

// Gives 0 when the id has no row. A chipset's name is taken from the item row that belongs to it,
// not from the chipset table.
int CheatItemPopup::GetNameIndex(kTYPE type, int index) {
    const TableManager* tables = TableManager::Instance();
    switch (type) {
        case kTYPE::Item: {
            const Item* item = tables->GetItem(index);
            return item ? item->Index_Name : 0;
        }
        case kTYPE::Esper: {
            const ActorData* actor = tables->GetActorData(index);
            return actor ? actor->NAME_INDEX() : 0;
        }
        case kTYPE::Guide: {
            const GuideData* guide = tables->GetGuideData(index);
            return guide ? guide->NAME_INDEX() : 0;
        }
        case kTYPE::Chipset: {
            const Item* item = tables->GetItemByChipsetIndex(index);
            return item ? item->Index_Name : 0;
        }
    }
    return 0;
}

// Builds a throwaway entry carrying only the id, so that a slot can show something the player may
// not own. Nothing here adds it to the player's data.
std::shared_ptr<UserElementData> CheatItemPopup::GetTempData(kTYPE type, int index) {
    switch (type) {
        case kTYPE::Item: return std::make_shared<UserItemData>(index);
        case kTYPE::Esper: {
            auto esper = std::make_shared<UserEsperData>();
            esper->tid = index;
            return esper;
        }
        case kTYPE::Guide: {
            auto guide = std::make_shared<UserGuideData>();
            guide->tid = index;
            return guide;
        }
        case kTYPE::Chipset: {
            auto chipset = std::make_shared<UserChipsetData>();
            chipset->tid = index;
            return chipset;
        }
    }
    return nullptr;
}

// Matches any part of the decimal id or of the name: "12" keeps 12, 112 and 1205. An empty text is
// found in everything, so clearing the field brings the whole list back. The search runs over all
// ids of the kind, so one search does not narrow the next.
std::vector<int> CheatItemPopup::Search(kTYPE type, const std::string& str) {
    std::vector<int> kept;
    for (int id : GetAllIndex(type))
        if (std::to_string(id).find(str) != std::string::npos ||
            TextManager::Instance()->GetBundleText(GetNameIndex(type, id)).find(str) != std::string::npos)
            kept.push_back(id);
    return kept;
}

void CheatItemPopup::UpdateUI(kTYPE type) {
    m_Type = type;
    Fill(GetAllIndex(type));
}

void CheatItemPopup::InputFieldEndEditEvent(const std::string& str) { Fill(Search(m_Type, str)); }

void CheatItemPopup::Fill(std::vector<int> ids) {
    // Set before the list is touched, because the fill callback reads the ids from here.
    m_Shown = std::move(ids);
    engine::RecyclingScrollList* list = m_Scroll.Get();
    if (!list) return;
    if (m_Shown.empty()) {
        list->ClearCells();
        list->SetTotalCount(0);
        return;
    }
    list->SetTotalCount(static_cast<int>(m_Shown.size()));
    list->RefillCells(0);
}

void CheatItemPopup::FillRow(int index, engine::SceneObject* cell) {
    InventoryItemSlot* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr;
    if (!slot || index < 0 || index >= static_cast<int>(m_Shown.size())) return;
    const int id = m_Shown[static_cast<size_t>(index)];
    // Named by the id, so that a row can be found by what it shows.
    cell->SetName("Item_" + std::to_string(id));
    slot->UpdateUI(GetTempData(m_Type, id), InventoryItemSlot::kTEXT_OPTION::Default);
    FitCellText(*slot);
    engine::Ref<CheatItemPopup> self(this);
    // Cells are reused for other rows, so the callbacks are set again on each fill. The slot hands
    // back the data it shows, which tells the popup what was pressed.
    slot->SetOnPointerDownCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (CheatItemPopup* popup = self.Get()) popup->SlotPointerDownEvent(data);
    });
    slot->SetOnPointerUpCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (CheatItemPopup* popup = self.Get()) popup->SlotPointerUpEvent(data);
    });
    // The cell tells a short tap apart from a hold; a tap is a press and a release at once.
    slot->SetOnTouchCallback([self](const std::shared_ptr<UserElementData>& data) {
        if (CheatItemPopup* popup = self.Get()) {
            popup->SlotPointerDownEvent(data);
            popup->SlotPointerUpEvent(data);
        }
    });
    slot->SetText(TextManager::Instance()->GetBundleText(GetNameIndex(m_Type, id)));
}

// Compares pointers, not ids: the data made in FillRow identifies the cell showing it. Once the
// cell has been scrolled away or refilled the result is null, and callers then skip the label.
InventoryItemSlot* CheatItemPopup::CellOf(const std::shared_ptr<UserElementData>& data) const {
    const engine::RecyclingScrollList* list = m_Scroll.Get();
    if (!list || !data) return nullptr;
    for (engine::SceneObject* cell : list->LiveCells())
        if (auto* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr; slot && slot->Data() == data) return slot;
    return nullptr;
}

// Tells whether adding `addCount` would pass the item's stack limit. With a MaxStack of 100 and 95
// owned, 5 still fits and 6 does not. Kinds other than items, and rows with a MaxStack of 0, have
// no limit here. The sum is made in 64 bits so that it cannot overflow.
bool CheatItemPopup::IsMaxCount(const UserElementData& data, int addCount) {
    const auto* item = dynamic_cast<const UserItemData*>(&data);
    if (!item) return false;
    const Item* row = TableManager::Instance()->GetItem(item->tid);
    if (!row || row->MaxStack == 0) return false;
    return static_cast<int64_t>(row->MaxStack) < static_cast<int64_t>(addCount) + DataManager::Instance()->GetUserItemQty(item->tid);
}

// Any earlier counter is stopped first, so only one writes m_GiveCount. The count starts at 1,
// which is what a release before the hold time sends, or at 0 when not even one more fits.
void CheatItemPopup::SlotPointerDownEvent(const std::shared_ptr<UserElementData>& data) {
    if (!data) return;
    StopCounter();
    m_GiveCount = IsMaxCount(*data, 1) ? 0 : 1;
    m_Coroutine = StartRoutine(ItemPressCoroutine(data));
}

// Raises the count for as long as the cell is held. `data` is taken by value so that the entry,
// and the raw `item` pointer into it, stay valid across the waits even if the cell is refilled.
engine::Routine CheatItemPopup::ItemPressCoroutine(std::shared_ptr<UserElementData> data) {
    const auto* item = dynamic_cast<const UserItemData*>(data.get());
    const Item* row = item ? TableManager::Instance()->GetItem(item->tid) : nullptr;
    const int64_t stack = row ? row->MaxStack : 0;
    int64_t step = 10;
    co_await engine::WaitSeconds(kHOLD_SECONDS);
    int64_t count = 0;
    // Has no end of its own; StopCounter ends it on release, on a new press or when the popup is
    // disabled.
    while (true) {
        // The step grows tenfold each time the count reaches it: 1 to 10 by ones, then 20 to 100
        // by tens, then 200 to 1000 by hundreds.
        if (count >= step) step *= 10;
        count += step / 10;
        // Unchecked, the steps pass the grant's range in a few seconds.
        count = std::min<int64_t>(count, CheatConsole::kMAX_GIVE_COUNT);
        InventoryItemSlot* cell = CellOf(data);
        if (IsMaxCount(*data, static_cast<int>(count))) {
            // Falls back to the room that is left: with a limit of 35 and none owned, the count
            // goes 10, 20, 30 and then stays at 35. `item` cannot be null here, since IsMaxCount
            // is true only for item data.
            count = std::max<int64_t>(0, stack - DataManager::Instance()->GetUserItemQty(item->tid));
            if (cell) cell->SetText("최대 갯수");
        } else if (cell) {
            cell->SetText(platform::Format("{0}개 지급", {count}));
        }
        m_GiveCount = static_cast<int>(count);
        co_await engine::WaitSeconds(kTICK_SECONDS);
    }
}

// The counter stops before the count is read, so the number sent is the last one set. The label
// goes back to the name, and the count returns to 0 so that a second release without a press sends
// nothing.
void CheatItemPopup::SlotPointerUpEvent(const std::shared_ptr<UserElementData>& data) {
    StopCounter();
    if (!data) return;
    if (InventoryItemSlot* cell = CellOf(data)) cell->SetText(TextManager::Instance()->GetBundleText(GetNameIndex(m_Type, data->INDEX())));
    if (m_GiveCount > 0) RequestAddItem(data, m_GiveCount);
    m_GiveCount = 0;
}

void CheatItemPopup::RequestAddItem(const std::shared_ptr<UserElementData>& data, int count) {
    NetworkManager* net = NetworkManager::Instance();
    const int tid = data->INDEX();
    switch (m_Type) {
        case kTYPE::Item: net->ReqCheatItemAdd(tid, count, NetworkEndEvent); break;
        // The esper request carries no count, so a long hold sends the same request as a tap.
        case kTYPE::Esper: net->ReqCheatEsperAdd(tid, NetworkEndEvent); break;
        case kTYPE::Guide: net->ReqCheatGuideAdd(tid, count, NetworkEndEvent); break;
        case kTYPE::Chipset: net->ReqCheatChipsetAdd(tid, count, NetworkEndEvent); break;
    }
}

// Lets a long name shrink from the current font size down to 10. A reused cell comes through here
// again; the early return keeps the maximum taken the first time.
void CheatItemPopup::FitCellText(InventoryItemSlot& slot) {
    engine::Text* text = slot.m_TextOfInfo.Get();
    if (!text || text->EnableAutoSizing()) return;
    text->SetFontSizeMax(text->FontSize());
    text->SetFontSizeMin(10);
    text->SetEnableAutoSizing(true);
    text->SetEnableWordWrapping(true);
}

// Uses no member of the popup, so the answer may arrive after the popup is closed or destroyed.
void CheatItemPopup::NetworkEndEvent(const platform::JSONNode&, bool isError) {
    if (!isError) UIToastCanvas::Instance()->ShowToast(std::string("지급 완료!"));
}

void CheatItemPopup::StopCounter() {
    if (!m_Coroutine) return;
    StopRoutine(m_Coroutine);
    m_Coroutine.reset();
}

// Closing the popup during a hold drops the count, so a release arriving afterwards grants
// nothing.
void CheatItemPopup::OnDisable() {
    StopCounter();
    m_GiveCount = 0;
}
