#pragma once
#include <string>
#include <string_view>

namespace server {

// 128 bits from the system's secure generator, as 32 hexadecimal digits.
// Empty when the generator fails.
std::string NewSecretToken();
// What the server keeps of a secret: its SHA-256, as 64 hexadecimal digits.
std::string SecretDigest(std::string_view secret);

} // namespace server
