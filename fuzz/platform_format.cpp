// The composite formatter with the input as its pattern (texts come from packs),
// over arguments of every kind: no crash, a bounded result, and a refused
// pattern leaves the output as it was. The input's last line, when it has one,
// is also tried as the specifier of a single value.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/Format.h"

namespace {

// What one pattern may produce: the formatter's cap on one text, and the pattern itself on failure.
constexpr size_t kMAX_RESULT = (size_t(1) << 20) + 4096;

const std::vector<platform::FormatArg>& Args() {
    static const std::vector<platform::FormatArg> args = {
        platform::FormatArg(12345),
        platform::FormatArg(-7.125),
        platform::FormatArg(0.1f),
        platform::FormatArg(std::numeric_limits<int64_t>::min()),
        platform::FormatArg(std::numeric_limits<uint64_t>::max()),
        platform::FormatArg(std::numeric_limits<double>::max()),
        platform::FormatArg(std::numeric_limits<double>::quiet_NaN()),
        platform::FormatArg(-std::numeric_limits<double>::infinity()),
        platform::FormatArg(std::string("text {0} with braces")),
        platform::FormatArg(true),
        platform::FormatArg(1e-300),
    };
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);
    const std::vector<platform::FormatArg>& args = Args();

    std::string out = "unchanged";
    std::string error;
    if (platform::TryFormat(pattern, args, out, &error)) {
        fuzz::Check(out.size() <= kMAX_RESULT, "a formatted text beyond the cap");
    } else {
        fuzz::Check(out == "unchanged", "a refused pattern changed the output", error);
        fuzz::Check(!error.empty(), "a refused pattern gives no reason");
    }
    const std::string formatted = platform::Format(pattern, args);
    fuzz::Check(formatted.size() <= std::max(kMAX_RESULT, pattern.size()), "Format went beyond the cap");

    const size_t line = pattern.rfind('\n');
    const std::string_view specifier = line == std::string_view::npos ? pattern : pattern.substr(line + 1);
    if (specifier.size() <= 256) {
        for (const platform::FormatArg& arg : args) {
            std::string value;
            if (platform::TryFormatValue(arg, specifier, value))
                fuzz::Check(value.size() <= kMAX_RESULT, "one value formatted beyond the cap");
            (void)platform::FormatValue(arg, specifier);
        }
    }
    return 0;
}
