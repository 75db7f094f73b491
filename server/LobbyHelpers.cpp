/*
 * Gives the rules their shared steps: reading and saving the player state, looking up owned
 * characters, converting integer arrays and vetting names. The checks that refuse do so through
 * context.Fail and return false, so a caller returns at once. CheckName leans on CodePoints, which
 * never fails, so malformed text is still examined.
 */
#include "server/LobbyHelpers.h"

#include <cctype>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int kFILTER_CONTAINS = 1;
constexpr int kFILTER_MATCHES = 2;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is required: tolower has undefined behaviour for the negative
    // values a plain char can hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Control characters, and the marks that steer the direction of text, which
// let one name show as another.
bool IsControl(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool bidirectional = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || bidirectional;
}

} // namespace

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow; 4 marks one that can lead nothing. For C3 A9,
        // extra is 1, the mask 0x1F leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        char32_t cp = extra == 0 ? c : static_cast<char32_t>(c & (0x3F >> extra));
        bool ok = extra < 4 && i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : c);
        // A failed sequence advances by one byte only, so the bytes after it are decoded afresh.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

bool CheckName(RuleContext& context, const std::string& name, std::string_view limitKey, size_t length) {
    const ServerTables& tables = context.World.Tables;
    // Both limits are inclusive, and length is in whatever unit the caller counted.
    if (length < static_cast<size_t>(ConfigValue(tables, limitKey, 0, 1)) || length > static_cast<size_t>(ConfigValue(tables, limitKey, 1, 64)))
        return context.Fail(kERROR_NAME_REFUSED, "the name's length is outside the limits");
    for (char32_t c : CodePoints(name))
        if (IsControl(c)) return context.Fail(kERROR_NAME_REFUSED, "the name holds a control character");
    const std::string lower = Lower(name);
    for (const JSONNode& row : tables.Rows("FilterData")) {
        const std::string word(row["FilterText"].Text());
        const int type = row["FilterType"].AsInt();
        // The first type ignores ASCII case and finds the word anywhere; the second needs the
        // exact name. "Ab" refuses "xaBy" under the first, but only "Ab" under the second.
        if ((type == kFILTER_CONTAINS && lower.find(Lower(word)) != std::string::npos) || (type == kFILTER_MATCHES && name == word))
            return context.Fail(kERROR_NAME_REFUSED, "the name holds a filtered word");
    }
    return true;
}

bool SaveState(RuleContext& context, const JSONNode& userState) {
    if (!SaveMember(context, "userState", userState)) return false;
    // Reached only after the store took the state, so a failed save puts nothing in the answer.
    context.Data.Set("userState", userState);
    return true;
}

JSONNode State(RuleContext& context) {
    JSONNode userState = context.Store.Member(context.UserId, "userState");
    return userState.IsObject() ? userState : JSONNode::NewObject();
}

bool OwnsCharacter(RuleContext& context, int64_t characterClass, int64_t tid) {
    if (characterClass == kCLASS_ESPER) return !Records(context, "esperList", "esperId").FindByTid(tid).IsNone();
    if (characterClass == kCLASS_GUIDE) return !Records(context, "guideList", "guideId").FindByTid(tid).IsNone();
    return false;
}

bool IntArray(RuleContext& context, std::string_view key, std::vector<int64_t>& values) {
    JSONNode array;
    if (!ReadArray(context, key, array)) return false;
    for (const JSONNode& value : array.Children()) {
        if (!value.IsInteger()) return context.Fail(kERROR_VALIDATION, "\"" + std::string(key) + "\" holds integers only");
        // Values are appended as they are read, so after a refusal the list may hold the integers
        // before the bad one.
        values.push_back(value.AsLong());
    }
    return true;
}

JSONNode ToArray(const std::vector<int64_t>& values) {
    JSONNode array = JSONNode::NewArray();
    for (int64_t value : values) array.Add(value);
    return array;
}

} // namespace server
