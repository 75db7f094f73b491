#pragma once
#include <memory>

#include "platform/Http.h"

// The one HTTP client of the game: requests, pack downloads and streamed
// files all go through it, so that a test's transport answers every one.
class SharedHttpClient {
public:
    static platform::HttpClient& Get();
    // Replaces the transport (tests answer in-process); the client is made on first use.
    static void SetTransport(std::shared_ptr<platform::HttpTransport> transport);
};
