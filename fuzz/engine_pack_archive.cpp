// A pack file as downloaded: any bytes. A pack is sealed by the MD5 of its bytes
// in the archive comment, which no mutation keeps; an input ending in a seal has
// it recomputed first, so that the changed bytes reach the archive reader, the
// index and the loaders.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetFiles.h"
#include "engine/assets/Hash128.h"
#include "fuzz/FuzzPacks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    fuzz::RegisterLoaders();
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= engine::kPACK_TRAILER_LENGTH &&
        std::equal(engine::kPACK_TRAILER_TAG.begin(), engine::kPACK_TRAILER_TAG.end(),
                   bytes.end() - static_cast<std::ptrdiff_t>(engine::kPACK_TRAILER_LENGTH))) {
        const std::string digest = engine::Hash128::Compute(std::span(bytes.data(), bytes.size() - 32)).ToString();
        std::copy(digest.begin(), digest.end(), bytes.end() - 32);
    }
    std::string error;
    std::shared_ptr<engine::AssetPack> pack = engine::AssetPack::OpenMemory(std::move(bytes), "fuzzed", &error);
    if (!pack) {
        fuzz::Check(!error.empty(), "a refused pack gives no reason");
        return 0;
    }
    fuzz::LoadEverything(*pack);
    return 0;
}
