#include "client/app/ReconnectScheduler.h"

#include "client/app/Initializer.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/UserInfoData.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/core/Utility.h"
#include "client/net/NetworkManager.h"
#include "engine/core/Log.h"

ReconnectScheduler* ReconnectScheduler::Instance() {
    if (!m_Singleton) {
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
        m_Singleton = std::make_unique<PrefabSingleton<ReconnectScheduler>>(kPREFAB_PATH);
    }
    return m_Singleton->Instance();
}

void ReconnectScheduler::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) { root.AddComponent<ReconnectScheduler>(); });
}

void ReconnectScheduler::OnConnected() {
    const std::shared_ptr<::UserData>& user = DataManager::Instance()->UserData();
    if (!user || !user->userInfo) {
        engine::Log::Error("reconnect scheduler: connected without user information");
        return;
    }
    m_LastConnectTime = user->userInfo->lastConnectDate;
    m_IsReconnecting = false;
}

void ReconnectScheduler::DeConnected() { m_LastConnectTime = 0; }

void ReconnectScheduler::FixedUpdate() {
    if (m_LastConnectTime == 0 || m_IsReconnecting) return;
    int64_t reset = 0;
    TableManager::Instance()->ResetTime(reset);
    if (Utility::IsDifferentGameDay(m_LastConnectTime, NetworkManager::GetKST(), reset)) OnReconnect();
}

void ReconnectScheduler::OnReconnect() {
    m_IsReconnecting = true;
    NetworkManager* network = NetworkManager::Instance();
    network->BlockRequest();
    network->CancelRequest();
    engine::Log::Info("daily reset passed: requests blocked until the restart");
}

void ReconnectScheduler::ConfirmReconnect() {
    m_IsReconnecting = false;
    NetworkManager::Instance()->UnblockRequest();
    Initializer::Instance()->ReStart();
}
