#pragma once
#include <string>
#include <string_view>

#include "platform/JSONNode.h"

namespace server {

// Checks a request body before any rule sees it: it must be a JSON object, and
// each member the server knows must have the type the client sends (numbers for
// table ids, counts and enumeration values, texts for unique ids, booleans for
// flags) within range. Unknown members are let through. False with a reason.
bool CheckRequestBody(const platform::JSONNode& body, std::string* reason);

// Checks a request body's text before it is read: one JSON value and nothing
// else, so no byte-order mark before it and no NUL or other control byte
// anywhere (JSON allows none outside its white space). False with a reason.
bool CheckRequestText(std::string_view text, std::string* reason);

} // namespace server
