// A table text read in place, window by window, must give exactly what the
// reference parser and reader give: the same rows, the same counts and the
// same first error. The first byte picks the window size, down to one byte,
// so rows, strings and numbers are cut anywhere.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/RecordMapping.h"

namespace {

struct Inner {
    int A = 0;
    std::string B;
    BRACKWEN_FIELDS(A, B)
};

struct Row {
    int I = 7;
    int64_t L = 0;
    double D = 0;
    float F = 0;
    bool Flag = false;
    std::string S = "default";
    std::vector<int> V{1};
    Inner Sub;
    std::vector<Inner> Subs;
    std::map<std::string, int> M;
    std::optional<int> O;
    platform::JSONNode N;
    int F1 = 0, F2 = 0, F3 = 0;
    BRACKWEN_FIELDS(I, L, D, F, Flag, S, V, Sub, Subs, M, O, N, F1, F2, F3)
};

constexpr size_t kWINDOWS[] = {1, 2, 5, 16, 64, 200, 1000, platform::TableText::kWINDOW_BYTES};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const size_t window = kWINDOWS[data[0] % (sizeof kWINDOWS / sizeof kWINDOWS[0])];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Blank text is an empty table, where the reference reads an empty object.
    if (platform::mapping::IsBlank(text)) return 0;

    std::vector<Row> rows(1);
    const platform::RecordListResult list = platform::ParseRecordList(text, rows, window);

    nlohmann::ordered_json parsed;
    std::string error;
    std::vector<Row> expected(1);
    platform::RecordListResult expectedList;
    if (platform::mapping::ParseForMapping(text, parsed, &error))
        expectedList = platform::ReadRecordList(platform::NlohmannReader<nlohmann::ordered_json>(parsed), expected);
    else
        expectedList.Error = error;

    fuzz::Check(list.Ok == expectedList.Ok, "a table is taken exactly when the reference takes it", text);
    fuzz::Check(list.Appended == expectedList.Appended && list.Skipped == expectedList.Skipped,
                "a table gives the reference's counts", text);
    fuzz::Check(list.Error == expectedList.Error, "a table gives the reference's first error", list.Error + " / " + expectedList.Error);
    fuzz::Check(platform::ToJSONText(rows) == platform::ToJSONText(expected), "a table gives the reference's rows", text);
    return 0;
}
