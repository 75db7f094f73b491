#include "server/BodyCheck.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace server {

using platform::JSONNode;

namespace {

enum class kMEMBER { Count, Flag, Text, DecimalText, Object };

// Members named alike mean alike across the client's requests.
const std::unordered_map<std::string_view, kMEMBER>& KnownMembers() {
    static const std::unordered_map<std::string_view, kMEMBER> kMembers = {
        {"country", kMEMBER::Text},          {"localDate", kMEMBER::DecimalText}, {"stageId", kMEMBER::Count},
        {"formationNum", kMEMBER::Count},    {"isNPC", kMEMBER::Flag},            {"isClear", kMEMBER::Flag},
        {"clearData", kMEMBER::Object},      {"sweepCount", kMEMBER::Count},      {"targetId", kMEMBER::Count},
        {"targetCount", kMEMBER::Count},     {"esperIndex", kMEMBER::Count},      {"storyIndex", kMEMBER::Count},
        {"challengeId", kMEMBER::Count},
    };
    return kMembers;
}

bool IsDecimalText(std::string_view text) {
    if (text.empty() || text.size() > 19) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

} // namespace

bool CheckRequestText(std::string_view text, std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (text.starts_with("\xEF\xBB\xBF")) return fail("the body starts with a byte-order mark");
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return fail("the body holds the control byte " + std::to_string(byte) + " at " + std::to_string(i));
    }
    return true;
}

bool CheckRequestBody(const JSONNode& body, std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    if (!body.IsObject()) return fail("the body is not a JSON object");
    const auto& known = KnownMembers();
    std::string problem;
    body.ForEachMember([&](std::string_view key, const JSONNode& value) {
        auto it = known.find(key);
        if (it == known.end()) return true;
        switch (it->second) {
        case kMEMBER::Count:
            if (!value.IsInteger()) problem = "\"" + std::string(key) + "\" is not an integer";
            else if (value.AsLong() < 0 || value.AsLong() > std::numeric_limits<int32_t>::max())
                problem = "\"" + std::string(key) + "\" is out of range";
            break;
        case kMEMBER::Flag:
            if (!value.IsBool()) problem = "\"" + std::string(key) + "\" is not a boolean";
            break;
        case kMEMBER::Text:
            if (!value.IsString()) problem = "\"" + std::string(key) + "\" is not a text";
            break;
        case kMEMBER::DecimalText:
            if (!value.IsString() || !IsDecimalText(value.Text()))
                problem = "\"" + std::string(key) + "\" is not a decimal integer text";
            break;
        case kMEMBER::Object:
            if (!value.IsObject()) problem = "\"" + std::string(key) + "\" is not an object";
            break;
        }
        return problem.empty();
    });
    if (!problem.empty()) return fail(problem);
    return true;
}

} // namespace server
