#pragma once
#include <filesystem>
#include <string>

#include "platform/JSONNode.h"

namespace server {

// Reads a whole file as JSON. False with a reason when it is missing,
// unreadable or malformed.
bool ReadJsonFile(const std::filesystem::path& path, platform::JSONNode& out, std::string* error);

} // namespace server
