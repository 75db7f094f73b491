/*
 * Runs BundleManager through its check, download and load stages against a local content server
 * and a pack cache on disk. Publish writes packs, their manifest and the BundleData.json document
 * into the folder the server reads. Check then points the manager at that server and records the
 * results. Downloads and loads are requested afterwards, in that order, and the tests run frames
 * until the queue is empty. The bytes last published stay in m_Packs, so the cache can be asked
 * about a pack by its hash.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"
#include "client/net/BundleManager.h"
#include "client/net/NetworkManager.h"
#include "client/net/PacketManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Application.h"
#include "server/ContentHost.h"
#include "server/GameServer.h"

namespace fs = std::filesystem;
using kRESULT = BundleManager::kRESULT_TYPE;

namespace {

// A failed write is reported with its error but does not stop the test, and the bytes are returned
// as they stand. Passing a manifest with no assets gives the manifest pack.
std::vector<std::uint8_t> BuildPack(const std::string& name, const std::vector<engine::PackSourceAsset>& assets,
                                    const engine::PackManifest* manifest = nullptr) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::PackBuilder::WritePack(name, assets, manifest, bytes, error)) << error;
    return bytes;
}

// Missing parent folders are created and an existing file is replaced, so publishing again
// overwrites the old version. The stream is a temporary and closes at the end of the statement, so
// the file is complete before the server is asked for it.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
void WriteFile(const fs::path& path, const std::string& text) { WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end())); }

// A content host on the local server with a real pack cache folder: version 1
// of the host holds the packs given to Publish, their manifest and document.
class BundleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test name keep test processes running at the same time out of
        // each other's folders.
        m_Folder = fs::temp_directory_path() / ("brackwen-bundle-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder of the same name, and its cached
        // packs would change the results.
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder / "host");
        engine::Application::SetPersistentDataPath((m_Folder / "save").string());
        BundleManager::SetCacheRoot(m_Folder / "save" / "PackCache");
        server::GameServerOptions options;
        options.ContentHostRoot = (m_Folder / "host").string();
        // If the server does not start, the assertion ends SetUp and the test body is skipped, but
        // TearDown still runs.
        ASSERT_TRUE(m_Server.Start(options)) << m_Server.LastError();
        NetworkManager::SetTransport(platform::CreateCurlTransport({"", true}));
    }
    // The server stops before its folder is deleted. Cache root and data path are static settings
    // of the whole process, so they are put back to keep later tests away from the deleted folder.
    void TearDown() override {
        m_Server.Stop();
        EngineTest::TearDown();
        BundleManager::SetCacheRoot({});
        engine::Application::SetPersistentDataPath(".");
        fs::remove_all(m_Folder);
    }

    // PackPath names the same place as the server sees it, so the AOS/1 part has to match in both,
    // and the 1 has to match the version Check passes.
    fs::path VersionFolder() const { return m_Folder / "host/AOS/1"; }
    std::string PackPath(const std::string& name) const { return "/content/AOS/1/" + name; }

    // Packs named as given, each with one text asset, and the manifest listing
    // them in that order; `sizes`, when given, are the document's sizes.
    void Publish(const std::vector<std::string>& names, std::map<std::string, double> sizes = {}, const std::string& salt = "") {
        engine::PackManifest manifest;
        // Taken before the loop, because the loop fills `sizes` itself when none were given.
        // Asking empty() inside it would give another answer from the second pack on.
        const bool explicitSizes = !sizes.empty();
        for (const std::string& name : names) {
            engine::PackSourceAsset asset{"Assets/" + name + ".txt", engine::kASSET_KIND::Text, nlohmann::ordered_json::object(),
                                          std::vector<std::uint8_t>(name.begin(), name.end())};
            // The salt becomes part of the content and so of the hash: pack "a" holds "a" when
            // published plainly and "a-2" with the salt "-2".
            asset.Data->insert(asset.Data->end(), salt.begin(), salt.end());
            std::vector<std::uint8_t> bytes = BuildPack(name, {asset});
            m_Packs[name] = bytes;
            manifest.Add(name, engine::Hash128::Compute(bytes));
            if (!explicitSizes) sizes[name] = static_cast<double>(bytes.size());
            WriteFile(VersionFolder() / name, bytes);
        }
        // The order is fixed by the hashes: the manifest holds those of the finished packs, and
        // the document holds that of the finished manifest.
        std::vector<std::uint8_t> manifestBytes = BuildPack("manifest", {}, &manifest);
        WriteFile(VersionFolder() / "manifest", manifestBytes);
        nlohmann::ordered_json document = {{"MANIFEST_NAME", "manifest"},
                                           {"HASH", engine::Hash128::Compute(manifestBytes).ToString()},
                                           {"BUNDLE_SIZE", sizes}};
        WriteFile(VersionFolder() / "BundleData.json", document.dump());
    }
    // Stores a pack without any request to the server. The pack must have been published before,
    // since at() throws for an unknown name.
    void CacheAlready(const std::string& name) {
        const auto& bytes = m_Packs.at(name);
        ASSERT_TRUE(Manager().Cache()->Store(name, engine::Hash128::Compute(bytes), bytes));
    }
    // Asks with the hash of the bytes last published, so a copy cached before a republish with
    // other content does not count.
    bool IsCached(const std::string& name) { return Manager().Cache()->IsCached(name, engine::Hash128::Compute(m_Packs.at(name))); }

    static BundleManager& Manager() { return *BundleManager::Instance(); }

    // Starts a check of version 1 and records every result; loads are recorded by name.
    void Check(bool onlyNonCache = false) {
        // Only the results start anew. m_Seen and m_LoadOrder carry on, so a pack loaded before
        // this check is not noted a second time.
        m_Results.clear();
        // The manager is shared by all tests, so packets left from an earlier check are dropped
        // before the counts are read.
        Manager().ResetLoadPacket();
        Manager().ResetDownloadPacket();
        Manager().Initialization(1, true, m_Server.ContentURL());
        // This callback stays in use after the check: the tests pass nullptr to ReqBundleDownload
        // and ReqBundleLoad and still find the results of those stages in m_Results.
        Manager().ReqBundleData("BundleData.json", onlyNonCache, [this](kRESULT result) {
            m_Results.push_back(result);
            // Load order is worked out by comparison: at each result, the names not loaded at the
            // previous one are appended.
            std::vector<std::string> now = Manager().LoadedBundleNames();
            for (const std::string& name : now)
                if (!m_Seen.contains(name)) m_LoadOrder.push_back(name);
            m_Seen = {now.begin(), now.end()};
        });
    }
    // Runs frames (real time passes for the loopback transfers) until `done` or a limit.
    void RunUntil(const std::function<bool()>& done, float frame = 1.0f / 60.0f, int limit = 2000) {
        // Reaching the limit is not reported here, so the assertions after the call have to notice
        // it. Each frame moves the client's clock by `frame`, while only about a millisecond of
        // sleep passes for the transfers.
        for (int i = 0; i < limit && !done(); ++i) {
            Frame(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void RunUntilIdle() {
        RunUntil([] {
            // Both are needed: the queue can already be empty while the last download is still
            // running.
            return PacketManager::Instance()->QueuedCount() == 0 && !PacketManager::Instance()->IsDownloading();
        });
    }
    size_t Fetches(const std::string& name) { return m_Server.RequestLog(PackPath(name)).size(); }
    // Keeps the last part of each path, so /content/AOS/1/d becomes "d". Requests for the document
    // and the manifest appear too unless the log is cleared after the check.
    std::vector<std::string> FetchOrder() {
        std::vector<std::string> order;
        for (const auto& request : m_Server.RequestLog()) order.push_back(request.Path.substr(request.Path.rfind('/') + 1));
        return order;
    }

    fs::path m_Folder;
    server::GameServer m_Server;
    std::map<std::string, std::vector<std::uint8_t>> m_Packs;
    std::vector<kRESULT> m_Results;
    std::vector<std::string> m_LoadOrder;
    std::set<std::string> m_Seen;
};

TEST_F(BundleTest, PartlyCachedPacksDownloadInReverseAndLoadNewestFirst) {
    Publish({"a", "b", "c", "d"});
    CacheAlready("a");
    CacheAlready("c");
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToPart}));
    EXPECT_EQ(Manager().GetDownloadPacketCount(), 2);
    EXPECT_EQ(Manager().GetLoadPacketCount(), 2);

    // Drops the requests the check itself made, leaving only pack downloads for FetchOrder.
    m_Server.ClearRequestLog();
    Manager().ReqBundleDownload(nullptr);
    RunUntilIdle();
    EXPECT_EQ(FetchOrder(), (std::vector<std::string>{"d", "b"}));
    EXPECT_TRUE(IsCached("b"));
    EXPECT_TRUE(IsCached("d"));
    // Each finished download adds a load packet: 2 from the check plus 2 downloaded.
    EXPECT_EQ(Manager().GetLoadPacketCount(), 4);

    Manager().ReqBundleLoad(nullptr);
    RunUntilIdle();
    // The check queues a and c, the downloads add d and then b, and loading takes the newest
    // first: b, d, c, a.
    EXPECT_EQ(m_LoadOrder, (std::vector<std::string>{"b", "d", "c", "a"}));
    // One for each of the 2 downloads and the 4 loads.
    EXPECT_EQ(std::count(m_Results.begin(), m_Results.end(), kRESULT::ProceedToTheNext), 6);
    auto text = Manager().LoadBundleObject<engine::TextAsset>("c", "Assets/c.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "c");
    EXPECT_EQ(Manager().LoadBundleObject<engine::TextAsset>("C", "Assets/c.txt"), nullptr) << "pack names match with case";

    // A second check in the same process finds everything cached and loaded.
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::AlreadyAllExist}));
}

// The result follows from what the manifest lists: nothing cached gives NeedToAll, everything
// cached but not yet loaded gives None, and nothing left to do gives AlreadyAllExist.
TEST_F(BundleTest, DecisionsOfTheCheck) {
    Publish({"a", "b"});
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
    EXPECT_EQ(Manager().GetLoadPacketCount(), 0);

    CacheAlready("a");
    CacheAlready("b");
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::None}));
    EXPECT_EQ(Manager().GetDownloadPacketCount(), 0);
    EXPECT_EQ(Manager().GetLoadPacketCount(), 2);

    // Only the packs the cache lacks, with the flag.
    Check(true);
    RunUntil([&] { return !m_Results.empty(); });
    // The same full cache gave None without the flag. With it, cached packs are not queued for
    // loading, so no work remains.
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::AlreadyAllExist}));

    // Another hash on the host: the cached version no longer counts.
    Publish({"a"}, {}, "-2");
    EXPECT_FALSE(IsCached("a"));
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));

    Publish({});
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::AlreadyAllExist})) << "an empty manifest";
}

TEST_F(BundleTest, DownloadSizeInMegabytes) {
    // 1048576 and 524288 add up to 1572864 bytes. Divided by 1048576 that is 1.5, shown with two
    // decimals as "1.50".
    Publish({"a", "b", "c"}, {{"a", 1048576.0}, {"b", 524288.0}});
    m_Server.ClearRequestLog();
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
    // "c" has no size in the document: it counts 0 and is still downloaded.
    EXPECT_DOUBLE_EQ(Manager().GetDownloadSize(), 1.5);
    // The sizes come in manifest order, although the downloads run in reverse.
    EXPECT_EQ(Manager().GetDownloadSizes(), (std::vector<int>{1048576, 524288, 0}));
    EXPECT_EQ(Manager().GetDownloadSizeToString(), "1.50");
    EXPECT_EQ(Manager().GetDownloadPacketCount(), 3);
}

TEST_F(BundleTest, LookupsOfLoadedPacks) {
    std::vector<engine::PackSourceAsset> assets;
    engine::PackSourceAsset texture{"Assets/T/atlas.png", engine::kASSET_KIND::Texture,
                                    {{"width", 4}, {"height", 4}, {"sprites", {{{"name", "Icon"}, {"width", 2}, {"height", 2}}}}}, std::nullopt};
    assets.push_back(texture);
    assets.push_back({"Assets/T/a.txt", engine::kASSET_KIND::Text, nlohmann::ordered_json::object(), std::vector<std::uint8_t>{'a'}});
    std::vector<std::uint8_t> bytes = BuildPack("sound", assets);
    std::string error;
    // The pack goes straight from memory into the loaded set, so this test needs no check, cache
    // or request.
    Manager().AddLoadedBundle("sound", engine::AssetPack::OpenMemory(bytes, "sound", &error));

    EXPECT_NE(Manager().LoadBundleSubObject<engine::Sprite>("sound", "Assets/T/atlas.png", "Icon"), nullptr);
    EXPECT_EQ(Manager().LoadBundleSubObject<engine::Sprite>("sound", "Assets/T/atlas.png", "icon"), nullptr)
        << "sub-asset names match with case";
    // The names keep the order in which the pack was built. Sorted, a.txt would come before
    // atlas.png.
    EXPECT_EQ(Manager().GetAllBundleNames(kBUNDLE::SOUND), (std::vector<std::string>{"Assets/T/atlas.png", "Assets/T/a.txt"}));
    platform::Regex onlyText("\\.txt$");
    EXPECT_EQ(Manager().GetAllBundleNames(kBUNDLE::SOUND, &onlyText), (std::vector<std::string>{"Assets/T/a.txt"}));
    // The list holds one empty string instead of being empty, so a caller cannot use empty() to
    // tell that the kind is not loaded.
    EXPECT_EQ(Manager().GetAllBundleNames(kBUNDLE::Atlas), (std::vector<std::string>{""})) << "a kind not loaded";
}

TEST_F(BundleTest, DocumentFailuresReportError) {
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error})) << "no document on the host";

    // Text that is not JSON, a document without MANIFEST_NAME, and one without HASH: both fields
    // are required.
    for (const std::string& document : {std::string("{not json"), std::string(R"({"HASH":"00112233445566778899aabbccddeeff"})"),
                                        std::string(R"({"MANIFEST_NAME":"manifest"})")}) {
        WriteFile(VersionFolder() / "BundleData.json", document);
        Check();
        RunUntil([&] { return !m_Results.empty(); });
        EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error})) << document;
    }
    // A base URL neither HTTPS nor loopback is refused and the check fails.
    Manager().Initialization(1, true, "http://cdn.example/");
    // The loopback address is still the one set by the last Check.
    EXPECT_NE(Manager().URL().find("127.0.0.1"), std::string::npos) << "left unchanged";
}

TEST_F(BundleTest, AFaultyPackFailsOnceAndTheRetryFetchesOnlyWhatIsMissing) {
    struct Case {
        const char* Name;
        server::kFAULT Fault;
    };
    for (Case c : {Case{"cut", server::kFAULT::CutBody}, Case{"altered", server::kFAULT::ChangedByte}, Case{"stalled", server::kFAULT::Stall}}) {
        SCOPED_TRACE(c.Name);
        // Each fault starts with nothing loaded, cached or logged, or the packs of the previous
        // case would turn NeedToAll into another result.
        Manager().DisposeObject();
        fs::remove_all(BundleManager::CacheRoot());
        m_Packs.clear();
        m_Server.ClearRequestLog();
        Publish({"a", "b", "c"});
        // Downloads run c, b, a: the fault hits the second.
        m_Server.SetFault(PackPath("b"), {c.Fault, 0, 0, 1});
        Check();
        RunUntil([&] { return !m_Results.empty(); });
        ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
        Manager().ReqBundleDownload(nullptr);
        // Frames of a whole second instead of a sixtieth move the client's clock on quickly while
        // a transfer makes no progress.
        RunUntil([&] { return std::count(m_Results.begin(), m_Results.end(), kRESULT::Error) > 0; }, 1.0f);
        // The packets left over must drain first, so that a second Error would be counted below.
        RunUntilIdle();
        EXPECT_EQ(std::count(m_Results.begin(), m_Results.end(), kRESULT::Error), 1);
        EXPECT_TRUE(IsCached("c"));
        EXPECT_FALSE(IsCached("b")) << "nothing cached under the faulty pack's hash";
        EXPECT_FALSE(IsCached("a")) << "dropped by the reset";
        EXPECT_EQ(Fetches("a"), 0u);

        // Cleared before the retry, so the fetch counts below leave out the failed round.
        m_Server.ClearRequestLog();
        Check(false);
        RunUntil([&] { return !m_Results.empty(); });
        // c survived in the cache, which makes this a partial download.
        ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToPart}));
        Manager().ReqBundleDownload(nullptr);
        RunUntilIdle();
        Manager().ReqBundleLoad(nullptr);
        RunUntilIdle();
        EXPECT_EQ(Fetches("c"), 0u) << "the retry fetches only what is missing";
        EXPECT_EQ(Fetches("b"), 1u);
        EXPECT_EQ(Fetches("a"), 1u);
        EXPECT_EQ(Manager().LoadedBundleNames(), (std::vector<std::string>{"a", "b", "c"}));
    }
}

TEST_F(BundleTest, PackNamesThatAreNotPlainFileNamesFailTheCheck) {
    // A manifest name leading out of the version folder.
    WriteFile(VersionFolder() / "BundleData.json", std::string(R"({"MANIFEST_NAME":"../x","HASH":"00112233445566778899aabbccddeeff"})"));
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error}));
    // This is where "../x" would lead from the version folder on the server. The next line checks
    // the matching place beside the cache folder.
    EXPECT_TRUE(m_Server.RequestLog("/content/AOS/x").empty());
    EXPECT_FALSE(fs::exists(m_Folder / "save" / "x"));

    // A manifest listing a pack name with a slash.
    engine::PackManifest manifest;
    manifest.Add("sub/x", engine::Hash128::Compute(std::string("x")));
    std::vector<std::uint8_t> manifestBytes = BuildPack("manifest", {}, &manifest);
    WriteFile(VersionFolder() / "manifest", manifestBytes);
    // The hash matches the manifest bytes, so the error below comes from the pack name and not
    // from a failed hash comparison.
    nlohmann::ordered_json document = {{"MANIFEST_NAME", "manifest"}, {"HASH", engine::Hash128::Compute(manifestBytes).ToString()}};
    WriteFile(VersionFolder() / "BundleData.json", document.dump());
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error}));
    EXPECT_EQ(Manager().GetDownloadPacketCount(), 0);
    EXPECT_FALSE(fs::exists(BundleManager::CacheRoot() / "sub"));
}

TEST_F(BundleTest, HostServesOnlyFilesInsideItsRoot) {
    WriteFile(m_Folder / "secret.txt", std::string("secret"));
    WriteFile(m_Folder / "host" / "inside.txt", std::string("inside"));
    // Gives the path link/secret.txt, which has no dots in it and names an existing file, yet
    // leads out of the root. Only following the link shows that.
    fs::create_directory_symlink(m_Folder, m_Folder / "host" / "link");
    server::ContentHost host(m_Folder / "host");
    // Shows that the host does find files under /content/, so the empty results below are refusals
    // and not a wrong root.
    EXPECT_FALSE(host.Resolve("/content/inside.txt").empty());
    for (const char* path : {"/content/../secret.txt", "/content/%2e%2e/secret.txt", "/content//etc/passwd", "/content/a\\..\\secret.txt",
                             "/content/link/secret.txt", "/content/", "/content/inside.txt/", "/api/v1/inside.txt"})
        EXPECT_TRUE(host.Resolve(path).empty()) << path;
}

} // namespace
