/*
 * Passes both directions straight to the platform's Base64 functions, without any key or stored
 * state.
 */
#include "client/foundation/save/EncryptManager.h"

#include "platform/TextUtil.h"

std::string EncryptManager::EncryptBase64(std::string_view text) { return platform::Base64Encode(text); }

std::optional<std::string> EncryptManager::DecryptBase64(std::string_view text) { return platform::Base64Decode(text); }
