#include "platform/RecordMapping.h"

#include <cstring>

#include "platform/JsonSplit.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::mapping {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool ParseForMapping(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
    if (IsBlank(text)) {
        out = nlohmann::ordered_json::object();
        return true;
    }
    try {
        out = nlohmann::ordered_json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& ex) {
        if (error) *error = ex.what();
        out = nlohmann::ordered_json();
        return false;
    }
}

namespace {

#if defined(__x86_64__)
// jsonsplit::ScanBlock 32 bytes at a time, where the processor has AVX2.
__attribute__((target("avx2"))) jsonsplit::BlockBits ScanAvx2(const char* block) {
    jsonsplit::BlockBits bits;
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i backslash = _mm256_set1_epi8('\\');
    const __m256i open = _mm256_set1_epi8('{');
    const __m256i close = _mm256_set1_epi8('}');
    const __m256i fold = _mm256_set1_epi8(0x20);
    for (int part = 0; part < 2; ++part) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part));
        const __m256i folded = _mm256_or_si256(bytes, fold);
        const int shift = 32 * part;
        bits.Quote |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, quote)))) << shift;
        bits.Backslash |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, backslash))))
                          << shift;
        bits.Open |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, open)))) << shift;
        bits.Close |= static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(folded, close)))) << shift;
    }
    return bits;
}

#endif

} // namespace

bool SplitTable(std::string_view text, std::vector<std::string_view>& runs, size_t& rows) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return jsonsplit::Split(text, JsonTape::kSLICE_BYTES, runs, &rows, ScanAvx2);
#endif
    rows = 0;
    return JsonTape::SplitArray(text, runs);
}

} // namespace platform::mapping
