#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "client/foundation/core/Singleton.h"

// Encodings of saved texts. Despite the name nothing here encrypts: Base64 is
// an encoding that anyone can read and change. The format stays because saves
// already on devices are written in it; never rely on it to protect anything.
class EncryptManager : public SingletonObject<EncryptManager> {
public:
    // MD5 changes nothing and is treated as None.
    enum class kTYPE { None = 0, Base64 = 1, MD5 = 2 };

    // The text's UTF-8 bytes in standard Base64 with padding.
    static std::string EncryptBase64(std::string_view text);
    // Nothing when the text is not valid Base64.
    static std::optional<std::string> DecryptBase64(std::string_view text);
};
