/*
 * Switches the sticker panel between its editor and a preview, and decides how the panel is left.
 * A back event first ends a running preview; LeaveOrAsk then offers the exit to the setting, which
 * can hold it until its question is answered. ClosePanel hands the closing to the lobby and hides
 * nothing itself. m_IsPreview is the state these paths share.
 */
#include "client/lobby/customisation/LobbyStickerPanel.h"

#include "client/lobby/LobbyUI.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Brackwen::Lobby {

engine::SequencePtr LobbyStickerPanel::DOSequence(bool isEnabled) {
    engine::Log::Info(std::string("DOSequence.") + (isEnabled ? "True" : "False"));
    return LobbyPanel::DOSequence(isEnabled);
}

void LobbyStickerPanel::PlayGroup(const std::vector<engine::Ref<engine::TweenAnimation>>& animations) {
    for (const auto& animation : animations) {
        engine::TweenAnimation* a = animation.Get();
        if (!a) continue;
        // A tween that is missing or no longer active is created again, so the rewind and play
        // below have something to act on.
        if (!a->GetTween() || !a->GetTween()->IsActive()) a->CreateTween(false);
        a->DORewind();
        a->DOPlay();
    }
}

void LobbyStickerPanel::PlayPreviewShow() {
    PlayGroup(m_PreviewShowTweens);
    PlayGroup(m_ButtonHideTweens);
    m_IsPreview = true;
    for (const auto& button : {m_ViewButton, m_SettingButton})
        if (engine::SceneObject* b = button.Get()) b->SetActive(false);
}

void LobbyStickerPanel::PlayPreviewHide() {
    PlayGroup(m_PreviewHideTweens);
    PlayGroup(m_ButtonShowTweens);
    m_IsPreview = false;
    for (const auto& button : {m_ViewButton, m_SettingButton})
        if (engine::SceneObject* b = button.Get()) b->SetActive(true);
}

void LobbyStickerPanel::OnEscapeEvent() {
    if (m_IsPreview) {
        PlayPreviewHide();
        return;
    }
    LeaveOrAsk();
}

void LobbyStickerPanel::OnTouchESC() {
    if (m_IsPreview) PlayPreviewHide();
    if (LobbyStickerSetting::AnyPopupOpen()) {
        if (LobbyStickerSetting* setting = LobbyStickerSetting::Instance()) setting->ClosePopup();
        return;
    }
    LeaveOrAsk();
}

void LobbyStickerPanel::LeaveOrAsk() {
    // The answer can come after this call has returned, so the callback holds a Ref and does
    // nothing if the panel is gone by then.
    engine::Ref<LobbyStickerPanel> self(this);
    LobbyStickerSetting* setting = m_Setting.Get();
    if (setting && setting->TryShowSaveConfirm([self] {
            if (LobbyStickerPanel* p = self.Get()) p->ClosePanel();
        }))
        return;
    ClosePanel();
}

void LobbyStickerPanel::ClosePanel() {
    if (LobbyUI* lobby = m_LobbyUI.Get()) lobby->OnTouchLobbySticker(false);
}

void LobbyStickerPanel::DisposeObject() {
    // A panel closed in preview opens next time on the editor.
    if (m_IsPreview) PlayPreviewHide();
    LobbyPanel::DisposeObject();
}

} // namespace Brackwen::Lobby
