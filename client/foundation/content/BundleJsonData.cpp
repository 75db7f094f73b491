/*
 * Turns JSON into checked pack sizes and version records, and builds the folder URL of a pack
 * version. ParseTo is a single synchronous parse, while BundleLoadServerData runs a load in steps:
 * dependency check, hook registration, request, then the filled list goes to the callback. Both
 * the data store's hook and the request's own answer can finish a load, and m_IsListening decides
 * which of them reports. The requester, check and hook are shared by the whole process, so they
 * must be installed before a load starts.
 */
#include "client/foundation/content/BundleJsonData.h"

#include <cmath>

#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {
// Function-local statics are built on first use, so a setter called during another source file's
// static initialization still finds them constructed.
InstalledHook<void(BundleLoadServerData::PlatformDataAnswer)>& PlatformDataRequester() {
    static InstalledHook<void(BundleLoadServerData::PlatformDataAnswer)> hook("the platform-data request");
    return hook;
}
std::function<void(std::function<void()>)>& DependencyCheck() {
    static std::function<void(std::function<void()>)> check;
    return check;
}
BundleLoadServerData::VersionHook& DataStoreVersionHook() {
    static BundleLoadServerData::VersionHook hook;
    return hook;
}
} // namespace

std::string BundleUrls::VersionFolder(std::string_view baseUrl, int bundleVersion) {
    std::string base(baseUrl);
    // A base of "x" or "x/" with version 12 gives "x/AOS/12/" either way.
    if (!base.ends_with('/')) base += '/';
    return platform::Format("{0}AOS/{1}/", {base, bundleVersion});
}

namespace {

// A size in bytes, fractions kept: a finite number from 0 to the bound.
std::optional<double> PackBytes(const platform::JSONNode& size) {
    if (!size.IsNumber()) return std::nullopt;
    const double bytes = size.AsDouble();
    // NaN would slip through both range comparisons, since each is false for it, so the finite
    // check has to stay. The bound itself, 1099511627776, is accepted.
    if (!std::isfinite(bytes) || bytes < 0 || bytes > static_cast<double>(BundleJsonData::kMAX_PACK_BYTES)) return std::nullopt;
    return bytes;
}

} // namespace

std::optional<BundleJsonData> BundleJsonData::ParseTo(std::string_view json, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // A blank text is no document either (the node parser reads it as an empty object).
    if (platform::mapping::IsBlank(json)) return fail("the pack document is empty");
    platform::JSONNode node;
    if (!platform::JSONNode::TryParse(json, node) || !node.IsObject()) return fail("the pack document is not a JSON object");
    BundleJsonData data;
    // The name and hash are not checked here; BundleManager::ResBundleData refuses a document
    // where either is empty.
    data.MANIFEST_NAME = node["MANIFEST_NAME"].Value();
    data.HASH = node["HASH"].Value();
    data.TOTAL_SIZE = node["TOTAL_SIZE"].AsDouble();
    for (const auto& [name, size] : node["BUNDLE_SIZE"].Members()) {
        const std::optional<double> bytes = PackBytes(size);
        if (!bytes)
            return fail("the pack document's \"BUNDLE_SIZE\" of \"" + name + "\" is " + size.ToString() +
                        ", not a number of bytes from 0 to " + std::to_string(kMAX_PACK_BYTES));
        data.BUNDLE_SIZE[name] = *bytes;
    }
    return data;
}

void BundleLoadServerData::SetPlatformDataRequester(std::function<void(PlatformDataAnswer)> requester) {
    PlatformDataRequester().Set(std::move(requester));
}

void BundleLoadServerData::SetDependencyCheck(std::function<void(std::function<void()>)> check) { DependencyCheck() = std::move(check); }
void BundleLoadServerData::SetVersionHook(VersionHook hook) { DataStoreVersionHook() = std::move(hook); }

BundleLoadServerData::~BundleLoadServerData() { StopListening(); }

void BundleLoadServerData::StopListening() {
    // The flag makes a second call harmless and is cleared before Remove runs. The destructor
    // relies on this to drop a hook that captured `this`.
    if (!m_IsListening) return;
    m_IsListening = false;
    if (const auto& remove = DataStoreVersionHook().Remove) remove(this);
}

void BundleLoadServerData::ReqLoadServerPlatform(VersionListCallback callback) {
    // Stored before anything is sent, because without a requester the answer runs inside this very
    // call.
    m_VersionListCallback = std::move(callback);
    if (const auto& check = DependencyCheck())
        check([this] { SendPlatformRequest(); });
    else
        SendPlatformRequest();
}

void BundleLoadServerData::SendPlatformRequest() {
    StopListening();
    if (const auto& add = DataStoreVersionHook().Add) {
        // Set before Add, so that records handed over during registration are not ignored by
        // OnParseVersionDataAsync.
        m_IsListening = true;
        add(this, [this](const platform::JSONNode& node) { OnParseVersionDataAsync(node); });
    }
    // The data store hears a good answer first; an answer it never hands on (a failure, or one
    // without the platform's records) still ends the load, so the callback is never left waiting.
    PlatformDataAnswer answer = [this](const platform::JSONNode& node, bool isError) {
        // Read before StopListening clears the flag. A flag already cleared while a hook is
        // installed means the hook has reported, so the callback is not called twice.
        const bool unheard = m_IsListening || !DataStoreVersionHook().Add;
        StopListening();
        if (!unheard) return;
        if (isError) {
            m_ListOfVersionData.clear();
            engine::Log::Error("Error:: Platform Version Setting Load Failed");
        } else {
            ParseToPlatform(node["platformData"]);
        }
        if (m_VersionListCallback) m_VersionListCallback(m_ListOfVersionData);
    };
    if (const auto* requester = PlatformDataRequester().Get())
        (*requester)(std::move(answer));
    else
        answer(platform::JSONNode(), true);
}

void BundleLoadServerData::OnParseVersionDataAsync(const platform::JSONNode& node) {
    if (!m_IsListening) return;
    StopListening();
    // The hook is handed the "VERSION" member itself, whose members are the records
    // (looking for "AOS" inside it would always find the list empty).
    m_ListOfVersionData.clear();
    if (!node.IsObject()) engine::Log::Error("Error:: Platform Version Setting Load Failed");
    else AddVersions(node);
    if (m_VersionListCallback) m_VersionListCallback(m_ListOfVersionData);
}

// Appends without clearing, so OnParseVersionDataAsync and ParseToPlatform empty the list first. A
// member "1.2.0" holding a BUNDLE_VERSION of 7 becomes a record with that name and 7.
void BundleLoadServerData::AddVersions(const platform::JSONNode& versions) {
    for (const auto& [name, value] : versions.Members()) {
        BaseVersionData record;
        platform::FromJSON(value, record);
        record.VERSION_NAME = name;
        record.BUNDLE_VERSION = value["BUNDLE_VERSION"].AsInt();
        m_ListOfVersionData.push_back(std::move(record));
    }
}

void BundleLoadServerData::ParseToPlatform(platform::JSONNode node) {
    m_ListOfVersionData.clear();
    if (!node.IsObject()) {
        engine::Log::Error("Error:: Platform Version Setting Load Failed");
        return;
    }
    ParseToPlatformData(node.Remove("AOS"));
}

void BundleLoadServerData::ParseToPlatformData(platform::JSONNode platformNode) {
    // A platform entry that is not an object adds nothing, and the load then reports an empty list
    // without an error in the log.
    if (!platformNode.IsObject()) return;
    platform::JSONNode versions = platformNode.Remove("VERSION");
    engine::Log::Info("Parse Server Node : " + versions.ToString());
    AddVersions(versions);
}
