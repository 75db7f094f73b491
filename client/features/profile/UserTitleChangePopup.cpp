/*
 * Lets the player pick titles for two slots from a scrolling list, and saves the choice when
 * confirmed. UpdateUI loads both slots from the stored user state and then has UpdateSlots build
 * the list, which the scroll draws through FillCell. Taps on titles, remove buttons and the switch
 * button edit what the slots hold, so the slots themselves are the draft. OnTouchConfirm compares
 * that draft with the stored titles, writes the differences, sends them to the server and closes
 * the popup. Stored titles are item ids, while slots, selection and touch events work with a
 * banner's Index.
 */
#include "client/features/profile/UserTitleChangePopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/features/profile/UserProfile.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"

namespace {
// Null until user data exists, so callers check it or pass it to StoredTitle, which then reads as
// 0, meaning no title.
UserStateData* State() {
    const auto& user = DataManager::Instance()->UserData();
    return user ? user->userState.get() : nullptr;
}

int StoredTitle(const UserStateData* state, int number) {
    if (!state) return 0;
    return number == 0 ? state->FirstTitle() : state->SecondTitle();
}

void SetStoredTitle(UserStateData& state, int number, int itemId) {
    if (number == 0) state.SetFirstTitle(itemId);
    else state.SetSecondTitle(itemId);
}

bool Owns(const BannerData* row) { return row && DataManager::Instance()->GetUserItemQty(row->ItemID) >= 1; }
bool Holds(const UserTitleSlot* slot, int bannerId) { return slot && slot->Data() && slot->Data()->Index == bannerId; }
// A missing slot counts as empty too, so code about to place a title must also check the pointer.
bool IsEmpty(const UserTitleSlot* slot) { return !slot || !slot->Data(); }

void Refuse(int toast) {
    if (UIToastCanvas* toasts = UIToastCanvas::Instance()) toasts->ShowToast(toast, false);
    SoundManager::Instance()->PlayUI(UserTitleChangePopup::kSOUND_REFUSED);
}
} // namespace

void UserTitleChangePopup::Initialization() {
    SUI::Initialization();
    if (auto* scroll = m_ScrollOfTitles.Get()) {
        if (m_ObjectOfTitle) scroll->SetCellTemplate(*m_ObjectOfTitle);
        engine::Ref<UserTitleChangePopup> self(this);
        // The callback goes through a Ref and does nothing once Get() returns null.
        scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
            if (auto* s = self.Get()) s->FillCell(index, cell);
        });
    }
}

void UserTitleChangePopup::DisposeObject() {
    SUI::DisposeObject();
    if (engine::Text* text = m_TextOfTitleGetPlace.Get()) text->SetText("");
}

void UserTitleChangePopup::UpdateUI() {
    ++m_Updates;
    const UserStateData* state = State();
    TableManager* tables = TableManager::Instance();
    engine::Ref<UserTitleChangePopup> self(this);
    for (int number : {0, 1}) {
        UserTitleSlot* slot = Slot(number);
        if (!slot) continue;
        const int stored = StoredTitle(state, number);
        slot->UpdateUI(tables->GetBannerDataByItemId(stored));
        slot->UpdateMinus(stored != 0);
        slot->SeOnTouchMinusEvent([self](int bannerId) {
            if (auto* s = self.Get()) s->OnTouchMinusEvent(bannerId);
        });
    }
    UpdateSlots();
}

// Rebuilds the list from the banner table, leaving out rows with no matching item. The order
// matters: titles and selection must be final before the scroll refills, because FillCell reads
// both.
void UserTitleChangePopup::UpdateSlots() {
    m_Titles.clear();
    TableManager* tables = TableManager::Instance();
    for (const BannerData* row : tables->GetBannerDatas())
        if (tables->GetItem(row->ItemID)) m_Titles.push_back(row);
    if (m_IsShowOwnedBanner) {
        std::erase_if(m_Titles, [](const BannerData* row) { return DataManager::Instance()->GetUserItemQty(row->ItemID) <= 0; });
        // A tapped title the filter hides is no longer the one described.
        const BannerData* selected = tables->GetBannerData(m_SelectedBannerId);
        // Owns is false for a null row, so a selected id with no banner row is cleared as well.
        if (m_SelectedBannerId != 0 && !Owns(selected)) {
            m_SelectedBannerId = 0;
            if (engine::Text* text = m_TextOfTitleGetPlace.Get()) text->SetText("");
        }
    }
    if (auto* scroll = m_ScrollOfTitles.Get()) {
        scroll->SetTotalCount(static_cast<int>(m_Titles.size()));
        scroll->RefillCells(0);
    }
}

bool UserTitleChangePopup::IsEquiped(const BannerData* row) const {
    return row && (Holds(Slot(0), row->Index) || Holds(Slot(1), row->Index));
}

// Here index is a position in m_Titles, not a banner id, and one outside the list is ignored. The
// touch handler passes on the banner id the slot reports, so a tap does not depend on list
// position.
void UserTitleChangePopup::FillCell(int index, engine::SceneObject* cell) {
    auto* slot = cell ? cell->GetComponent<UserTitleSlot>() : nullptr;
    if (!slot || index < 0 || index >= static_cast<int>(m_Titles.size())) return;
    const BannerData* row = m_Titles[static_cast<size_t>(index)];
    slot->UpdateUI(row);
    cell->SetName("Title_" + std::to_string(row->Index));
    slot->UpdateSelect(row->Index == m_SelectedBannerId);
    slot->UpdateEquiped(IsEquiped(row));
    engine::Ref<UserTitleChangePopup> self(this);
    slot->SeOnTouchSlotEvent([self](int bannerId) {
        if (auto* s = self.Get()) s->OnTouchSlotEvent(bannerId);
    });
}

