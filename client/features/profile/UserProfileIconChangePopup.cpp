/*
 * Runs the popup that previews and confirms a new profile icon and frame. Initialization wires the
 * recycled icon list and the frame slot pool, UpdateUI draws the stored choice, and taps on cells
 * or slots change just the selection members and the previews. OnTouchConfirm makes the selection
 * last: the icon goes into the shared UserStateData and to the server, with a way back if refused,
 * and the frame goes into device preferences under the user id. An esper keeps one index
 * throughout, while a guide is listed by group id but stored by guide index, so helpers translate
 * between the two.
 */
#include "client/features/profile/UserProfileIconChangePopup.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Preferences.h"

using kCLASS = UserCharacterData::kCLASS;

namespace {
// Null while there is no user data or no state in it. Late callbacks ask again instead of keeping
// the pointer, as the ReqChangeProfile reply does.
UserStateData* State() {
    const auto& user = DataManager::Instance()->UserData();
    return user ? user->userState.get() : nullptr;
}

// Takes the id the icon list uses, an esper index or a guide group id. An id without a character
// row gives an empty name.
std::string CharacterName(int characterId) {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(characterId);
    return row ? TextManager::Instance()->GetBundleText(row->Name_DESC) : std::string();
}

// Index 0 is the common frame, which is named by a fixed text and not looked up as an item; other
// indexes are item ids.
std::string FrameName(int frameIndex) {
    if (frameIndex == 0) return TextManager::Instance()->GetBundleText(UserProfileIconChangePopup::kTEXT_COMMON_FRAME);
    const Item* item = TableManager::Instance()->GetItem(frameIndex);
    return item ? TextManager::Instance()->GetBundleText(item->Index_Name) : std::string();
}

// The character drawn for the stored icon: an esper by its index, a guide by its group.
int StoredCharacterId(const UserStateData* state) {
    if (!state) return 0;
    if (state->profileCharacterType == kCLASS::Esper) return state->profileCharacterIndex;
    // A guide is stored by its own table index. If index 71 has GuideGroupID 7, the result is 7,
    // the same id IconIds lists for it.
    const GuideData* guide = TableManager::Instance()->GetGuideData(state->profileCharacterIndex);
    return guide ? guide->GuideGroupID : 0;
}

void SetShown(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
    for (const auto& o : objects)
        if (auto* obj = o.Get()) obj->SetActive(shown);
}

using sceneobjects::SetText;
} // namespace

// ---- Frame store ----

int UserProfileIconChangePopup::LocalFrameStorage::Load(const std::string& uid, int defaultValue) {
    // Without this check the bare prefix would become one key shared by whoever has no user id.
    if (uid.empty()) return defaultValue;
    return engine::Preferences::GetInt(Prefix + uid, defaultValue);
}

void UserProfileIconChangePopup::LocalFrameStorage::Save(const std::string& uid, int frameIndex) {
    if (uid.empty()) return;
    engine::Preferences::SetInt(Prefix + uid, frameIndex);
    engine::Preferences::Save();
}

void UserProfileIconChangePopup::LocalFrameStorage::Clear(const std::string& uid) {
    if (uid.empty()) return;
    engine::Preferences::DeleteKey(Prefix + uid);
}

engine::Event<>& UserProfileIconChangePopup::OnProfileChanged() {
    // One event for the whole program, made on the first call, so subscriptions do not depend on a
    // popup being open.
    static engine::Event<> event;
    return event;
}

void UserProfileFrameSlot::DrawCommonFrame(engine::Image* image) { ResourcesLoad::UpdateProfileFrameImage(image, 0, false); }

void UserProfileFrameSlot::DisposeObject() {
    // The base cleanup runs before the slot enters the pool, where another opening of the popup
    // may pick it up.
    SBehaviour::DisposeObject();
    Pooling::Instance()->Push(this);
}

// ---- Popup ----

std::string UserProfileIconChangePopup::CurrentUid() const {
    const auto& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}

