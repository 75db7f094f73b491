#pragma once
#include <string>
#include <vector>

#include "client/foundation/content/SpriteKind.h"
#include "platform/RecordMapping.h"

// The built-in settings asset "ResourcesPaths": the path of each sprite atlas
// inside the Atlas pack (without extension).
class ResourcesPaths {
public:
    static constexpr const char* kRESOURCE_NAME = "ResourcesPaths";

    struct AtlasPath {
        kSPRITE Atlas = kSPRITE::Common;
        std::string Path;
        BRACKWEN_FIELDS(Atlas, Path)
    };

    std::vector<AtlasPath> m_AtlasPaths;
    BRACKWEN_FIELDS(m_AtlasPaths)

    // Read from the built-in resources on first use and kept; without a
    // readable resource the list is empty (logged once).
    static const ResourcesPaths* Instance();
    // The path of the first entry of the kind; empty when there is none.
    std::string GetAtlasPath(kSPRITE sprite) const;
    // Reads the resource again (tests switch resource folders).
    static void Reload();
};
