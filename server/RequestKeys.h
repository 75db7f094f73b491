#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "server/RuleContext.h"

namespace server {

// Every request that changes a player's data may carry a key; the server
// carries each key of an account out once. Sent again (a retry after a lost
// answer, a proxy's repeat, a double tap), the request gets its first answer
// back and its rule does not run again. The key, the first answer and the
// rule's changes are written in the request's one transaction, so a crash
// leaves all of them or none.
inline constexpr std::string_view kIDEMPOTENCY_KEY_HEADER = "Idempotency-Key";
// The body member by which the draw, the spin and a purchase without a
// receipt name their request; it is the request's key when the header is absent.
inline constexpr std::string_view kREQUEST_ID_MEMBER = "requestId";
inline constexpr size_t kREQUEST_KEY_MAX_LENGTH = 255;

struct RequestKey {
    std::string Key;
    // What was asked under the key: the path and the body (without
    // "requestId"), as a digest.
    std::string RequestDigest;
};

// The key of a request, if it carries one. False, refused, for an empty or
// overlong key, one with bytes outside visible ASCII, or a header and a body
// "requestId" that name different keys.
bool ReadRequestKey(RuleContext& context, std::optional<RequestKey>& key);
// Whether the key was carried out before; its first answer is then in
// context.Data. False, refused, for the key sent with another request, or one
// whose answer is no longer kept.
bool FindKeptAnswer(RuleContext& context, const RequestKey& key, bool& found);
// Makes room for a new key: prunes the account's keys past their age, and
// refuses (kERROR_TOO_MANY_KEYS) the key whose record would take the
// account's records past their bound.
bool ReserveKey(RuleContext& context, const RequestKey& key);
// Keeps context.Data as the key's answer, compressed, and drops the oldest
// answers beyond the account's byte bound (their keys stay, so the request is
// still not carried out twice).
bool KeepAnswer(RuleContext& context, const RequestKey& key);

// The stored form of an answer and back; nothing when the bytes do not
// inflate to a JSON text.
std::string PackAnswer(const std::string& json);
std::optional<std::string> UnpackAnswer(const std::string& packed);

} // namespace server
