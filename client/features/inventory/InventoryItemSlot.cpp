/*
 * Draws one list cell from a shared record and forwards its touches to the callbacks the list has
 * set. UpdateUI takes a new record and resets callbacks, marks and count, so the list must set
 * those after calling it; Refresh redraws the held record and leaves them alone.
 */
#include "client/features/inventory/InventoryItemSlot.h"

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/text/TextManager.h"

namespace {
// An unset reference is skipped, so a cell may lack some of its parts.
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
int ItemName(int index) {
    const Item* row = TableManager::Instance()->GetItem(index);
    return row ? row->Index_Name : 0;
}
} // namespace

void InventoryItemSlot::UpdateUI(std::shared_ptr<UserElementData> data, kSLOT_TYPE) {
    m_Data = std::move(data);
    m_OnTouch = nullptr;
    m_OnMinus = nullptr;
    IsSelect(false);
    IsSelected(false);
    IsMinus(false);
    UpdateCountText("");
    Refresh();
}

void InventoryItemSlot::Refresh() {
    // A null record, or one of neither kind, fails both casts: name and level go blank and the
    // lock and equip marks hide.
    const auto* guide = dynamic_cast<const UserGuideData*>(m_Data.get());
    const auto* item = dynamic_cast<const UserItemData*>(m_Data.get());
    TextManager* texts = TextManager::Instance();
    Write(m_TextOfName, guide ? texts->GetBundleText(guide->NAME_INDEX()) : item ? texts->GetBundleText(ItemName(item->tid)) : std::string());
    // A guide at level 12 reads "Lv.12"; a stack of 30 reads "x30".
    Write(m_TextOfLevel, guide ? "Lv." + std::to_string(guide->level) : item ? "x" + std::to_string(item->count) : std::string());
    ::Show(m_ObjectOfLock, guide && guide->isLock);
    ::Show(m_ObjectOfEquip, guide && !guide->IsEsperEmpty());
}

void InventoryItemSlot::IsSelect(bool isOn) {
    m_IsSelect = isOn;
    ::Show(m_ObjectOfSelect, isOn);
}

void InventoryItemSlot::IsSelected(bool isOn) {
    m_IsSelected = isOn;
    ::Show(m_ObjectOfSelected, isOn);
}

void InventoryItemSlot::IsMinus(bool isOn) {
    m_IsMinus = isOn;
    ::Show(m_ObjectOfMinus, isOn);
}

void InventoryItemSlot::UpdateCountText(const std::string& text) {
    m_CountText = text;
    Write(m_TextOfCount, text);
}

void InventoryItemSlot::OnTouch() {
    if (m_OnTouch && m_Data) m_OnTouch(m_Data);
}

void InventoryItemSlot::OnTouchMinus() {
    // The touch is passed on only while the minus mark is on, even when a callback is set.
    if (m_OnMinus && m_Data && m_IsMinus) m_OnMinus(m_Data);
}
