#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Event.h"

namespace httplib {
class Server;
struct Request;
} // namespace httplib

// A loopback listener for the browser sign-in's redirect. It binds 127.0.0.1
// only, whatever host the redirect address names, and serves until one
// request carries the expected answer; requests without it (or with another
// sign-in's `state`) are refused and the listening goes on. The answer is
// raised on the main thread, after which the listener stops.
class LocalRedirectServer : public std::enable_shared_from_this<LocalRedirectServer> {
public:
    struct Answer {
        bool Accepted = false;
        int Status = 400;
        std::string Page;
        // What OnReceived gets.
        std::string Data;
    };

    LocalRedirectServer();
    virtual ~LocalRedirectServer();

    // Raised on the main thread with the answer's data.
    engine::Event<const std::string&> OnReceived;

    virtual void RaiseOnReceived(const std::string& data) { OnReceived.Invoke(data); }
    // False (and nothing listening) when the address has no port or it cannot be bound.
    bool StartListening(const std::string& redirectUri);
    void StopListening();
    bool IsListening() const;

    // The `state` the answer must carry.
    void SetExpectedState(std::string state) { m_ExpectedState = std::move(state); }

    static std::string SuccessPage(const std::string& heading);

protected:
    // Runs on the listener's thread, one request at a time.
    virtual Answer ProcessRequest(const httplib::Request& request) = 0;

    std::string m_ExpectedState;

private:
    std::unique_ptr<httplib::Server> m_Listener;
    std::thread m_Thread;
    std::mutex m_Mutex;
    bool m_Delivered = false;
};

// Google's redirect: a GET whose query has the sign-in's `state` and a non-empty "code".
class LocalRedirectServerForGoogle : public LocalRedirectServer {
protected:
    Answer ProcessRequest(const httplib::Request& request) override;
};

// The login server's pass-on of Apple's answer: a GET whose query "data" is an
// AppleTokenResponse carrying the sign-in's `state`. Anything else is refused
// unread.
class LocalRedirectServerForApple : public LocalRedirectServer {
protected:
    Answer ProcessRequest(const httplib::Request& request) override;
};
