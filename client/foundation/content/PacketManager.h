#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "client/foundation/core/Singleton.h"
#include "client/foundation/content/Packet.h"
#include "engine/core/Event.h"

// The queue of plain HTTP transfers (the pack document and the packs): one
// packet at a time, in queue order, at most one start per frame. It lives for
// the whole process; restarts leave it alone. The queue owns its packets from
// AddPacket on; the ones it drops are released with it.
class PacketManager : public SingletonGameObject<PacketManager> {
public:
    using OnConnectHandler = std::function<void(bool connect)>;
    // A transfer that receives nothing for this long (real seconds) fails.
    static constexpr double kSTALL_SECONDS = 30.0;

    // Raised with true when a packet starts, with false when the queue runs dry.
    static inline engine::Event<bool> OnConnect;

    void AddPacket(std::shared_ptr<BasedPacket> packet);
    // The completion callback handed to the packet in flight.
    void ResDownload();
    // For a packet whose failure voids everything queued: empties the queue
    // (the packet in flight included), then runs the callback.
    void ResDownloadError(const std::function<void()>& callback);
    void ExecuteConnectedCallback(bool connected);
    void DisposeObject() override;

    size_t QueuedCount() const { return m_Queue.size(); }
    bool IsDownloading() const { return m_IsDownloading; }
    double ExecuteTime() const { return m_ExecuteTime; }

    // The HTTP client of every packet: the process's one (NetworkManager's).
    static platform::HttpClient& Client();

protected:
    void Update() override;

private:
    engine::Routine Run(std::shared_ptr<BasedPacket> packet, std::uint64_t generation);

    std::deque<std::shared_ptr<BasedPacket>> m_Queue;
    bool m_IsDownloading = false;
    bool m_IsError = false;
    double m_ExecuteTime = 0;
    // Moves on with every reset, so a completion from before it is ignored.
    std::uint64_t m_Generation = 0;
};
