#include "client/net/NetworkManager.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/core/GameManager.h"
#include "platform/DateTime.h"

NetworkManager* NetworkManager::Instance() {
    if (!m_Singleton) {
        if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
        m_Singleton = std::make_unique<PrefabSingleton<NetworkManager>>(kPREFAB_PATH);
    }
    return m_Singleton->Instance();
}

void NetworkManager::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) { root.AddComponent<NetworkManager>(); });
}

void NetworkManager::Queue(std::string path, bool silent, OnRequestHandler callback) {
    m_Queue.push_back({std::move(path), silent, std::move(callback)});
}

void NetworkManager::ReqLogout(OnRequestHandler callback) { Queue("/api/v{0}/logout", false, std::move(callback)); }

void NetworkManager::ReqSessionUpdate(OnRequestHandler callback) {
    Queue("/api/v{0}/game/sessionUpdate", true, std::move(callback));
}

int64_t NetworkManager::GetUniversalTime() {
    return DataManager::Instance()->ServerDT() + static_cast<int64_t>(GameManager::Instance()->GetTick() * 1000.0);
}

int64_t NetworkManager::GetKST() { return platform::UtcToKoreanTime(GetUniversalTime()); }

void NetworkManager::LoadTimeout() {
    const ConfigData* row = TableManager::Instance()->GetConfigData("Loading_Timeout");
    m_LoadingTimeout = row ? std::optional<ConfigData>(*row) : std::nullopt;
}
