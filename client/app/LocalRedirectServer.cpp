/*
 * Runs a small HTTP server on its own thread until one request is accepted as the sign-in's
 * answer. StartListening binds the port and starts the thread; the handler there asks the
 * subclass's ProcessRequest to judge each request. An accepted answer is posted to the main
 * thread, which stops the server and then raises OnReceived. The mutex guards the flag that lets a
 * single answer through per start.
 */
#include "client/app/LocalRedirectServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>

#include "client/app/GoogleTokenResponse.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace {

// The port of "scheme://host:port/...", or 0.
int PortOf(const std::string& uri) {
    const size_t scheme = uri.find("://");
    if (scheme == std::string::npos) return 0;
    const size_t hostStart = scheme + 3;
    const size_t colon = uri.find(':', hostStart);
    if (colon == std::string::npos) return 0;
    const size_t end = uri.find('/', colon);
    const std::string digits = uri.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
    int port = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The whole text must be digits: from_chars stops at the first other character, so "80a" is
    // refused by the pointer check.
    if (ec != std::errc() || ptr != digits.data() + digits.size() || port <= 0 || port > 65535) return 0;
    return port;
}

} // namespace

// Defined here because the header only forward-declares httplib::Server, and the unique_ptr needs
// the full type.
LocalRedirectServer::LocalRedirectServer() = default;

LocalRedirectServer::~LocalRedirectServer() { StopListening(); }

std::string LocalRedirectServer::SuccessPage(const std::string& heading) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><h1>" + heading +
           "</h1><p>Return to App.</p></body></html>";
}

bool LocalRedirectServer::StartListening(const std::string& redirectUri) {
    StopListening();
    const int port = PortOf(redirectUri);
    if (port == 0) {
        engine::Log::Error("sign-in listener: no port in the redirect address");
        return false;
    }
    m_Delivered = false;
    m_Listener = std::make_unique<httplib::Server>();
    // One request per connection, so that stopping never waits on an idle browser connection.
    m_Listener->set_keep_alive_max_count(1);
    // No SO_REUSEPORT: another process must not share the port and take the browser's answer.
    m_Listener->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The object must be owned by a shared_ptr; otherwise this reference is empty and the posted
    // answer is dropped.
    std::weak_ptr<LocalRedirectServer> weak = weak_from_this();
    auto handle = [this, weak](const httplib::Request& request, httplib::Response& response) {
        Answer answer;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Delivered) {
                // Requests that arrive after the accepted one, but before the main thread stops
                // the server, get 409.
                answer.Status = 409;
            } else {
                answer = ProcessRequest(request);
                if (answer.Accepted) m_Delivered = true;
            }
        }
        response.status = answer.Status;
        if (!answer.Page.empty()) response.set_content(answer.Page, "text/html; charset=utf-8");
        if (!answer.Accepted) return;
        // The stop joins the listener's thread, so it cannot be done from this handler, which runs
        // on the server's side.
        engine::MainThreadDispatcher::Post([weak, data = answer.Data] {
            std::shared_ptr<LocalRedirectServer> self = weak.lock();
            if (!self) return;
            self->StopListening();
            self->RaiseOnReceived(data);
        });
    };
    m_Listener->Get(".*", handle);
    m_Listener->Post(".*", handle);
    // Binding happens before the thread starts, so a port already in use is reported to the caller
    // at once.
    if (!m_Listener->bind_to_port("127.0.0.1", port)) {
        engine::Log::Error("sign-in listener: cannot listen on 127.0.0.1:" + std::to_string(port));
        m_Listener.reset();
        return false;
    }
    httplib::Server* listener = m_Listener.get();
    m_Thread = std::thread([listener] { listener->listen_after_bind(); });
    // A stop that comes before the loop runs would be lost, and the join would never end.
    while (!listener->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalRedirectServer::StopListening() {
    if (!m_Listener) return;
    m_Listener->stop();
    // The thread uses the server through a raw pointer, so it must end before the server is
    // destroyed.
    if (m_Thread.joinable()) m_Thread.join();
    m_Listener.reset();
}

bool LocalRedirectServer::IsListening() const { return m_Listener != nullptr; }

LocalRedirectServer::Answer LocalRedirectServerForGoogle::ProcessRequest(const httplib::Request& request) {
    Answer answer;
    if (request.method != "GET") {
        answer.Status = 405;
        return answer;
    }
    const std::string code = request.get_param_value("code");
    // A missing parameter reads as empty text. Refusing an empty expected state keeps a request
    // without any state from matching it. The refusal is the default Answer, status 400.
    if (code.empty() || m_ExpectedState.empty() || request.get_param_value("state") != m_ExpectedState) return answer;
    answer.Accepted = true;
    answer.Status = 200;
    answer.Page = SuccessPage("Google Login Success");
    answer.Data = code;
    return answer;
}

LocalRedirectServer::Answer LocalRedirectServerForApple::ProcessRequest(const httplib::Request& request) {
    Answer answer;
    if (request.method != "GET") {
        answer.Status = 405;
        return answer;
    }
    const std::string data = request.get_param_value("data");
    AppleTokenResponse token;
    if (data.empty() || !platform::FromJSONText(data, token) || m_ExpectedState.empty() || token.state != m_ExpectedState)
        return answer;
    answer.Accepted = true;
    answer.Status = 200;
    answer.Page = SuccessPage("Apple Login Success");
    // The receiver gets the whole JSON text, not a single field of it as with Google's code.
    answer.Data = data;
    return answer;
}
