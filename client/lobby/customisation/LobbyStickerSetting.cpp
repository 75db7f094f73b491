#include "client/lobby/customisation/LobbyStickerSetting.h"

#include <vector>

#include "client/data/player/DataManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/lobby/customisation/LobbySticker.h"
#include "client/lobby/customisation/StickerStorage.h"
#include "engine/scene/SceneObject.h"

namespace Brackwen::Lobby {

namespace {
constexpr int kSOUND_SHOW = 4;
constexpr int kSOUND_HIDE = 5;

std::string UserId() {
    const auto& user = DataManager::Instance()->UserData();
    return user && user->userInfo ? user->userInfo->userId : std::string();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
} // namespace

void LobbyStickerSetting::OnEnable() {
    SBehaviour::OnEnable();
    s_Instance = this;
    LobbySticker::AnyEdited().AddUnique(this, [this] { OnAnyEdited(); });
    SetSaveInteractable(false);
    m_IsDirty = false;
    StickerStorage::Load(m_StickerArea.Get(), m_StickerPrefab, true, UserId());
}

void LobbyStickerSetting::OnDisable() {
    if (s_Instance == this) s_Instance = nullptr;
    LobbySticker::AnyEdited().Remove(this);
    SBehaviour::OnDisable();
}

void LobbyStickerSetting::OnAnyEdited() {
    m_IsDirty = true;
    SetSaveInteractable(true);
}

void LobbyStickerSetting::SetSaveInteractable(bool on) { SetActive(m_SaveButtonBlock, !on); }

void LobbyStickerSetting::OnTouchSave() {
    StickerStorage::Save(m_StickerArea.Get(), UserId());
    SetSaveInteractable(false);
    m_IsDirty = false;
}

void LobbyStickerSetting::OnTouchReset() {
    SetActive(m_ResetPopupObject, true);
    m_ResetPopupActive = true;
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
}

void LobbyStickerSetting::OnTouchResetConfirm() {
    if (engine::Transform* area = m_StickerArea.Get()) {
        const std::vector<engine::Transform*> children = area->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Object::DestroyImmediate((*it)->GetSceneObject());
    }
    SetSaveInteractable(false);
    SoundManager::Instance()->PlayUI(kSOUND_HIDE);
    OnTouchResetBack();
}

void LobbyStickerSetting::OnTouchResetBack() {
    SetActive(m_ResetPopupObject, false);
    m_ResetPopupActive = false;
}

bool LobbyStickerSetting::TryShowSaveConfirm(std::function<void()> onExit) {
    if (!m_IsDirty) return false;
    m_PendingExit = std::move(onExit);
    if (m_SaveConfirmPopup) {
        SetActive(m_SaveConfirmPopup, true);
        m_SavePopupActive = true;
        SoundManager::Instance()->PlayUI(kSOUND_SHOW);
    }
    return true;
}

void LobbyStickerSetting::OnClickSaveConfirm() {
    OnTouchSave();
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
    if (m_SavePopupActive) SoundManager::Instance()->PlayUI(kSOUND_HIDE);
    SetActive(m_SaveConfirmPopup, false);
    m_SavePopupActive = false;
}

void LobbyStickerSetting::ClosePopup() {
    if (m_ResetPopupActive) OnTouchResetBack();
    if (m_SavePopupActive) SaveHide();
}

} // namespace Brackwen::Lobby