// Updates the select and equipped marks on the cells that are live now, without rebuilding the
// list. Other cells get theirs from FillCell.
void UserTitleChangePopup::RefreshCells() {
    auto* scroll = m_ScrollOfTitles.Get();
    if (!scroll) return;
    for (engine::SceneObject* cell : scroll->LiveCells())
        if (auto* slot = cell->GetComponent<UserTitleSlot>(); slot && slot->Data()) {
            slot->UpdateSelect(slot->Data()->Index == m_SelectedBannerId);
            slot->UpdateEquiped(IsEquiped(slot->Data()));
        }
}

// Selects and describes the tapped title even if it isn't owned, then tries to place it. The first
// slot is preferred, then the second, and a title already in one slot is not put in the other.
// With title 7 in the first slot and the second empty, tapping 7 finds no target and shows no
// toast, since neither refusal applies.
void UserTitleChangePopup::OnTouchSlotEvent(int bannerId) {
    const BannerData* row = TableManager::Instance()->GetBannerData(bannerId);
    if (!row) return;
    const Item* item = TableManager::Instance()->GetItem(row->ItemID);
    if (engine::Text* text = m_TextOfTitleGetPlace.Get()) text->SetText(item ? item->GetItemDesc() : std::string());
    m_SelectedBannerId = bannerId;
    RefreshCells();
    const bool owned = Owns(row);
    UserTitleSlot* first = Slot(0);
    UserTitleSlot* second = Slot(1);
    UserTitleSlot* target = nullptr;
    if (owned && first && IsEmpty(first) && !Holds(second, bannerId)) target = first;
    else if (owned && second && IsEmpty(second) && !Holds(first, bannerId)) target = second;
    if (!target) {
        if (!owned) Refuse(kTOAST_NOT_OWNED);
        else if (!IsEmpty(first) && !IsEmpty(second)) Refuse(kTOAST_SLOTS_FULL);
        return;
    }
    target->UpdateUI(bannerId);
    target->UpdateMinus(true);
    SoundManager::Instance()->PlayUI(kSOUND_PLACE);
    // The first refresh ran before the title was placed, so its equipped mark needs a second one.
    RefreshCells();
}

// Empties the first slot found holding this title. The stored title stays until OnTouchConfirm.
void UserTitleChangePopup::OnTouchMinusEvent(int bannerId) {
    for (int number : {0, 1}) {
        UserTitleSlot* slot = Slot(number);
        if (!Holds(slot, bannerId)) continue;
        slot->UpdateUI(0);
        slot->UpdateMinus(false);
        SoundManager::Instance()->PlayUI(kSOUND_REMOVE);
        break;
    }
    RefreshCells();
}

void UserTitleChangePopup::OnTouchSwitchSlot() {
    UserTitleSlot* first = Slot(0);
    UserTitleSlot* second = Slot(1);
    if (!first || !second) return;
    // The remove buttons stay as they are: an emptied slot hides its own with its markers.
    const BannerData* moved = first->Data();
    first->UpdateUI(second->Data());
    second->UpdateUI(moved);
    SoundManager::Instance()->PlayUI(kSOUND_PLACE);
}

void UserTitleChangePopup::OnTouchShowOwnedBanner(bool isOn) {
    m_IsShowOwnedBanner = isOn;
    SoundManager::Instance()->PlayUI(isOn ? kSOUND_OWNED_ON : kSOUND_OWNED_OFF);
    UpdateSlots();
}

// Handles each slot separately and skips unchanged ones. With 501 stored and the slot emptied,
// chosen is 0, so 0 is stored and the request carries 501. With 0 stored and 501 chosen, 501 is
// both stored and sent.
void UserTitleChangePopup::OnTouchConfirm() {
    if (UserStateData* state = State()) {
        for (int number : {0, 1}) {
            const UserTitleSlot* slot = Slot(number);
            const BannerData* row = slot ? slot->Data() : nullptr;
            const int chosen = row ? row->ItemID : 0;
            const int stored = StoredTitle(state, number);
            if (chosen == stored) continue;
            // A stored title this table does not know draws as an empty slot; left alone, it stays.
            if (!row && !TableManager::Instance()->GetBannerDataByItemId(stored)) continue;
            // Taking a title off names the title that was in the slot.
            const int titleId = row ? row->ItemID : stored;
            // Shown at once; a refused change puts the stored title back, unless the slot
            // has changed again since.
            SetStoredTitle(*state, number, chosen);
            // The reply may arrive after the popup is destroyed below, so the callback captures
            // plain values instead of this and looks up the user state and profile again. The
            // profile is redrawn on success and on error.
            NetworkManager::Instance()->ReqChangeTitle(titleId, number, [number, chosen, stored](const platform::JSONNode&, bool isError) {
                UserStateData* now = State();
                if (isError && now && StoredTitle(now, number) == chosen) SetStoredTitle(*now, number, stored);
                if (UserProfile* profile = UIInstanceManager::Instance()->GetObject<UserProfile>()) profile->UpdateTitle();
            });
        }
    }
    OnEscapeEvent();
}

// Also the last step of confirming. Closed any other way, the popup drops the slot edits, as
// nothing here has written them to the user state.
void UserTitleChangePopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<UserTitleChangePopup>();
}
