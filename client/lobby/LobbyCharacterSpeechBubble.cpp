/*
 * Puts a line into the bubble, holds it for a configured time and then plays the hide tween.
 * UpdateText starts that cycle afresh and SetHideState cuts it short. Both stop the pending hold,
 * so a replaced line cannot hide its successor.
 */
#include "client/lobby/LobbyCharacterSpeechBubble.h"

#include "client/data/tables/ShopTables.h"

void LobbyCharacterSpeechBubble::StopHold() {
    engine::RoutineRunner::Stop(m_HoldText);
    m_HoldText.reset();
}

void LobbyCharacterSpeechBubble::UpdateText(const std::string& name, const std::string& text) {
    if (auto* t = m_BubbleName.Get()) t->SetText(name);
    if (auto* t = m_BubbleText.Get()) t->SetText(text);
    StopHold();
    // A hide still playing is finished first, so it does not work against the show tween.
    if (auto* hide = m_TweenHide.Get()) hide->DOComplete();
    if (auto* show = m_TweenShow.Get()) show->DORestart();
    // On the shared runner: the hold ends even while the lobby is hidden.
    m_HoldText = engine::RoutineRunner::Start(Hold(HoldTime()));
}

engine::Routine LobbyCharacterSpeechBubble::Hold(float seconds) {
    // The shared runner does not depend on this component, which may be gone after the wait, so
    // the routine goes on through a reference it can test.
    engine::Ref<LobbyCharacterSpeechBubble> self(this);
    co_await engine::WaitSeconds(seconds);
    LobbyCharacterSpeechBubble* bubble = self.Get();
    if (!bubble) co_return;
    if (auto* show = bubble->m_TweenShow.Get()) show->DOComplete();
    if (auto* hide = bubble->m_TweenHide.Get()) hide->DORestart();
    bubble->m_HoldText.reset();
}

void LobbyCharacterSpeechBubble::SetHideState() {
    if (auto* show = m_TweenShow.Get()) show->DOKill();
    if (auto* hide = m_TweenHide.Get()) {
        // Restarting and then completing jumps straight to the hidden end state, even if the tween
        // was not playing.
        hide->DORestart();
        hide->DOComplete();
    }
    StopHold();
}

float LobbyCharacterSpeechBubble::HoldTime() const {
    const ConfigData* row = nullptr;
    return TableManager::Instance()->LobbyBubbleSpeechHolding(row);
}

void LobbyCharacterSpeechBubble::OnHideTweenEnd() {
    // Calling an empty std::function would throw, and a listener is optional.
    if (OnSpeechEnd) OnSpeechEnd();
}

void LobbyCharacterSpeechBubble::DisposeObject() {
    StopHold();
    SBehaviour::DisposeObject();
}
