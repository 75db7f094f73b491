/*
 * Brings the packs of one content version into the cache and opens them, in stages the caller
 * drives. ReqBundleData fetches the pack document, then the manifest pack, and sorts the
 * manifest's entries into a download and a load queue. The caller then runs ReqBundleDownload,
 * whose finished packs join the load queue, and ReqBundleLoad, which fills m_DicBundle. Results
 * come back through the one handler in m_Result, which an error clears. The packet routines do the
 * file work and share the manager's cache, while packet callbacks reach the manager through a Ref
 * that is checked before use.
 */
#include "client/foundation/content/BundleManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/foundation/content/PacketManager.h"
#include "client/foundation/content/VideoPlayerController.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {
// No value means the default folder; BundleManager::CacheRoot looks here on each call.
std::optional<std::filesystem::path>& CacheRootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

// HTTPS, or HTTP on a loopback host: the origin part of the URL must pass the
// same rule as the game servers'.
bool IsAcceptedBaseUrl(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    // The search starts behind the "://". With the scheme "https" and the host "host", scheme is 5
    // and the slash is found at 12, so the path is cut off. Without a slash, npos makes substr
    // pass the whole URL.
    const size_t slash = url.find('/', scheme + 3);
    return CloudFunctionsAPI::IsAcceptedOrigin(url.substr(0, slash));
}

// The pack failure of a download or load packet: the queue's reset voids the
// rest, and the result hears the failure.
template <typename Report>
void FailPacket(const std::string& name, const std::string& reason, Report report) {
    engine::Log::Error("pack " + name + ": " + reason);
    PacketManager::Instance()->ResDownloadError(report);
}

// The app's own copy of a pack, "<streaming-assets folder>/<path>", put into the cache under
// (name, hash) unless the cache holds it already. It is copied beside the cache and adopted
// there, so that it is checked against the hash without sitting in memory and a copy that does
// not match leaves nothing behind.
bool CacheFromStreamingAssets(engine::PackCache* cache, const std::string& name, const engine::Hash128& hash, const std::string& path,
                              std::string& error) {
    if (!cache || !cache->Ready()) return error = "the pack cache cannot be used", false;
    // Checked before DownloadPathOf turns the name into a file path.
    if (!engine::PackCache::IsValidPackName(name)) return error = "\"" + name + "\" is not a plain pack name", false;
    const std::filesystem::path relative(path);
    // "packs/atlas" passes, while an empty path, "/atlas" and "../atlas" are refused. So is
    // "a/../atlas", because any ".." part counts, even where the path would end up inside the
    // folder.
    const bool inside = !path.empty() && !relative.has_root_path() &&
                        std::none_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; });
    if (!inside) return error = "\"" + path + "\" is not a path inside the streaming-assets folder", false;
    if (cache->IsCached(name, hash)) return true;
    const std::filesystem::path source = platform::Format("{0}/{1}", {VideoPlayerController::StreamingAssetsPath(), path});
    const std::filesystem::path copy = cache->DownloadPathOf(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec) ||
        !std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing, ec)) {
        // A second error code keeps `ec` intact for the message below while a half-written copy is
        // removed.
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
        return error = "cannot read " + source.string() + (ec ? ": " + ec.message() : std::string(": not a file")), false;
    }
    return cache->AdoptFile(name, hash, copy, &error);
}

void FailStreamingPacket(const std::string& name, const std::string& reason) {
    engine::Log::Error("pack " + name + " from the streaming assets: " + reason);
}
} // namespace

// ---- Packets ----------------------------------------------------------------

