#pragma once
#include <cstdint>
#include <string>

#include "platform/RecordMapping.h"

// One client version's entry of the platform data.
struct VersionData {
    int SERVER_VERSION = 0;
    // The asset-pack version to download.
    int BUNDLE_VERSION = 0;
    // The client version number the entry is for.
    int VERSION_CODE = 0;
    BRACKWEN_FIELDS(SERVER_VERSION, BUNDLE_VERSION, VERSION_CODE)
};

// The Android entry of the platform data, with this build's version entry.
struct ServerData {
    int64_t DT = 0;
    // The lowest client version number the server accepts.
    int ESSENTIAL_VERSION = 0;
    // The client version number under store review.
    int REVIEW_VERSION = 0;
    std::string URL;
    // All zero when the server lists no entry for this build: IsOldVersion
    // then asks for an update whenever the server names an essential version.
    VersionData VERSION;
    BRACKWEN_FIELDS(DT, ESSENTIAL_VERSION, REVIEW_VERSION, URL, VERSION)

    bool IsOldVersion() const { return VERSION.VERSION_CODE < ESSENTIAL_VERSION; }
    bool IsReviewVersion() const { return VERSION.VERSION_CODE == REVIEW_VERSION; }
};
