#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/ItemTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Toggle.h"

class ChangeStickerSlot;
class StickerResetPopup;
class StickerSavePopup;

namespace Brackwen::Lobby {

// The sticker editor: the lists of owned sticker items by tab, dirty on any
// sticker edit, the save, the reset, and the question asked when the player
// leaves with unsaved changes.
class LobbyStickerSetting : public SBehaviour {
public:
    static constexpr const char* kPOPUP_SHOW = "Common_Popup_Show";
    static constexpr const char* kPOPUP_HIDE = "Common_Popup_Hide";
    static constexpr int kSLOT_POOL_COUNT = 10;

    // The slot template's path.
    std::string m_StickerSlot;
    engine::Ref<engine::Transform> m_Content;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    std::string m_StickerPrefab;
    engine::Ref<engine::Toggle> m_CharacterTabToggle;
    engine::Ref<engine::Toggle> m_BackgroundTabToggle;
    std::vector<engine::Ref<ChangeStickerSlot>> m_Slots;
    engine::Ref<engine::Transform> m_StickerArea;
    engine::Ref<engine::SceneObject> m_ResetPopupObject;
    engine::Ref<StickerResetPopup> m_ResetPopup;
    // Covers the save button; shown while there is nothing to save.
    engine::Ref<engine::SceneObject> m_SaveButtonBlock;
    engine::Ref<engine::SceneObject> m_SaveConfirmPopup;
    engine::Ref<StickerSavePopup> m_SavePopup;

    static LobbyStickerSetting* Instance() { return s_Instance; }
    static bool AnyPopupOpen() { return s_Instance && (s_Instance->m_ResetPopupActive || s_Instance->m_SavePopupActive); }
    bool HasUnsavedChanges() const { return m_IsDirty; }
    bool ResetPopupActive() const { return m_ResetPopupActive; }
    bool SavePopupActive() const { return m_SavePopupActive; }
    std::vector<ChangeStickerSlot*> Slots() const;

    void OnTouchCharacterTab();
    void OnTouchBackgroundTab();
    void OnTouchSave();
    void OnTouchReset();
    // The open reset popup's confirm: the area emptied; it lasts only if the player then saves.
    void OnTouchResetConfirm();
    // The open reset popup's cancel.
    void OnTouchResetBack();
    // False when there is nothing unsaved; else the question is shown and `onExit` waits for its answer.
    bool TryShowSaveConfirm(std::function<void()> onExit);
    void OnClickSaveConfirm();
    void OnClickSaveCancel();
    void SaveHide();
    void ClosePopup();
    void SetSaveInteractable(bool on);
    void ResetAll();
    void BuildStickerSlot(Item::kITEM_TYPE type);
    void ClearListPool();

    // The popups' own ends.
    void OnResetPopupHidden() { m_ResetPopupActive = false; }
    void OnSavePopupHidden() { m_SavePopupActive = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    void OnAnyEdited();
    engine::Routine OpenFirstTab();

    static inline LobbyStickerSetting* s_Instance = nullptr;
    bool m_IsDirty = false;
    bool m_ResetPopupActive = false;
    bool m_SavePopupActive = false;
    std::function<void()> m_PendingExit;
};

} // namespace Brackwen::Lobby
