/*
 * Holds the pack settings read from a built-in JSON resource, and the developer tools that list,
 * upload and delete pack versions in object storage. Settings start from the defaults in the
 * class, and keys present in the resource override them. The tools need Initialization first: it
 * makes the storage client and fetches the bucket names, which become usable once the version
 * records arrive. Listing then fills the version list that S3RemoveBundle works from. Uploads send
 * the parts of one file in parallel, and a mutex guards the progress title those tasks share with
 * its reader.
 */
#include "client/foundation/content/AssetBundleSetting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>

#include "client/foundation/content/ObjectStore.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "platform/Format.h"
#include "platform/JSONNode.h"

// The constructor and destructor are defined here because the header only forward-declares
// ObjectStore, and destroying the unique_ptr that holds the client needs the complete type.
AssetBundleSetting::AssetBundleSetting() = default;
AssetBundleSetting::~AssetBundleSetting() = default;

AssetBundleSetting* AssetBundleSetting::Instance() {
    static std::unique_ptr<AssetBundleSetting> instance;
    if (!instance) {
        instance = std::make_unique<AssetBundleSetting>();
        instance->Reload();
    }
    return instance.get();
}

// The fields are copied one by one because the class can't be copied whole. They are reset before
// reading since ReadResource leaves a field alone when its key is absent, so an old value would
// otherwise survive.
void AssetBundleSetting::Reload() {
    const AssetBundleSetting defaults;
    m_EditorBundleType = defaults.m_EditorBundleType;
    m_EditorSheetType = defaults.m_EditorSheetType;
    m_BundleType = defaults.m_BundleType;
    m_SheetType = defaults.m_SheetType;
    m_BundleResourcePath = defaults.m_BundleResourcePath;
    m_OutPutPath = defaults.m_OutPutPath;
    m_HasDeleteGSheetLib = defaults.m_HasDeleteGSheetLib;
    m_DistributionID = defaults.m_DistributionID;
    m_DistributionIDIndex = defaults.m_DistributionIDIndex;
    // ReadResource appends to this list, so without the clear a second Reload would hold the
    // entries twice.
    m_ListOfSettingData.clear();
    ReadResource();
}

void AssetBundleSetting::ReadResource() {
    std::optional<std::string> text;
    if (engine::Resources::HasText(kRESOURCE_NAME)) text = engine::Resources::LoadText(kRESOURCE_NAME);
    platform::JSONNode node;
    // Missing text, invalid JSON and JSON that isn't an object end the same way: one warning, and
    // no field is touched.
    if (!text || !platform::JSONNode::TryParse(*text, node) || !node.IsObject()) {
        engine::Log::Warning(std::string("no readable built-in ") + kRESOURCE_NAME + "; the pack settings keep their defaults");
        return;
    }
    // The cast takes its type from the field passed in, so one lambda serves both enums. A value
    // of 2 under m_BundleType becomes kBUNDLE_TYPE::Local.
    auto readEnum = [&node](const char* key, auto& field) {
        if (node.HasKey(key)) field = static_cast<std::remove_reference_t<decltype(field)>>(node[key].AsInt());
    };
    readEnum("m_EditorBundleType", m_EditorBundleType);
    readEnum("m_EditorSheetType", m_EditorSheetType);
    readEnum("m_BundleType", m_BundleType);
    readEnum("m_SheetType", m_SheetType);
    if (node.HasKey("m_BundleResourcePath")) m_BundleResourcePath = node["m_BundleResourcePath"].Value();
    if (node.HasKey("m_OutPutPath")) m_OutPutPath = node["m_OutPutPath"].Value();
    if (node.HasKey("m_BucketName")) m_BucketName = node["m_BucketName"].Value();
    if (node.HasKey("m_HasDeleteGSheetLib")) m_HasDeleteGSheetLib = node["m_HasDeleteGSheetLib"].AsBool();
    if (node.HasKey("m_DistributionID")) m_DistributionID = node["m_DistributionID"].Value();
    if (node.HasKey("m_DistributionIDIndex")) m_DistributionIDIndex = node["m_DistributionIDIndex"].AsInt();
    for (const auto& [index, entry] : node["m_ListOfSettingData"].Members()) {
        BundleSettingData data;
        data.IS_ENABLE = entry["IS_ENABLE"].AsBool();
        data.TARGET = entry["TARGET"].Value();
        data.NAME_TYPE = static_cast<BundleSettingData::kNAME_TYPE>(entry["NAME_TYPE"].AsInt());
        m_ListOfSettingData.push_back(std::move(data));
    }
}

