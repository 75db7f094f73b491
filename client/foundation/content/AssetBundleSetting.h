#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/foundation/content/BundleJsonData.h"

class ObjectStore;

// The settings of the pack system, the built-in resource "AssetBundleSetting"
// (a JSON object of the fields below, each optional). The run time reads the
// bundle type, the sheet type and the resource prefix.
class AssetBundleSetting {
public:
    static constexpr const char* kRESOURCE_NAME = "AssetBundleSetting";
    enum class kBUNDLE_TYPE { None = 0, Server = 1, Local = 2 };
    enum class kSHEET_TYPE { None = 0, Always = 1, Possible = 2 };

    // Read from the built-in resources on first use. Without the resource the
    // defaults stand (packs from the content host, the default prefix), and
    // that is logged once.
    static AssetBundleSetting* Instance();

    kBUNDLE_TYPE GetBundleType() const { return m_BundleType; }
    kSHEET_TYPE GetSheetType() const { return m_SheetType; }
    const std::string& BundleResourcePath() const { return m_BundleResourcePath; }
    const std::vector<BundleSettingData>& GetSettingDatas() const { return m_ListOfSettingData; }

    // For tests and tools that run without the shipped settings.
    void SetBundleType(kBUNDLE_TYPE type) { m_BundleType = type; }
    // Always: the JSON readers give the empty text (an online sheet the client
    // never has); Possible falls back to the normal source, as None does.
    void SetSheetType(kSHEET_TYPE type) { m_SheetType = type; }
    void SetBundleResourcePath(std::string path) { m_BundleResourcePath = std::move(path); }
    // Reads the resource again (the defaults when it is missing).
    void Reload();

    // ---- Pack tools (developer only; nothing in the client calls them) ----
    enum class kBUNDLE_STORAGE { CloudFront = 0, S3Bucket = 1 };
    static constexpr std::uint64_t kPART_SIZE = 5242880;
    using StoreFactory = std::function<std::unique_ptr<ObjectStore>(const std::string& accessKeyId, const std::string& secretAccessKey)>;

    AssetBundleSetting();
    ~AssetBundleSetting();
    AssetBundleSetting(const AssetBundleSetting&) = delete;
    AssetBundleSetting& operator=(const AssetBundleSetting&) = delete;

    // How Initialization makes its storage client (the storage's place is a setting).
    void SetStoreFactory(StoreFactory factory) { m_StoreFactory = std::move(factory); }
    bool IsInit() const { return m_IsInit; }
    bool IsS3DataLoad() const { return m_IsS3DataLoad; }
    int TargetProgressCount() const { return m_TargetProgressCount; }
    int CurrentProgressCount() const { return m_CurrentProgressCount; }
    const std::string& BucketName() const { return m_BucketName; }
    void SetBucketName(std::string name) { m_BucketName = std::move(name); }
    bool HasBucketName() const;
    void ResetBool() { m_IsInit = m_IsS3DataLoad = false; }
    void ResetS3Data() {
        m_ListS3VersionData.clear();
        m_UploadVersion = 0;
    }
    std::string ProgressTitle() const;
    const std::vector<std::string>& BucketNames() const { return m_ListBucketName; }
    std::vector<BaseS3VersionData>& S3Versions() { return m_ListS3VersionData; }
    BundleLoadServerData& PlatformDataLoader() { return m_PlatformDataLoader; }

    // Creates the storage client with the key pair (kept by the client only),
    // lists the buckets, then asks the game server for the version records;
    // when they arrive the buckets are kept, the data is marked loaded and the
    // chosen bucket's versions are listed. False when the storage refuses.
    bool Initialization(const std::string& awsAccessKeyId, const std::string& awsSecretAccessKey);
    // The pack versions in the chosen bucket ("AOS/<version>/..."), each named
    // after the client version with the highest VERSION_CODE that uses it.
    bool LoadBucketObject(const std::vector<BaseVersionData>& versions);
    bool LoadBucketObject() { return LoadBucketObject(m_PlatformDataLoader.GetVersionList()); }
    // Asks the game server for the version records again, then lists the chosen
    // bucket with them; `done` hears whether the listing succeeded.
    void ReloadBucketObject(std::function<void(bool listed)> done = {});
    // Uploads every file below <output>/Android/ (but ".meta" files) as
    // "AOS/<upload version>/<file name>", in parts of kPART_SIZE bytes sent at
    // once; a failed part aborts only its file's upload. The number of files
    // uploaded whole.
    int S3UploadBundle(int uploadVersion);
    // Deletes every object of the versions marked CHECKED; the number deleted.
    int S3RemoveBundle();
    // There is no CDN in front of the storage here: says so and invalidates nothing.
    std::string CloudFrontInvalidation(const std::string& invalidationPath);

    static inline kBUNDLE_STORAGE m_UsingBundleStorage = kBUNDLE_STORAGE::CloudFront;
    // Where the developer's own preference store keeps the storage kind its server switch chose; the game never reads it.
    static constexpr const char* kEDITOR_PREFS_KEY_DIRECT_DB = "AssetBundleSetting.DirectDB";
    // The CDN distribution chosen for an invalidation, as the tools' list holds it.
    const std::string& DistributionID() const { return m_DistributionID; }
    int DistributionIDIndex() const { return m_DistributionIDIndex; }
    void SetDistribution(std::string id, int index) {
        m_DistributionID = std::move(id);
        m_DistributionIDIndex = index;
    }
    // Whether the developer has removed the online-sheet library from the project; only the tools read it.
    bool HasDeleteGSheetLib() const { return m_HasDeleteGSheetLib; }

    kBUNDLE_TYPE m_EditorBundleType = kBUNDLE_TYPE::Server;
    kSHEET_TYPE m_EditorSheetType = kSHEET_TYPE::None;
    kBUNDLE_TYPE m_BundleType = kBUNDLE_TYPE::Server;
    kSHEET_TYPE m_SheetType = kSHEET_TYPE::None;
    std::string m_BundleResourcePath = "Assets/Editor Default Resources/BundleResources/";
    std::string m_OutPutPath = "Assets/AssetBundles/";
    bool m_HasDeleteGSheetLib = false;
    std::vector<BundleSettingData> m_ListOfSettingData;

private:
    void ReadResource();
    bool UploadFile(const std::string& path, const std::string& key);

    bool m_IsInit = false;
    bool m_IsS3DataLoad = false;
    StoreFactory m_StoreFactory;
    std::unique_ptr<ObjectStore> m_Client;
    std::vector<std::string> m_ListBucketName;
    std::string m_BucketName;
    int m_BucketNameIndex = 0;
    int m_UploadVersion = 0;
    std::vector<BaseS3VersionData> m_ListS3VersionData;
    int m_TargetProgressCount = 0;
    int m_CurrentProgressCount = 0;
    BundleLoadServerData m_PlatformDataLoader;
    mutable std::mutex m_ProgressMutex;
    std::string m_ProgressTitle;
    std::string m_DistributionID;
    int m_DistributionIDIndex = 0;
};