engine::Routine BundleDownloadPacket::Execute(Completion completion) {
    OnResultHandler result = m_Result;
    const std::string name = m_BundleName;
    // Holds its own copies of the handler and the name, so that it can report without reading the
    // packet's members.
    auto fail = [result, name] {
        if (result) result(true, name, std::string(), engine::Hash128{}, nullptr);
    };
    if (!m_Cache || !m_Cache->Ready()) {
        FailPacket(name, "the pack cache cannot be used", fail);
        co_return;
    }
    // The body streams to a file of the cache, checked and renamed into place
    // once whole, so a pack of any size never sits in memory.
    const std::filesystem::path download = m_Cache->DownloadPathOf(name);
    std::error_code ignored;
    // Clears what an earlier attempt may have left at the same path, before the new body is
    // written there.
    std::filesystem::remove(download, ignored);
    auto transfer = std::make_shared<PacketTransfer>();
    // The transfer object carries the outcome back: an empty Error means the body arrived.
    // m_MaxBytes caps the size, which ResManifest takes from the pack document.
    co_await TransferRoutine(platform::HttpRequest(platform::kHTTP_METHOD::Get, m_Path), transfer, this, download.string(), m_MaxBytes);
    if (!transfer->Error.empty()) {
        std::filesystem::remove(download, ignored);
        FailPacket(name, transfer->Error, fail);
        co_return;
    }
    std::string error;
    if (!m_Cache->AdoptFile(name, m_Hash, download, &error)) {
        FailPacket(name, error, fail);
        co_return;
    }
    std::shared_ptr<engine::AssetPack> pack;
    // An auto-release packet only fills the cache. Its handler then hears success with a null
    // pack, so a null pack alone must not be read as a failure here.
    if (!m_IsAutoRelease) {
        pack = m_Cache->Load(name, m_Hash, &error);
        if (!pack) {
            FailPacket(name, error, fail);
            co_return;
        }
    }
    InvokeProgress(1.0f);
    // On success the result handler runs before the completion. The failure paths return without
    // calling the completion and go through PacketManager::ResDownloadError instead.
    if (m_Result) m_Result(false, name, m_Path, m_Hash, pack);
    if (completion) completion();
}

// Takes the pack from the streaming assets rather than the network. A failure is logged and told
// to the callback with an empty name, without the queue reset that FailPacket causes.
engine::Routine BundleDownloadPacket::Execute(OnStreamingResultHandler callback) {
    const std::string name = m_BundleName;
    std::string error;
    std::shared_ptr<engine::AssetPack> pack;
    bool stored = CacheFromStreamingAssets(m_Cache.get(), name, m_Hash, m_Path, error);
    // Loads and tests in one step: a null pack turns `stored` false, and the failure branch below
    // reports the reason Load left in `error`.
    if (stored && !m_IsAutoRelease) stored = (pack = m_Cache->Load(name, m_Hash, &error)) != nullptr;
    if (!stored) {
        FailStreamingPacket(name, error);
        if (callback) callback(true, std::string(), nullptr);
        co_return;
    }
    InvokeProgress(1.0f);
    if (callback) callback(false, name, std::move(pack));
}

// Unlike the download packet, this one opens the pack even when it is to be released, so a pack
// that cannot be opened is still reported as failed.
engine::Routine BundleLoadPacket::Execute(OnStreamingResultHandler callback) {
    const std::string name = m_BundleName;
    std::string error;
    std::shared_ptr<engine::AssetPack> pack;
    if (CacheFromStreamingAssets(m_Cache.get(), name, m_Hash, m_Path, error)) pack = m_Cache->Load(name, m_Hash, &error);
    if (!pack) {
        FailStreamingPacket(name, error);
        if (callback) callback(true, name, nullptr);
        co_return;
    }
    if (m_IsAutoRelease) {
        pack->Unload(true);
        // The callback then gets success with a null pack, as the pack is already unloaded.
        pack.reset();
    }
    InvokeProgress(1.0f);
    if (callback) callback(false, name, std::move(pack));
}

// Reads from the cache alone, so the pack must have been adopted under this name and hash before.
// A miss is a failure, not a reason to download.
engine::Routine BundleLoadPacket::Execute(Completion completion) {
    OnResultHandler result = m_Result;
    const std::string name = m_BundleName;
    auto fail = [result, name] {
        if (result) result(true, name, nullptr);
    };
    if (!m_Cache || !m_Cache->Ready()) {
        FailPacket(name, "the pack cache cannot be used", fail);
        co_return;
    }
    std::string error;
    std::shared_ptr<engine::AssetPack> pack = m_Cache->Load(name, m_Hash, &error);
    if (!pack) {
        FailPacket(name, error, fail);
        co_return;
    }
    if (m_IsAutoRelease) {
        pack->Unload(true);
        pack.reset();
    }
    InvokeProgress(1.0f);
    if (m_Result) m_Result(false, name, pack);
    if (completion) completion();
}

// ---- The manager ----------------------------------------------------------------