void UserProfileIconChangePopup::Initialization() {
    SUI::Initialization();
    if (auto* scroll = m_ScrollOfIcons.Get()) {
        if (m_ObjectOfIcon) scroll->SetCellTemplate(*m_ObjectOfIcon);
        // The fill callback holds a Ref and tests it on each call, so a late fill does not reach a
        // popup that is gone.
        engine::Ref<UserProfileIconChangePopup> self(this);
        scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
            if (auto* s = self.Get()) s->FillIconCell(index, cell);
        });
    }
    // The pool is kept per slot type and outlives this popup, so a later opening finds the key and
    // does not create it twice.
    if (!Pooling::Instance()->HasKey<UserProfileFrameSlot>() && m_Slot)
        Pooling::Instance()->Create<UserProfileFrameSlot>(m_Slot, kPOOL_COUNT);
    m_IsFirst = true;
}

void UserProfileIconChangePopup::DisposeObject() {
    // Pooled slots are handed back while m_Slots still lists them, before the base disposes of the
    // popup.
    ClearListPool();
    SUI::DisposeObject();
}

void UserProfileIconChangePopup::UpdateUI() {
    // The previews start from what is stored, not from the selection. m_SelectedCharacterId stays
    // 0 until a cell is tapped, and OnTouchConfirm reads that 0 as no icon change.
    const int characterId = StoredCharacterId(State());
    const int frame = LocalFrameStorage::Load(CurrentUid(), 0);
    SetText(m_TextOfCharacterName, CharacterName(characterId));
    for (const auto& preview : {m_Icon, m_Frame})
        if (auto* p = preview.Get()) {
            p->UpdateUI(characterId);
            p->UpdateFrame(frame);
        }
    SetText(m_TextOfFrameName, FrameName(m_SelectedFrameIndex));
    SetShown(m_ListOfActorTabObjects, m_SelectClass == kCLASS::Esper);
    SetShown(m_ListOfGuideTabObjects, m_SelectClass == kCLASS::Guide);
    SetShown(m_ListOfAllTabObjects, !m_IsShowOwnFrame);
    SetShown(m_ListOfOwnTabObjects, m_IsShowOwnFrame);
    UpdateSlots();
    UpdateFrameSlots();
}

std::vector<int> UserProfileIconChangePopup::IconIds(kCLASS tab) {
    if (tab == kCLASS::Esper) return DataManager::Instance()->GetEsperIndexAll().value_or(std::vector<int>{});
    std::vector<int> groups;
    const UserStateData* state = State();
    if (!state) return groups;
    // Several guides of a group share one icon, so groups are added once, in the order first met:
    // tids with groups 7, 9, 7 give the list 7, 9.
    for (int tid : state->getGuideTidList) {
        const GuideData* guide = TableManager::Instance()->GetGuideData(tid);
        if (!guide) continue;
        if (std::find(groups.begin(), groups.end(), guide->GuideGroupID) == groups.end()) groups.push_back(guide->GuideGroupID);
    }
    return groups;
}

// The way back from a listed group id to a guide index that can be stored. With tids 71 and 72
// both in group 7, asking for 7 gives 71.
int UserProfileIconChangePopup::FirstGuideOfGroup(int guideGroupId) {
    const UserStateData* state = State();
    if (!state || guideGroupId == 0) return 0;
    for (int tid : state->getGuideTidList) {
        const GuideData* guide = TableManager::Instance()->GetGuideData(tid);
        if (guide && guide->GuideGroupID == guideGroupId) return tid;
    }
    return 0;
}

void UserProfileIconChangePopup::UpdateSlots() {
    // The ids must be replaced before the list is refilled, because FillIconCell reads m_IconIds
    // by cell index.
    m_IconIds = IconIds(m_SelectClass);
    if (auto* scroll = m_ScrollOfIcons.Get()) {
        scroll->SetTotalCount(static_cast<int>(m_IconIds.size()));
        scroll->RefillCells(0);
    }
}

