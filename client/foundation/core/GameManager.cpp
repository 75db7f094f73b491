#include "client/foundation/core/GameManager.h"

#include "client/app/ActiveUserTracker.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/ui/UIBaseNetworkProgress.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/net/NetworkManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

engine::Event<bool>& GameManager::OnApplicationFocusEvent() {
    static engine::Event<bool> e;
    return e;
}

void GameManager::Update() {
    float frame = engine::Time::UnscaledDeltaTime();
    // A long frame (the first after coming back from the background) is not
    // counted here; the focus handler counts the time away.
    if (frame <= engine::Time::MaximumDeltaTime()) m_Tick += frame;

    if (!engine::Input::GetKeyDown(engine::kKEY_CODE::Escape)) return;
    // The overlay is not in the screen registry, so its own visibility is asked as well.
    if (UIInstanceManager::Instance()->IsActive<UIBaseNetworkProgress>() || UIBaseNetworkProgress::IsAnyShown()) return;
    if (TutorialManager::Instance()->IsTutorialPlaying()) return;
    UIInstanceManager::Instance()->EscapeTopSUI(true);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        m_PauseTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
        m_HasPauseTime = true;
    } else if (m_HasPauseTime) {
        // Counted once: a second gain without a loss between adds nothing.
        m_Tick += static_cast<float>(engine::Time::RealtimeSinceStartup()) - m_PauseTime;
        m_HasPauseTime = false;
    }
    OnApplicationFocusEvent().Invoke(hasFocus);
}

void GameManager::OnApplicationPause(bool pause) {
    if (pause) {
        engine::Log::Info("App moved to background. Attempting to logout...");
    } else {
        engine::Log::Info("App resumed.");
        ActiveUserTracker::Instance()->DirectUpdateSession();
    }
}

void GameManager::OnApplicationQuit() {
    NetworkManager::Instance()->ReqLogout(nullptr);
    engine::Log::Info("Application quitting. Logging out...");
}

void GameManager::DisposeObject() { OnApplicationFocusEvent().Clear(); }
