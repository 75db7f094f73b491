/*
 * Lists illustration frames as pooled slots and lets the player preview one on the profile before
 * storing it on the device. UpdateUI must run first: it readies the slot pool, loads the stored
 * index and calls UpdateSlots, which both tab handlers call again with their filter flag changed.
 * A tap goes through OnFrameSlotTouchEvent, which records the index and raises the preview event
 * without storing anything. OnTouchConfirm alone writes the storage, then takes the same closing
 * path as a cancel. The two static events are the only link back to the profile.
 */
#include "client/features/profile/UserIllustFrameChangePopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/core/Preferences.h"

namespace {
// Refs whose object is gone are skipped, so a tab list may hold empty entries.
void SetShown(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
    for (const auto& o : objects)
        if (auto* obj = o.Get()) obj->SetActive(shown);
}
} // namespace

int UserIllustFrameChangePopup::LocalFrameStorage::Load(const std::string& uid, int defaultValue) {
    if (uid.empty()) return defaultValue;
    // Each account has its own key on the device: uid "42" reads "LOCAL_ILLUST_FRAME_42", so two
    // accounts sharing a device keep separate frames.
    return engine::Preferences::GetInt(Prefix + uid, defaultValue);
}

void UserIllustFrameChangePopup::LocalFrameStorage::Save(const std::string& uid, int frameIndex) {
    if (uid.empty()) return;
    engine::Preferences::SetInt(Prefix + uid, frameIndex);
    engine::Preferences::Save();
}

void UserIllustFrameChangePopup::LocalFrameStorage::Clear(const std::string& uid) {
    if (uid.empty()) return;
    engine::Preferences::DeleteKey(Prefix + uid);
}

// The function-local static is created on first use and outlives each popup, so listeners stay
// registered between openings until they remove themselves.
engine::Event<int>& UserIllustFrameChangePopup::OnPreviewIllustFrame() {
    static engine::Event<int> event;
    return event;
}

engine::Event<>& UserIllustFrameChangePopup::OnIllustFrameBack() {
    static engine::Event<> event;
    return event;
}

// A null item leaves the name empty, so a reused slot does not keep the name of its previous
// frame.
void UserIllustFrameSlot::UpdateUI(const Item* data) {
    ProfileFrameSlot::UpdateUI(data);
    if (auto* name = m_TextOfIFrame.Get()) name->SetText(data ? TextManager::Instance()->GetBundleText(data->Index_Name) : std::string());
}

void UserIllustFrameSlot::UpdateAsDefault(const std::shared_ptr<engine::Sprite>& icon, const std::string& displayName) {
    ProfileFrameSlot::UpdateAsDefault(icon);
    if (auto* name = m_TextOfIFrame.Get()) name->SetText(displayName);
}

void UserIllustFrameSlot::DrawCommonFrame(engine::Image* image) { ResourcesLoad::UpdateFrameImage(image, 0, false); }

// The slot goes back to the pool as its last step, because from then on it can be handed to
// another list.
void UserIllustFrameSlot::DisposeObject() {
    SBehaviour::DisposeObject();
    Pooling::Instance()->Push(this);
}

// Gives an empty uid while the user data or its info is missing; LocalFrameStorage answers that
// with the default on load and with no write on save.
std::string UserIllustFrameChangePopup::CurrentUid() const {
    const auto& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}

void UserIllustFrameChangePopup::DisposeObject() {
    // The slots are cleared before the base disposal, while the popup that holds them is still
    // intact.
    ClearListPool();
    SUI::DisposeObject();
}

void UserIllustFrameChangePopup::UpdateUI() {
    SoundManager::Instance()->PlayUI(kSOUND_OPEN_CLOSE);
    // The pool is keyed by slot type and outlives this popup, so a later opening finds the key and
    // skips the creation.
    if (!Pooling::Instance()->HasKey<UserIllustFrameSlot>() && m_Slot) Pooling::Instance()->Create<UserIllustFrameSlot>(m_Slot, kPOOL_COUNT);
    // The flag and the selected index are both read by UpdateSlots, so they are set before that
    // call.
    m_IsFirst = true;
    m_SelectedFrameIndex = LocalFrameStorage::Load(CurrentUid(), 0);
    SetShown(m_ListOfAllTabObjects, !m_IsShowOwnFrame);
    SetShown(m_ListOfOwnTabObjects, m_IsShowOwnFrame);
    UpdateSlots();
}

