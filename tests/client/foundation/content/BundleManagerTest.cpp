/*
 * Runs the pack pipeline from end to end, against a local content host for most tests and against
 * the app's streaming-assets folder for the rest. A check reads the pack document and then the
 * manifest it names, compares the listed packs with the cache, and fills a download queue and a
 * load queue that two further requests work off. Results arrive through callbacks while frames are
 * pumped, so the tests start a step, run frames until a condition holds, and then look at the
 * manager, the cache and the host's request log. The manager, the packet manager and the resource
 * root are reached through static access, so state carries over between steps and has to be reset
 * or put back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/services/net/PackHostFixture.h"
#include "support/EngineTest.h"
#include "client/foundation/content/BundleJsonData.h"
#include "client/foundation/content/BundleManager.h"
#include "client/foundation/content/PacketManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/BuildPaths.h"
#include "engine/scene/Resources.h"
#include "server/ContentHost.h"
#include "server/GameServer.h"

namespace fs = std::filesystem;
using kRESULT = BundleManager::kRESULT_TYPE;

namespace {

using namespace packhost;

// Joins the engine harness with the content host. Its three members are written by the callback
// that Check registers, so they describe the whole run of check, download and load, not just the
// check.
class BundleTest : public EngineTest, public PackHost {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The host comes up after the engine and goes down before it, so TearDown mirrors this
        // order.
        StartHost();
    }
    void TearDown() override {
        StopHost();
        EngineTest::TearDown();
    }

    static BundleManager& Manager() { return *BundleManager::Instance(); }

    // Starts a check of version 1 and records every result; loads are recorded by name.
    void Check(bool onlyNonCache = false) {
        // Emptied first because the tests wait with RunUntil for a non-empty list; a result left
        // from an earlier check would end that wait at once.
        m_Results.clear();
        // Both queues are emptied so that the packet counts read after a check belong to that
        // check alone.
        Manager().ResetLoadPacket();
        Manager().ResetDownloadPacket();
        Manager().Initialization(1, true, m_Server.ContentURL());
        // The callback stays in use after the check: the tests pass nullptr to ReqBundleDownload
        // and ReqBundleLoad, and the results of those steps still land in m_Results. It captures
        // the fixture, so the work it reports on has to end within the test.
        Manager().ReqBundleData("BundleData.json", onlyNonCache, [this](kRESULT result) {
            m_Results.push_back(result);
            std::vector<std::string> now = Manager().LoadedBundleNames();
            // Load order is found by difference: a name that is loaded now but was absent at the
            // previous result is appended. If two packs appeared between two results they would be
            // recorded in the order of LoadedBundleNames, not in the order they were loaded.
            for (const std::string& name : now)
                if (!m_Seen.contains(name)) m_LoadOrder.push_back(name);
            m_Seen = {now.begin(), now.end()};
        });
    }
    // Counts requests since the log was last cleared, so a test that wants the fetches of one
    // phase clears the log before it.
    size_t Fetches(const std::string& name) { return m_Server.RequestLog(PackPath(name)).size(); }
    std::vector<std::string> FetchOrder() {
        std::vector<std::string> order;
        // Keeps what follows the last slash, so a request for /content/AOS/1/d is recorded as "d".
        // A path without a slash stays whole, since npos + 1 wraps to 0.
        for (const auto& request : m_Server.RequestLog()) order.push_back(request.Path.substr(request.Path.rfind('/') + 1));
        return order;
    }

    std::vector<kRESULT> m_Results;
    std::vector<std::string> m_LoadOrder;
    std::set<std::string> m_Seen;
};

// Both queues work as stacks. The check leaves a, c to load and b, d to download; downloads pop d
// and then b, and each finished one is put on top of the load queue, giving a, c, d, b. Popping
// that loads b, d, c, a.
TEST_F(BundleTest, PartlyCachedPacksDownloadInReverseAndLoadNewestFirst) {
    Publish({"a", "b", "c", "d"});
    CacheAlready("a");
    CacheAlready("c");
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToPart}));
    EXPECT_EQ(Manager().GetDownloadPacketCount(), 2);
    EXPECT_EQ(Manager().GetLoadPacketCount(), 2);

    // Drops the document and manifest requests made by the check, which FetchOrder would otherwise
    // list ahead of the packs.
    m_Server.ClearRequestLog();
    Manager().ReqBundleDownload(nullptr);
    RunUntilIdle();
    EXPECT_EQ(FetchOrder(), (std::vector<std::string>{"d", "b"}));
    EXPECT_TRUE(IsCached("b"));
    EXPECT_TRUE(IsCached("d"));
    // The two packs cached beforehand plus the two just downloaded: a finished download turns into
    // a queued load.
    EXPECT_EQ(Manager().GetLoadPacketCount(), 4);

    Manager().ReqBundleLoad(nullptr);
    RunUntilIdle();
    EXPECT_EQ(m_LoadOrder, (std::vector<std::string>{"b", "d", "c", "a"}));
    // One result for each finished packet: two downloads and four loads make six. The NeedToPart
    // of the check is in the same list but is not counted here.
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

// Walks one manager through the outcomes of a check in turn. Each step builds on the cache left by
// the one before, so the order of the blocks matters.
TEST_F(BundleTest, DecisionsOfTheCheck) {
    Publish({"a", "b"});
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
    EXPECT_EQ(Manager().GetLoadPacketCount(), 0);

    // Puts the packs in the cache without loading them. That is the state answered with None:
    // nothing to download, two packs still to load.
    CacheAlready("a");
    CacheAlready("b");
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::None}));
    EXPECT_EQ(Manager().GetDownloadPacketCount(), 0);
    EXPECT_EQ(Manager().GetLoadPacketCount(), 2);

    // Only the packs the cache lacks, with the flag.
    Check(true);
    // The same cache gave None without the flag. With it, packs that are cached but not loaded no
    // longer count as work, so the answer becomes AlreadyAllExist.
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::AlreadyAllExist}));

    // Another hash on the host: the cached version no longer counts.
    Publish({"a"}, {}, "-2");
    // A cached pack is looked up by name and hash together, so the copy of "a" stored under its
    // former hash does not answer for the new one.
    EXPECT_FALSE(IsCached("a"));
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    // The manifest now lists "a" alone, so one missing pack is the whole list and the answer is
    // NeedToAll, not NeedToPart.
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));

    Publish({});
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::AlreadyAllExist})) << "an empty manifest";
}

// Sizes are given in the document as bytes and totalled in units of 1048576 bytes. Here 1048576 +
// 524288 + 0 = 1572864 bytes, which is 1.5.
TEST_F(BundleTest, DownloadSizeInMegabytes) {
    Publish({"a", "b", "c"}, {{"a", 1048576.0}, {"b", 524288.0}});
    m_Server.ClearRequestLog();
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
    // "c" has no size in the document: it counts 0 and is still downloaded.
    EXPECT_DOUBLE_EQ(Manager().GetDownloadSize(), 1.5);
    // The single sizes stay in bytes and follow the order in which the packs were published, with
    // an entry of 0 for the pack that has none.
    EXPECT_EQ(Manager().GetDownloadSizes(), (std::vector<double>{1048576, 524288, 0}));
    // The text form keeps two decimals, so 1.5 is written with a trailing zero.
    EXPECT_EQ(Manager().GetDownloadSizeToString(), "1.50");
    EXPECT_EQ(Manager().GetDownloadPacketCount(), 3);

    // Sizes past 2 GiB are bytes of 64 bits; a size no pack has fails the check.
    Publish({"a", "b"}, {{"a", 3221225472.0}, {"b", 1048576.0}});
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
    // 3221225472 is above 2147483647, so a signed 32-bit size could not hold it. In the total it
    // counts as 3072, and the second pack adds 1.
    EXPECT_EQ(Manager().GetDownloadSizes(), (std::vector<double>{3221225472, 1048576}));
    EXPECT_DOUBLE_EQ(Manager().GetDownloadSize(), 3073);
    // Sizes with fractions are read as they are written.
    Publish({"a", "b"}, {{"a", 1048575.75}, {"b", 524288.25}});
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
    EXPECT_EQ(Manager().GetDownloadSizes(), (std::vector<double>{1048575.75, 524288.25}));
    // The fractions add up to exactly 1572864 bytes. Cutting each size to a whole number first
    // would lose one byte and miss 1.5.
    EXPECT_DOUBLE_EQ(Manager().GetDownloadSize(), 1.5);
    // One value is far beyond the range of a 64-bit integer and the other is negative. Either one
    // turns the whole check into Error, although the pack itself is published correctly.
    for (double bad : {1e300, -1.0}) {
        Publish({"a"}, {{"a", bad}});
        Check();
        RunUntil([&] { return !m_Results.empty(); });
        EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error})) << bad;
    }
}

// Needs no check or download: the pack is built in memory and handed to the manager directly,
// which leaves just the name lookups under test.
TEST_F(BundleTest, LookupsOfLoadedPacks) {
    std::vector<engine::PackSourceAsset> assets;
    engine::PackSourceAsset texture{"Assets/T/atlas.png", engine::kASSET_KIND::Texture,
                                    {{"width", 4}, {"height", 4}, {"sprites", {{{"name", "Icon"}, {"width", 2}, {"height", 2}}}}}, std::nullopt};
    // The texture carries no payload, only settings for a 4 by 4 image with one named 2 by 2
    // sprite. That sprite is the sub-asset looked up below.
    assets.push_back(texture);
    assets.push_back({"Assets/T/a.txt", engine::kASSET_KIND::Text, nlohmann::ordered_json::object(), std::vector<std::uint8_t>{'a'}});
    std::vector<std::uint8_t> bytes = BuildPack("sound", assets);
    std::string error;
    Manager().AddLoadedBundle("sound", engine::AssetPack::OpenMemory(bytes, "sound", &error));

    EXPECT_NE(Manager().LoadBundleSubObject<engine::Sprite>("sound", "Assets/T/atlas.png", "Icon"), nullptr);
    EXPECT_EQ(Manager().LoadBundleSubObject<engine::Sprite>("sound", "Assets/T/atlas.png", "icon"), nullptr)
        << "sub-asset names match with case";
    // The names come in the order the assets were put into the pack. Sorted order would place
    // a.txt before atlas.png, so this also pins that the list is not sorted.
    EXPECT_EQ(Manager().GetAllBundleNames(kBUNDLE::SOUND), (std::vector<std::string>{"Assets/T/atlas.png", "Assets/T/a.txt"}));
    // The filter is passed by pointer and is matched against the full asset path. The dollar sign
    // ties it to the end of the name.
    platform::Regex onlyText("\\.txt$");
    EXPECT_EQ(Manager().GetAllBundleNames(kBUNDLE::SOUND, &onlyText), (std::vector<std::string>{"Assets/T/a.txt"}));
    // A kind without a loaded pack yields one empty string and not an empty list, so callers have
    // to test the first name as well as the count, as TableText does further down.
    EXPECT_EQ(Manager().GetAllBundleNames(kBUNDLE::Atlas), (std::vector<std::string>{""})) << "a kind not loaded";
}

TEST_F(BundleTest, DocumentFailuresReportError) {
    // Nothing has been published in this test yet, so the very first request of the check finds no
    // document.
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error})) << "no document on the host";

    // Three documents that cannot be used: one is not JSON, one lacks the manifest name and one
    // lacks the manifest hash. Each has to end in a single Error result and not leave the check
    // waiting.
    for (const std::string& document : {std::string("{not json"), std::string(R"({"HASH":"00112233445566778899aabbccddeeff"})"),
                                        std::string(R"({"MANIFEST_NAME":"manifest"})")}) {
        WriteFile(VersionFolder() / "BundleData.json", document);
        Check();
        RunUntil([&] { return !m_Results.empty(); });
        EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error})) << document;
    }
    // A base URL neither HTTPS nor loopback is refused and the check fails.
    Manager().Initialization(1, true, "http://cdn.example/");
    EXPECT_NE(Manager().URL().find("127.0.0.1"), std::string::npos) << "left unchanged";
}

TEST_F(BundleTest, WithoutTheServerThePacksAreTheAppsOwnAndItsStreamingAssetsAreRead) {
    // A folder of the sample content as the app's resources, with its shipped files under StreamingAssets.
    const std::string root = engine::Resources::ResourceRoot();
    // The folder lies under the test's own folder, and the root remembered above is put back at
    // the end because later tests read resources through the same static setting.
    const fs::path resources = m_Folder / "app-resources";
    const fs::path sample = fs::path(engine::buildpaths::SampleResourcesDir()) / "AssetBundleSetting.json";
    fs::create_directories(resources / "StreamingAssets");
    fs::copy_file(sample, resources / "StreamingAssets" / "AssetBundleSetting.json");
    engine::Resources::SetResourceRoot(resources.string());
    Manager().Initialization(4, false, "");
    // With the server flag off the base URL is a plain folder path. The trailing slash belongs to
    // it, as file names are appended directly.
    EXPECT_EQ(Manager().URL(), (resources / "StreamingAssets").string() + "/");
    EXPECT_EQ(Manager().BundleVersion(), 4);
    std::ifstream in(sample, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An unreadable file is answered with an empty string, so an empty sample would make the two
    // cases below look alike.
    ASSERT_FALSE(expected.empty());
    const struct {
        const char* File;
        bool Readable;
    } cases[] = {{"AssetBundleSetting.json", true}, {"missing.json", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        // The optional tells "not answered yet" from "answered with an empty text"; a plain string
        // could not tell these apart for the missing file.
        std::optional<std::string> text;
        // The callback writes to a local of this loop pass, so frames are run until it has been
        // called before the pass ends.
        Manager().StartRoutine(Manager().LoadStreamingAssets(c.File, [&text](const std::string& t) { text = t; }));
        RunUntil([&] { return text.has_value(); });
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.Readable ? expected : std::string());
    }
    engine::Resources::SetResourceRoot(root);
    // Points the shared manager back at the host, as it would otherwise go on reading from the app
    // folder of this test.
    Manager().Initialization(1, true, m_Server.ContentURL());
}

// The app's own packs: the sample content host's version folder, shipped as the app's
// streaming-assets folder.
class StreamingPacksTest : public BundleTest {
protected:
    // The base comes first because the streaming folder is built inside m_Folder. The former root
    // is saved before it is replaced, so TearDown can restore it.
    void SetUp() override {
        BundleTest::SetUp();
        m_ResourceRoot = engine::Resources::ResourceRoot();
        m_Streaming = m_Folder / "app-resources" / "StreamingAssets";
        fs::create_directories(m_Streaming);
        // The contents of each version folder go straight into StreamingAssets, without the
        // version level. No overwrite option is given, so two versions holding a file of the same
        // name would make the copy throw.
        for (const auto& version : fs::directory_iterator(fs::path(engine::buildpaths::SampleHostDir()) / "AOS"))
            fs::copy(version.path(), m_Streaming, fs::copy_options::recursive);
        engine::Resources::SetResourceRoot((m_Folder / "app-resources").string());
    }
    void TearDown() override {
        engine::Resources::SetResourceRoot(m_ResourceRoot);
        BundleTest::TearDown();
    }

    // What the callback of one packet reported. Error starts as false, so it means success only
    // together with Calls being 1; a packet that never answers leaves both at their defaults.
    struct Answer {
        int Calls = 0;
        bool Error = false;
        std::string Name;
        std::shared_ptr<engine::AssetPack> Pack;
    };
    // Runs one packet's streaming-assets form to its end, a few frames past its answer.
    template <typename Packet>
    static Answer Run(const std::string& name, const std::string& path, const engine::Hash128& hash, bool autoRelease = false) {
        // The name and the path are separate: the name is what the pack is cached and reported
        // under, the path is where its file lies below the base folder.
        auto packet = std::make_shared<Packet>(name, nullptr, Manager().Cache());
        packet->SetPath(path);
        packet->SetHash(hash);
        packet->SetBundleAutoRelease(autoRelease);
        // Shared with the callback and not captured by reference, so a call that came after Run
        // has returned would still write to live memory.
        auto answer = std::make_shared<Answer>();
        Manager().StartRoutine(packet->Execute([answer](bool error, const std::string& bundleName, std::shared_ptr<engine::AssetPack> pack) {
            ++answer->Calls;
            answer->Error = error;
            answer->Name = bundleName;
            answer->Pack = std::move(pack);
        }));
        // A fixed number of frames and not a wait for the answer. A second call of the callback is
        // thereby counted too, while an answer that needs more than three frames shows up as Calls
        // being 0.
        for (int i = 0; i < 3; ++i) Frame();
        return *answer;
    }
    // The manifest pack named by the shipped pack document.
    std::shared_ptr<engine::AssetPack> ShippedManifest() {
        std::optional<std::string> text;
        Manager().StartRoutine(Manager().LoadStreamingAssets("BundleData.json", [&text](const std::string& t) { text = t; }));
        RunUntil([&] { return text.has_value(); });
        std::string malformed;
        // A missing answer is parsed as empty text, so it fails here like a malformed document and
        // the helper returns null.
        const std::optional<BundleJsonData> document = BundleJsonData::ParseTo(text.value_or(""), &malformed);
        EXPECT_TRUE(document) << malformed;
        if (!document) return nullptr;
        // The manifest is itself a pack and goes through the same download packet as the others,
        // with its name serving as its path.
        const Answer manifest =
            Run<BundleDownloadPacket>(document->MANIFEST_NAME, document->MANIFEST_NAME, engine::Hash128::Parse(document->HASH).value_or(engine::Hash128{}));
        EXPECT_FALSE(manifest.Error);
        return manifest.Pack;
    }
    // Loads every pack the shipped manifest lists into the manager.
    std::vector<engine::PackManifest::Entry> LoadShippedPacks() {
        std::shared_ptr<engine::AssetPack> manifest = ShippedManifest();
        if (!manifest || !manifest->Manifest()) return {};
        // Copied because the manifest pack is unloaded on the next line, while the loop and the
        // caller still need the names and hashes.
        const std::vector<engine::PackManifest::Entry> entries = manifest->Manifest()->Entries();
        manifest->Unload(true);
        for (const auto& entry : entries) {
            SCOPED_TRACE(entry.Name);
            Answer load = Run<BundleLoadPacket>(entry.Name, entry.Name, entry.Hash);
            EXPECT_EQ(load.Calls, 1);
            EXPECT_FALSE(load.Error);
            EXPECT_EQ(load.Name, entry.Name);
            EXPECT_NE(load.Pack, nullptr);
            // Run supplies its own callback, so the loaded pack reaches the manager only by being
            // added here. The lookups in TableText depend on it.
            Manager().AddLoadedBundle(entry.Name, load.Pack);
        }
        return entries;
    }
    // Returns the text of one table from the loaded scripts pack, or an empty string when the pack
    // is not loaded, the table is missing or the name matches more than once.
    static std::string TableText(const std::string& table) {
        // The leading slash makes the whole file name match, so a name that merely ends in the
        // table's name is not taken. The table name goes into the pattern unescaped and so should
        // be plain letters.
        const platform::Regex name("/" + table + "\\.json$");
        const std::vector<std::string> names = Manager().GetAllBundleNames(kBUNDLE::Scripts, &name);
        if (names.size() != 1 || names[0].empty()) return {};
        auto text = Manager().LoadBundleObject<engine::TextAsset>("scripts", names[0]);
        return text ? std::string(text->Text()) : std::string();
    }

    std::string m_ResourceRoot;
    fs::path m_Streaming;
};

TEST_F(StreamingPacksTest, TheAppsOwnPacksAreCachedAndLoadedFromItsStreamingAssetsFolder) {
    const std::vector<engine::PackManifest::Entry> entries = LoadShippedPacks();
    ASSERT_FALSE(entries.empty());
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.Name);
        EXPECT_TRUE(Manager().Cache()->IsCached(entry.Name, entry.Hash)) << entry.Name;
    }
    // The manifest's order need not be alphabetical, while LoadedBundleNames is expected to be.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Manager().LoadedBundleNames(), names);
    // Compares the table read through the pack with the source file of the sample content, byte
    // for byte.
    std::ifstream table(fs::path(engine::buildpaths::SampleContentDir()) / "packs/scripts/Scripts/Table/AccountLevel.json", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(table), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TableText("AccountLevel"), expected);
    EXPECT_TRUE(m_Server.RequestLog().empty()) << "nothing is fetched from the content host";

    // The download form with the automatic release caches the pack and hands none out.
    const std::vector<std::uint8_t> bytes = BuildPack("extra", {{"Assets/extra.txt", engine::kASSET_KIND::Text,
                                                                 nlohmann::ordered_json::object(), std::vector<std::uint8_t>{'x'}}});
    // The file lies in a subfolder under a path that differs from the pack name. The checks below
    // show that the callback and the cache use the name "extra" and not the path.
    WriteFile(m_Streaming / "Extra" / "extra", bytes);
    const Answer download = Run<BundleDownloadPacket>("extra", "Extra/extra", engine::Hash128::Compute(bytes), true);
    EXPECT_EQ(download.Calls, 1);
    EXPECT_FALSE(download.Error);
    EXPECT_EQ(download.Name, "extra");
    EXPECT_EQ(download.Pack, nullptr);
    EXPECT_TRUE(Manager().Cache()->IsCached("extra", engine::Hash128::Compute(bytes)));
}

TEST_F(StreamingPacksTest, AShippedPackThatCannotBeUsedFailsThroughTheCallbackAndLosesNothing) {
    const std::vector<engine::PackManifest::Entry> entries = LoadShippedPacks();
    // The hash of the shipped scripts pack is needed later to show that this version stays cached
    // next to the newer one.
    const auto scripts = std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.Name == "scripts"; });
    ASSERT_NE(scripts, entries.end());
    const std::string table = TableText("AccountLevel");
    ASSERT_FALSE(table.empty());

    // A newer scripts pack the app would ship, under its own hash.
    const std::vector<std::uint8_t> newer = BuildPack("scripts", {{"Assets/new.txt", engine::kASSET_KIND::Text,
                                                                   nlohmann::ordered_json::object(), std::vector<std::uint8_t>{'n'}}});
    const engine::Hash128 newerHash = engine::Hash128::Compute(newer);
    std::vector<std::uint8_t> altered = newer;
    // Flipping bits with a non-zero mask always changes the byte. The length stays the same, so
    // the file size alone cannot give the change away.
    altered[altered.size() / 2] ^= 0x5a;
    WriteFile(m_Streaming / "altered", altered);
    WriteFile(m_Streaming / "cut", std::vector<std::uint8_t>(newer.begin(), newer.begin() + static_cast<std::ptrdiff_t>(newer.size() / 2)));
    // An intact pack with the right hash, so its place outside the streaming folder is the only
    // reason left to refuse it.
    WriteFile(m_Folder / "app-resources" / "outside", newer);
    fs::create_directories(m_Streaming / "folder");
    WriteFile(m_Streaming / "whole", newer);
    const struct {
        const char* Case;
        std::string Path;
        bool Usable;
    } cases[] = {{"missing", "absent", false},
                 {"a folder", "folder", false},
                 {"altered", "altered", false},
                 {"cut short", "cut", false},
                 {"outside the folder", "../outside", false},
                 {"an absolute path", (m_Folder / "app-resources" / "outside").string(), false},
                 {"whole", "whole", true}};
    // The usable case has to stay last: it puts the newer hash into the cache, and the cases
    // before it expect that hash to be absent. Within a case the download runs before the load, so
    // the last load meets a pack that is already cached.
    for (const auto& c : cases) {
        for (const bool load : {false, true}) {
            SCOPED_TRACE(std::string(c.Case) + (load ? ", load" : ", download"));
            const Answer answer = load ? Run<BundleLoadPacket>("scripts", c.Path, newerHash)
                                       : Run<BundleDownloadPacket>("scripts", c.Path, newerHash);
            EXPECT_EQ(answer.Calls, 1);
            EXPECT_EQ(answer.Error, !c.Usable);
            EXPECT_EQ(answer.Name, c.Usable || load ? "scripts" : "") << "a failed download names no pack, a failed load its own";
            EXPECT_EQ(answer.Pack != nullptr, c.Usable);
            EXPECT_EQ(Manager().Cache()->IsCached("scripts", newerHash), c.Usable);
            EXPECT_TRUE(Manager().Cache()->IsCached("scripts", scripts->Hash)) << "the cached version stays";
            // Run does not add its pack to the manager, so even after the usable case the table is
            // still read from the pack loaded at the start.
            EXPECT_EQ(TableText("AccountLevel"), table) << "the loaded pack stays";
            EXPECT_EQ(PacketManager::Instance()->QueuedCount(), 0u);
            EXPECT_FALSE(fs::exists(Manager().Cache()->DownloadPathOf("scripts"))) << "no copy is left beside the cache";
        }
    }
}

// A failed download stops the run: it is reported once, the packets still queued are dropped, and
// the packs finished before it stay cached, so a new check has less to fetch.
TEST_F(BundleTest, AFaultyPackFailsOnceAndTheRetryFetchesOnlyWhatIsMissing) {
    struct Case {
        const char* Name;
        server::kFAULT Fault;
    };
    for (Case c : {Case{"cut", server::kFAULT::CutBody}, Case{"altered", server::kFAULT::ChangedByte}, Case{"stalled", server::kFAULT::Stall}}) {
        SCOPED_TRACE(c.Name);
        // Each fault starts from nothing: the manager is disposed, the cache folder removed and
        // the published packs forgotten. Without this the second case would find the packs of the
        // first already cached.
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
        // Frames of a full second let the stalled transfer reach its time limit after few frames.
        RunUntil([&] { return std::count(m_Results.begin(), m_Results.end(), kRESULT::Error) > 0; }, 1.0f);
        RunUntilIdle();
        EXPECT_EQ(std::count(m_Results.begin(), m_Results.end(), kRESULT::Error), 1);
        EXPECT_TRUE(IsCached("c"));
        EXPECT_FALSE(IsCached("b")) << "nothing cached under the faulty pack's hash";
        EXPECT_FALSE(IsCached("a")) << "dropped by the reset";
        EXPECT_EQ(Fetches("a"), 0u);

        m_Server.ClearRequestLog();
        Check(false);
        RunUntil([&] { return !m_Results.empty(); });
        // "c" survived the failed run and "a" and "b" are missing, hence NeedToPart. The fault is
        // not lifted here, so the retry relies on it having struck once already.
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

// Uses no fixture because it touches only the static cache root. The last step also leaves the
// default root in place for the tests that follow.
TEST(BundleCacheRootTest, AnEmptyRootGoesBackToThePersistentFolder) {
    BundleManager::SetCacheRoot("/tmp/elsewhere");
    EXPECT_EQ(BundleManager::CacheRoot(), fs::path("/tmp/elsewhere"));
    BundleManager::SetCacheRoot({});
    EXPECT_EQ(BundleManager::CacheRoot(), fs::path(engine::Application::PersistentDataPath()) / "PackCache");
}

// A pack larger than the HTTP client's cap for game answers.
TEST_F(BundleTest, APackOfFortyMegabytesStreamsIntoTheCacheWithinItsDocumentSize) {
    const size_t payloadBytes = size_t(40) << 20;
    // Guards the premise: if the default cap were raised above this payload, the test would pass
    // without showing anything.
    ASSERT_GT(payloadBytes, platform::kDEFAULT_MAX_BODY_BYTES);
    std::vector<std::uint8_t> payload(payloadBytes);
    // A fixed start value gives the same bytes on each run. The unsigned arithmetic wraps at 32
    // bits by definition.
    uint32_t state = 12345;
    for (std::uint8_t& byte : payload) {
        state = state * 1664525u + 1013904223u;
        // The top eight bits give 0 to 255 and the remainder maps them to a lower-case letter: 30
        // leaves 4, which is 'e'.
        byte = static_cast<std::uint8_t>('a' + (state >> 24) % 26);
    }
    const std::vector<std::uint8_t> bytes = BuildPack(
        "big", {{"Assets/big.txt", engine::kASSET_KIND::Text, nlohmann::ordered_json::object(), std::move(payload)}});
    m_Packs["big"] = bytes;
    WriteFile(VersionFolder() / "big", bytes);
    // Built from the inside out, since each layer carries the hash of the one below: the pack's
    // hash goes into the manifest, and the manifest's hash into the document.
    engine::PackManifest manifest;
    manifest.Add("big", engine::Hash128::Compute(bytes));
    const std::vector<std::uint8_t> manifestBytes = BuildPack("manifest", {}, &manifest);
    WriteFile(VersionFolder() / "manifest", manifestBytes);
    // Only the stated size varies between the two runs; the pack and the manifest on the host stay
    // as they are.
    auto document = [&](double size) {
        WriteFile(VersionFolder() / "BundleData.json",
                  nlohmann::ordered_json{{"MANIFEST_NAME", "manifest"},
                                         {"HASH", engine::Hash128::Compute(manifestBytes).ToString()},
                                         {"BUNDLE_SIZE", {{"big", size}}}}
                      .dump());
    };
    // Forty megabytes over loopback take a while on a busy machine: short frames
    // keep the transfer's stall time from running out between two bursts.
    const float frame = 1.0f / 600.0f;
    // Asks for both conditions, because an empty queue does not rule out a transfer that is still
    // running.
    auto settle = [frame] {
        RunUntil([] { return PacketManager::Instance()->QueuedCount() == 0 && !PacketManager::Instance()->IsDownloading(); }, frame,
                 200000);
    };
    // Looks through the whole cache for files with "download" in their name. With the error code a
    // cache folder that does not exist counts as zero instead of throwing.
    auto downloadFiles = [] {
        int count = 0;
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(BundleManager::CacheRoot(), ec))
            if (entry.path().filename().string().find("download") != std::string::npos) ++count;
        return count;
    };

    // A document that gives the pack one byte less than it has: refused, nothing kept.
    document(static_cast<double>(bytes.size() - 1));
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
    Manager().ReqBundleDownload(nullptr);
    RunUntil([&] { return std::count(m_Results.begin(), m_Results.end(), kRESULT::Error) > 0; }, frame, 200000);
    settle();
    EXPECT_EQ(std::count(m_Results.begin(), m_Results.end(), kRESULT::Error), 1);
    EXPECT_FALSE(IsCached("big"));
    // Asks for versions under any hash, where the line above asks only for the published one.
    EXPECT_TRUE(Manager().Cache()->CachedVersions("big").empty());
    EXPECT_EQ(downloadFiles(), 0) << "no part of the refused pack is left in the cache";

    // Its true size: downloaded, checked and loaded.
    document(static_cast<double>(bytes.size()));
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    ASSERT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::NeedToAll}));
    Manager().ReqBundleDownload(nullptr);
    settle();
    ASSERT_TRUE(IsCached("big"));
    EXPECT_EQ(downloadFiles(), 0);
    Manager().ReqBundleLoad(nullptr);
    RunUntilIdle();
    auto text = Manager().LoadBundleObject<engine::TextAsset>("big", "Assets/big.txt");
    ASSERT_NE(text, nullptr);
    // Compared with the saved count, as the payload vector itself was moved into the pack.
    EXPECT_EQ(text->Bytes().size(), payloadBytes);
}

TEST_F(BundleTest, PackNamesThatAreNotPlainFileNamesFailTheCheck) {
    // A manifest name leading out of the version folder.
    WriteFile(VersionFolder() / "BundleData.json", std::string(R"({"MANIFEST_NAME":"../x","HASH":"00112233445566778899aabbccddeeff"})"));
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error}));
    // Seen from version folder 1, "../x" would lead to /content/AOS/x, so a request there would
    // mean the name had been followed.
    EXPECT_TRUE(m_Server.RequestLog("/content/AOS/x").empty());
    EXPECT_FALSE(fs::exists(m_Folder / "save" / "x"));

    // A manifest listing a pack name with a slash.
    engine::PackManifest manifest;
    // No file is published for this entry; the check has to fail on the name, before a pack is
    // asked for.
    manifest.Add("sub/x", engine::Hash128::Compute(std::string("x")));
    std::vector<std::uint8_t> manifestBytes = BuildPack("manifest", {}, &manifest);
    WriteFile(VersionFolder() / "manifest", manifestBytes);
    nlohmann::ordered_json document = {{"MANIFEST_NAME", "manifest"}, {"HASH", engine::Hash128::Compute(manifestBytes).ToString()}};
    WriteFile(VersionFolder() / "BundleData.json", document.dump());
    Check();
    RunUntil([&] { return !m_Results.empty(); });
    EXPECT_EQ(m_Results, (std::vector<kRESULT>{kRESULT::Error}));
    // A refused manifest leaves no packet queued, so a later download request has nothing of it to
    // work on.
    EXPECT_EQ(Manager().GetDownloadPacketCount(), 0);
    EXPECT_FALSE(fs::exists(BundleManager::CacheRoot() / "sub"));
}

// Resolve maps a request path to a file below the host's root and answers an empty path for
// whatever it refuses.
TEST_F(BundleTest, HostServesOnlyFilesInsideItsRoot) {
    WriteFile(m_Folder / "secret.txt", std::string("secret"));
    WriteFile(m_Folder / "host" / "inside.txt", std::string("inside"));
    // A link that lies inside the root but leads to its parent: the path text looks harmless, so
    // it has to be judged by where it ends up.
    fs::create_directory_symlink(m_Folder, m_Folder / "host" / "link");
    server::ContentHost host(m_Folder / "host");
    // Shows that a proper path does resolve, without which the refusals below would also hold for
    // a host that refuses everything.
    EXPECT_FALSE(host.Resolve("/content/inside.txt").empty());
    // Covers parent steps written plainly, percent-encoded and with backslashes, a doubled slash
    // that would leave an absolute path, the link, the bare root, a file name with a trailing
    // slash, and a path outside the content prefix.
    for (const char* path : {"/content/../secret.txt", "/content/%2e%2e/secret.txt", "/content//etc/passwd", "/content/a\\..\\secret.txt",
                             "/content/link/secret.txt", "/content/", "/content/inside.txt/", "/api/v1/inside.txt"})
        EXPECT_TRUE(host.Resolve(path).empty()) << path;
}

} // namespace
