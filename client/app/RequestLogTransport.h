#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/Http.h"

// Writes one log line per request, "request METHOD /path STATUS N ms", and
// nothing else of it: no headers, bodies or query strings, which may carry
// tokens, tickets or receipts.
class RequestLogTransport : public platform::HttpTransport {
public:
    explicit RequestLogTransport(std::shared_ptr<platform::HttpTransport> inner) : m_Inner(std::move(inner)) {}
    void Start(std::shared_ptr<platform::HttpCall> call) override;
    // Sends started whose answer has not yet been handed to the main thread's drain.
    size_t InFlight() const { return m_InFlight->load(); }

    // The path of an address, without scheme, host, query or fragment.
    static std::string PathOf(const std::string& url);

private:
    std::shared_ptr<platform::HttpTransport> m_Inner;
    std::shared_ptr<std::atomic<size_t>> m_InFlight = std::make_shared<std::atomic<size_t>>(0);
};
