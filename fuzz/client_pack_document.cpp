// The pack document ("BundleData.json") and the platform data the title road
// reads: a document is read or refused with a reason; every size read is a
// finite number of bytes within the bound, so the sizes sum to a finite total.
// The same text is read as platform data too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/foundation/content/BundleJsonData.h"
#include "fuzz/FuzzCheck.h"
#include "platform/JSONNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = BundleJsonData::ParseTo(text, &error);
    if (!document) {
        fuzz::Check(!error.empty(), "a pack document refused without a reason");
    } else {
        double total = 0;
        for (const auto& [name, bytes] : document->BUNDLE_SIZE) {
            fuzz::Check(std::isfinite(bytes) && bytes >= 0 && bytes <= static_cast<double>(BundleJsonData::kMAX_PACK_BYTES),
                        "a pack size outside the bound", name);
            total += bytes;
        }
        fuzz::Check(std::isfinite(total), "the pack sizes sum past any number");
    }

    platform::JSONNode node;
    if (!platform::JSONNode::TryParse(text, node)) return 0;
    BundleLoadServerData platformData;
    platformData.ParseToPlatform(node);
    platformData.ParseToPlatform(node["platformData"]);
    return 0;
}