void UserProfileIconChangePopup::FillIconCell(int index, engine::SceneObject* cell) {
    auto* slot = cell ? cell->GetComponent<UserProfileIconSlot>() : nullptr;
    if (!slot || index < 0 || index >= static_cast<int>(m_IconIds.size())) return;
    slot->UpdateUI(m_IconIds[static_cast<size_t>(index)]);
    cell->SetName("Icon_" + std::to_string(slot->CharacterIndex()));
    // Cells are recycled and may still carry the mark of another character, so it is set on every
    // fill, off as well as on.
    slot->UpdateSelected(slot->CharacterIndex() == m_SelectedCharacterId);
    engine::Ref<UserProfileIconChangePopup> self(this);
    slot->SetOnTouchIcon([self](int characterId) {
        if (auto* s = self.Get()) s->OnSlotTouchEvent(characterId);
    });
}

void UserProfileIconChangePopup::OnSlotTouchEvent(int characterId) {
    m_SelectedCharacterId = characterId;
    // Live cells are repainted here; a cell scrolled in later gets its mark from FillIconCell,
    // which compares with the id set above.
    if (auto* scroll = m_ScrollOfIcons.Get())
        for (engine::SceneObject* cell : scroll->LiveCells())
            if (auto* slot = cell->GetComponent<UserProfileIconSlot>()) slot->UpdateSelected(slot->CharacterIndex() == characterId);
    ShowCharacter(characterId);
    ShowFrame(m_SelectedFrameIndex);
    SetText(m_TextOfCharacterName, CharacterName(characterId));
}

void UserProfileIconChangePopup::ShowCharacter(int characterId) {
    for (const auto& preview : {m_Icon, m_Frame})
        if (auto* p = preview.Get()) p->UpdateUI(characterId);
}

void UserProfileIconChangePopup::ShowFrame(int frameIndex) {
    for (const auto& preview : {m_Icon, m_Frame})
        if (auto* p = preview.Get()) p->UpdateFrame(frameIndex);
}

void UserProfileIconChangePopup::UpdateFrameSlots() {
    ClearListPool();
    // The list is filtered by m_IsShowOwnFrame, so the tab handlers set that flag before they call
    // this method.
    std::vector<const Item*> rows;
    for (const Item* item : TableManager::Instance()->GetItems(Item::kITEM_TYPE::ProfileFrame))
        if (!m_IsShowOwnFrame || DataManager::Instance()->GetUserItemQty(item->Index) > 0) rows.push_back(item);
    engine::Ref<UserProfileIconChangePopup> self(this);
    const std::shared_ptr<engine::Sprite> icon = m_DefaultFrameIcon;
    BuildFrameSlots<UserProfileFrameSlot>(
        m_Slots, m_Content.Get(), m_ToggleGroup.Get(), m_Slot, rows, m_SelectedFrameIndex,
        [self](int index) {
            if (auto* s = self.Get()) s->OnFrameSlotTouchEvent(index);
        },
        [icon](UserProfileFrameSlot& slot) { slot.UpdateAsDefault(icon); });
    // The stored frame is switched on just for the first build after Initialization. Later builds,
    // such as a change between the all and own tabs, pass m_SelectedFrameIndex and keep the
    // player's choice.
    if (!m_IsFirst) return;
    m_IsFirst = false;
    const int stored = LocalFrameStorage::Load(CurrentUid(), 0);
    for (const auto& slot : m_Slots)
        if (auto* s = slot.Get(); s && s->Index() == stored) s->ForceToggleOn(true);
}

