#pragma once
#include <string>

#include "platform/JSONNode.h"

// One section of the built-in platform settings ("Settings/Platform.json"):
// the publisher's game id, the analytics application key. An unreadable file
// or a missing section gives a none node, with one error.
platform::JSONNode PlatformSettings(const char* section);

// A web page of the deployment from the "Pages" section (the client-update,
// customer-service, terms and privacy pages); "" when it is not set.
std::string PlatformPage(const char* key);
