/*
 * Answers the bridge's stored callbacks; each is moved out of its field before it runs, so it
 * answers once and may store a successor.
 */
#include "client/app/IOSManager.h"

void IOSManager::ReqSignInWithApple(SignInCallback callback) {
    m_SignInCallback = std::move(callback);
    if (auto answer = std::exchange(m_SignInCallback, nullptr)) answer("", "");
}

void IOSManager::ReceiveResult(const std::string& error) {
    if (auto answer = std::exchange(m_ResultCallback, nullptr)) answer(error.empty());
}

void IOSManager::ReceiveAppTracking(const std::string& state) {
    const std::optional<ATTrackingStatus> status = EnumFromName<ATTrackingStatus>(state);
    // An unknown name leaves the callback stored for a later state.
    if (!status) return;
    if (auto answer = std::exchange(m_AppTrackingCallback, nullptr)) answer(*status);
}
