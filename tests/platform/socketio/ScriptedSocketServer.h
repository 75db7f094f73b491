#pragma once
// A WebSocket server on 127.0.0.1 that speaks as scripted: it sends exact
// frames when a client's socket opens and when given texts arrive, and
// records what it receives. Plain or TLS (with given certificate files).
// Asio and Beast stay in its source file: they take most of a unit's time.
#include <memory>
#include <string>
#include <vector>

namespace sockettest {

// One scripted message: text, or binary when `Binary`.
struct Out {
    std::string Text;
    bool Binary = false;
};

class ScriptedSocketServer {
public:
    // Plain WebSocket.
    ScriptedSocketServer();
    // TLS with the certificate chain and key in these PEM files.
    ScriptedSocketServer(const std::string& certFile, const std::string& keyFile);
    ~ScriptedSocketServer();
    ScriptedSocketServer(const ScriptedSocketServer&) = delete;
    ScriptedSocketServer& operator=(const ScriptedSocketServer&) = delete;

    int Port() const;
    std::string Origin() const;

    // Sent as soon as a client's WebSocket opens.
    void SetGreeting(std::vector<Out> frames);
    // Sent each time exactly `received` arrives.
    void SetReply(std::string received, std::vector<Out> frames);
    // Accepts TCP connections but never answers their WebSocket handshake.
    void SetSilentHandshake(bool on);
    // Sends to the latest client.
    void Send(Out frame);

    std::vector<std::string> Received() const;
    // Waits until `text` has arrived `times` times in all.
    bool WaitReceived(const std::string& text, int times = 1, double seconds = 5);
    int Connections() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace sockettest