// ---- Pack tools ------------------------------------------------------------------

bool AssetBundleSetting::HasBucketName() const {
    return std::find(m_ListBucketName.begin(), m_ListBucketName.end(), m_BucketName) != m_ListBucketName.end();
}

// Returns a copy made under the lock, because upload tasks may replace the title at the same
// moment.
std::string AssetBundleSetting::ProgressTitle() const {
    std::lock_guard lock(m_ProgressMutex);
    return m_ProgressTitle.empty() ? "Progress..." : m_ProgressTitle;
}

bool AssetBundleSetting::Initialization(const std::string& awsAccessKeyId, const std::string& awsSecretAccessKey) {
    if (m_IsInit) return true;
    if (!m_StoreFactory) {
        engine::Log::Error("pack tools: no object storage is set up");
        return false;
    }
    m_IsInit = true;
    m_Client = m_StoreFactory(awsAccessKeyId, awsSecretAccessKey);
    std::vector<std::string> buckets;
    // A factory that returns no client is turned into a failed answer, so the check below reports
    // both cases.
    const ObjectStore::Answer answer = m_Client ? m_Client->ListBuckets(buckets) : ObjectStore::Answer{500, "no storage client"};
    if (!answer.Ok()) {
        engine::Log::Error("pack tools: listing the buckets failed (" + std::to_string(answer.Status) + "): " + answer.Error);
        return false;
    }
    // True from this function means the buckets were listed; the version records come through this
    // callback, and IsS3DataLoad tells when they have. The buckets are captured by copy because
    // the local vector may be gone by then.
    m_PlatformDataLoader.ReqLoadServerPlatform([this, buckets](const std::vector<BaseVersionData>& versions) {
        // The names have to be stored before LoadBucketObject runs, as it gives up when
        // HasBucketName finds no match.
        m_ListBucketName = buckets;
        m_IsS3DataLoad = true;
        if (!m_BucketName.empty()) LoadBucketObject(versions);
    });
    return true;
}

bool AssetBundleSetting::LoadBucketObject(const std::vector<BaseVersionData>& versions) {
    // Cleared before any check, so a failed listing leaves an empty list rather than the former
    // bucket's. The entries are rebuilt, so CHECKED marks set on the old ones are not carried
    // over.
    m_ListS3VersionData.clear();
    if (!m_Client || !HasBucketName()) return false;
    std::vector<ObjectStore::ObjectInfo> objects;
    const ObjectStore::Answer answer = m_Client->ListObjects(m_BucketName, "", objects);
    if (!answer.Ok()) {
        engine::Log::Error("Error : " + std::to_string(answer.Status));
        return false;
    }
    std::vector<BaseVersionData> byCode = versions;
    // Sorted with the highest VERSION_CODE first, so the find_if below stops at the newest client
    // version using a pack. Equal codes keep the order they arrived in.
    std::stable_sort(byCode.begin(), byCode.end(), [](const auto& a, const auto& b) { return a.VERSION_CODE > b.VERSION_CODE; });
    for (const auto& object : objects) {
        const size_t first = object.Key.find('/');
        if (first == std::string::npos || object.Key.substr(0, first) != "AOS") continue;
        const size_t second = object.Key.find('/', first + 1);
        // For "AOS/12/ui.bundle" the slashes are at 3 and 6, so this takes two characters from 4:
        // "12". Without a second slash it takes the rest of the key.
        const std::string number = object.Key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        // Only plain digits pass, and at most nine of them: 999999999 fits an int, while ten
        // digits could exceed its range and make std::stoi throw.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) continue;
        const int version = std::stoi(number);
        auto user = std::find_if(byCode.begin(), byCode.end(), [version](const auto& v) { return v.BUNDLE_VERSION == version; });
        auto entry = std::find_if(m_ListS3VersionData.begin(), m_ListS3VersionData.end(),
                                  [version](const auto& e) { return e.VERSION == version; });
        // A version has many objects but gets one entry, made by the first of its keys.
        if (entry != m_ListS3VersionData.end()) {
            if (user != byCode.end()) entry->SERVER_NAME = user->VERSION_NAME;
        } else {
            m_ListS3VersionData.emplace_back(version, user != byCode.end() ? user->VERSION_NAME : std::string());
        }
    }
    std::stable_sort(m_ListS3VersionData.begin(), m_ListS3VersionData.end(),
                     [](const auto& a, const auto& b) { return a.VERSION < b.VERSION; });
    return true;
}

