/*
 * Runs the sticker editor from enable to exit. Enabling loads the saved layout into the sticker
 * area and, a frame later, lists the owned items of the first tab in slots taken from a pool. An
 * edit to a sticker raises AnyEdited, which marks the editor dirty and uncovers the save button; a
 * save clears both. While dirty, an exit is parked in m_PendingExit until the save question is
 * answered.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/lobby/customisation/LobbyStickerSetting.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/ui/Pooling.h"
#include "client/lobby/customisation/ChangeStickerSlot.h"
#include "client/lobby/customisation/LobbySticker.h"
#include "client/lobby/customisation/StickerPopups.h"
#include "client/lobby/customisation/StickerStorage.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/SceneObject.h"

namespace Brackwen::Lobby {

namespace {
std::string UserId() {
    const auto& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}

using sceneobjects::SetActive;
} // namespace

void LobbyStickerSetting::OnEnable() {
    SBehaviour::OnEnable();
    s_Instance = this;
    // The listener is registered under this object, and OnDisable removes it by the same key.
    LobbySticker::AnyEdited().AddUnique(this, [this] { OnAnyEdited(); });
    SetSaveInteractable(false);
    m_IsDirty = false;
    // Whatever stands in the area gives way to the last saved layout; with no saved layout the
    // area is left as it is.
    StickerStorage::Load(m_StickerArea.Get(), m_StickerPrefab, true, UserId());
    StartRoutine(OpenFirstTab());
}

void LobbyStickerSetting::OnDisable() {
    // Another editor may have been enabled since and taken the place; its entry must stay.
    if (s_Instance == this) s_Instance = nullptr;
    LobbySticker::AnyEdited().Remove(this);
    SBehaviour::OnDisable();
}

engine::Routine LobbyStickerSetting::OpenFirstTab() {
    // A frame later: the tab toggles and the list content have started.
    co_await engine::NextFrame();
    // Set silently, because the toggle's listener would build the list as well as the call below.
    if (engine::Toggle* tab = m_CharacterTabToggle.Get()) tab->SetIsOnWithoutNotify(true);
    ResetAll();
    BuildStickerSlot(Item::kITEM_TYPE::CharacterSticker);
}

void LobbyStickerSetting::OnAnyEdited() {
    m_IsDirty = true;
    SetSaveInteractable(true);
}

void LobbyStickerSetting::SetSaveInteractable(bool on) { SetActive(m_SaveButtonBlock, !on); }

std::vector<ChangeStickerSlot*> LobbyStickerSetting::Slots() const {
    std::vector<ChangeStickerSlot*> slots;
    for (const auto& slot : m_Slots)
        if (ChangeStickerSlot* s = slot.Get()) slots.push_back(s);
    return slots;
}

void LobbyStickerSetting::OnTouchCharacterTab() {
    ResetAll();
    BuildStickerSlot(Item::kITEM_TYPE::CharacterSticker);
}

void LobbyStickerSetting::OnTouchBackgroundTab() {
    ResetAll();
    BuildStickerSlot(Item::kITEM_TYPE::BackgroundSticeker);
}

void LobbyStickerSetting::ResetAll() {
    if (engine::Transform* content = m_Content.Get())
        for (ChangeStickerSlot* slot : content->GetSceneObject()->GetComponentsInChildren<ChangeStickerSlot>(true)) slot->ForceDeselect();
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}

void LobbyStickerSetting::BuildStickerSlot(Item::kITEM_TYPE type) {
    Pooling* pooling = Pooling::Instance();
    if (!pooling->HasKey<ChangeStickerSlot>()) pooling->Create<ChangeStickerSlot>(m_StickerSlot, kSLOT_POOL_COUNT, false);
    // Slots of the previous tab go back to the pool before new ones are taken, so they can be used
    // again at once.
    ClearListPool();
    std::vector<const Item*> rows = TableManager::Instance()->GetItems(type);
    std::stable_sort(rows.begin(), rows.end(), [](const Item* a, const Item* b) { return a->Index < b->Index; });
    int position = 0;
    for (const Item* row : rows) {
        // Unowned items are skipped before position moves on, so positions have no gaps:
        // quantities 1, 0 and 2 give the first item position 0 and the third position 1.
        if (DataManager::Instance()->GetUserItemQty(row->Index) < 1) continue;
        ChangeStickerSlot* slot = pooling->Pop<ChangeStickerSlot>(m_Content.Get());
        if (!slot) {
            // No pool (a template that is missing or has no slot): nothing to list.
            engine::Log::Error(std::string("stickers: no slot template at ") + m_StickerSlot);
            return;
        }
        slot->CacheTransform()->SetParent(m_Content.Get(), false);
        slot->UpdateUI(position++, row);
        slot->SetGroup(m_ToggleGroup.Get());
        slot->InitContext(m_StickerArea.Get());
        slot->Show();
        // Recorded here so that ClearListPool can give the slot back.
        m_Slots.emplace_back(slot);
    }
}

void LobbyStickerSetting::ClearListPool() {
    for (ChangeStickerSlot* slot : Slots()) {
        slot->DisposeObject();
        Pooling::Instance()->Push(slot);
    }
    m_Slots.clear();
}

void LobbyStickerSetting::OnTouchSave() {
    StickerStorage::Save(m_StickerArea.Get(), UserId());
    SetSaveInteractable(false);
    m_IsDirty = false;
}

void LobbyStickerSetting::OnTouchReset() {
    SetActive(m_ResetPopupObject, true);
    // The flag stays up until the popup reports its end through OnResetPopupHidden, or ClosePopup
    // drops it.
    m_ResetPopupActive = true;
}

void LobbyStickerSetting::OnTouchResetConfirm() {
    if (StickerResetPopup* popup = m_ResetPopup.Get()) {
        popup->OnTouchResetConfirm();
        return;
    }
    StickerStorage::RemoveAll(m_StickerArea.Get());
    SetSaveInteractable(false);
    SetActive(m_ResetPopupObject, false);
    m_ResetPopupActive = false;
}

void LobbyStickerSetting::OnTouchResetBack() {
    if (StickerResetPopup* popup = m_ResetPopup.Get()) {
        popup->OnTouchResetBack();
        return;
    }
    SetActive(m_ResetPopupObject, false);
    m_ResetPopupActive = false;
}

bool LobbyStickerSetting::TryShowSaveConfirm(std::function<void()> onExit) {
    // False leaves the exit to the caller: onExit is neither kept nor called.
    if (!m_IsDirty) return false;
    m_PendingExit = std::move(onExit);
    if (m_SaveConfirmPopup) {
        SetActive(m_SaveConfirmPopup, true);
        m_SavePopupActive = true;
    }
    return true;
}

void LobbyStickerSetting::OnClickSaveConfirm() {
    OnTouchSave();
    // The callback is taken out of the member before it runs, so a later answer can't run the same
    // exit again, even if this one closes the panel.
    std::function<void()> exit = std::move(m_PendingExit);
    m_PendingExit = nullptr;
    SaveHide();
    if (exit) exit();
}

void LobbyStickerSetting::OnClickSaveCancel() {
    std::function<void()> exit = std::move(m_PendingExit);
    m_PendingExit = nullptr;
    SaveHide();
    if (exit) exit();
}

void LobbyStickerSetting::SaveHide() {
    // An active popup closes through its hide clip; otherwise the object is simply switched off.
    if (StickerSavePopup* popup = m_SavePopup.Get(); popup && popup->GetSceneObject()->ActiveSelf()) popup->OnTouchResetBack();
    else SetActive(m_SaveConfirmPopup, false);
    // Dropped without waiting for the hide clip, so AnyPopupOpen no longer counts this popup while
    // it fades.
    m_SavePopupActive = false;
}

void LobbyStickerSetting::ClosePopup() {
    if (m_ResetPopupActive) {
        OnTouchResetBack();
        m_ResetPopupActive = false;
    }
    if (m_SavePopupActive) SaveHide();
}

} // namespace Brackwen::Lobby
