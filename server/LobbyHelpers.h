#pragma once
// What the lobby's rules share with those of the formations and the items: the
// player state, owned characters, integer lists of the body and the names a
// player types.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JSONNode.h"
#include "server/RuleContext.h"

namespace server {

inline constexpr int kCLASS_ESPER = 1;
inline constexpr int kCLASS_GUIDE = 2;

// The player state, an empty object when the account has none.
platform::JSONNode State(RuleContext& context);
// The player state, changed by a rule and answered whole (the client replaces it).
bool SaveState(RuleContext& context, const platform::JSONNode& userState);

// Whether the player owns a character of a class by its table id.
bool OwnsCharacter(RuleContext& context, int64_t characterClass, int64_t tid);

// A body member that is an array of integers; a refusal (validation) otherwise.
bool IntArray(RuleContext& context, std::string_view key, std::vector<int64_t>& values);
platform::JSONNode ToArray(const std::vector<int64_t>& values);

// The code points of a UTF-8 text; a byte that starts no well-formed sequence reads as itself.
std::vector<char32_t> CodePoints(std::string_view text);
// A name whose `length` keeps the limits of `limitKey`, that holds no control
// character nor a mark that steers the text's direction (which let one name
// show as another), and that no word filter row refuses.
bool CheckName(RuleContext& context, const std::string& name, std::string_view limitKey, size_t length);

} // namespace server