void AssetBundleSetting::ReloadBucketObject(std::function<void(bool listed)> done) {
    // The callback uses this object when the answer comes, so the object has to live until then.
    m_PlatformDataLoader.ReqLoadServerPlatform([this, done = std::move(done)](const std::vector<BaseVersionData>& versions) {
        const bool listed = LoadBucketObject(versions);
        if (done) done(listed);
    });
}

int AssetBundleSetting::S3UploadBundle(int uploadVersion) {
    namespace fs = std::filesystem;
    m_UploadVersion = uploadVersion;
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads turn a missing output folder into an empty walk, so the result is 0
    // uploaded files instead of an exception.
    for (fs::recursive_directory_iterator it(fs::path(m_OutPutPath) / "Android", ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() != ".meta") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the upload order repeatable.
    std::sort(files.begin(), files.end());
    m_TargetProgressCount = static_cast<int>(files.size());
    m_CurrentProgressCount = 0;
    if (!m_Client) {
        engine::Log::Error("pack tools: upload without a storage client");
        return 0;
    }
    int uploaded = 0;
    for (const fs::path& file : files) {
        // Only the file name goes into the key: with version 12, "Android/ui/a.bundle" becomes
        // "AOS/12/a.bundle". File names therefore need to be unique across the subfolders.
        const std::string key = "AOS/" + std::to_string(m_UploadVersion) + "/" + file.filename().string();
        if (UploadFile(file.string(), key)) ++uploaded;
        // Counts files attempted, failed ones too, so progress reaches the target while the return
        // value counts successes only.
        ++m_CurrentProgressCount;
    }
    engine::Log::Info("End!");
    return uploaded;
}

// Reads the whole file into memory, and the parts are views into that buffer. Relies on the caller
// having checked m_Client.
bool AssetBundleSetting::UploadFile(const std::string& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        engine::Log::Error("pack tools: cannot read " + path);
        return false;
    }
    std::string uploadId;
    ObjectStore::Answer answer = m_Client->InitiateMultipartUpload(m_BucketName, key, true, uploadId);
    if (!answer.Ok()) {
        engine::Log::Error("pack tools: " + key + " could not start (" + std::to_string(answer.Status) + "): " + answer.Error);
        return false;
    }
    // An empty file is one empty part: an upload needs at least one.
    const std::uint64_t size = bytes.size();
    // Rounds up: 12582912 bytes (12 MB) with parts of 5242880 give 3 parts, of 5242880, 5242880
    // and 2097152 bytes.
    const int partCount = std::max<int>(1, static_cast<int>((size + kPART_SIZE - 1) / kPART_SIZE));
    const std::string name = key.substr(key.rfind('/') + 1);
    std::atomic<std::uint64_t> sent{0};
    // Declared after the buffer, the counter and the name, so it is destroyed before them. The
    // destructor of a std::async future waits for its task, which keeps those references valid
    // even on an early exit.
    std::vector<std::future<std::pair<ObjectStore::Answer, std::string>>> parts;
    for (int n = 1; n <= partCount; ++n) {
        const std::uint64_t start = static_cast<std::uint64_t>(n - 1) * kPART_SIZE;
        const std::uint64_t length = std::min<std::uint64_t>(kPART_SIZE, size - std::min(size, start));
        // The loop values are captured by copy because they change while tasks run; the rest is
        // shared by reference. Parts run at the same time, so the client has to accept concurrent
        // UploadPart calls.
        parts.push_back(std::async(std::launch::async, [&, n, start, length] {
            std::string tag;
            ObjectStore::Answer part =
                m_Client->UploadPart(m_BucketName, key, uploadId, n, std::span<const std::uint8_t>(bytes.data() + start, length), tag);
            // fetch_add returns the total before the addition, so the length is added again to
            // include this part. A failed part adds 0.
            const std::uint64_t done = sent.fetch_add(part.Ok() ? length : 0) + (part.Ok() ? length : 0);
            char title[256];
            // Both figures are rounded down: 5242880 of 12582912 bytes sent shows 41.66%, and 100%
            // doesn't appear before everything is sent. An empty file shows 100 without dividing
            // by zero.
            std::snprintf(title, sizeof title, "%s ..... %.1fMB of %.2f%%", name.c_str(), std::floor(size / 1048576.0 * 10) / 10,
                          size ? std::floor(done * 10000.0 / size) / 100 : 100.0);
            std::lock_guard lock(m_ProgressMutex);
            m_ProgressTitle = title;
            return std::make_pair(part, tag);
        }));
    }
    std::vector<std::pair<int, std::string>> tags;
    bool failed = false;
    // Waits for every part even after one has failed, so no task is still sending when the upload
    // is aborted. Going by number also keeps the tags in part order, whichever part finished
    // first.
    for (int n = 1; n <= partCount; ++n) {
        auto [part, tag] = parts[static_cast<size_t>(n - 1)].get();
        if (!part.Ok()) {
            engine::Log::Error("pack tools: part " + std::to_string(n) + " of " + key + " failed (" + std::to_string(part.Status) +
                               "): " + part.Error);
            failed = true;
        }
        tags.emplace_back(n, tag);
    }
    if (!failed) {
        answer = m_Client->CompleteMultipartUpload(m_BucketName, key, uploadId, tags);
        if (answer.Ok()) return true;
        engine::Log::Error("pack tools: " + key + " could not be completed (" + std::to_string(answer.Status) + "): " + answer.Error);
    }
    // Reached after a failed part and after a failed completion alike, so neither leaves an
    // unfinished upload open.
    m_Client->AbortMultipartUpload(m_BucketName, key, uploadId);
    return false;
}