void BundleManager::SetCacheRoot(std::filesystem::path root) {
    // An empty root gives the default back.
    if (root.empty()) CacheRootOverride().reset();
    else CacheRootOverride() = std::move(root);
}

std::filesystem::path BundleManager::CacheRoot() {
    if (CacheRootOverride()) return *CacheRootOverride();
    return std::filesystem::path(engine::Application::PersistentDataPath()) / "PackCache";
}

const std::shared_ptr<engine::PackCache>& BundleManager::Cache() {
    // A changed root takes effect on the next call, which builds a new cache. Packets already made
    // keep the old one alive through their shared pointer.
    if (!m_Cache || m_Cache->Root() != CacheRoot()) m_Cache = std::make_shared<engine::PackCache>(CacheRoot());
    return m_Cache;
}

// A refused URL returns before anything is assigned, so the earlier URL and version stay in force.
// On a manager that had none, m_URL stays empty and ReqBundleData reports an error. Without a
// server the `url` argument is ignored.
void BundleManager::Initialization(int bundleVersion, bool isServer, const std::string& url) {
    if (isServer) {
        if (url.empty()) {
            engine::Log::Error("[ BundleManager]::Initialization ] Empty URL");
            return;
        }
        if (!IsAcceptedBaseUrl(url)) {
            engine::Log::Error("[ BundleManager]::Initialization ] refused (HTTPS, or HTTP on loopback only): " + url);
            return;
        }
        m_URL = BundleUrls::VersionFolder(url, bundleVersion);
    } else {
        m_URL = VideoPlayerController::StreamingAssetsPath() + "/";
    }
    m_BundleVersion = bundleVersion;
}

// The parameters are taken by value because the routine is suspended before it uses the callback,
// when a caller's temporaries could be gone. An unreadable file still calls back, with the same
// empty text as an empty file.
engine::Routine BundleManager::LoadStreamingAssets(std::string fileName, std::function<void(const std::string&)> callback) {
    const std::string path = platform::Format("{0}/{1}", {VideoPlayerController::StreamingAssetsPath(), fileName});
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file) text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    else engine::Log::Error("streaming asset " + path + " cannot be read");
    co_await engine::NextFrame();
    if (callback) callback(text);
}

void BundleManager::ReqBundleData(const std::string& fileName, bool onlyNonCacheBundle, OnResultHandler callback) {
    m_IsOnlyNoneCacheBundle = onlyNonCacheBundle;
    // Stored before the URL check, so that ResError has a handler to tell.
    m_Result = std::move(callback);
    if (m_URL.empty()) {
        engine::Log::Error("pack check: no content host URL");
        ResError();
        return;
    }
    // The answer may come after the manager is gone; Get then yields null and the answer is
    // dropped.
    engine::Ref<BundleManager> self(this);
    auto packet = std::make_shared<BytesPacket>([self](const std::string& error, const std::vector<std::uint8_t>* buf) {
        if (BundleManager* manager = self.Get()) manager->ResBundleData(error, buf);
    });
    packet->SetPath(m_URL + fileName);
    PacketManager::Instance()->AddPacket(std::move(packet));
}

void BundleManager::ResBundleData(const std::string& error, const std::vector<std::uint8_t>* buf) {
    if (!error.empty() || !buf) {
        engine::Log::Error("pack document: " + error);
        return ResError();
    }
    std::string malformed;
    m_BundleData = BundleJsonData::ParseTo(std::string_view(reinterpret_cast<const char*>(buf->data()), buf->size()), &malformed);
    if (!m_BundleData) {
        engine::Log::Error("pack document: " + malformed);
        return ResError();
    }
    // ParseTo accepts a document without these two members, so this is where it is refused.
    if (m_BundleData->MANIFEST_NAME.empty() || m_BundleData->HASH.empty()) {
        engine::Log::Error("pack document: not a JSON object with \"MANIFEST_NAME\" and \"HASH\"");
        return ResError();
    }
    const std::string& manifestName = m_BundleData->MANIFEST_NAME;
    const std::optional<engine::Hash128> hash = engine::Hash128::Parse(m_BundleData->HASH);
    // The name becomes part of a URL and of file paths, and the hash is the key for the cache, so
    // both must be valid before the manifest is requested.
    if (!engine::PackCache::IsValidPackName(manifestName) || !hash) {
        engine::Log::Error("pack document: the manifest name \"" + manifestName + "\" or its hash is not usable");
        return ResError();
    }
    const std::string manifestUrl = m_URL + manifestName;
    // Writes the manifest's URL, not its contents, to a file named after the manifest.
    CachingBundleInfo(m_BundleVersion, manifestName, manifestUrl);
    engine::Ref<BundleManager> self(this);
    auto packet = std::make_shared<BundleDownloadPacket>(
        manifestName,
        [self](bool failed, const std::string&, const std::string&, const engine::Hash128&, std::shared_ptr<engine::AssetPack> pack) {
            if (BundleManager* manager = self.Get()) manager->ResManifest(failed, pack);
        },
        Cache());
    packet->SetPath(manifestUrl);
    packet->SetHash(*hash);
    // ResManifest has to read the index from the opened pack and treats a null pack as an error.
    packet->SetBundleAutoRelease(false);
    PacketManager::Instance()->AddPacket(std::move(packet));
}

