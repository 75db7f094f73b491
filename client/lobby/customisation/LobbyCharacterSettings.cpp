/*
 * Runs the two character tabs of the lobby settings, one for a row of standing characters and one
 * for a single illustration, with the slots and standings they use. Both edit the working copy
 * from Editing(), compare it with the saved Origin(), and fill their lists from pooled slots. A
 * chosen slot raises a static event with its row; the open tab writes that into the entry being
 * edited, marks the copy changed and refreshes the apply state. Both tabs listen to the same slot
 * event, so they subscribe on opening and remove themselves when switched off or closed. In the
 * standing tab, m_StandingIndex decides which entry an edit reaches.
 */
#include "client/lobby/customisation/LobbyCharacterSettings.h"

#include <algorithm>
#include <map>
#include <string>

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/lobby/LobbyCharacterGachaIllust.h"
#include "client/lobby/LobbyCharacterSpine.h"
#include "client/lobby/LobbyUI.h"
#include "engine/tween/TweenShortcuts.h"

namespace Brackwen::Lobby {

using kCLASS = UserCharacterData::kCLASS;
using LobbyCharacter = UserLobbyData::LobbyCharacter;

namespace {

// Looked up anew on each call. Callers test the result for null and then leave the characters on
// display alone.
LobbyUI* Lobby() { return UIInstanceManager::Instance()->GetObject<LobbyUI>(); }

void NotifyLobby(LobbyUI::kNOTIFY notice) { UIInstanceManager::Instance()->Notify<LobbyUI>(notice); }

bool Contains(const std::vector<int>& ids, int index) { return std::find(ids.begin(), ids.end(), index) != ids.end(); }

} // namespace

// ---- Character slot ----

engine::Event<const UserCharacterData*>& ChangeCharacterSlot::OnSelectSlot() {
    // A function-local static gives all slots one event, created on first use, so a tab subscribes
    // once however many slots the pool hands out.
    static engine::Event<const UserCharacterData*> event;
    return event;
}

// The row supplies name and face, while ids lists the table indices the slot stands for: one in
// the illustration tab, possibly several for a guide. Matching against saved or edited entries
// goes through ids, so a slot built from 11 and 12 shows 11 yet still matches an entry whose Index
// is 12.
void ChangeCharacterSlot::UpdateSlot(const UserCharacterData* data, const std::vector<int>& ids, BookData::LOBBY_CHARACTER lobbyType) {
    m_Data = data;
    if (data) TMPExtension::SetBundleText(m_NameText.Get(), data->NAME_INDEX());
    Index = ids;
    // Named after what it shows, so that a scenario can tap it.
    if (!ids.empty()) CacheGameObject()->SetName("CharacterSlot_" + std::to_string(ids.front()));
    engine::Image* face = m_FaceImage.Get();
    const int tableIndex = data ? CharacterData::ToCharacterTableIndex(*data) : 0;
    ResourcesLoad::UpdateInGameCharacterUIImage(face, "ChangeCharacterSlotFace_" + std::to_string(tableIndex));
    // DisposeObject cleared the sprite before the slot was pooled, so a face that is still without
    // one here gets the empty sprite.
    if (face && !face->GetSprite()) ResourcesLoad::SetEmptySprite(face);
    UpdateApplyState(lobbyType);
}

// The mark follows the saved data, not the working copy, and the saved mode has to match too: a
// character saved as a standing gets no mark in the illustration tab while the saved mode is
// standing. Random entries do not count, even if their Index is held by this slot.
void ChangeCharacterSlot::UpdateApplyState(BookData::LOBBY_CHARACTER lobbyType) {
    bool applied = false;
    const UserLobbyData* origin = UserLobbyData::Origin().get();
    if (origin && m_Data && origin->LobbyCharacterType() == lobbyType) {
        // The single illustration is put into a list, so one loop serves both modes.
        std::vector<LobbyCharacter> saved;
        if (lobbyType == BookData::LOBBY_CHARACTER::Illust) saved.push_back(origin->LobbyCharacterIllust());
        else if (lobbyType == BookData::LOBBY_CHARACTER::Spine) saved = origin->LobbyCharacters();
        for (const LobbyCharacter& entry : saved)
            if (!entry.IsRandom && entry.Class == m_Data->CLASS() && Holds(entry.Index)) applied = true;
    }
    if (auto* mark = m_Applicated.Get()) mark->SetActive(applied);
}

// Switching off is not reported. When a group moves the choice from one slot to another, listeners
// therefore hear one event, for the new slot.
void ChangeCharacterSlot::OnToggleSlot(bool isOn) {
    if (isOn && m_Data) OnSelectSlot().Invoke(m_Data);
}

bool ChangeCharacterSlot::IsOn() const { return SelectToggle && SelectToggle->IsOn(); }

bool ChangeCharacterSlot::Holds(int index) const { return Contains(Index, index); }

// The toggle leaves its group before it is cleared, and is cleared without notice, so returning a
// slot to the pool does not pass for a choice by the player.
void ChangeCharacterSlot::DisposeObject() {
    if (engine::Toggle* toggle = SelectToggle.Get()) {
        toggle->SetGroup({});
        toggle->SetIsOnWithoutNotify(false);
    }
    if (engine::Image* face = m_FaceImage.Get()) face->SetSprite(nullptr);
    m_Data = nullptr;
    // Pushed last, because a pooled slot can be handed out again and must have dropped its row,
    // sprite and group by then.
    Pooling::Instance()->Push(this);
}

// ---- Standing ----

engine::Event<int>& ChangeCharacterStanding::OnStandingIndex() {
    static engine::Event<int> event;
    return event;
}

// Without a spine this gives 0, the same index the tabs write for an entry with no character.
int ChangeCharacterStanding::CharacterIndex() const {
    const LobbyCharacterSpine* spine = m_CharacterSpine.Get();
    return spine ? spine->CharacterIndex() : 0;
}

// Takes hold of the spine until ReturnLobbyCharacterSpine. m_IsHolding has to be set before
// KeepUntouchable, which does nothing for a spine that is not held. Passing null releases the hold
// and leaves the button as it was.
void ChangeCharacterStanding::BringLobbyCharacterSpine(LobbyCharacterSpine* spine) {
    m_CharacterSpine = spine;
    m_IsHolding = spine != nullptr;
    DOBringSpine(spine);
    KeepUntouchable();
    UpdateButtonState();
}

// Tweens only the world X, so the spine keeps its height. It does not touch m_IsHolding or
// m_CharacterSpine, which lets ShowCharacters repeat the move without taking hold again.
void ChangeCharacterStanding::DOBringSpine(LobbyCharacterSpine* spine) {
    if (!spine) return;
    engine::DOMoveX(spine->CacheTransform(), CacheTransform()->Position().x, m_TweenDuration)->SetEase(m_TweenEase);
}

// Ends the hold but keeps m_CharacterSpine, so a later DOFade still reaches the character. The
// target is an anchored X taken from the standing's index and the number of characters, not the
// standing's own position.
void ChangeCharacterStanding::ReturnLobbyCharacterSpine(int index, int count) {
    LobbyCharacterSpine* spine = m_CharacterSpine.Get();
    if (!spine) return;
    m_IsHolding = false;
    spine->SetIsInteractable(true);
    engine::DOAnchorPosX(spine->CacheTransform(), spine->GetStandingPositionX(index, count), m_TweenDuration)->SetEase(m_TweenEase);
    if (auto* arrow = m_SelectedArrow.Get()) arrow->SetActive(false);
}

// An alpha of exactly 0 hides the standing and other values show it, whatever the spine's own fade
// is doing. KeepUntouchable follows the fade, so a held spine ends up not interactable even if the
// fade changed that.
void ChangeCharacterStanding::DOFade(float alpha) {
    if (LobbyCharacterSpine* spine = m_CharacterSpine.Get()) spine->DOFade(alpha);
    KeepUntouchable();
    if (alpha != 0) Show();
    else Hide();
}

void ChangeCharacterStanding::KeepUntouchable() {
    if (LobbyCharacterSpine* spine = m_CharacterSpine.Get(); spine && m_IsHolding) spine->SetIsInteractable(false);
}

// Reads the index from the spine, not from the working copy, so it gives the right answer once the
// spine has taken over a change. An empty standing has no character to press, so the button then
// targets the placeholder image; otherwise it targets the character's graphic.
void ChangeCharacterStanding::UpdateButtonState() {
    LobbyCharacterSpine* spine = m_CharacterSpine.Get();
    if (!spine) return;
    KeepUntouchable();
    const bool empty = LobbyCharacter::IsEmpty(spine->CharacterIndex());
    if (engine::Image* image = m_EmptyImage.Get()) image->SetEnabled(empty);
    if (auto* root = m_EmptyRoot.Get()) root->SetActive(empty);
    if (engine::Button* button = m_Button.Get()) {
        if (empty) button->SetTargetGraphic(engine::Ref<engine::Graphic>(m_EmptyImage.Get()));
        else button->SetTargetGraphic(engine::Ref<engine::Graphic>(spine->Graphic()));
    }
}

// The event comes first, because the tab's handler may extend or change the entries before the
// button state is read.
void ChangeCharacterStanding::OnTouch() {
    OnStandingIndex().Invoke(m_StandingIndex);
    UpdateButtonState();
}

// The tab calls this on all live standings with one index, which moves the arrow by switching it
// off on the others.
void ChangeCharacterStanding::SetSelectedArrow(int index) {
    if (auto* arrow = m_SelectedArrow.Get()) arrow->SetActive(index == m_StandingIndex);
}

// The handler captures a Ref instead of a raw pointer, so a standing that has since gone is
// skipped. The raw pointer serves only as the key for AddUnique and for Remove.
void ChangeCharacterStanding::Subscribe(UserLobbyData& editing) {
    engine::Ref<ChangeCharacterStanding> self(this);
    editing.OnValueChanged.AddUnique(this, [self](UserLobbyData&) {
        if (auto* s = self.Get()) s->OnChangedLobby();
    });
}

// Removes the handler from the working copy that is current now, so it has to run while that is
// still the copy given to Subscribe.
void ChangeCharacterStanding::Unsubscribe() {
    if (const auto& editing = UserLobbyData::Editing()) editing->OnValueChanged.Remove(this);
}

// ---- Standing tab ----

std::vector<ChangeCharacterSlot*> LobbySpineSetting::Slots() const { return Live(m_Slots); }

// Extends the working list on demand: with index 2 and one entry present, two empty ones of the
// current class are added. The result points into the vector, so it must not be kept across
// anything that can grow the list. A negative index or a missing working copy gives null.
LobbyCharacter* LobbySpineSetting::CurrentStandingData() {
    UserLobbyData* editing = Editing();
    if (!editing || m_StandingIndex < 0) return nullptr;
    std::vector<LobbyCharacter>& standings = editing->EditLobbyCharacters();
    while (static_cast<int>(standings.size()) <= m_StandingIndex) standings.emplace_back(0, m_CurrentTab, 0);
    return &standings[m_StandingIndex];
}

// Matches on the standing's own index, so the order of m_CharacterStandings does not matter.
ChangeCharacterStanding* LobbySpineSetting::CurrentStanding() const {
    for (ChangeCharacterStanding* standing : Live(m_CharacterStandings))
        if (standing->m_StandingIndex == m_StandingIndex) return standing;
    return nullptr;
}

void LobbySpineSetting::ReturnSlots() { DisposeAll(m_Slots); }

// Switching off hides the tab and drops its events, but keeps the edits in the working copy.
// Opening subscribes before it touches standings or toggles, because the handlers that build the
// list and move the arrow are reached through those events.
void LobbySpineSetting::OnTab(bool isOn) {
    if (!isOn) {
        Hide();
        UnsubscribeEvents();
        return;
    }
    // The new tab is recorded before the notices go out, so a receiver that asks for the editing
    // tab already sees this one. Reopening the same tab sends no notices.
    if (UserLobbyData::EditingTab() != UserLobbyData::kTAB::Spine) {
        UserLobbyData::SetEditingTab(UserLobbyData::kTAB::Spine);
        NotifyLobby(LobbyUI::kNOTIFY::SettingPanel_CloseCharacterIllust);
        NotifyLobby(LobbyUI::kNOTIFY::SettingPanel_CloseBGM);
    }
    // Add is used below, not AddUnique, so a second OnTab(true) would otherwise leave two
    // subscriptions.
    UnsubscribeEvents();
    engine::Ref<LobbySpineSetting> self(this);
    ChangeCharacterSlot::OnSelectSlot().Add(this, [self](const UserCharacterData* data) {
        if (auto* s = self.Get()) s->OnSlotSelect(data);
    });
    ChangeCharacterStanding::OnStandingIndex().Add(this, [self](int index) {
        if (auto* s = self.Get()) s->OnStandingIndex(index);
    });
    UserLobbyData* editing = Editing();
    if (!editing) return;
    for (ChangeCharacterStanding* standing : Live(m_CharacterStandings)) standing->Subscribe(*editing);
    editing->SetLobbyCharacterType(kLOBBY_TYPE_SPINE);
    if (LobbyUI* lobby = Lobby()) {
        std::vector<LobbyCharacterSpine*> spines = lobby->GetCharacterSpines();
        std::vector<ChangeCharacterStanding*> standings = Live(m_CharacterStandings);
        // Stops at the shorter list: with three standings and two spines, the third standing gets
        // none.
        for (size_t i = 0; i < std::min(standings.size(), spines.size()); ++i) {
            standings[i]->BringLobbyCharacterSpine(spines[i]);
            standings[i]->DOFade(1);
            standings[i]->Show();
        }
    }
    // Shown before the list is built: the exclusive group only acts on active toggles.
    Show();
    SyncPanelTab();
    m_StandingIndex = 0;
    // Going through the standing itself also refreshes its button. The direct call covers a tab
    // that has no standing with index 0.
    if (ChangeCharacterStanding* first = CurrentStanding()) first->OnTouch();
    else OnStandingIndex(0);
}

void LobbySpineSetting::UnsubscribeEvents() {
    ChangeCharacterSlot::OnSelectSlot().Remove(this);
    ChangeCharacterStanding::OnStandingIndex().Remove(this);
    for (ChangeCharacterStanding* standing : Live(m_CharacterStandings)) standing->Unsubscribe();
}

// Makes the standing current and extends the list to reach it: index 3 with two entries adds two.
// The slots are rebuilt only when the standing changes, directly if its class is already shown,
// otherwise through SyncPanelTab, which switches the class toggle first. The arrows are refreshed
// in either case.
void LobbySpineSetting::OnStandingIndex(int standingIndex) {
    const int previous = m_StandingIndex;
    m_StandingIndex = standingIndex;
    UserLobbyData* editing = Editing();
    if (!editing) return;
    std::vector<LobbyCharacter>& standings = editing->EditLobbyCharacters();
    while (static_cast<int>(standings.size()) < standingIndex + 1) standings.emplace_back(0, m_CurrentTab, 0);
    if (previous != m_StandingIndex) {
        if (standings[standingIndex].Class == m_CurrentTab) UpdateSlots(standings[standingIndex].Class);
        else SyncPanelTab();
    }
    for (ChangeCharacterStanding* standing : Live(m_CharacterStandings)) standing->SetSelectedArrow(m_StandingIndex);
}

// Brings the class toggles in line with the current entry; an entry that is not a guide, or a
// missing one, selects Esper. The list itself is rebuilt by OnTabChanged, which is called directly
// if the wanted toggle does not exist.
void LobbySpineSetting::SyncPanelTab() {
    const LobbyCharacter* entry = CurrentStandingData();
    const bool guide = entry && entry->Class == kCLASS::Guide;
    engine::Toggle* wanted = (guide ? m_GuidePanelToggle : m_EsperPanelToggle).Get();
    engine::Toggle* other = (guide ? m_EsperPanelToggle : m_GuidePanelToggle).Get();
    if (!wanted) {
        OnTabChanged(guide ? kCLASS::Guide : kCLASS::Esper, true);
        return;
    }
    // A toggle that is already on has no change to announce, so its event is raised by hand;
    // otherwise the list would stay as built for the previous standing.
    if (wanted->IsOn()) {
        wanted->OnValueChanged().Invoke(true);
        return;
    }
    // Switched on before the other goes off, so at no point are both off.
    wanted->SetIsOn(true);
    if (other) other->SetIsOn(false);
}

void LobbySpineSetting::OnTabChangedEsper(bool isOn) { OnTabChanged(kCLASS::Esper, isOn); }

void LobbySpineSetting::OnTabChangedGuide(bool isOn) { OnTabChanged(kCLASS::Guide, isOn); }

// A switch of class produces an off and an on; only the on rebuilds the list.
void LobbySpineSetting::OnTabChanged(kCLASS type, bool isOn) {
    if (!isOn) return;
    // Without this, OnSlotSelect would take the same character in the new list for a repeat and
    // ignore it.
    m_SelectedData = nullptr;
    UpdateSlots(type);
}

// Rebuilds the list for one class around the current standing. It first settles whether the entry
// is random, fixed or empty, then fills the slots from the pool, and last switches on the toggle
// that matches. Those toggles notify, so handlers such as OnSlotSelect can write to the working
// copy while this runs.
void LobbySpineSetting::UpdateSlots(kCLASS type) {
    ReturnSlots();
    m_CurrentTab = type;
    int selectedIndex = kSELECT_NOTHING;
    UserLobbyData* editing = Editing();
    LobbyCharacter* entry = CurrentStandingData();
    if (!editing || !entry) return;
    const std::vector<int> candidates = DataManager::Instance()->GetCharacterTableIdAll(type);

    // An entry without a character takes over the saved one for this standing, its random flag
    // included. The size check is needed because the working list can have been extended beyond
    // the saved one.
    if (entry->Index == 0)
        if (const UserLobbyData* origin = Origin(); origin && m_StandingIndex < static_cast<int>(origin->LobbyCharacters().size()))
            *entry = origin->LobbyCharacters()[m_StandingIndex];

    // Counts only an entry of the class being shown. With a guide in the entry and the Esper list
    // open, selectedIndex stays at kSELECT_NOTHING.
    if (entry->Class == type && (entry->IsRandom || entry->Index != 0)) {
        if (entry->IsRandom) {
            SwitchOnWithNotify(m_RandomSlotToggle.Get());
        } else {
            selectedIndex = entry->Index;
            if (auto* random = m_RandomSlotToggle.Get()) random->SetIsOn(false);
        }
    } else if (IsToggleOn(m_RandomSlotToggle)) {
        SelectNothing(true);
        if (auto* random = m_RandomSlotToggle.Get()) random->SetIsOn(false);
    }
    entry = CurrentStandingData();

    // Every owned version of a guide shares one slot.
    const TableManager& tables = *TableManager::Instance();
    // The map orders its groups by key, so keys remembers the order in which they first appear.
    // Guides 30, 10 and 31, with 30 and 31 in group 5 and 10 in group 2, give keys 5 and 2: a slot
    // for 30 and 31, then one for 10. Guides without a table row gather under key 0.
    std::vector<int> keys;
    std::map<int, std::vector<int>> groups;
    for (int id : candidates) {
        int key = id;
        if (type == kCLASS::Guide) {
            const GuideData* guide = tables.GetGuideData(id);
            key = guide ? guide->GuideGroupID : 0;
        }
        if (!groups.contains(key)) keys.push_back(key);
        groups[key].push_back(id);
    }
    const std::vector<LobbyCharacter>& standings = editing->LobbyCharacters();
    for (int key : keys) {
        const std::vector<int>& ids = groups[key];
        // Leaves out a character that another standing holds, and the first standing with a match
        // decides. If standing 1 holds 12, the slot for 11 and 12 is missing while standing 0 is
        // edited, but present while standing 1 is.
        bool heldElsewhere = false;
        for (size_t i = 0; i < standings.size(); ++i)
            if (Contains(ids, standings[i].Index)) {
                heldElsewhere = static_cast<int>(i) != m_StandingIndex;
                break;
            }
        if (heldElsewhere) continue;
        const UserCharacterData* row = tables.GetUserCharacterData(m_CurrentTab, ids.front());
        // The first id of a group provides the row. A character without skeleton data cannot be
        // shown standing, so it is skipped here; the illustration tab makes no such test.
        if (!row || row->IsNoSkeletonData()) continue;
        ChangeCharacterSlot* slot = Pooling::Instance()->Pop<ChangeCharacterSlot>(SlotContent());
        if (!slot) continue;
        slot->Show();
        slot->UpdateSlot(row, ids, kLOBBY_TYPE_SPINE);
        // DisposeObject took the toggle out of its last group, so a reused slot has to join again.
        if (engine::Toggle* toggle = slot->SelectToggle.Get()) toggle->SetGroup(m_SlotToggleGroup);
        m_Slots.emplace_back(slot);
    }
    // Runs after all slots have joined the group, so that switching one on can switch off the
    // others.
    for (ChangeCharacterSlot* slot : Slots())
        if (slot->Holds(selectedIndex)) {
            SwitchOnWithNotify(slot->SelectToggle.Get());
            break;
        }
    // Turns the empty choice on only if the list ended with neither random nor a fixed character,
    // and off otherwise.
    SelectNothing(!IsToggleOn(m_RandomSlotToggle) && selectedIndex == kSELECT_NOTHING);
    UpdateApplyState();
}

// With no toggle to carry the notice, the handler is called directly, so the entry is still
// emptied.
void LobbySpineSetting::SelectNothing(bool isOn) {
    if (engine::Toggle* toggle = m_SelectNothingToggle.Get()) SetWithNotify(toggle, isOn);
    else OnToggleEmpty(isOn);
}

// A repeat of the last choice returns early and marks no change. Class and index are compared
// together, because the two classes are separate tables and an index alone does not identify a
// character.
void LobbySpineSetting::OnSlotSelect(const UserCharacterData* data) {
    if (m_SelectedData && data && m_SelectedData->CLASS() == data->CLASS() && m_SelectedData->INDEX() == data->INDEX()) return;
    m_SelectedData = data;
    if (data)
        if (LobbyCharacter* entry = CurrentStandingData()) {
            *entry = LobbyCharacter(0, data->CLASS(), data->INDEX());
            // The background is settled before the change is announced, so listeners see character
            // and background already matching.
            Editing()->MakeValidBackground();
            Editing()->MarkValueChanged();
        }
    UpdateApplyState();
    if (ChangeCharacterStanding* standing = CurrentStanding()) standing->UpdateButtonState();
}

// Switching off clears the flag but keeps the Index and announces nothing. Switching on draws a
// character, with the working and saved standings passed along; the saved list is null if there is
// no saved copy.
void LobbySpineSetting::OnToggleRandom(bool isOn) {
    LobbyCharacter* entry = CurrentStandingData();
    if (!entry) return;
    entry->IsRandom = isOn;
    entry->Class = m_CurrentTab;
    if (!isOn) return;
    UserLobbyData* editing = Editing();
    const UserLobbyData* origin = Origin();
    entry->RerollRandomCharacter({&editing->LobbyCharacters(), origin ? &origin->LobbyCharacters() : nullptr});
    editing->MarkValueChanged();
    UpdateApplyState();
    if (ChangeCharacterStanding* standing = CurrentStanding()) standing->UpdateButtonState();
}

// An empty standing is a valid choice here: Index 0 with the current class. m_SelectedData is
// dropped too, so the character just removed can be picked again at once. Switching off writes
// nothing and only refreshes the apply state.
void LobbySpineSetting::OnToggleEmpty(bool isOn) {
    if (isOn)
        if (LobbyCharacter* entry = CurrentStandingData()) {
            *entry = LobbyCharacter(0, m_CurrentTab, 0);
            m_SelectedData = nullptr;
            Editing()->MarkValueChanged();
        }
    UpdateApplyState();
}

// Compares what the toggles show with the saved entry of this standing, testing random first, then
// a chosen slot, then the empty choice. With guide 12 saved in standing mode, a chosen slot for 11
// and 12 counts as applied. A standing beyond the end of the saved list counts as not applied.
void LobbySpineSetting::UpdateApplyState() {
    const UserLobbyData* origin = Origin();
    const UserLobbyData* editing = Editing();
    bool applied = false;
    if (origin && editing && m_StandingIndex >= 0 && m_StandingIndex < static_cast<int>(origin->LobbyCharacters().size())) {
        const LobbyCharacter& saved = origin->LobbyCharacters()[m_StandingIndex];
        ChangeCharacterSlot* selected = nullptr;
        for (ChangeCharacterSlot* slot : Slots())
            if (slot->IsOn()) selected = slot;
        if (IsToggleOn(m_RandomSlotToggle))
            applied = editing->LobbyCharacterType() == kLOBBY_TYPE_SPINE && saved.IsRandom && saved.Class == m_CurrentTab;
        else if (selected)
            applied = !saved.IsRandom && saved.Class == m_CurrentTab && selected->Holds(saved.Index) &&
                      origin->LobbyCharacterType() == kLOBBY_TYPE_SPINE;
        else if (IsToggleOn(m_SelectNothingToggle))
            applied = saved.Index == 0;
        else
            applied = !saved.IsRandom && saved.Class == m_CurrentTab;
    }
    // Both arguments are the same, since even an empty standing can be applied; the illustration
    // tab passes a separate second value.
    SetApplyState(applied, applied);
}

// The slots' marks read the saved data, so they are refreshed only after ApplyEditing has
// succeeded.
void LobbySpineSetting::OnTouchApply() {
    if (!ApplyEditing(true)) return;
    for (ChangeCharacterSlot* slot : Slots()) slot->UpdateApplyState(kLOBBY_TYPE_SPINE);
    UpdateApplyState();
}

// Clears the tab's toggle without notice, so OnTab(false) is not triggered, and drops the events
// itself. The slots stay in place; DisposeObject returns them.
void LobbySpineSetting::Close() {
    if (auto* toggle = m_TabToggle.Get()) toggle->SetIsOnWithoutNotify(false);
    UnsubscribeEvents();
    UserLobbyData* origin = Origin();
    const UserLobbyData* editing = Editing();
    if (!origin || !editing) return;
    std::vector<LobbyCharacter>& saved = origin->EditLobbyCharacters();
    const std::vector<LobbyCharacter>& working = editing->LobbyCharacters();
    // A saved random entry is drawn again unless the working entry is random in the same class.
    // Saved random Esper against a fixed Esper is drawn again; against random Esper it keeps its
    // character.
    for (size_t i = 0; i < std::min(saved.size(), working.size()); ++i)
        if (saved[i].IsRandom && !(working[i].IsRandom && working[i].Class == saved[i].Class))
            saved[i].RerollRandomCharacter({&saved, &working});
    // Counted after the redraw, because the positions the spines return to depend on how many
    // saved standings hold a character.
    int count = 0;
    for (const LobbyCharacter& entry : saved)
        if (!LobbyCharacter::IsEmpty(entry.Index)) ++count;
    std::vector<ChangeCharacterStanding*> standings = Live(m_CharacterStandings);
    for (size_t i = 0; i < standings.size(); ++i) {
        // The hold has to end before DOFade, which would otherwise make the spine untouchable
        // again through KeepUntouchable.
        standings[i]->ReturnLobbyCharacterSpine(static_cast<int>(i), count);
        standings[i]->DOFade(editing->LobbyCharacterType() == kLOBBY_TYPE_SPINE ? 1.f : 0.f);
        // A fade to 1 shows the standing, so hiding it has to come last; the character itself
        // remains visible.
        standings[i]->Hide();
    }
    m_StandingIndex = 0;
}

void LobbySpineSetting::ShowCharacters() {
    LobbyUI* lobby = Lobby();
    if (!lobby) return;
    std::vector<LobbyCharacterSpine*> spines = lobby->GetCharacterSpines();
    std::vector<ChangeCharacterStanding*> standings = Live(m_CharacterStandings);
    for (size_t i = 0; i < std::min(standings.size(), spines.size()); ++i) {
        standings[i]->DOBringSpine(spines[i]);
        // Fades the held character in and shows the standing.
        standings[i]->DOFade(1);
    }
}

void LobbySpineSetting::DisposeObject() {
    ReturnSlots();
    m_StandingIndex = 0;
}

// ---- Illustration tab ----

std::vector<ChangeCharacterSlot*> LobbyIllustSetting::Slots() const { return Live(m_Slots); }

void LobbyIllustSetting::ReturnSlots() { DisposeAll(m_Slots); }

// The tab edits one entry, so opening it rebuilds the whole list, with no standing or class to
// pick first.
void LobbyIllustSetting::OnTab(bool isOn) {
    if (!isOn) {
        // Leaving with no illustration chosen returns the lobby to the saved mode.
        if (IsToggleOn(m_SelectNothingToggle))
            if (UserLobbyData* editing = Editing(); editing && Origin()) editing->SetLobbyCharacterType(Origin()->LobbyCharacterType());
        Hide();
        UnsubscribeEvents();
        return;
    }
    if (UserLobbyData::EditingTab() != UserLobbyData::kTAB::Illust) {
        UserLobbyData::SetEditingTab(UserLobbyData::kTAB::Illust);
        NotifyLobby(LobbyUI::kNOTIFY::SettingPanel_CloseCharacterSpine);
        NotifyLobby(LobbyUI::kNOTIFY::SettingPanel_CloseBGM);
    }
    UnsubscribeEvents();
    engine::Ref<LobbyIllustSetting> self(this);
    ChangeCharacterSlot::OnSelectSlot().Add(this, [self](const UserCharacterData* data) {
        if (auto* s = self.Get()) s->OnSlotSelect(data);
    });
    m_SelectedData = nullptr;
    // UpdatePanel only appends to m_Slots, so slots from an earlier opening have to go back to the
    // pool first.
    ReturnSlots();
    UserLobbyData* editing = Editing();
    if (!editing) return;
    // Set before the panel is built, because UpdateApplyState reads the working mode when random
    // is on.
    editing->SetLobbyCharacterType(kLOBBY_TYPE_ILLUST);
    ShowCharacters();
    Show();
    UpdatePanel();
}

void LobbyIllustSetting::UnsubscribeEvents() { ChangeCharacterSlot::OnSelectSlot().Remove(this); }

// Keeps the illustration in m_CharacterIllust so that Close can fade it without asking the lobby
// again.
void LobbyIllustSetting::ShowCharacters() {
    LobbyUI* lobby = Lobby();
    if (!lobby) return;
    m_CharacterIllust = lobby->GetCharacterGachaIllust();
    if (auto* illust = m_CharacterIllust.Get()) illust->DOFade(1);
}

// Settles random, fixed or empty first, then adds one slot for each Esper that has a row, and last
// switches on the slot holding the fixed character.
void LobbyIllustSetting::UpdatePanel() {
    UserLobbyData* editing = Editing();
    if (!editing) return;
    const std::vector<int> candidates = DataManager::Instance()->GetCharacterTableIdAll(kCLASS::Esper);
    int selectedIndex = kSELECT_NOTHING;
    // Taken by value, because the toggles switched below can run handlers that rewrite the entry.
    const LobbyCharacter entry = editing->LobbyCharacterIllust();
    if (entry.Index != 0 || entry.IsRandom) {
        if (!entry.IsRandom) {
            if (auto* random = m_RandomSlotToggle.Get()) random->SetIsOn(false);
            selectedIndex = entry.Index;
        } else {
            SwitchOnWithNotify(m_RandomSlotToggle.Get());
        }
    } else {
        SelectNothing(true);
    }
    const TableManager& tables = *TableManager::Instance();
    for (int id : candidates) {
        const UserCharacterData* row = tables.GetUserCharacterData(kCLASS::Esper, id);
        if (!row) continue;
        ChangeCharacterSlot* slot = Pooling::Instance()->Pop<ChangeCharacterSlot>(SlotContent());
        if (!slot) continue;
        slot->Show();
        slot->UpdateSlot(row, {id}, kLOBBY_TYPE_ILLUST);
        if (engine::Toggle* toggle = slot->SelectToggle.Get()) toggle->SetGroup(m_SlotToggleGroup);
        m_Slots.emplace_back(slot);
    }
    for (ChangeCharacterSlot* slot : Slots())
        if (slot->Holds(selectedIndex)) SwitchOnWithNotify(slot->SelectToggle.Get());
    UpdateApplyState();
}

void LobbyIllustSetting::SelectNothing(bool isOn) {
    if (engine::Toggle* toggle = m_SelectNothingToggle.Get()) SetWithNotify(toggle, isOn);
    else OnToggleEmpty(isOn);
}

// The guard compares with the working entry, not with the last choice. When UpdatePanel switches
// on the slot for 7 and the entry already holds 7, no change is announced; picking 8 replaces the
// entry, settles the background and then announces it.
void LobbyIllustSetting::OnSlotSelect(const UserCharacterData* data) {
    m_SelectedData = data;
    UserLobbyData* editing = Editing();
    if (!editing) return;
    const LobbyCharacter& entry = editing->LobbyCharacterIllust();
    if (data && !(entry.Class == data->CLASS() && entry.Index == data->INDEX())) {
        editing->EditLobbyCharacterIllust() = LobbyCharacter(0, data->CLASS(), data->INDEX());
        editing->MakeValidBackground();
        editing->MarkValueChanged();
    }
    UpdateApplyState();
}

// The class is fixed to Esper, the only class this list offers. The draw gets an empty argument,
// as there are no other illustrations to pass along. Switching off keeps the Index and announces
// nothing.
void LobbyIllustSetting::OnToggleRandom(bool isOn) {
    UserLobbyData* editing = Editing();
    if (!editing) return;
    LobbyCharacter& entry = editing->EditLobbyCharacterIllust();
    entry.IsRandom = isOn;
    entry.Class = kCLASS::Esper;
    if (isOn) {
        entry.RerollRandomCharacter({});
        editing->MarkValueChanged();
    }
    UpdateApplyState();
}

void LobbyIllustSetting::OnToggleEmpty(bool isOn) {
    UserLobbyData* editing = Editing();
    if (isOn && editing) {
        editing->EditLobbyCharacterIllust() = LobbyCharacter(0, kCLASS::Esper, 0);
        editing->MarkValueChanged();
    }
    UpdateApplyState();
}

// Keeps two results apart: applied means the choice is the saved one, blocked that there is
// nothing to apply. With 7 saved in illustration mode, slot 7 gives true for both and slot 8 false
// for both. If the saved mode is standing, slot 7 also gives false, so applying can still change
// the mode.
void LobbyIllustSetting::UpdateApplyState() {
    const UserLobbyData* origin = Origin();
    const UserLobbyData* editing = Editing();
    bool applied = false, blocked = false;
    if (origin && editing) {
        const LobbyCharacter& saved = origin->LobbyCharacterIllust();
        ChangeCharacterSlot* selected = nullptr;
        for (ChangeCharacterSlot* slot : Slots())
            if (slot->IsOn()) selected = slot;
        if (IsToggleOn(m_RandomSlotToggle)) {
            applied = blocked = editing->LobbyCharacterType() == kLOBBY_TYPE_ILLUST && saved.IsRandom;
        } else if (selected) {
            if (!saved.IsRandom && selected->Holds(saved.Index)) applied = blocked = origin->LobbyCharacterType() == kLOBBY_TYPE_ILLUST;
        } else {
            // Nothing is chosen, and unlike a standing an illustration cannot be applied empty, so
            // it is blocked without counting as applied.
            blocked = true;
        }
    }
    SetApplyState(applied, blocked);
}

void LobbyIllustSetting::OnTouchApply() {
    if (!ApplyEditing(true)) return;
    for (ChangeCharacterSlot* slot : Slots()) slot->UpdateApplyState(kLOBBY_TYPE_ILLUST);
    UpdateApplyState();
}

void LobbyIllustSetting::Close() {
    if (auto* toggle = m_TabToggle.Get()) toggle->SetIsOnWithoutNotify(false);
    UnsubscribeEvents();
    UserLobbyData* origin = Origin();
    const UserLobbyData* editing = Editing();
    if (!origin || !editing) return;
    LobbyCharacter& saved = origin->EditLobbyCharacterIllust();
    const LobbyCharacter& working = editing->LobbyCharacterIllust();
    // Follows the same rule as the standings: the saved random illustration keeps its character
    // only if the working one is random in the same class.
    if (saved.IsRandom && !(working.IsRandom && working.Class == saved.Class)) saved.RerollRandomCharacter({});
    // The working mode decides the fade, so the illustration stays visible after closing if that
    // mode is still illustration.
    if (auto* illust = m_CharacterIllust.Get()) illust->DOFade(editing->LobbyCharacterType() == kLOBBY_TYPE_ILLUST ? 1.f : 0.f);
}

void LobbyIllustSetting::DisposeObject() { ReturnSlots(); }

} // namespace Brackwen::Lobby
