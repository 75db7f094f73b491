/*
 * Holds the one HTTP client in a function-local static and makes it on first use, from either Get
 * or SetTransport.
 */
#include "client/foundation/core/SharedHttpClient.h"

namespace {

std::unique_ptr<platform::HttpClient>& ClientHolder() {
    static std::unique_ptr<platform::HttpClient> client;
    return client;
}

} // namespace

platform::HttpClient& SharedHttpClient::Get() {
    std::unique_ptr<platform::HttpClient>& client = ClientHolder();
    if (!client) client = std::make_unique<platform::HttpClient>();
    return *client;
}

void SharedHttpClient::SetTransport(std::shared_ptr<platform::HttpTransport> transport) {
    std::unique_ptr<platform::HttpClient>& client = ClientHolder();
    // A new client starts with this transport; an existing one is kept, so references from Get
    // stay valid.
    if (!client) client = std::make_unique<platform::HttpClient>(std::move(transport));
    else client->SetTransport(std::move(transport));
}
