/*
 * Answers HTTP calls in-process from a script. Start records the request and picks its answer,
 * then either parks the call in the held list or passes it to Deliver, which completes it at once
 * or after some turns of the main-thread dispatcher. Release and ReleaseFirst finish parked calls
 * later. One mutex guards the queue, handler, records and held list, and it is let go before a
 * call is completed or the handler runs, so code reached from there can call the transport again
 * without deadlock.
 */
#include "platform/ScriptedHttpTransport.h"

#include <algorithm>

#include "engine/core/MainThreadDispatcher.h"

namespace platform {
namespace {

HttpResponse ToResponse(const ScriptedAnswer& answer) {
    HttpResponse response;
    response.Outcome = answer.Outcome;
    response.Error = answer.Error;
    // Any other outcome carries only itself and its error; a status, headers or body scripted
    // beside it are dropped.
    if (answer.Outcome == kHTTP_OUTCOME::Completed) {
        response.Status = answer.Status;
        response.Headers = answer.Headers;
        response.BodyComplete = answer.BodyComplete;
        if (answer.BodyComplete) response.Body = answer.Body;
    }
    return response;
}

} // namespace

ScriptedAnswer ScriptedAnswer::Ok(std::string body, int status) {
    ScriptedAnswer answer;
    answer.Status = status;
    answer.Body = std::move(body);
    return answer;
}

ScriptedAnswer ScriptedAnswer::Failure(kHTTP_OUTCOME outcome, std::string reason) {
    ScriptedAnswer answer;
    answer.Outcome = outcome;
    answer.Status = 0;
    answer.BodyComplete = false;
    answer.Error = std::move(reason);
    return answer;
}

void ScriptedHttpTransport::Answer(std::string urlSuffix, ScriptedAnswer answer) {
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back({std::move(urlSuffix), std::move(answer)});
}

void ScriptedHttpTransport::SetHandler(Handler handler) {
    std::lock_guard lock(m_Mutex);
    m_Handler = std::move(handler);
}

std::vector<HttpRequest> ScriptedHttpTransport::Requests() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

size_t ScriptedHttpTransport::RequestCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Requests.size();
}

size_t ScriptedHttpTransport::QueuedAnswers() const {
    std::lock_guard lock(m_Mutex);
    return m_Queue.size();
}

// Calls cancelled while held still count here until a release drops them, so this can exceed the
// size of HeldRequests.
size_t ScriptedHttpTransport::HeldCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Held.size();
}

void ScriptedHttpTransport::Release() {
    std::vector<HeldCall> held;
    {
        std::lock_guard lock(m_Mutex);
        // Emptying the list first means a call that becomes held during the completions below
        // waits for the next release.
        held.swap(m_Held);
    }
    for (auto& entry : held) entry.Call->Complete(ToResponse(entry.Answer));
}

bool ScriptedHttpTransport::ReleaseFirst(std::optional<ScriptedAnswer> replacement) {
    HeldCall first;
    {
        std::lock_guard lock(m_Mutex);
        // Finished calls go first, so that a replacement is not spent on a cancelled one.
        std::erase_if(m_Held, [](const HeldCall& held) { return held.Call->IsDone(); });
        if (m_Held.empty()) return false;
        first = std::move(m_Held.front());
        m_Held.erase(m_Held.begin());
    }
    first.Call->Complete(ToResponse(replacement ? *replacement : first.Answer));
    return true;
}

std::vector<HttpRequest> ScriptedHttpTransport::HeldRequests() const {
    std::lock_guard lock(m_Mutex);
    std::vector<HttpRequest> requests;
    for (const HeldCall& held : m_Held)
        if (!held.Call->IsDone()) requests.push_back(held.Call->Request());
    return requests;
}

// Filters as HeldRequests does, so indices agree if no call is held, released or cancelled between
// the two.
std::vector<HttpSendOptions> ScriptedHttpTransport::HeldOptions() const {
    std::lock_guard lock(m_Mutex);
    std::vector<HttpSendOptions> options;
    for (const HeldCall& held : m_Held)
        if (!held.Call->IsDone()) options.push_back(held.Call->Options());
    return options;
}

// With frames at 2, the first posted run passes on 1 and the second 0, which completes the call. A
// call already done skips the remaining wait.
void ScriptedHttpTransport::Deliver(std::shared_ptr<HttpCall> call, ScriptedAnswer answer, int frames) {
    if (frames <= 0 || call->IsDone()) {
        call->Complete(ToResponse(answer));
        return;
    }
    engine::MainThreadDispatcher::Post(
        [call = std::move(call), answer = std::move(answer), frames]() mutable { Deliver(std::move(call), std::move(answer), frames - 1); });
}

void ScriptedHttpTransport::Start(std::shared_ptr<HttpCall> call) {
    std::optional<ScriptedAnswer> answer;
    Handler handler;
    {
        std::lock_guard lock(m_Mutex);
        m_Requests.push_back(call->Request());
        const std::string& url = call->Request().Url;
        for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it) {
            // Queue order decides, not the longest suffix: an empty suffix queued ahead of "/a"
            // takes a request for "/a".
            if (url.ends_with(it->UrlSuffix)) {
                answer = std::move(it->Answer);
                m_Queue.erase(it);
                break;
            }
        }
        // Copied so that it can run unlocked, even if SetHandler replaces it meanwhile.
        if (!answer) handler = m_Handler;
    }
    if (!answer && handler) answer = handler(call->Request());
    if (!answer)
        answer = ScriptedAnswer::Failure(kHTTP_OUTCOME::TransportFailed,
                                         std::string("no scripted answer for ") + HttpMethodName(call->Request().Method) +
                                             " " + call->Request().Url);
    // Holding wins over a delay: DelayFrames is ignored, and the release completes the call
    // directly.
    if (answer->Hold) {
        std::lock_guard lock(m_Mutex);
        m_Held.push_back({std::move(call), std::move(*answer)});
        return;
    }
    int frames = answer->DelayFrames;
    Deliver(std::move(call), std::move(*answer), frames);
}

} // namespace platform
