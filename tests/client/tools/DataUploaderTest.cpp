/*
 * Runs the uploader classes against a CloudBackend that answers its functions from a temporary
 * folder. A test stores platform.json or fills the version tables by hand, starts a request, and
 * lets frames and backend calls alternate until the outcome has come back. It then checks the
 * object's state, the stored document, the calls the backend recorded or the captured log. The
 * order matters: documents are stored before the load starts, and results are read after settling.
 * The fixture renews the folder and resets the backend, so call counts and files do not carry over
 * between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "client/tools/BaseDataUploader.h"
#include "client/tools/PlatformVersionSetting.h"
#include "engine/core/Log.h"
#include "platform/cloud/CloudBackend.h"
#include "support/EngineTest.h"

using platform::CloudBackend;
using platform::JSONNode;

namespace {

class DataUploaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static int run = 0;
        // The process id keeps parallel test processes apart and the counter keeps tests of one
        // process apart. An id can be reused, so leftovers under the same name are removed before
        // the folder is created.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("brackwen_uploader_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        CloudBackend::Reset();
        CloudBackend::Settings settings;
        settings.FunctionsFolder = m_Folder.string();
        CloudBackend::SetSettings(settings);
    }
    void TearDown() override {
        CloudBackend::Reset();
        std::filesystem::remove_all(m_Folder);
        EngineTest::TearDown();
    }
    // Lets every call in flight finish and its routine pick the outcome up.
    static void Settle() {
        // A frame lets routines start calls or take up results, and Join waits for the calls they
        // started. A routine that makes another call after its first answer needs another pass,
        // hence four of them. The frame after the loop hands over what the last Join finished.
        for (int i = 0; i < 4; ++i) {
            Frame();
            CloudBackend::Join();
        }
        Frame();
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and a
    // request started next reads the whole text. An earlier document is overwritten.
    void StorePlatform(const std::string& text) { std::ofstream(m_Folder / "platform.json") << text; }
    JSONNode StoredPlatform() {
        std::ifstream file(m_Folder / "platform.json");
        std::stringstream text;
        text << file.rdbuf();
        return JSONNode::Parse(text.str());
    }
    // Starts from the current settings so that FunctionsFolder survives. The quota also counts
    // calls made before it was set: after two calls, Quota(2) lets no further one through.
    static void Quota(int calls) {
        CloudBackend::Settings settings = CloudBackend::GetSettings();
        settings.FunctionQuota = calls;
        CloudBackend::SetSettings(settings);
    }
    // Flattens entries to name:state/server/bundle/code, in list order, so one comparison covers
    // every field and the ordering. Server version 2, state 0, bundle 3 and code 16 under 1.0.16
    // give "1.0.16:0/2/3/16".
    static std::vector<std::string> Names(const std::vector<BaseVersionData>& list) {
        std::vector<std::string> names;
        for (const auto& entry : list)
            names.push_back(entry.VERSION_NAME + ":" + std::to_string(entry.STATE) + "/" + std::to_string(entry.SERVER_VERSION) + "/" +
                            std::to_string(entry.BUNDLE_VERSION) + "/" + std::to_string(entry.VERSION_CODE));
        return names;
    }
    std::filesystem::path m_Folder;
};

// A complete object by itself, so it can be stored bare or wrapped in a PLATFORM member. Entry
// 0.9.1 has a state the loader does not know and no BUNDLE_VERSION, and it stands last so that
// sorting by name would show.
constexpr const char* kSTORES = R"({
  "AOS": {"ESSENTIAL_VERSION": 16, "REVIEW_VERSION": 17, "URL": "https://store/a", "VERSION": {
      "1.0.16": {"SERVER_VERSION": 2, "STATE": "Release", "VERSION_CODE": 16, "BUNDLE_VERSION": 3},
      "1.0.17": {"SERVER_VERSION": 2, "STATE": "Review", "VERSION_CODE": 17, "BUNDLE_VERSION": 4},
      "0.9.1": {"SERVER_VERSION": 1, "STATE": "LIVE", "VERSION_CODE": 9}}},
  "IOS": {"ESSENTIAL_VERSION": 5, "REVIEW_VERSION": 5, "VERSION": {
      "1.0.5": {"SERVER_VERSION": 1, "STATE": "Test", "VERSION_CODE": 5, "BUNDLE_VERSION": 1}}}})";

TEST_F(DataUploaderTest, TheDocumentLoadsWithOrWithoutItsPlatformMember) {
    // Release, Review and Test load as 0, 1 and 2. For 0.9.1 the state LIVE falls back to 0 and
    // the absent bundle version becomes 0, which gives "0.9.1:0/1/0/9".
    const std::vector<std::string> aos = {"1.0.16:0/2/3/16", "1.0.17:1/2/4/17", "0.9.1:0/1/0/9"};
    for (const std::string& document : {std::string(R"({"BUNDLE_VERSION": 1, "PLATFORM": )") + kSTORES + "}", std::string(kSTORES)}) {
        // Stored before the load starts: the call reads the file on its own thread.
        StorePlatform(document);
        PlatformVersionSetting setting;
        setting.Initialization();
        setting.Initialization();
        Settle();
        ASSERT_TRUE(setting.IsServerDataLoad()) << document;
        EXPECT_EQ(Names(setting.m_ListOfAosVersionData), aos) << "an unknown state loads as 0";
        EXPECT_EQ(Names(setting.m_ListOfIosVersionData), std::vector<std::string>{"1.0.5:2/1/1/5"});
        EXPECT_EQ(setting.AOSEssentialVersion(), 16);
        EXPECT_EQ(setting.AOSReviewVersion(), 17);
        EXPECT_EQ(setting.iOSEssentialVersion(), 5);
        EXPECT_EQ(setting.m_AosURL, "") << "the store link is not read";
    }
    // The loop runs twice with a new object each time and calls Initialization twice on it. Four
    // starts therefore leave two recorded calls; without the guard there would be four.
    EXPECT_EQ(CloudBackend::Recorded().Functions.size(), 2u) << "a second Initialization loads nothing";
}

TEST_F(DataUploaderTest, AMissingStoreLeavesItsTableEmptyAndItsVersionsAsTheyWere) {
    PlatformVersionSetting setting;
    // These values differ from what an untouched object or the document would give, so the checks
    // can tell cleared from kept: the iOS list is emptied although its store is absent, while the
    // essential version stays 40.
    setting.m_IosEssentialVersion = 40;
    setting.m_ListOfIosVersionData.push_back({"old", 0, 1, 1, 40});
    StorePlatform(R"({"AOS": {"ESSENTIAL_VERSION": 3, "VERSION": {"1.0.3": {"VERSION_CODE": 3}}}})");
    setting.Initialization();
    Settle();
    ASSERT_TRUE(setting.IsServerDataLoad());
    // Members missing from an entry load as 0, the state included, so VERSION_CODE alone gives
    // "0/0/0/3".
    EXPECT_EQ(Names(setting.m_ListOfAosVersionData), std::vector<std::string>{"1.0.3:0/0/0/3"});
    EXPECT_TRUE(setting.m_ListOfIosVersionData.empty());
    EXPECT_EQ(setting.iOSEssentialVersion(), 40);
}

TEST_F(DataUploaderTest, AFailedLoadCallsNothingAndKeepsTheTables) {
    for (const std::string stored : {"", "{broken", "[1, 2]"}) {
        PlatformVersionSetting setting;
        setting.m_ListOfAosVersionData.push_back({"kept", 0, 1, 1, 7});
        // An empty text writes no file, which stands for a missing document only while no earlier
        // case has stored one: the folder is renewed per test, not per pass.
        if (!stored.empty()) StorePlatform(stored);
        // Created inside the loop and before the load starts, so the count of 1 below belongs to
        // this pass alone.
        engine::LogCapture log;
        setting.Initialization();
        Settle();
        EXPECT_FALSE(setting.IsServerDataLoad()) << stored;
        EXPECT_EQ(Names(setting.m_ListOfAosVersionData), std::vector<std::string>{"kept:0/1/1/7"}) << stored;
        EXPECT_EQ(log.CountContaining("ReqLoadServerPlatform :: failed"), 1) << stored;
    }
}

TEST_F(DataUploaderTest, UploadThenLoadGivesTheSameTablesWithUnknownStatesAsRelease) {
    PlatformVersionSetting setting;
    StorePlatform(std::string(R"({"PLATFORM": )") + kSTORES + "}");
    setting.Initialization();
    Settle();
    // Loading leaves the link out, so it has to be set by hand for the upload to have one to
    // write.
    setting.m_AosURL = "https://store/a";
    setting.UploadServerPlatform();
    Settle();
    // The counters go by store, not by version entry: four versions in two stores make two
    // uploads.
    EXPECT_EQ(setting.TotalUploadCount(), 2);
    EXPECT_EQ(setting.CurrentUploadCount(), 2);
    EXPECT_FALSE(setting.IsUploadError());

    // The stored document had a PLATFORM member, and the upload writes the stores back inside it.
    // With no document stored, they land at the top level, as the failed upload test shows.
    const JSONNode aos = StoredPlatform()["PLATFORM"]["AOS"];
    EXPECT_EQ(aos.Keys(), (std::vector<std::string>{"CHECK_SERVER", "ESSENTIAL_VERSION", "REVIEW_VERSION", "URL", "VERSION"}));
    EXPECT_EQ(aos["CHECK_SERVER"].ToString(), R"({"EDDT":0,"FORMAT":"yy-dd HH:MM","STDT":0,"TYPE":0})");
    EXPECT_EQ(aos["URL"].Value(), "https://store/a");
    EXPECT_EQ(aos["VERSION"].Keys(), (std::vector<std::string>{"1.0.16", "1.0.17", "0.9.1"}));
    // The unknown state was loaded as 0 and 0 is written as Release, so the word LIVE is gone
    // after one load and upload. The tables still compare equal after reloading, because Release
    // reads back as 0.
    EXPECT_EQ(aos["VERSION"]["0.9.1"].ToString(), R"({"BUNDLE_VERSION":0,"SERVER_VERSION":1,"STATE":"Release","VERSION_CODE":9})");

    // A new object is needed here, since one that has already loaded ignores another
    // Initialization.
    PlatformVersionSetting reloaded;
    reloaded.Initialization();
    Settle();
    ASSERT_TRUE(reloaded.IsServerDataLoad());
    EXPECT_EQ(Names(reloaded.m_ListOfAosVersionData), Names(setting.m_ListOfAosVersionData));
    EXPECT_EQ(Names(reloaded.m_ListOfIosVersionData), Names(setting.m_ListOfIosVersionData));
    EXPECT_EQ(reloaded.AOSReviewVersion(), 17);
}

TEST_F(DataUploaderTest, OneStoreUploadsInABatchOfOneAndOtherNamesNothing) {
    PlatformVersionSetting setting;
    // With this flag off the CHECK_SERVER member is left out, which is why the expected DATA text
    // starts with ESSENTIAL_VERSION.
    setting.m_IsAddedCheckServerNode = false;
    setting.m_AosEssentialVersion = 8;
    // The values are name, state, server version, bundle version and code, so this entry is
    // written with state Review, SERVER_VERSION 1 and BUNDLE_VERSION 2.
    setting.m_ListOfAosVersionData.push_back({"1.0.8", 1, 1, 2, 8});
    setting.UploadServerPlatform("aos", true);
    // The store name is matched regardless of case, so "aos" is sent as "AOS", but "android"
    // matches no store. It makes no call and leaves the counters of the batch already started at
    // 1.
    setting.UploadServerPlatform("android", false);
    Settle();
    EXPECT_EQ(setting.TotalUploadCount(), 1);
    EXPECT_EQ(setting.CurrentUploadCount(), 1);
    const auto calls = CloudBackend::Recorded().Functions;
    ASSERT_EQ(calls.size(), 1u);
    const JSONNode payload = JSONNode::Parse(calls[0].second);
    EXPECT_EQ(payload.Keys(), (std::vector<std::string>{"PLATFORM", "DATA"}));
    EXPECT_EQ(payload["PLATFORM"].Value(), "AOS");
    // DATA carries the store as JSON text inside a string, so the comparison also fixes the member
    // order. REVIEW_VERSION and URL were never set and go out as 0 and empty.
    EXPECT_EQ(payload["DATA"].Value(),
              R"({"ESSENTIAL_VERSION":8,"REVIEW_VERSION":0,"URL":"","VERSION":{"1.0.8":{"BUNDLE_VERSION":2,"SERVER_VERSION":1,"STATE":"Review","VERSION_CODE":8}}})");
}

TEST_F(DataUploaderTest, AFailedUploadIsCountedAndRemembered) {
    PlatformVersionSetting setting;
    // Two stores need two calls, so the first, AOS, is stored and the second, IOS, is refused. The
    // current count still reaches 2 because it counts finished uploads, failed ones included.
    Quota(1);
    setting.UploadServerPlatform();
    Settle();
    EXPECT_EQ(setting.CurrentUploadCount(), 2);
    EXPECT_TRUE(setting.IsUploadError());
    EXPECT_EQ(setting.ShowUploadResult(), "2 of 2 platform documents uploaded, some failed");
    EXPECT_TRUE(StoredPlatform().HasKey("AOS"));
    EXPECT_FALSE(StoredPlatform().HasKey("IOS"));
}

TEST_F(DataUploaderTest, CheckValidVersionNamesTheFirstStoreAndVersionWithoutAMatch) {
    struct Case {
        int AosEssential, AosReview, IosEssential, IosReview;
        bool Valid;
        std::string Message;
    };
    const std::string essential = "당신이 셋팅한 \n AOS ESSENTIAL_VERSION : 120\n에 맞는 프로젝트의 버전이 존재하지 않습니다. \n 그래도 진행하시겠습니까?";
    // The lists hold codes 118, 119 and 121, and the first setting without a match decides the
    // message. In the first row 120 is missing for both stores but AOS is named; in the second,
    // AOS review 125 is reported ahead of iOS essential 120. The last row uses listed codes
    // throughout.
    const Case cases[] = {
        {120, 119, 120, 119, false, essential},
        {119, 125, 120, 119, false, "당신이 셋팅한 \n AOS REVIEW_VERSION : 125\n에 맞는 프로젝트의 버전이 존재하지 않습니다. \n 그래도 진행하시겠습니까?"},
        {119, 121, 120, 119, false, "당신이 셋팅한 \n IOS ESSENTIAL_VERSION : 120\n에 맞는 프로젝트의 버전이 존재하지 않습니다. \n 그래도 진행하시겠습니까?"},
        {119, 121, 121, 118, true, ""},
    };
    for (const Case& c : cases) {
        PlatformVersionSetting setting;
        for (int code : {118, 119, 121}) {
            setting.m_ListOfAosVersionData.push_back({"a" + std::to_string(code), 0, 1, 1, code});
            setting.m_ListOfIosVersionData.push_back({"i" + std::to_string(code), 0, 1, 1, code});
        }
        setting.m_AosEssentialVersion = c.AosEssential;
        setting.m_AosReviewVersion = c.AosReview;
        setting.m_IosEssentialVersion = c.IosEssential;
        setting.m_IosReviewVersion = c.IosReview;
        // Starts with text in it so that the valid row proves a successful check empties the
        // message.
        std::string message = "stale";
        EXPECT_EQ(setting.CheckValidVersion(message), c.Valid) << c.AosEssential;
        EXPECT_EQ(message, c.Message) << c.AosEssential;
    }
    PlatformVersionSetting setting;
    std::string message;
    EXPECT_FALSE(setting.CheckValidVersion("win", message)) << "no store has no entry for code 0";
}

TEST_F(DataUploaderTest, ACallThatNeverEndsIsGivenUpAfterTheTimeLimit) {
    CloudBackend::Settings settings = CloudBackend::GetSettings();
    // Calls now start but never finish, so the time limit is the one thing that can end the
    // request.
    settings.Functions.Completes = false;
    CloudBackend::SetSettings(settings);
    int calls = 0;
    bool error = false;
    BaseDataUploader::Instance()->Request("onGetServerData", JSONNode(), [&](const std::string&, bool isError) {
        ++calls;
        error = isError;
    });
    // Frames of one second stop one second short of the limit, where the callback must not have
    // run. Three more pass the limit with room for rounding, and the count of exactly 1 shows that
    // the callback does not repeat on later frames.
    const int frames = static_cast<int>(BaseDataUploader::kCALL_TIME_LIMIT_SECONDS) - 1;
    for (int i = 0; i < frames; ++i) Frame(1.0f);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3; ++i) Frame(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(error);
}

TEST_F(DataUploaderTest, TheAsynchronousCallbackIsWaitedFor) {
    StorePlatform("{}");
    std::vector<std::string> steps;
    // The captures live in the lambda object, not in the coroutine, so it has to stay a named
    // local until the routine ends. The result is taken by value because it must outlast the
    // suspension at NextFrame.
    auto later = [&](std::string result, bool isError) -> engine::Routine {
        steps.push_back("got " + result + (isError ? " error" : ""));
        co_await engine::NextFrame();
        steps.push_back("done");
    };
    auto first = BaseDataUploader::Instance()->StartRoutine(
        BaseDataUploader::Instance()->RequestFunction("onGetServerData", JSONNode(), nullptr, later));
    Settle();
    EXPECT_EQ(steps, (std::vector<std::string>{"got {}", "done"}));
    EXPECT_FALSE(first->IsRunning());
}

TEST_F(DataUploaderTest, TablesUploadThenCheckListsThemAndFailuresAreReported) {
    ServerTableUploader uploader;
    engine::LogCapture log;
    std::vector<bool> uploads;
    uploader.ReqUploadServerTable(3, {{"StageTable", "[]"}, {"ItemTable", "[1]"}}, [&](bool isError) { uploads.push_back(isError); });
    Settle();
    std::vector<std::string> answers;
    uploader.ReqCheckServerTable(3, [&](const std::string& result) { answers.push_back(result); });
    Settle();
    EXPECT_EQ(uploads, std::vector<bool>{false});
    // The tables went up with StageTable first, but the server's answer lists them by name.
    EXPECT_EQ(answers, std::vector<std::string>{R"(["ItemTable","StageTable"])"});
    EXPECT_TRUE(log.Contains(R"(Result = ["ItemTable","StageTable"], isError = False)"));

    // Two calls have been made already, so this quota refuses the upload and the check below. The
    // upload callback reports the error, whereas the check leaves its callback uncalled and only
    // logs.
    Quota(2);
    uploader.ReqUploadServerTable(3, {{"../Stage", "[]"}}, [&](bool isError) { uploads.push_back(isError); });
    uploader.ReqCheckServerTable(3, [&](const std::string& result) { answers.push_back(result); });
    Settle();
    EXPECT_EQ(uploads, (std::vector<bool>{false, true}));
    EXPECT_EQ(answers.size(), 1u) << "a failed check calls nothing";
    EXPECT_TRUE(log.Contains("Result = , isError = True"));
    EXPECT_EQ(log.CountContaining("ReqUploadServerTable :: 1 tables of server version 3 failed"), 1);
}

TEST_F(DataUploaderTest, WithoutAHeldTableAssetTheServerCheckIsForgotten) {
    // The flag is static: it can be set before an asset is held and stays set while one is.
    // Setting the instance to null clears it along with the pointer.
    ServerTableAsset::SetCheckServer(true);
    ServerTableAsset asset;
    ServerTableAsset::SetInstance(&asset);
    EXPECT_EQ(ServerTableAsset::Instance(), &asset);
    EXPECT_TRUE(ServerTableAsset::IsCheckServer());
    EXPECT_EQ(asset.m_ServerVersion, 1);
    ServerTableAsset::SetInstance(nullptr);
    EXPECT_EQ(ServerTableAsset::Instance(), nullptr);
    EXPECT_FALSE(ServerTableAsset::IsCheckServer());
}

} // namespace
