#pragma once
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

    // The path of an address, without scheme, host, query or fragment.
    static std::string PathOf(const std::string& url);

private:
    std::shared_ptr<platform::HttpTransport> m_Inner;
};
