/*
 * Tests the tool that uploads packs to an object store, lists and removes their versions, and
 * reads its own settings. A folder on disk stands behind the store and is the same folder the
 * local content host serves, so an uploaded version can be checked through the client's pack check
 * as well. The fixture hands the tool a store factory, sends its server calls to the local server,
 * and waits in Initialise for the version records, which arrive over several frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/foundation/content/AssetBundleSetting.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/CloudFunctionsAPI.h"
#include "client/services/net/PackHostFixture.h"
#include "client/foundation/content/ObjectStore.h"
#include "engine/scene/Resources.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using namespace packhost;

// A folder store that counts the parts of each key and can fail one part.
class RecordingStore : public FolderObjectStore {
public:
    using FolderObjectStore::FolderObjectStore;
    // Counts the part before deciding whether to fail it, so a failed part appears in Parts too.
    // The injected failure returns before the base class is called, and so writes nothing.
    Answer UploadPart(const std::string& bucket, const std::string& key, const std::string& uploadId, int partNumber,
                      std::span<const std::uint8_t> bytes, std::string& entityTag) override {
        {
            // Held for the counter and the comparison only; the write to disk runs outside the
            // lock, so parts sent at the same time do not wait for each other.
            std::lock_guard lock(m_Mutex);
            ++Parts[key];
            if (key == FailKey && partNumber == FailPart) return {500, "injected"};
        }
        return FolderObjectStore::UploadPart(bucket, key, uploadId, partNumber, bytes, entityTag);
    }
    std::map<std::string, int> Parts;
    std::string FailKey;
    int FailPart = 0;

private:
    std::mutex m_Mutex;
};

class BundleUploadTest : public EngineTest, public PackHost {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartHost();
        m_Settings = std::make_unique<AssetBundleSetting>();
        // The closing slash is part of the value: the Android folder that Output fills lies
        // directly below it.
        m_Settings->m_OutPutPath = (m_Folder / "out").string() + "/";
        m_Settings->SetStoreFactory([this](const std::string& id, const std::string& secret) {
            // The tool owns the store, and the fixture keeps a plain pointer to reach the
            // counters. The pointer is null until the tool has called this factory and must not be
            // used after m_Settings is reset.
            auto store = std::make_unique<RecordingStore>(m_Folder / "host", id, secret);
            m_Store = store.get();
            return store;
        });
        m_Settings->SetBucketName("host");
        // Overrides are static, so leftovers are cleared before both server kinds are pointed at
        // the local server.
        CloudFunctionsAPI::ClearOverrides();
        for (auto kind : {CloudFunctionsAPI::ServerType::Game, CloudFunctionsAPI::ServerType::Login})
            ASSERT_TRUE(CloudFunctionsAPI::OverrideBaseURL(Constants::kBUILD_TYPE, kind, m_Server.Origin()));
    }
    void TearDown() override {
        CloudFunctionsAPI::ClearOverrides();
        // The settings go before the host stops, mirroring SetUp.
        m_Settings.reset();
        StopHost();
        EngineTest::TearDown();
    }
    void Output(const std::string& name, size_t size) {
        std::string bytes(size, '\0');
        // A pattern instead of zeros, so that content compared after the upload has some
        // structure. Values wrap at 256: index 0 gives 7, index 1 gives 38, and index 9 gives 286,
        // stored as 30.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
        WriteFile(m_Folder / "out" / "Android" / name, bytes);
    }
    // Initialises with a key pair and waits for the server's version records.
    void Initialise() {
        // A failed ASSERT leaves only this helper and not the calling test, which then carries on
        // with its next line.
        ASSERT_TRUE(m_Settings->Initialization("key-id", "secret"));
        RunUntil([this] { return m_Settings->IsS3DataLoad(); });
        ASSERT_TRUE(m_Settings->IsS3DataLoad());
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<AssetBundleSetting> m_Settings;
    RecordingStore* m_Store = nullptr;
};

TEST_F(BundleUploadTest, FilesGoUpInPartsUnderTheirVersionFolder) {
    Output("empty", 0);
    Output("five", AssetBundleSetting::kPART_SIZE);
    Output("six", AssetBundleSetting::kPART_SIZE + 1);
    Output("six.meta", 3);
    Initialise();
    // Returns the number of files uploaded. Output wrote them under "Android", while the keys in
    // the store begin with "AOS" and the version.
    EXPECT_EQ(m_Settings->S3UploadBundle(3), 3);
    EXPECT_EQ(m_Settings->TargetProgressCount(), 3) << ".meta files are not counted";
    EXPECT_EQ(m_Settings->CurrentProgressCount(), 3);
    // The sizes sit on the edges of the split: an empty file still takes one part, exactly one
    // part size stays at one, and a single byte more makes two.
    EXPECT_EQ(m_Store->Parts, (std::map<std::string, int>{{"AOS/3/empty", 1}, {"AOS/3/five", 1}, {"AOS/3/six", 2}}));
    for (const char* name : {"empty", "five", "six"})
        EXPECT_EQ(Read(m_Folder / "host/AOS/3" / name), Read(m_Folder / "out/Android" / name)) << name;
    EXPECT_FALSE(fs::exists(m_Folder / "host/AOS/3/six.meta"));
    EXPECT_NE(m_Settings->ProgressTitle().find("MB of"), std::string::npos) << m_Settings->ProgressTitle();
}

TEST_F(BundleUploadTest, AFailedPartAbortsOnlyItsFile) {
    Output("a", 10);
    // Two full parts and five bytes make three parts, so the failure at part 2 falls in the middle
    // of the file.
    Output("big", AssetBundleSetting::kPART_SIZE * 2 + 5);
    Output("z", 10);
    Initialise();
    // Has to follow Initialise, as m_Store is not set before the store has been created.
    m_Store->FailKey = "AOS/4/big";
    m_Store->FailPart = 2;
    // Three files, one failed. The files before and after the broken one still go up, so a single
    // failure does not end the run.
    EXPECT_EQ(m_Settings->S3UploadBundle(4), 2);
    EXPECT_EQ(m_Settings->CurrentProgressCount(), 3) << "a failed file is counted as done too";
    EXPECT_TRUE(fs::exists(m_Folder / "host/AOS/4/a"));
    EXPECT_TRUE(fs::exists(m_Folder / "host/AOS/4/z"));
    EXPECT_FALSE(fs::exists(m_Folder / "host/AOS/4/big"));
    EXPECT_TRUE(fs::is_empty(m_Folder / "host" / FolderObjectStore::kUPLOADS_FOLDER)) << "the aborted upload left nothing";
}

TEST_F(BundleUploadTest, VersionsAreNamedAfterTheHighestClientVersionUsingThem) {
    // Three version folders should be found: 1, 2 and 7. "beta" is not a number and "IOS" belongs
    // to another platform. Version 1 holds two objects, which the removal below counts.
    for (const char* key : {"AOS/1/x", "AOS/1/y", "AOS/2/x", "AOS/7/x", "AOS/beta/x", "IOS/1/x"}) WriteFile(m_Folder / "host" / key, std::string("x"));
    Initialise();
    // The local server's platform data lists 1.0.15 on pack version 1.
    ASSERT_FALSE(m_Settings->PlatformDataLoader().GetVersionList().empty());
    EXPECT_EQ(m_Settings->PlatformDataLoader().GetVersionList().front().VERSION_NAME, "1.0.15");
    EXPECT_EQ(m_Settings->PlatformDataLoader().GetVersionList().front().BUNDLE_VERSION, 1);
    // The records came through the data store's version hook, which let go of the loader once it had heard them.
    EXPECT_TRUE(DataManager::Instance()->OnParseVersionDataAsync.Empty());

    auto version = [](const char* name, int bundle, int code) {
        BaseVersionData data;
        data.VERSION_NAME = name;
        data.BUNDLE_VERSION = bundle;
        data.VERSION_CODE = code;
        return data;
    };
    // Pack version 1 is used by two clients and takes the higher name, 1.0.16, though it is not
    // listed first. Version 2 takes 1.0.15, and version 7 has no client and so gets an empty name.
    const std::vector<BaseVersionData> versions{version("1.0.14", 1, 14), version("1.0.16", 1, 16), version("1.0.15", 2, 15)};
    ASSERT_TRUE(m_Settings->LoadBucketObject(versions));
    const auto& found = m_Settings->S3Versions();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].VERSION, 1);
    EXPECT_EQ(found[0].SERVER_NAME, "1.0.16");
    EXPECT_EQ(found[1].VERSION, 2);
    EXPECT_EQ(found[1].SERVER_NAME, "1.0.15");
    EXPECT_EQ(found[2].VERSION, 7);
    EXPECT_EQ(found[2].SERVER_NAME, "");

    m_Settings->S3Versions()[0].CHECKED = true;
    // Counts removed objects and not versions: x and y under version 1. Version 2 was not ticked
    // and stays.
    EXPECT_EQ(m_Settings->S3RemoveBundle(), 2);
    EXPECT_FALSE(fs::exists(m_Folder / "host/AOS/1/x"));
    EXPECT_TRUE(fs::exists(m_Folder / "host/AOS/2/x"));
    EXPECT_NE(m_Settings->CloudFrontInvalidation("/AOS/1/*").find("nothing to invalidate"), std::string::npos);
}

TEST_F(BundleUploadTest, AReloadAsksForTheVersionRecordsAgainAndListsTheBucketAnew) {
    WriteFile(m_Folder / "host/AOS/1/x", std::string("x"));
    Initialise();
    // A name the server would not give, so a reload that kept the old records would be noticed.
    BaseVersionData stale;
    stale.VERSION_NAME = "0.0.1";
    stale.BUNDLE_VERSION = 1;
    ASSERT_TRUE(m_Settings->LoadBucketObject({stale}));
    ASSERT_EQ(m_Settings->S3Versions().size(), 1u);
    ASSERT_EQ(m_Settings->S3Versions()[0].SERVER_NAME, "0.0.1");
    WriteFile(m_Folder / "host/AOS/4/x", std::string("x"));
    // Taken as a base line, because Initialise has already asked for the records.
    const size_t asked = m_Server.RequestLog("getPlatformData").size();

    // Left empty until the callback runs, so the wait below ends on an answer of either kind,
    // success or failure.
    std::optional<bool> listed;
    m_Settings->ReloadBucketObject([&](bool ok) { listed = ok; });
    RunUntil([&] { return listed.has_value(); });
    ASSERT_EQ(listed, true);
    EXPECT_EQ(m_Server.RequestLog("getPlatformData").size(), asked + 1) << "the records are asked for again";
    const auto& found = m_Settings->S3Versions();
    ASSERT_EQ(found.size(), 2u) << "the bucket is listed anew";
    EXPECT_EQ(found[0].SERVER_NAME, "1.0.15") << "named by the server's records, not the list given before";
    EXPECT_EQ(found[1].VERSION, 4);
    EXPECT_EQ(found[1].SERVER_NAME, "");

    // A bucket that is not the account's lists nothing, and says so.
    m_Settings->SetBucketName("elsewhere");
    listed.reset();
    m_Settings->ReloadBucketObject([&](bool ok) { listed = ok; });
    RunUntil([&] { return listed.has_value(); });
    EXPECT_EQ(listed, false);
    // The two versions listed before are cleared as well, so a refused listing does not leave the
    // former bucket's entries on show.
    EXPECT_TRUE(m_Settings->S3Versions().empty());
}

TEST_F(BundleUploadTest, TheToolFieldsComeFromTheSettingsResourceAndTheInvalidationNamesItsDistribution) {
    const std::string root = engine::Resources::ResourceRoot();
    const struct {
        const char* Name;
        const char* Json;
        bool DeletedSheetLib;
        const char* Distribution;
        int Index;
    } cases[] = {
        {"chosen", R"({"m_HasDeleteGSheetLib": true, "m_DistributionID": "E2QWRUHEXAMPLE", "m_DistributionIDIndex": 2})", true, "E2QWRUHEXAMPLE", 2},
        {"left out", R"({"m_BundleType": 1})", false, "", 0},
        {"unreadable", "{not json", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path folder = m_Folder / "resources" / c.Name;
        WriteFile(folder / (std::string(AssetBundleSetting::kRESOURCE_NAME) + ".json"), c.Json);
        engine::Resources::SetResourceRoot(folder.string());
        // A separate object is used instead of the fixture's, so each case starts from a fresh
        // tool that has not been given keys.
        AssetBundleSetting settings;
        // Values that none of the cases contains. If Reload left a field alone when the resource
        // is silent or unreadable, they would show up below in place of the defaults.
        settings.SetDistribution("stale", 9);
        settings.Reload();
        EXPECT_EQ(settings.HasDeleteGSheetLib(), c.DeletedSheetLib);
        EXPECT_EQ(settings.DistributionID(), c.Distribution);
        EXPECT_EQ(settings.DistributionIDIndex(), c.Index);
        const std::string said = settings.CloudFrontInvalidation("/AOS/1/*");
        EXPECT_NE(said.find("nothing to invalidate"), std::string::npos);
        // The message names the distribution when there is one and otherwise says that none was
        // chosen.
        EXPECT_NE(said.find(*c.Distribution ? c.Distribution : "no distribution chosen"), std::string::npos) << said;
    }
    engine::Resources::SetResourceRoot(root);
}

TEST_F(BundleUploadTest, WithoutAKeyPairTheStorageRefuses) {
    // An empty key pair is refused directly by the return value, so no frames need to be run.
    EXPECT_FALSE(m_Settings->Initialization("", ""));
    EXPECT_FALSE(m_Settings->IsS3DataLoad());
}

TEST_F(BundleUploadTest, AnUploadedVersionPassesThePackCheck) {
    Publish({"a", "b"});
    fs::create_directories(m_Folder / "out" / "Android");
    // Takes what Publish wrote for the host as if it were the tool's build output.
    for (const auto& entry : fs::directory_iterator(VersionFolder())) fs::copy_file(entry.path(), m_Folder / "out" / "Android" / entry.path().filename(), fs::copy_options::overwrite_existing);
    Initialise();
    EXPECT_EQ(m_Settings->S3UploadBundle(2), 4) << "two packs, the manifest and the document";

    std::vector<BundleManager::kRESULT_TYPE> results;
    BundleManager* bundles = BundleManager::Instance();
    // Checks version 2, the one just uploaded, whereas Publish filled the folder of version 1. The
    // packs found here therefore come from the upload.
    bundles->Initialization(2, true, m_Server.ContentURL());
    bundles->ReqBundleData(BundleJsonData::kFILE_NAME, false, [&](BundleManager::kRESULT_TYPE r) { results.push_back(r); });
    RunUntil([&] { return !results.empty(); });
    ASSERT_EQ(results.front(), BundleManager::kRESULT_TYPE::NeedToAll);
    // As no callback is passed, the results of the download and the load go to the one given to
    // ReqBundleData, which is why errors can be counted in the same list at the end.
    bundles->ReqBundleDownload(nullptr);
    RunUntilIdle();
    bundles->ReqBundleLoad(nullptr);
    RunUntilIdle();
    EXPECT_EQ(bundles->LoadedBundleNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::count(results.begin(), results.end(), BundleManager::kRESULT_TYPE::Error), 0);
}

} // namespace
