#pragma once
#include <functional>
#include <string>

#include "client/foundation/core/SBehaviour.h"

namespace Brackwen::Lobby {

// The sticker editor's saving: dirty on any sticker edit, the save, the
// reset, and the question asked when the player leaves with unsaved changes.
class LobbyStickerSetting : public SBehaviour {
public:
    engine::Ref<engine::Transform> m_StickerArea;
    std::string m_StickerPrefab;
    // Covers the save button; shown while there is nothing to save.
    engine::Ref<engine::SceneObject> m_SaveButtonBlock;
    engine::Ref<engine::SceneObject> m_SaveConfirmPopup;
    engine::Ref<engine::SceneObject> m_ResetPopupObject;

    static LobbyStickerSetting* Instance() { return s_Instance; }
    static bool AnyPopupOpen() { return s_Instance && (s_Instance->m_ResetPopupActive || s_Instance->m_SavePopupActive); }
    bool HasUnsavedChanges() const { return m_IsDirty; }

    void OnTouchSave();
    void OnTouchReset();
    // The reset popup's confirm: the area emptied; it lasts only if the player then saves.
    void OnTouchResetConfirm();
    void OnTouchResetBack();
    // False when there is nothing unsaved; else the question is shown and `onExit` waits for its answer.
    bool TryShowSaveConfirm(std::function<void()> onExit);
    void OnClickSaveConfirm();
    void OnClickSaveCancel();
    void SaveHide();
    void ClosePopup();
    void SetSaveInteractable(bool on);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    void OnAnyEdited();

    static inline LobbyStickerSetting* s_Instance = nullptr;
    bool m_IsDirty = false;
    bool m_ResetPopupActive = false;
    bool m_SavePopupActive = false;
    std::function<void()> m_PendingExit;
};

} // namespace Brackwen::Lobby