void BundleManager::CachingBundleInfo(int ver, const std::string& fileName, const std::string& content) {
    // The file is named after a name from the content host: a plain name only.
    if (!engine::PackCache::IsValidPackName(fileName)) return;
    std::error_code ec;
    // Version 12 and a file "m" give "12/m" below the persistent data folder. A failed write is
    // logged as a warning and does not stop the check.
    const std::filesystem::path folder = std::filesystem::path(engine::Application::PersistentDataPath()) / std::to_string(ver);
    std::filesystem::create_directories(folder, ec);
    std::ofstream out(folder / fileName, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) engine::Log::Warning("pack check: cannot write " + (folder / fileName).string());
}

std::shared_ptr<BundleLoadPacket> BundleManager::MakeLoadPacket(const std::string& name, const std::string& url,
                                                                const engine::Hash128& hash) {
    engine::Ref<BundleManager> self(this);
    auto packet = std::make_shared<BundleLoadPacket>(
        name,
        [self](bool failed, const std::string& bundleName, std::shared_ptr<engine::AssetPack> pack) {
            if (BundleManager* manager = self.Get()) manager->ResBundleLoad(failed, bundleName, std::move(pack));
        },
        Cache());
    packet->SetPath(url);
    packet->SetHash(hash);
    // ResBundleLoad counts a null pack as a failure, so the pack must be handed over open.
    packet->SetBundleAutoRelease(false);
    return packet;
}

void BundleManager::ResManifest(bool error, const std::shared_ptr<engine::AssetPack>& pack) {
    if (error || !pack) return ResError();
    const engine::PackManifest* manifest = pack->Manifest();
    if (!manifest) {
        engine::Log::Error("pack check: the manifest pack holds no index");
        pack->Unload(true);
        return ResError();
    }
    // Copied out first, because the manifest belongs to the pack that is unloaded on the next
    // line.
    const std::vector<engine::PackManifest::Entry> entries = manifest->Entries();
    pack->Unload(true);
    // All names are checked before the first packet is queued, so one bad name leaves both queues
    // as they were.
    for (const auto& entry : entries) {
        if (!engine::PackCache::IsValidPackName(entry.Name)) {
            engine::Log::Error("pack check: the manifest names a pack \"" + entry.Name + "\" that is not a plain file name");
            return ResError();
        }
    }
    const std::shared_ptr<engine::PackCache>& cache = Cache();
    engine::Ref<BundleManager> self(this);
    for (const auto& entry : entries) {
        const std::string url = m_URL + entry.Name;
        // The hash is part of the question, so a pack whose contents changed counts as not cached
        // and is downloaded, even if an older one is loaded. A cached pack is skipped if the
        // caller asked for uncached ones only or if its name is already loaded; otherwise it is
        // queued for loading.
        const bool cached = cache->IsCached(entry.Name, entry.Hash);
        if (m_IsOnlyNoneCacheBundle && cached) continue;
        if (!cached) {
            auto packet = std::make_shared<BundleDownloadPacket>(
                entry.Name,
                [self](bool failed, const std::string& name, const std::string& packUrl, const engine::Hash128& hash,
                       std::shared_ptr<engine::AssetPack>) {
                    if (BundleManager* manager = self.Get()) manager->ResBundleDownload(failed, name, packUrl, hash);
                },
                cache);
            packet->SetPath(url);
            packet->SetHash(entry.Hash);
            packet->SetMaxBytes(DocumentSizeBound(entry.Name));
            m_DownloadPacket.push_back(std::move(packet));
        } else if (!m_DicBundle.contains(entry.Name)) {
            m_LoadPacket.push_back(MakeLoadPacket(entry.Name, url, entry.Hash));
        }
    }
    if (!m_DownloadPacket.empty())
        Report(m_DownloadPacket.size() == entries.size() ? kRESULT_TYPE::NeedToAll : kRESULT_TYPE::NeedToPart);
    else
        Report(m_LoadPacket.empty() ? kRESULT_TYPE::AlreadyAllExist : kRESULT_TYPE::None);
}

