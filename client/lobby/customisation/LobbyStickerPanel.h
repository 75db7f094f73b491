#pragma once
#include <vector>

#include "client/lobby/LobbyPanel.h"
#include "client/lobby/customisation/LobbyStickerSetting.h"

class LobbyUI;

namespace Brackwen::Lobby {

// The sticker panel over the lobby: the sticker editor, and a preview that
// hides the editor to look at the layout.
class LobbyStickerPanel : public LobbyPanel {
public:
    std::vector<engine::Ref<engine::TweenAnimation>> m_PreviewShowTweens;
    std::vector<engine::Ref<engine::TweenAnimation>> m_PreviewHideTweens;
    std::vector<engine::Ref<engine::TweenAnimation>> m_ButtonShowTweens;
    std::vector<engine::Ref<engine::TweenAnimation>> m_ButtonHideTweens;
    engine::Ref<LobbyUI> m_LobbyUI;
    engine::Ref<engine::SceneObject> m_ViewButton;
    engine::Ref<engine::SceneObject> m_SettingButton;
    engine::Ref<LobbyStickerSetting> m_Setting;

    bool IsPreview() const { return m_IsPreview; }

    void Initialization() {}
    engine::SequencePtr DOSequence(bool isEnabled) override;
    // The back button: as the panel's own back event.
    void OnTouchBack() { OnEscapeEvent(); }
    void OnEscapeEvent();
    // The back key, through the lobby: an open sticker popup closes first.
    void OnTouchESC();
    void PlayPreviewShow();
    void PlayPreviewHide();
    static void PlayGroup(const std::vector<engine::Ref<engine::TweenAnimation>>& animations);
    void DisposeObject() override;

private:
    // Asks to save when there is something unsaved, else closes the panel.
    void LeaveOrAsk();
    void ClosePanel();

    bool m_IsPreview = false;
};

} // namespace Brackwen::Lobby
