#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/content/AssetPathFilter.h"
#include "client/foundation/core/Singleton.h"
#include "client/foundation/content/BundleJsonData.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/Packet.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/Hash128.h"
#include "engine/assets/PackCache.h"
#include "platform/Regex.h"

// What the download and load packets of one pack share: its name, the hash it
// is cached under, and the handler the result goes to.
template <typename Handler>
class BundlePacket : public BasedPacket {
public:
    using OnResultHandler = Handler;
    // The answer of a packet run over the app's own packs, in its streaming-assets folder.
    using OnStreamingResultHandler = std::function<void(bool error, const std::string& bundleName, std::shared_ptr<engine::AssetPack> pack)>;

    BundlePacket(std::string bundleName, OnResultHandler result, std::shared_ptr<engine::PackCache> cache)
        : m_Result(std::move(result)), m_BundleName(std::move(bundleName)), m_Cache(std::move(cache)) {}
    void SetCRC(std::uint32_t crc) { m_CRC = crc; }
    void SetHash(const engine::Hash128& hash) { m_Hash = hash; }
    void SetBundleAutoRelease(bool value) { m_IsAutoRelease = value; }
    const std::string& GetBundleName() const { return m_BundleName; }

    void DisposePacket() override {
        BasedPacket::DisposePacket();
        m_Result = nullptr;
    }

protected:
    OnResultHandler m_Result;
    std::string m_BundleName;
    std::uint32_t m_CRC = 0;
    engine::Hash128 m_Hash;
    bool m_IsAutoRelease = true;
    std::shared_ptr<engine::PackCache> m_Cache;
};

// Downloads one pack into the pack cache, checked against its hash there.
class BundleDownloadPacket
    : public BundlePacket<std::function<void(bool error, const std::string& bundleName, const std::string& url,
                                             const engine::Hash128& hash, std::shared_ptr<engine::AssetPack> pack)>> {
public:
    using BundlePacket::BundlePacket;
    // The most bytes the pack may have: its size in the pack document, when it gives one.
    void SetMaxBytes(size_t bytes) { m_MaxBytes = bytes; }
    size_t MaxBytes() const { return m_MaxBytes; }
    engine::Routine Execute(Completion completion) override;
    // Puts the app's own copy of the pack, "<streaming-assets folder>/<path>" (a path inside
    // that folder), into the cache under the pack's name and hash, unless it is there already;
    // its bytes must match the hash. The answer goes to `callback` alone (an empty name on
    // failure, the pack only without the automatic release); nothing else hears of it, and
    // neither the queue nor anything cached or loaded before is touched.
    engine::Routine Execute(OnStreamingResultHandler callback);

private:
    size_t m_MaxBytes = platform::kDEFAULT_MAX_BODY_BYTES;
};

// Loads one pack from the pack cache.
class BundleLoadPacket
    : public BundlePacket<std::function<void(bool error, const std::string& bundleName, std::shared_ptr<engine::AssetPack> pack)>> {
public:
    using BundlePacket::BundlePacket;
    engine::Routine Execute(Completion completion) override;
    // Loads the pack from the cache, having put the app's own copy there first as the download
    // packet's variant does. The answer goes to `callback` alone, with the pack's name on failure
    // too; nothing cached or loaded before is touched.
    engine::Routine Execute(OnStreamingResultHandler callback);
};

// Brings the asset packs of a pack version from the content host into the
// pack cache and keeps them loaded by name. A check: the pack document, the
// manifest pack, then (driven by the caller) the downloads of the packs the
// cache lacks and the loads of the cached ones. Every transfer runs on the
// packet queue. Packs are checked against the manifest's hashes and the
// manifest against the document's "HASH"; a pack name that is not a plain
// file name fails the check.
class BundleManager : public SingletonGameObject<BundleManager> {
public:
    enum class kRESULT_TYPE { None = 0, NeedToAll = 1, NeedToPart = 2, ProceedToTheNext = 3, AlreadyAllExist = 4, Error = 5 };
    using OnResultHandler = std::function<void(kRESULT_TYPE)>;

    // The folder of the pack cache; below the persistent data folder unless set
    // (an empty root unsets it).
    static void SetCacheRoot(std::filesystem::path root);
    static std::filesystem::path CacheRoot();
    const std::shared_ptr<engine::PackCache>& Cache();

