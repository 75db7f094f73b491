#pragma once
#include <string>

#include "platform/RecordMapping.h"

// The answer of Google's token endpoint to a code exchange.
struct GoogleTokenResponse {
    std::string access_token;
    std::string expires_in;
    std::string refresh_token;
    std::string scope;
    std::string token_type;
    std::string id_token;
    BRACKWEN_FIELDS(access_token, expires_in, refresh_token, scope, token_type, id_token)
};

// What the login server passes on of Apple's answer, in the Apple listener's "data".
struct AppleTokenResponse {
    std::string state;
    std::string code;
    std::string id_token;
    BRACKWEN_FIELDS(state, code, id_token)
};
