#include "client/foundation/content/PacketManager.h"

#include "client/foundation/core/SharedHttpClient.h"
#include "engine/core/Time.h"

platform::HttpClient& PacketManager::Client() { return SharedHttpClient::Get(); }

void PacketManager::AddPacket(std::shared_ptr<BasedPacket> packet) {
    if (packet) m_Queue.push_back(std::move(packet));
}

void PacketManager::Update() {
    if (m_IsDownloading || m_Queue.empty() || m_IsError) return;
    m_IsDownloading = true;
    m_ExecuteTime = engine::Time::RealtimeSinceStartup();
    ExecuteConnectedCallback(true);
    StartRoutine(Run(m_Queue.front(), m_Generation));
}

engine::Routine PacketManager::Run(std::shared_ptr<BasedPacket> packet, std::uint64_t generation) {
    // The parameter keeps the packet alive while its routine runs, also when a
    // reset drops it from the queue halfway.
    // The routine is made before the await, so no temporary lives across the
    // suspension (GCC 12 can destroy such temporaries twice).
    engine::Routine execute = packet->Execute([this, generation, raw = packet.get()] {
        if (generation == m_Generation && !m_Queue.empty() && m_Queue.front().get() == raw) ResDownload();
    });
    co_await std::move(execute);
}

void PacketManager::ResDownload() {
    if (!m_Queue.empty()) {
        m_Queue.front()->DisposePacket();
        m_Queue.pop_front();
    }
    if (m_Queue.empty()) ExecuteConnectedCallback(false);
    m_IsDownloading = false;
}

void PacketManager::ResDownloadError(const std::function<void()>& callback) {
    m_IsError = true;
    ++m_Generation;
    m_Queue.clear();
    ExecuteConnectedCallback(false);
    m_IsDownloading = false;
    m_IsError = false;
    if (callback) callback();
}

void PacketManager::ExecuteConnectedCallback(bool connected) {
    if (!OnConnect.Empty()) OnConnect.Invoke(connected);
}

void PacketManager::DisposeObject() {
    ExecuteConnectedCallback(false);
    OnConnect.Clear();
    ++m_Generation;
    m_Queue.clear();
    m_IsDownloading = false;
    SingletonGameObject<PacketManager>::DisposeObject();
}