    void ResetLoadPacket() { m_LoadPacket.clear(); }
    void ResetDownloadPacket() { m_DownloadPacket.clear(); }
    // The base URL must be HTTPS, or HTTP on a loopback host. Without the server the
    // packs are those shipped with the app, in its streaming-assets folder.
    void Initialization(int bundleVersion, bool isServer, const std::string& url);
    // Reads "<streaming-assets folder>/<fileName>" and hands its text to the callback
    // (the empty text, and one error, when it cannot be read).
    engine::Routine LoadStreamingAssets(std::string fileName, std::function<void(const std::string&)> callback);
    void ReqBundleData(const std::string& fileName, bool onlyNonCacheBundle, OnResultHandler callback);
    int GetDownloadPacketCount() const { return static_cast<int>(m_DownloadPacket.size()); }
    int GetLoadPacketCount() const { return static_cast<int>(m_LoadPacket.size()); }
    // In MB (2^20 bytes); a pack the document gives no size counts 0.
    double GetDownloadSize() const;
    // Bytes as the document gives them (a pack may be larger than 2 GiB).
    std::vector<double> GetDownloadSizes() const;
    std::string GetDownloadSizeToString() const;
    void RemoveDownloadBundle(kBUNDLE bundleName);
    void ReqBundleDownload(BasedPacket::OnProgressHandler callback);
    void ReqBundleLoad(BasedPacket::OnProgressHandler callback);

    const std::string& URL() const { return m_URL; }
    int BundleVersion() const { return m_BundleVersion; }
    // The loaded packs' names, in name order.
    std::vector<std::string> LoadedBundleNames() const;
    // Keeps a pack opened elsewhere as loaded (packs built in memory by tests).
    void AddLoadedBundle(const std::string& bundleName, std::shared_ptr<engine::AssetPack> pack);
    // Forgets every loaded pack without releasing it (its holders keep it).
    void ClearLoadedBundles() { m_DicBundle.clear(); }

    template <typename T>
    std::shared_ptr<T> LoadBundleObject(const std::string& bundleName, const std::string& fileName) const {
        const engine::AssetPack* pack = FindBundle(bundleName);
        return pack ? const_cast<engine::AssetPack*>(pack)->LoadAsset<T>(fileName) : nullptr;
    }
    template <typename T>
    std::shared_ptr<T> LoadBundleSubObject(const std::string& bundleName, const std::string& fileName, const std::string& assetName) const {
        const engine::AssetPack* pack = FindBundle(bundleName);
        if (!pack) return nullptr;
        for (auto& sub : const_cast<engine::AssetPack*>(pack)->LoadAssetWithSubAssets<T>(fileName))
            if (sub && sub->Name() == assetName) return sub;
        return nullptr;
    }
    bool ContainsBundleObject(const std::string& bundleName, const std::string& fileName) const;
    // The asset names of the kind's pack (filtered when a pattern is given);
    // one empty name when that pack is not loaded.
    std::vector<std::string> GetAllBundleNames(kBUNDLE bundleName, const platform::Regex* regex = nullptr) const;
    // The same, the names the filter takes, read in place from the pack's index.
    std::vector<std::string> GetAllBundleNames(kBUNDLE bundleName, const AssetPathFilter& filter) const;

    // Writes the manifest's URL beside the pack versions in the persistent data folder.
    void CachingBundleInfo(int ver, const std::string& fileName, const std::string& content);

    void DisposeObject() override;

private:
    // The pack document's size of a pack, as the bound of its download.
    size_t DocumentSizeBound(const std::string& name) const;
    void ResBundleData(const std::string& error, const std::vector<std::uint8_t>* buf);
    void ResManifest(bool error, const std::shared_ptr<engine::AssetPack>& pack);
    void ResBundleDownload(bool error, const std::string& name, const std::string& url, const engine::Hash128& hash);
    void ResBundleLoad(bool error, const std::string& name, std::shared_ptr<engine::AssetPack> pack);
    void ResError();
    void Report(kRESULT_TYPE result);
    std::shared_ptr<BundleLoadPacket> MakeLoadPacket(const std::string& name, const std::string& url, const engine::Hash128& hash);
    const engine::AssetPack* FindBundle(const std::string& bundleName) const;

    std::optional<BundleJsonData> m_BundleData;
    OnResultHandler m_Result;
    int m_BundleVersion = 0;
    std::string m_URL;
    bool m_IsOnlyNoneCacheBundle = false;
    std::vector<std::shared_ptr<BundleDownloadPacket>> m_DownloadPacket;
    std::vector<std::shared_ptr<BundleLoadPacket>> m_LoadPacket;
    std::map<std::string, std::shared_ptr<engine::AssetPack>> m_DicBundle;
    std::shared_ptr<engine::PackCache> m_Cache;
};
