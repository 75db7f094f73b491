/*
 * Turns a client's callbacks into state that a test thread can block on. Attach registers handlers
 * that record into a counter and three lists under one mutex, and each change wakes the waiters,
 * which test their condition again under that mutex. The handlers keep a pointer to the recorder,
 * and the connect handler one to the client, so both must outlive the last callback. Nothing is
 * cleared between waits, so a wait also counts what was recorded before it began.
 */
#pragma once
// Records what a Socket.IO client reports from its worker thread, and waits for it.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/JSONNode.h"
#include "platform/socketio/SocketIOClient.h"

namespace sockettest {

using platform::JSONNode;
using platform::socketio::SocketIOClient;

class Recorder {
public:
    // `emitOnConnect`: an event the client emits each time it connects.
    void Attach(SocketIOClient& client, const std::vector<std::string>& events, std::string emitOnConnect = {}) {
        SocketIOClient* raw = &client;
        client.OnConnected([this, raw, emitOnConnect] {
            // Emitted before the count goes up, so a test woken by the connection knows the Emit
            // call has already returned.
            if (!emitOnConnect.empty()) raw->Emit(emitOnConnect);
            Add([](Recorder& r) { ++r.m_Connected; });
        });
        client.OnDisconnected([this](const std::string& reason) { Add([reason](Recorder& r) { r.m_Disconnected.push_back(reason); }); });
        client.OnError([this](const std::string& message) { Add([message](Recorder& r) { r.m_Errors.push_back(message); }); });
        for (const std::string& name : events)
            client.On(name, [this, name](const JSONNode& first) {
                std::string text = first.IsNone() ? "<none>" : first.ToString();
                Add([name, text](Recorder& r) { r.m_Events.push_back(name + " " + text); });
            });
    }
    template <typename P>
    bool WaitFor(P done, double seconds = 5) {
        return Wait(done, seconds);
    }
    bool WaitDisconnected(double seconds = 5) {
        return Wait([](const Recorder& r) { return !r.m_Disconnected.empty(); }, seconds);
    }
    bool WaitConnected(double seconds = 5) {
        // A disconnect ends the wait early instead of using up the timeout; the count then tells
        // which of the two happened.
        return Wait([](const Recorder& r) { return r.m_Connected > 0 || !r.m_Disconnected.empty(); }, seconds) && Connected() > 0;
    }
    bool WaitEvents(size_t count, double seconds = 5) {
        return Wait([count](const Recorder& r) { return r.m_Events.size() >= count || !r.m_Disconnected.empty(); }, seconds) &&
               Events().size() >= count;
    }
    int Connected() const {
        std::lock_guard lock(m_Mutex);
        return m_Connected;
    }
    std::vector<std::string> Disconnected() const {
        std::lock_guard lock(m_Mutex);
        return m_Disconnected;
    }
    std::vector<std::string> Errors() const {
        std::lock_guard lock(m_Mutex);
        return m_Errors;
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(m_Mutex);
        return m_Events;
    }

private:
    template <typename F>
    void Add(F change) {
        {
            std::lock_guard lock(m_Mutex);
            change(*this);
        }
        // Notified after the lock is released, so a woken waiter need not block on it again.
        m_Changed.notify_all();
    }
    template <typename P>
    bool Wait(P done, double seconds) {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return done(*this); });
    }

    // Recursive: the waits' conditions read through the locking getters.
    mutable std::recursive_mutex m_Mutex;
    // The _any variant is needed because std::condition_variable accepts only a lock on a plain
    // std::mutex.
    std::condition_variable_any m_Changed;
    int m_Connected = 0;
    std::vector<std::string> m_Disconnected;
    std::vector<std::string> m_Errors;
    std::vector<std::string> m_Events;
};

} // namespace sockettest