void BundleManager::ReqBundleDownload(BasedPacket::OnProgressHandler callback) {
    const std::shared_ptr<engine::PackCache>& cache = Cache();
    while (!m_DownloadPacket.empty()) {
        // Packets leave from the back, so the last one queued is handed to the PacketManager
        // first.
        std::shared_ptr<BundleDownloadPacket> packet = std::move(m_DownloadPacket.back());
        m_DownloadPacket.pop_back();
        packet->SetProgressCallback(callback);
        // A loaded pack of the same name is about to be replaced. It is unloaded first, then
        // forgotten, and then its cached versions are removed, so lookups find nothing under that
        // name until the new pack is loaded.
        if (auto it = m_DicBundle.find(packet->GetBundleName()); it != m_DicBundle.end()) {
            it->second->Unload(true);
            m_DicBundle.erase(it);
            cache->RemoveAllVersions(packet->GetBundleName());
        }
        PacketManager::Instance()->AddPacket(std::move(packet));
    }
}

void BundleManager::ResBundleDownload(bool error, const std::string& name, const std::string& url, const engine::Hash128& hash) {
    if (error) {
        if (!name.empty()) Cache()->RemoveAllVersions(name);
        return ResError();
    }
    // The downloaded pack is in the cache but not open yet; it waits here until ReqBundleLoad is
    // called. The handler hears ProceedToTheNext once per finished pack, so three downloads give
    // three reports.
    m_LoadPacket.push_back(MakeLoadPacket(name, url, hash));
    Report(kRESULT_TYPE::ProceedToTheNext);
}

void BundleManager::ReqBundleLoad(BasedPacket::OnProgressHandler callback) {
    while (!m_LoadPacket.empty()) {
        std::shared_ptr<BundleLoadPacket> packet = std::move(m_LoadPacket.back());
        m_LoadPacket.pop_back();
        packet->SetProgressCallback(callback);
        PacketManager::Instance()->AddPacket(std::move(packet));
    }
}

void BundleManager::ResBundleLoad(bool error, const std::string& name, std::shared_ptr<engine::AssetPack> pack) {
    if (error || !pack) {
        // With its cached versions gone, the pack counts as not cached in the next check and is
        // downloaded again instead of failing on the same file.
        if (!name.empty()) Cache()->RemoveAllVersions(name);
        return ResError();
    }
    // Null packs were turned away above, and AddLoadedBundle erases instead of storing one.
    // ReqBundleDownload and DisposeObject rely on this when they call Unload without a check.
    m_DicBundle[name] = std::move(pack);
    Report(kRESULT_TYPE::ProceedToTheNext);
}

void BundleManager::ResError() {
    // Moved out and cleared before the call: several failing packets then give one Error, and a
    // handler that starts a new check from inside does not lose the handler it has just set.
    OnResultHandler result = std::move(m_Result);
    m_Result = nullptr;
    if (result) result(kRESULT_TYPE::Error);
}

void BundleManager::Report(kRESULT_TYPE result) {
    // The handler may start a new check, which replaces it.
    OnResultHandler handler = m_Result;
    if (handler) handler(result);
}

size_t BundleManager::DocumentSizeBound(const std::string& name) const {
    if (!m_BundleData) return platform::kDEFAULT_MAX_BODY_BYTES;
    auto it = m_BundleData->BUNDLE_SIZE.find(name);
    // A document without a size for the pack leaves the ordinary cap; the document's
    // sizes were range-checked when it was read.
    if (it == m_BundleData->BUNDLE_SIZE.end() || it->second <= 0) return platform::kDEFAULT_MAX_BODY_BYTES;
    // A file has whole bytes: a fraction in the document still lets the whole last byte in.
    return static_cast<size_t>(std::ceil(it->second));
}

