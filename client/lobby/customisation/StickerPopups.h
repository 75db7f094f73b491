#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"

// The sticker editor's two popups, parts of the sticker panel: each plays its
// show clip with a sound when enabled and goes away at the end of its hide clip.

// Asks whether every placed sticker goes.
class StickerResetPopup : public SUI {
public:
    static constexpr const char* kPOPUP_SHOW = "Common_Popup_Show";
    static constexpr const char* kPOPUP_HIDE = "Common_Popup_Hide";

    engine::Ref<engine::Animation> m_Animation;
    engine::Ref<engine::Transform> m_StickerArea;
    engine::Ref<engine::SceneObject> m_SaveButtonBlock;

    void OnTouchResetBack();
    void OnTouchResetConfirm();
    void OnHideAnimationEnd();

protected:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};

// Asks, on leaving the editor with unsaved changes, whether to save first;
// its save and don't-save buttons answer through the editor.
class StickerSavePopup : public SUI {
public:
    static constexpr const char* kPOPUP_SHOW = "Common_Popup_Show";
    static constexpr const char* kPOPUP_HIDE = "Common_Popup_Hide";

    engine::Ref<engine::Animation> m_Animation;

    // Plays the hide clip; the popup stays until the clip's end.
    void OnTouchResetBack();
    void OnHideAnimationEnd();

protected:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdate() const override { return false; }
};
