#pragma once
#include "platform/JSONNode.h"

// One section of the built-in platform settings ("Settings/Platform.json"):
// the publisher's game id, the analytics application key. An unreadable file
// or a missing section gives a none node, with one error.
platform::JSONNode PlatformSettings(const char* section);