double BundleManager::GetDownloadSize() const {
    double bytes = 0;
    for (double size : GetDownloadSizes()) bytes += size;
    // Divides by 2 to the power of 20, so 1572864 bytes become 1.5.
    return std::ldexp(bytes, -20);
}

// One size per waiting download, in queue order, with 0 where the document gives none.
// ReqBundleDownload empties the queue, so sizes have to be asked for before it is called.
std::vector<double> BundleManager::GetDownloadSizes() const {
    std::vector<double> sizes;
    for (const auto& packet : m_DownloadPacket) {
        double size = 0;
        if (m_BundleData) {
            auto it = m_BundleData->BUNDLE_SIZE.find(packet->GetBundleName());
            if (it != m_BundleData->BUNDLE_SIZE.end()) size = it->second;
        }
        sizes.push_back(size);
    }
    return sizes;
}

std::string BundleManager::GetDownloadSizeToString() const { return platform::Format("{0:f2}", {GetDownloadSize()}); }

void BundleManager::RemoveDownloadBundle(kBUNDLE bundleName) {
    const std::string name = BundleName(bundleName);
    // Load packets for new packs are made when their download succeeds, so a pack dropped here is
    // not loaded afterwards either. Packets already handed to the PacketManager are not affected.
    std::erase_if(m_DownloadPacket, [&](const auto& packet) { return packet->GetBundleName() == name; });
}

std::vector<std::string> BundleManager::LoadedBundleNames() const {
    std::vector<std::string> names;
    for (const auto& [name, pack] : m_DicBundle) names.push_back(name);
    return names;
}

// A null pack removes the name, which keeps m_DicBundle free of null entries.
void BundleManager::AddLoadedBundle(const std::string& bundleName, std::shared_ptr<engine::AssetPack> pack) {
    if (pack) m_DicBundle[bundleName] = std::move(pack);
    else m_DicBundle.erase(bundleName);
}

// The pointer is borrowed from m_DicBundle and must not be kept across calls that replace or
// unload the pack.
const engine::AssetPack* BundleManager::FindBundle(const std::string& bundleName) const {
    auto it = m_DicBundle.find(bundleName);
    return it == m_DicBundle.end() ? nullptr : it->second.get();
}

bool BundleManager::ContainsBundleObject(const std::string& bundleName, const std::string& fileName) const {
    const engine::AssetPack* pack = FindBundle(bundleName);
    return pack && pack->Contains(fileName);
}

std::vector<std::string> BundleManager::GetAllBundleNames(kBUNDLE bundleName, const platform::Regex* regex) const {
    const engine::AssetPack* pack = FindBundle(BundleName(bundleName));
    // A pack that is not loaded gives a list of one empty string, while a loaded pack without a
    // match gives an empty list. Callers must not take the size alone as a count of assets.
    if (!pack) return {std::string()};
    std::vector<std::string> names = pack->GetAllAssetNames();
    if (regex) std::erase_if(names, [regex](const std::string& name) { return !regex->IsMatch(name); });
    return names;
}

std::vector<std::string> BundleManager::GetAllBundleNames(kBUNDLE bundleName, const AssetPathFilter& filter) const {
    const engine::AssetPack* pack = FindBundle(BundleName(bundleName));
    if (!pack) return {std::string()};
    std::vector<std::string> names;
    // Filters while visiting, so the names that do not match are not copied into a list first.
    pack->ForEachAssetName([&](const std::string& name) {
        if (filter.Matches(name)) names.push_back(name);
    });
    return names;
}

void BundleManager::DisposeObject() {
    m_BundleData.reset();
    // Dropped before the packets and packs are released, so that nothing from here on reports to
    // the caller.
    m_Result = nullptr;
    for (auto& packet : m_DownloadPacket) packet->DisposePacket();
    m_DownloadPacket.clear();
    while (!m_LoadPacket.empty()) {
        m_LoadPacket.back()->DisposePacket();
        m_LoadPacket.pop_back();
    }
    // Unloaded explicitly before the map is cleared, since clearing only drops this map's
    // references and others may still share a pack.
    for (auto& [name, pack] : m_DicBundle) pack->Unload(true);
    m_DicBundle.clear();
    SingletonGameObject<BundleManager>::DisposeObject();
}
