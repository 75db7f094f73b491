/*
 * Counts the unscaled seconds since the last ClearTick and passes application events on to
 * installed hooks. Update adds the ordinary frames and polls the back key, while the focus handler
 * adds the time spent without focus. The hooks and the focus event are function-local statics, so
 * they can be set before an instance exists.
 */
#include "client/foundation/core/GameManager.h"

#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {
InstalledHook<bool()>& TutorialPlayingCheck() {
    static InstalledHook<bool()> hook("the tutorial check of the back key");
    return hook;
}
InstalledHook<void()>& ResumeHandler() {
    static InstalledHook<void()> hook("the session update on resume");
    return hook;
}
InstalledHook<void()>& BackKeyHandler() {
    static InstalledHook<void()> hook("the screens' back key");
    return hook;
}
InstalledHook<void()>& QuitHandler() {
    static InstalledHook<void()> hook("the sign-out on quit");
    return hook;
}
} // namespace

engine::Event<bool>& GameManager::OnApplicationFocusEvent() {
    static engine::Event<bool> e;
    return e;
}

void GameManager::Update() {
    float frame = engine::Time::UnscaledDeltaTime();
    // A long frame (the first after coming back from the background) is not
    // counted here; the focus handler counts the time away.
    if (frame <= engine::Time::MaximumDeltaTime()) m_Tick += frame;

    // Returns here on frames without a key press, so work needed in each frame, such as the tick,
    // belongs above.
    if (!engine::Input::GetKeyDown(engine::kKEY_CODE::Escape)) return;
    // With no check installed the key goes straight on to the handler.
    if (const auto* isTutorialPlaying = TutorialPlayingCheck().Get(); isTutorialPlaying && (*isTutorialPlaying)()) return;
    if (const auto* onBackKey = BackKeyHandler().Get()) (*onBackKey)();
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // Start of the time away: focus lost at 100 s and regained at 160 s adds 60 to m_Tick.
        m_PauseTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
        m_HasPauseTime = true;
    } else if (m_HasPauseTime) {
        // Counted once: a second gain without a loss between adds nothing.
        m_Tick += static_cast<float>(engine::Time::RealtimeSinceStartup()) - m_PauseTime;
        m_HasPauseTime = false;
    }
    // Invoked after the tick is corrected, so a listener that reads ServerClock already sees the
    // time away included.
    OnApplicationFocusEvent().Invoke(hasFocus);
}

void GameManager::OnApplicationPause(bool pause) {
    if (pause) {
        engine::Log::Info("App moved to background. Attempting to logout...");
    } else {
        engine::Log::Info("App resumed.");
        if (const auto* onResume = ResumeHandler().Get()) (*onResume)();
    }
}

void GameManager::OnApplicationQuit() {
    if (const auto* onQuit = QuitHandler().Get()) (*onQuit)();
    engine::Log::Info("Application quitting. Logging out...");
}

// Does not call the base version: the listeners go, but the recorded instance and its scene object
// stay.
void GameManager::DisposeObject() { OnApplicationFocusEvent().Clear(); }

void GameManager::SetTutorialPlayingCheck(std::function<bool()> isTutorialPlaying) {
    TutorialPlayingCheck().Set(std::move(isTutorialPlaying));
}
void GameManager::SetResumeHandler(std::function<void()> onResume) { ResumeHandler().Set(std::move(onResume)); }
void GameManager::SetQuitHandler(std::function<void()> onQuit) { QuitHandler().Set(std::move(onQuit)); }
void GameManager::SetBackKeyHandler(std::function<void()> onBackKey) { BackKeyHandler().Set(std::move(onBackKey)); }
