/*
 * Vets a request body in two steps: first its raw bytes, then the top-level members of the parsed
 * object. The byte step looks for a leading byte-order mark and for control characters, in SSE2
 * blocks where the build has them and byte by byte for the rest. The member step looks up each key
 * in a fixed table of expected types and does not descend into nested values. Both write a message
 * through the optional reason pointer only when they refuse.
 */
#include "server/BodyCheck.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace server {

using platform::JSONNode;

namespace {

enum class kMEMBER { Count, Flag, Text, DecimalText, Object };

// Members named alike mean alike across the client's requests.
const std::unordered_map<std::string_view, kMEMBER>& KnownMembers() {
    // Built once, on the first call. The string_view keys point at literals, which live as long as
    // the program.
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
    // The limit of 19 characters counts the sign, so a negative text has at most 18 digits. A lone
    // "-" and "+5" are refused, while "007" passes.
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
    // Bodies run to megabytes: the bytes are read through a plain pointer, and
    // sixteen at a time where the machine can, so that even a build without
    // optimisation checks one in a few milliseconds.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
#if defined(__SSE2__)
    const __m128i highestControl = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    // A block is loaded only while 16 bytes remain, so no read passes the end of the text. The
    // load is the unaligned one because the text may start at any address.
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The unsigned minimum equals the byte itself just for values up to 0x1F: 0x0A stays 0x0A,
        // but 0x41 becomes 0x1F and differs. A signed comparison would take UTF-8 bytes from 0x80
        // up for negative numbers and flag them.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, highestControl), bytes);
        const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(bytes, tab),
                                           _mm_or_si128(_mm_cmpeq_epi8(bytes, newline), _mm_cmpeq_epi8(bytes, carriageReturn)));
        // A block with a control byte is left to the byte loop below, which names it.
        if (_mm_movemask_epi8(_mm_andnot_si128(blank, control)) != 0) break;
    }
#endif
    // Goes on where the block loop stopped: at a block with a control byte, at a tail shorter than
    // 16 bytes, or at the start without SSE2.
    for (; p != end; ++p) {
        // Where char is signed, a byte such as 0xE3 would be negative without this cast and count
        // as below 0x20.
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return fail("the body holds the control byte " + std::to_string(byte) + " at " + std::to_string(p - begin));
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
    // Only members that are present get checked; a known member that is missing raises no problem
    // here.
    body.ForEachMember([&](std::string_view key, const JSONNode& value) {
        auto it = known.find(key);
        if (it == known.end()) return true;
        switch (it->second) {
        case kMEMBER::Count:
            // The value is read as a number only once it is known to be an integer. 0 and
            // 2147483647 pass; -1 and 2147483648 are out of range.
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
