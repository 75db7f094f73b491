// A chapter's stage-map file from the scripts pack: a text that reads is
// written and read back to the same record, and written again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/data/tables/StageJsonData.h"
#include "fuzz/FuzzCheck.h"
#include "platform/RecordMapping.h"

using Brackwen::StageNodeTool::StageJsonData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StageJsonData map;
    std::string error;
    if (!platform::FromJSONText(text, map, &error)) return 0;
    const std::string written = platform::ToJSONText(map);
    StageJsonData back;
    fuzz::Check(platform::FromJSONText(written, back, &error), "a written stage map does not read back", written + ": " + error);
    fuzz::Check(platform::ToJSONText(back) == written, "a stage map changed through write and read", written);
    StageJsonData throughNode;
    fuzz::Check(platform::FromJSON(platform::JSONNode::Parse(written), throughNode, &error) &&
                    platform::ToJSONText(throughNode) == written,
                "a written stage map reads differently through a node", written);
    return 0;
}