int AssetBundleSetting::S3RemoveBundle() {
    // Progress here counts versions, not objects, unlike the per-file count of an upload.
    m_TargetProgressCount = static_cast<int>(std::count_if(m_ListS3VersionData.begin(), m_ListS3VersionData.end(),
                                                           [](const auto& v) { return v.CHECKED; }));
    m_CurrentProgressCount = 0;
    {
        std::lock_guard lock(m_ProgressMutex);
        // An empty title makes ProgressTitle fall back to its default text instead of showing the
        // last upload.
        m_ProgressTitle.clear();
    }
    int deleted = 0;
    if (!m_Client) return 0;
    for (const auto& version : m_ListS3VersionData) {
        if (!version.CHECKED) continue;
        // The closing slash matters: "AOS/1/" doesn't match the keys of version 12, which "AOS/1"
        // would.
        const std::string prefix = "AOS/" + std::to_string(version.VERSION) + "/";
        std::vector<ObjectStore::ObjectInfo> objects;
        if (!m_Client->ListObjects(m_BucketName, prefix, objects).Ok()) continue;
        std::vector<std::string> keys;
        for (const auto& object : objects) keys.push_back(object.Key);
        if (m_Client->DeleteObjects(m_BucketName, keys).Ok()) {
            engine::Log::Info("삭제 완료 : " + prefix);
            deleted += static_cast<int>(keys.size());
        }
        ++m_CurrentProgressCount;
    }
    return deleted;
}

std::string AssetBundleSetting::CloudFrontInvalidation(const std::string& invalidationPath) {
    const std::string distribution = m_DistributionID.empty() ? std::string("no distribution chosen") : "distribution " + m_DistributionID;
    const std::string message = "nothing to invalidate for " + invalidationPath + " (" + distribution + "): the storage has no CDN in front of it";
    engine::Log::Info(message);
    // The caller gets the same text that was logged, so a tool can show it.
    return message;
}