void UserProfileIconChangePopup::OnFrameSlotTouchEvent(int index) {
    m_SelectedFrameIndex = index;
    for (const auto& slot : m_Slots)
        if (auto* s = slot.Get()) s->UpdateSelected(s->FrameIndex() == index);
    ShowFrame(index);
    // With no icon tapped yet the id is 0, and drawing it would replace the stored character in
    // the previews.
    if (m_SelectedCharacterId != 0) ShowCharacter(m_SelectedCharacterId);
    SetText(m_TextOfFrameName, FrameName(index));
    // Both buttons lead to the same OnTouchConfirm, which takes icon and frame together, so an
    // unusable frame blocks both.
    const bool usable = IsUsableFrame(index);
    for (const auto& button : {m_FrameButton, m_IconButton})
        if (auto* b = button.Get()) b->SetInteractable(usable);
}

void UserProfileIconChangePopup::OnTouchShowEsper() {
    // Set before UpdateSlots, which picks the id list by this class.
    m_SelectClass = kCLASS::Esper;
    SetShown(m_ListOfActorTabObjects, true);
    SetShown(m_ListOfGuideTabObjects, false);
    UpdateSlots();
}

void UserProfileIconChangePopup::OnTouchShowGuide() {
    m_SelectClass = kCLASS::Guide;
    SetShown(m_ListOfActorTabObjects, false);
    SetShown(m_ListOfGuideTabObjects, true);
    UpdateSlots();
}

void UserProfileIconChangePopup::OnTouchShowAll() {
    SetShown(m_ListOfAllTabObjects, true);
    SetShown(m_ListOfOwnTabObjects, false);
    m_IsShowOwnFrame = false;
    UpdateFrameSlots();
}

void UserProfileIconChangePopup::OnTouchShowOwn() {
    SetShown(m_ListOfAllTabObjects, false);
    SetShown(m_ListOfOwnTabObjects, true);
    m_IsShowOwnFrame = true;
    UpdateFrameSlots();
}

void UserProfileIconChangePopup::OnTouchConfirm() {
    const int frame = m_SelectedFrameIndex;
    // The guide tab selects a group, but the state and the request need a guide index: group 7
    // becomes 71 if that is its first obtained guide. A group with no match gives 0, which skips
    // the request below.
    const int icon = m_SelectClass == kCLASS::Guide ? FirstGuideOfGroup(m_SelectedCharacterId) : m_SelectedCharacterId;
    const std::string uid = CurrentUid();
    UserStateData* state = State();
    // The type is compared too, since an esper and a guide may have the same index number.
    const bool sameIcon = state && icon == state->profileCharacterIndex && m_SelectClass == state->profileCharacterType;
    // An unchanged icon sends nothing; the frame may still have changed and is kept.
    if (!sameIcon && icon != 0 && state) {
        const int oldIndex = state->profileCharacterIndex;
        const kCLASS oldType = state->profileCharacterType;
        const kCLASS type = m_SelectClass;
        // Set at once so that the profile and the lobby show it now; a refused change
        // puts the old icon back, unless the player has changed it again since.
        state->profileCharacterIndex = icon;
        state->profileCharacterType = type;
        NetworkManager::Instance()->ReqChangeProfile(icon, type, [icon, type, oldIndex, oldType](const platform::JSONNode&, bool isError) {
            if (!isError) return;
            UserStateData* now = State();
            // Say icon A was replaced by B and then by C before the reply to B arrives. If B was
            // refused, the state holds C, the test fails and C stays.
            if (!now || now->profileCharacterIndex != icon || now->profileCharacterType != type) return;
            now->profileCharacterIndex = oldIndex;
            now->profileCharacterType = oldType;
            // Listeners may already have drawn the refused icon, so they are told once more after
            // the old one is back.
            OnProfileChanged().Invoke();
        });
    }
    // The frame is not part of the request, so a refused icon does not undo it.
    LocalFrameStorage::Save(uid, frame);
    // Raised after icon and frame are both written, so listeners read the new pair, and before the
    // popup closes.
    if (!OnProfileChanged().Empty()) OnProfileChanged().Invoke();
    OnEscapeEvent();
}

void UserProfileIconChangePopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Comes last because it ends this popup; code added after it must not use members.
    UIInstanceManager::Instance()->Destroy<UserProfileIconChangePopup>();
}
