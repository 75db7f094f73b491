/*
 * Puts an inner call between the caller's call and the wrapped transport: the answer travels out
 * through it, counted down, timed and logged, and a cancel travels in.
 */
#include "client/app/RequestLogTransport.h"

#include <chrono>

#include "client/foundation/core/EnumNames.h"
#include "engine/core/Log.h"

std::string RequestLogTransport::PathOf(const std::string& url) {
    size_t begin = url.find("://");
    begin = begin == std::string::npos ? 0 : url.find('/', begin + 3);
    if (begin == std::string::npos) return "/";
    const size_t end = url.find_first_of("?#", begin);
    return url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

void RequestLogTransport::Start(std::shared_ptr<platform::HttpCall> call) {
    const auto started = std::chrono::steady_clock::now();
    const std::string method = platform::HttpMethodName(call->Request().Method);
    const std::string path = PathOf(call->Request().Url);
    // The links are weak both ways, so neither call keeps the other alive. If the caller's call is
    // gone, the answer is still logged but goes no further.
    std::weak_ptr<platform::HttpCall> outer = call;
    ++*m_InFlight;
    // The inner call's answer is logged and handed on, on the main thread.
    auto inner = std::make_shared<platform::HttpCall>(call->Request(), call->Options(), [outer, method, path, started, inFlight = m_InFlight](const platform::HttpResponse& response) {
        --*inFlight;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        engine::Log::Info("request " + method + " " + path + " " +
                          (response.Status ? std::to_string(response.Status) : std::string("failed")) + " " +
                          std::to_string(ms) + " ms");
        if (auto live = outer.lock()) live->Complete(response);
    });
    call->SetCancelHandler([weak = std::weak_ptr<platform::HttpCall>(inner)] {
        if (auto live = weak.lock()) live->Cancel();
    });
    m_Inner->Start(inner);
}
