#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JSONNode.h"
#include "platform/RecordMapping.h"

// The content host keeps one folder per platform and pack version:
// <base>/AOS/<version>/ with "BundleData.json", the manifest pack and the packs.
namespace BundleUrls {
// The version folder, always ending with "/", with one "/" after the base.
std::string VersionFolder(std::string_view baseUrl, int bundleVersion);
} // namespace BundleUrls

// The pack document "BundleData.json" of a pack version.
struct BundleJsonData {
    static constexpr const char* kFILE_NAME = "BundleData.json";

    std::string MANIFEST_NAME;
    // The manifest pack's hash, 32 hexadecimal digits.
    std::string HASH;
    // Pack name to the size of its file in bytes, as the document writes it (fractions kept).
    std::map<std::string, double> BUNDLE_SIZE;
    double TOTAL_SIZE = 0;
    BRACKWEN_FIELDS(MANIFEST_NAME, HASH, TOTAL_SIZE)

    // The largest pack size a document may name: anything larger is a broken
    // document, not a pack.
    static constexpr int64_t kMAX_PACK_BYTES = int64_t(1) << 40;

    // Nothing, with the reason in `error`, when the text is not a JSON object
    // or a "BUNDLE_SIZE" entry is not a number from 0 to kMAX_PACK_BYTES (no
    // pack has a negative or endless size); a document without "BUNDLE_SIZE"
    // has no sizes.
    static std::optional<BundleJsonData> ParseTo(std::string_view json, std::string* error = nullptr);
};

// One entry of the pack build settings; read only by the pack build.
struct BundleSettingData {
    enum class kNAME_TYPE { DirectoryName = 0, FileName = 1 };
    bool IS_ENABLE = false;
    std::string TARGET;
    kNAME_TYPE NAME_TYPE = kNAME_TYPE::DirectoryName;
};

// One client version as the platform data lists it.
struct BaseVersionData {
    std::string VERSION_NAME;
    int STATE = 0;
    int SERVER_VERSION = 0;
    int BUNDLE_VERSION = 0;
    int VERSION_CODE = 0;
    BRACKWEN_FIELDS(SERVER_VERSION, BUNDLE_VERSION, VERSION_CODE)
};

// One pack version found in the object storage behind the content host.
struct BaseS3VersionData {
    bool CHECKED = false;
    int VERSION = 0;
    std::string SERVER_NAME;
    BaseS3VersionData(int bundleVersion, std::string serverVersion) : VERSION(bundleVersion), SERVER_NAME(std::move(serverVersion)) {}
};

// The version records of the platform data, for the pack tools.
class BundleLoadServerData {
public:
    using VersionListCallback = std::function<void(const std::vector<BaseVersionData>&)>;
    // Hears the platform-data answer and whether it failed.
    using PlatformDataAnswer = std::function<void(const platform::JSONNode& node, bool isError)>;

    // Where the data store lets the version records of a platform-data answer be heard.
    struct VersionHook {
        std::function<void(const void* owner, std::function<void(const platform::JSONNode&)> hook)> Add;
        std::function<void(const void* owner)> Remove;
    };

    BundleLoadServerData() = default;
    BundleLoadServerData(const BundleLoadServerData&) = delete;
    BundleLoadServerData& operator=(const BundleLoadServerData&) = delete;
    ~BundleLoadServerData();

    // Once the cloud services have checked their dependencies, listens on the data
    // store's version hook and sends the platform-data request; the callback gets
    // the records of the "AOS" platform, an empty list on failure.
    void ReqLoadServerPlatform(VersionListCallback callback);
    // How the request client sends the platform-data request, whose answer the data
    // store merges; installed by the runner's wiring. Without it the request counts as failed.
    static void SetPlatformDataRequester(std::function<void(PlatformDataAnswer)> requester);
    // The cloud services' dependency check, which calls back whatever it found; without one the load starts at once.
    static void SetDependencyCheck(std::function<void(std::function<void()>)> check);
    static void SetVersionHook(VersionHook hook);
    const std::vector<BaseVersionData>& GetVersionList() const { return m_ListOfVersionData; }

    // The data store's version hook: `node` is the platform's "VERSION" member, one
    // member per client version. Heard once per load.
    void OnParseVersionDataAsync(const platform::JSONNode& node);
    // `node` is the answer's "platformData": the list comes from its "AOS".
    void ParseToPlatform(platform::JSONNode node);
    void ParseToPlatformData(platform::JSONNode platformNode);

private:
    void SendPlatformRequest();
    void StopListening();
    void AddVersions(const platform::JSONNode& versions);
    std::vector<BaseVersionData> m_ListOfVersionData;
    VersionListCallback m_VersionListCallback;
    bool m_IsListening = false;
};
