/*
 * Opens and closes the editor's reset and save popups. Enabling one plays its show clip and sound;
 * going back plays the hide clip, whose end event calls OnHideAnimationEnd by name. That method
 * switches the object off and tells the editor, which clears its flag for the popup. If no hide
 * clip can be played, the same method is called directly.
 */
#include "client/lobby/customisation/StickerPopups.h"

#include "client/services/sound/SoundManager.h"
#include "client/lobby/customisation/LobbyStickerSetting.h"
#include "client/lobby/customisation/StickerStorage.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr int kSOUND_SHOW = 4;
constexpr int kSOUND_HIDE = 5;

// The clip, or false when there is none to play (the caller then ends at once).
bool PlayClip(const engine::Ref<engine::Animation>& animation, const char* clip) {
    engine::Animation* a = animation.Get();
    return a && a->Play(clip);
}
} // namespace

void StickerResetPopup::Awake() {
    SUI::Awake();
    // The name must match the event in the hide clip; otherwise the popup would stay on screen
    // after the clip.
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void StickerResetPopup::OnEnable() {
    SUI::OnEnable();
    PlayClip(m_Animation, kPOPUP_SHOW);
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
}

void StickerResetPopup::OnTouchResetBack() {
    SoundManager::Instance()->PlayUI(kSOUND_HIDE);
    if (!PlayClip(m_Animation, kPOPUP_HIDE)) OnHideAnimationEnd();
}

void StickerResetPopup::OnTouchResetConfirm() {
    StickerStorage::RemoveAll(m_StickerArea.Get());
    if (engine::SceneObject* block = m_SaveButtonBlock.Get()) block->SetActive(true);
    SoundManager::Instance()->PlayUI(kSOUND_HIDE);
    // Confirming skips the hide clip and ends at once.
    OnHideAnimationEnd();
}

void StickerResetPopup::OnHideAnimationEnd() {
    // The show clip may still be running if the player confirms quickly.
    if (engine::Animation* a = m_Animation.Get()) a->Stop();
    CacheGameObject()->SetActive(false);
    if (auto* editor = Brackwen::Lobby::LobbyStickerSetting::Instance()) editor->OnResetPopupHidden();
}

void StickerSavePopup::Awake() {
    SUI::Awake();
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void StickerSavePopup::OnEnable() {
    SUI::OnEnable();
    PlayClip(m_Animation, kPOPUP_SHOW);
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
}

void StickerSavePopup::OnTouchResetBack() {
    SoundManager::Instance()->PlayUI(kSOUND_HIDE);
    if (!PlayClip(m_Animation, kPOPUP_HIDE)) OnHideAnimationEnd();
}

void StickerSavePopup::OnHideAnimationEnd() {
    if (engine::Animation* a = m_Animation.Get()) a->Stop();
    CacheGameObject()->SetActive(false);
    // Just the flag is cleared: the exit parked in the editor isn't run, so closing the question
    // leaves the player in the editor.
    if (auto* editor = Brackwen::Lobby::LobbyStickerSetting::Instance()) editor->OnSavePopupHidden();
}
