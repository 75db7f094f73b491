#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace platform {

// What a scripted transport answers to one request.
struct ScriptedAnswer {
    kHTTP_OUTCOME Outcome = kHTTP_OUTCOME::Completed;
    int Status = 200;
    std::string Body;
    std::vector<HttpHeader> Headers;
    bool BodyComplete = true;
    // The reason given for anything short of a complete answer.
    std::string Error;
    // Frames (drains of the main-thread dispatcher) before the call completes;
    // its callback then runs on the next drain.
    int DelayFrames = 0;
    // Kept until ScriptedHttpTransport::Release.
    bool Hold = false;

    static ScriptedAnswer Ok(std::string body, int status = 200);
    static ScriptedAnswer Failure(kHTTP_OUTCOME outcome, std::string reason);
    ScriptedAnswer& After(int frames) {
        DelayFrames = frames;
        return *this;
    }
    ScriptedAnswer& Held() {
        Hold = true;
        return *this;
    }
};

// A transport that answers in-process, for unit tests: queued answers first
// (each used once, by the first request whose address ends with its suffix),
// then the handler, then a transport failure naming the request. It records
// every request it is given. The client's time-out is not simulated: script a
// TimedOut answer instead.
class ScriptedHttpTransport final : public HttpTransport {
public:
    using Handler = std::function<std::optional<ScriptedAnswer>(const HttpRequest&)>;

    // An empty suffix matches any address.
    void Answer(std::string urlSuffix, ScriptedAnswer answer);
    void SetHandler(Handler handler);

    std::vector<HttpRequest> Requests() const;
    size_t RequestCount() const;
    size_t QueuedAnswers() const;
    size_t HeldCount() const;
    // Completes every held call now (cancelled ones stay cancelled).
    void Release();
    // Completes the oldest held call still waiting, with `replacement` in place of its
    // own answer when given; false when none is held.
    bool ReleaseFirst(std::optional<ScriptedAnswer> replacement = std::nullopt);
    // The requests of the held calls still waiting (not cancelled), oldest first.
    std::vector<HttpRequest> HeldRequests() const;
    // The send options of the same calls, in the same order.
    std::vector<HttpSendOptions> HeldOptions() const;

    void Start(std::shared_ptr<HttpCall> call) override;

private:
    struct Queued {
        std::string UrlSuffix;
        ScriptedAnswer Answer;
    };
    struct HeldCall {
        std::shared_ptr<HttpCall> Call;
        ScriptedAnswer Answer;
    };

    static void Deliver(std::shared_ptr<HttpCall> call, ScriptedAnswer answer, int frames);

    mutable std::mutex m_Mutex;
    std::vector<Queued> m_Queue;
    Handler m_Handler;
    std::vector<HttpRequest> m_Requests;
    std::vector<HeldCall> m_Held;
};

} // namespace platform
