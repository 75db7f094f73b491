/*
 * Sends a session update when the last connection lies far enough back, or directly on request
 * unless the title scene is open. Both ways end in ReqUpdateSession, which raises a flag that
 * stops later CheckActiveTime calls but not the direct way.
 */
#include "client/app/ActiveUserTracker.h"

#include "client/data/player/DataManager.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

void ActiveUserTracker::CheckActiveTime() {
    DataManager* store = DataManager::Instance();
    if (m_IsNetworkConnect || !store->ServerData()) return;
    const auto& user = store->UserData();
    if (!user || !user->userInfo) return;
    // Both sides are in milliseconds: 300 s becomes 300000, and a difference of exactly that
    // already sends.
    if (ServerClock::GetUniversalTime() - user->userInfo->lastConnectDate >= kSESSION_UPDATE_TIME * 1000) ReqUpdateSession();
}

void ActiveUserTracker::DirectUpdateSession() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->Name() == "Title") return;
    ReqUpdateSession();
}

void ActiveUserTracker::ReqUpdateSession() {
    m_IsNetworkConnect = true;
    if (NetworkManager* net = NetworkManager::Instance()) net->ReqSessionUpdate(nullptr);
    // Moved on at once: the answer is not waited for.
    const auto& user = DataManager::Instance()->UserData();
    if (user && user->userInfo) user->userInfo->lastConnectDate = ServerClock::GetUniversalTime();
}

void ActiveUserTracker::UpdateTick() {
    const float delta = engine::Time::UnscaledDeltaTime();
    if (delta <= engine::Time::MaximumDeltaTime()) m_Tick += delta;
    if (m_Tick < 1.0f) return;
    // Subtracting instead of zeroing keeps the remainder: 1.25 leaves 0.25 towards the next
    // second.
    m_Tick -= 1.0f;
    CheckActiveTime();
}