void UserIllustFrameChangePopup::UpdateSlots() {
    // The old slots are cleared first, since m_Slots is refilled below for the current tab.
    ClearListPool();
    std::vector<const Item*> rows;
    // The own tab keeps a frame only when the player holds at least one of its item; the other tab
    // lists each illustration frame in the table, owned or not.
    for (const Item* item : TableManager::Instance()->GetItems(Item::kITEM_TYPE::IllustFrame))
        if (!m_IsShowOwnFrame || DataManager::Instance()->GetUserItemQty(item->Index) > 0) rows.push_back(item);
    // The callback holds a Ref instead of `this`, so a tap that arrives after the popup is gone
    // does nothing.
    engine::Ref<UserIllustFrameChangePopup> self(this);
    const std::shared_ptr<engine::Sprite> icon = m_DefaultFrameIcon;
    const std::string commonName = TextManager::Instance()->GetBundleText(kTEXT_COMMON_FRAME);
    BuildFrameSlots<UserIllustFrameSlot>(
        m_Slots, m_Content.Get(), m_ToggleGroup.Get(), m_Slot, rows, m_SelectedFrameIndex,
        [self](int index) {
            if (auto* s = self.Get()) s->OnFrameSlotTouchEvent(index);
        },
        [icon, commonName](UserIllustFrameSlot& slot) { slot.UpdateAsDefault(icon, commonName); });
    // Only the first fill after UpdateUI switches on the stored frame. A tab change skips this:
    // with 0 stored and 5 tapped, the new list is built with 5 selected instead of jumping back to
    // 0.
    if (!m_IsFirst) return;
    m_IsFirst = false;
    const int stored = LocalFrameStorage::Load(CurrentUid(), 0);
    for (const auto& slot : m_Slots)
        if (auto* s = slot.Get(); s && s->Index() == stored) s->ForceToggleOn(true);
}

// Works as the single place where a choice takes effect: selection marks, profile preview and
// confirm button all follow from the tapped index.
void UserIllustFrameChangePopup::OnFrameSlotTouchEvent(int index) {
    m_SelectedFrameIndex = index;
    for (const auto& slot : m_Slots)
        if (auto* s = slot.Get()) s->UpdateSelected(s->FrameIndex() == index);
    OnPreviewIllustFrame().Invoke(index);
    // A frame from the full list can be tapped and previewed even when it may not be used; the
    // button then stays disabled, which keeps it from being confirmed.
    if (auto* button = m_ConfirmButton.Get()) button->SetInteractable(IsUsableFrame(index));
}

void UserIllustFrameChangePopup::OnTouchShowAll() {
    SetShown(m_ListOfAllTabObjects, true);
    SetShown(m_ListOfOwnTabObjects, false);
    // Set before UpdateSlots, which filters the rows by this flag.
    m_IsShowOwnFrame = false;
    UpdateSlots();
}

void UserIllustFrameChangePopup::OnTouchShowOwn() {
    SetShown(m_ListOfAllTabObjects, false);
    SetShown(m_ListOfOwnTabObjects, true);
    m_IsShowOwnFrame = true;
    UpdateSlots();
}

void UserIllustFrameChangePopup::OnTouchConfirm() {
    const std::string uid = CurrentUid();
    // Compares with the stored frame, not the previewed one, so tapping away and back to the
    // stored frame counts as no change and the popup stays open.
    if (m_SelectedFrameIndex == LocalFrameStorage::Load(uid, 0)) {
        if (UIToastCanvas* toasts = UIToastCanvas::Instance()) toasts->ShowToast(kTOAST_SAME_FRAME, false);
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        return;
    }
    SoundManager::Instance()->PlayUI(kSOUND_CONFIRM);
    // Stored before closing, because the profile's dispose callback redraws its frame from this
    // storage.
    LocalFrameStorage::Save(uid, m_SelectedFrameIndex);
    OnEscapeEvent();
}

void UserIllustFrameChangePopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_OPEN_CLOSE);
    // The profile closes the popup with its own clip; with no profile listening the
    // popup would stay open with nothing to close it, so it closes itself.
    if (OnIllustFrameBack().Empty()) {
        UIInstanceManager::Instance()->Destroy<UserIllustFrameChangePopup>();
        return;
    }
    // Comes last because the listener destroys this popup.
    OnIllustFrameBack().Invoke();
}
