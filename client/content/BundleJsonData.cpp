/*
 * Reads two kinds of server JSON for asset bundles, a bundle manifest and the platform's list of
 * versions, and builds the folder address for a bundle version. The version list is fetched
 * through an installed requester: its answer is parsed into m_ListOfVersionData and then handed to
 * the stored callback. Failures end in an empty list rather than an exception, and the callback
 * still runs.
 */
#include "client/content/BundleJsonData.h"

#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {
InstalledHook<void(BundleLoadServerData::PlatformDataAnswer)>& PlatformDataRequester() {
    // A function-local static is built on first use, so installing the requester does not depend
    // on the order in which static objects are initialised.
    static InstalledHook<void(BundleLoadServerData::PlatformDataAnswer)> hook("the platform-data request");
    return hook;
}
} // namespace

std::string BundleUrls::VersionFolder(std::string_view baseUrl, int bundleVersion) {
    std::string base(baseUrl);
    // Accepts a base with or without the closing slash: "cdn" and "cdn/" with version 12 both give
    // "cdn/AOS/12/".
    if (!base.ends_with('/')) base += '/';
    return platform::Format("{0}AOS/{1}/", {base, bundleVersion});
}

std::optional<BundleJsonData> BundleJsonData::ParseTo(std::string_view json) {
    // A blank text is no document either (the node parser reads it as an empty object).
    if (platform::mapping::IsBlank(json)) return std::nullopt;
    platform::JSONNode node;
    if (!platform::JSONNode::TryParse(json, node) || !node.IsObject()) return std::nullopt;
    BundleJsonData data;
    data.MANIFEST_NAME = node["MANIFEST_NAME"].Value();
    data.HASH = node["HASH"].Value();
    data.TOTAL_SIZE = node["TOTAL_SIZE"].AsDouble();
    for (const auto& [name, size] : node["BUNDLE_SIZE"].Members()) data.BUNDLE_SIZE[name] = size.AsDouble();
    return data;
}

void BundleLoadServerData::SetPlatformDataRequester(std::function<void(PlatformDataAnswer)> requester) {
    PlatformDataRequester().Set(std::move(requester));
}

void BundleLoadServerData::ReqLoadServerPlatform(VersionListCallback callback) {
    // Stored before the request starts, because the answer can come within this same call, as it
    // does below when no requester is installed.
    m_VersionListCallback = std::move(callback);
    PlatformDataAnswer answer = [this](const platform::JSONNode& node, bool isError) {
        if (isError) {
            m_ListOfVersionData.clear();
            engine::Log::Error("Error:: Platform Version Setting Load Failed");
        } else {
            ParseToPlatform(node["platformData"]);
        }
        // Runs after a failure too, with the emptied list, so a caller waiting for the answer can
        // go on.
        if (m_VersionListCallback) m_VersionListCallback(m_ListOfVersionData);
    };
    if (const auto* requester = PlatformDataRequester().Get())
        (*requester)(std::move(answer));
    else
        answer(platform::JSONNode(), true);
}

void BundleLoadServerData::ParseToPlatform(platform::JSONNode node) {
    // Cleared before the checks, so an unusable answer leaves no versions of an earlier one
    // behind.
    m_ListOfVersionData.clear();
    if (!node.IsObject()) {
        engine::Log::Error("Error:: Platform Version Setting Load Failed");
        return;
    }
    ParseToPlatformData(node.Remove("AOS"));
}

void BundleLoadServerData::ParseToPlatformData(platform::JSONNode platformNode) {
    if (!platformNode.IsObject()) return;
    platform::JSONNode versions = platformNode.Remove("VERSION");
    engine::Log::Info("Parse Server Node : " + versions.ToString());
    for (const auto& [name, value] : versions.Members()) {
        BaseVersionData record;
        platform::FromJSON(value, record);
        // VERSION is an object keyed by version name, so the name is the member's key and is
        // written after the mapper has filled the record.
        record.VERSION_NAME = name;
        record.BUNDLE_VERSION = value["BUNDLE_VERSION"].AsInt();
        m_ListOfVersionData.push_back(std::move(record));
    }
}
