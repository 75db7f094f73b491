/*
 * Recognises a request that was sent before and gives back its first answer instead of running it
 * again. ReadRequestKey takes the key from header or body, FindKeptAnswer looks it up, ReserveKey
 * makes room for a new one before the rule runs, and KeepAnswer stores what the rule left in
 * context.Data. They share the RuleContext, whose store must have the request's transaction open.
 * A refusal is a false return by way of context.Fail.
 */
#include "server/RequestKeys.h"

#include <zlib.h>

#include <cctype>

#include "server/ErrorCodes.h"
#include "server/Secrets.h"

namespace server {

using platform::JSONNode;

namespace {

bool IsKeyText(std::string_view key) {
    if (key.empty() || key.size() > kREQUEST_KEY_MAX_LENGTH) return false;
    for (char c : key)
        if (c < '!' || c > '~') return false;
    return true;
}

// Four bytes of the inflated size, big-endian, then the deflated text.
constexpr size_t kSIZE_BYTES = 4;
// No answer of the server comes near it; a larger size is a damaged record.
constexpr uLong kMAX_ANSWER_TEXT = uLong(64) << 20;

} // namespace

// Puts the text's size before the deflated bytes, because zlib's uncompress must be given room for
// the whole result. A text of 300 bytes (0x012C) begins 00 00 01 2C. Returns an empty string when
// compression fails, which KeepAnswer stores as no answer.
std::string PackAnswer(const std::string& json) {
    uLongf deflatedSize = compressBound(static_cast<uLong>(json.size()));
    std::string packed(kSIZE_BYTES + deflatedSize, '\0');
    const uint32_t size = static_cast<uint32_t>(json.size());
    for (size_t i = 0; i < kSIZE_BYTES; ++i) packed[i] = static_cast<char>((size >> (8 * (kSIZE_BYTES - 1 - i))) & 0xFF);
    if (compress2(reinterpret_cast<Bytef*>(packed.data() + kSIZE_BYTES), &deflatedSize, reinterpret_cast<const Bytef*>(json.data()),
                  static_cast<uLong>(json.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    // compress2 took deflatedSize as the room available and set it to the bytes used; the rest of
    // the compressBound estimate is cut off.
    packed.resize(kSIZE_BYTES + deflatedSize);
    return packed;
}

std::optional<std::string> UnpackAnswer(const std::string& packed) {
    if (packed.size() <= kSIZE_BYTES) return std::nullopt;
    uLong size = 0;
    for (size_t i = 0; i < kSIZE_BYTES; ++i) size = (size << 8) | static_cast<unsigned char>(packed[i]);
    // Checked before the string is allocated, as a damaged prefix could ask for nearly 4 GiB. An
    // empty text can be packed but is not unpacked.
    if (size == 0 || size > kMAX_ANSWER_TEXT) return std::nullopt;
    std::string json(size, '\0');
    uLongf inflated = size;
    // A text longer than its stated size fails in uncompress for lack of room; a shorter one is
    // caught by comparing `inflated` with `size`.
    if (uncompress(reinterpret_cast<Bytef*>(json.data()), &inflated, reinterpret_cast<const Bytef*>(packed.data() + kSIZE_BYTES),
                   static_cast<uLong>(packed.size() - kSIZE_BYTES)) != Z_OK ||
        inflated != size)
        return std::nullopt;
    return json;
}

// True with `key` empty means the request carries none and runs without being remembered. Header
// names are compared without regard to case.
bool ReadRequestKey(RuleContext& context, std::optional<RequestKey>& key) {
    key.reset();
    std::optional<std::string> named;
    for (const auto& [name, value] : context.Headers) {
        if (name.size() != kIDEMPOTENCY_KEY_HEADER.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(kIDEMPOTENCY_KEY_HEADER[i]));
        if (!same) continue;
        // The same header repeated with the same value is accepted; with another value it is
        // unclear which request is meant.
        if (named && *named != value) return context.Fail(kERROR_VALIDATION, "two different Idempotency-Key headers");
        named = value;
    }
    if (named && !IsKeyText(*named))
        return context.Fail(kERROR_VALIDATION, "the Idempotency-Key must be 1 to " + std::to_string(kREQUEST_KEY_MAX_LENGTH) +
                                                   " visible ASCII characters");
    JSONNode body = context.Body;
    if (body.IsObject() && body.HasKey(kREQUEST_ID_MEMBER)) {
        const JSONNode requestId = body[kREQUEST_ID_MEMBER];
        if (!requestId.IsString()) return context.Fail(kERROR_VALIDATION, "\"requestId\" must be a string");
        const std::string id = requestId.Value();
        if (!IsKeyText(id))
            return context.Fail(kERROR_VALIDATION, "\"requestId\" must be 1 to " + std::to_string(kREQUEST_KEY_MAX_LENGTH) +
                                                       " visible ASCII characters");
        if (named && *named != id) return context.Fail(kERROR_VALIDATION, "the Idempotency-Key and \"requestId\" name different requests");
        named = id;
        // The member is removed from a clone, so context.Body still has it for the rule. Without
        // it the digest is the same whether a retry names its key in the header or in the body.
        body = body.Clone();
        body.Remove(kREQUEST_ID_MEMBER);
    }
    if (!named) return true;
    // The path is part of the digest, so one key used on two paths with equal bodies counts as two
    // requests.
    key = RequestKey{*named, SecretDigest(std::string(context.Target.Name) + "\n" + body.ToString())};
    return true;
}

// Three outcomes: true with `found` false for a new key, true with `found` set and the answer in
// context.Data, or false when the request is refused.
bool FindKeptAnswer(RuleContext& context, const RequestKey& key, bool& found) {
    found = false;
    const std::optional<PlayerStore::RequestKeyRecord> record = context.Store.FindRequestKey(context.UserId, key.Key);
    if (!record) return true;
    // A key past its age is pruned when the account next sends a new one; until then it still answers.
    if (record->RequestDigest != key.RequestDigest)
        return context.Fail(kERROR_VALIDATION, "the key " + key.Key + " was sent with another request");
    // Refused, not run again: the record proves that the changes were made, and a second run would
    // make them twice.
    if (!record->Answer)
        return context.Fail(kERROR_ANSWER_NOT_KEPT, "the request of key " + key.Key + " was carried out; its answer is no longer kept");
    const std::optional<std::string> text = UnpackAnswer(*record->Answer);
    JSONNode answer;
    if (!text || !JSONNode::TryParse(*text, answer))
        return context.Fail(kERROR_ANSWER_NOT_KEPT, "the request of key " + key.Key + " was carried out; its stored answer is damaged");
    context.Data = answer;
    found = true;
    return true;
}

// Meant to run before the rule, so that a refusal comes before any change. Pruning goes first
// because it may free the bytes the new key needs.
bool ReserveKey(RuleContext& context, const RequestKey& key) {
    const RequestKeySettings& settings = context.World.Options.RequestKeys;
    if (!context.Store.PruneRequestKeys(context.UserId, context.Now - settings.KeepMs, settings.AnswerBytes))
        return context.Fail(kERROR_INTERNAL, context.Store.Error());
    const int64_t held = context.Store.RequestKeyTotalsOf(context.UserId).RecordBytes;
    // The bound itself may be reached: with 1000 allowed and 900 held, a record of 100 fits and
    // one of 101 is refused. Answers are not counted here; they have their own bound.
    if (held + PlayerStore::RequestKeyRecordBytes(key.Key, key.RequestDigest) > settings.RecordBytes)
        return context.Fail(kERROR_TOO_MANY_KEYS, "the account's request keys still kept fill its bound of " +
                                                      std::to_string(settings.RecordBytes) +
                                                      " bytes; a new keyed request is refused until older keys age out");
    return true;
}

// Call it after the rule has filled context.Data, in the same transaction.
bool KeepAnswer(RuleContext& context, const RequestKey& key) {
    const RequestKeySettings& settings = context.World.Options.RequestKeys;
    const std::string packed = PackAnswer(context.Data.ToString());
    std::optional<std::string> answer;
    // An answer larger than the whole bound is stored as none. Kept, it would make the pruning
    // below drop the account's older answers and still not fit.
    if (!packed.empty() && static_cast<int64_t>(packed.size()) <= settings.AnswerBytes) answer = packed;
    // Pruned after the key is added, so that the new answer counts towards the bound.
    if (!context.Store.AddRequestKey(context.UserId, key.Key, key.RequestDigest, answer, context.Now) ||
        !context.Store.PruneRequestKeys(context.UserId, context.Now - settings.KeepMs, settings.AnswerBytes))
        return context.Fail(kERROR_INTERNAL, context.Store.Error());
    return true;
}

} // namespace server
