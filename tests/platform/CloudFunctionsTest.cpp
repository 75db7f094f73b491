/*
 * Runs the cloud backend's named functions against a throwaway folder, checking both the answers
 * and the JSON files left on disk. The fixture resets the backend and points it at a new folder
 * before each test, since settings and recorded calls live in the backend, not in the fixture.
 * Requests go through one helper that joins the workers before it returns, so a test can read
 * files or recorded calls straight afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/JSONNode.h"
#include "platform/cloud/CloudBackend.h"

using platform::CloudBackend;
using platform::JSONNode;

namespace {

class CloudFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        // The process id keeps parallel runs apart and the counter keeps tests within one process
        // apart: the second test in process 812 gets brackwen_functions_812_2. Ids are reused, so
        // leftovers are still removed below.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("brackwen_functions_" + std::to_string(::getpid()) + "_" + std::to_string(++run));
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
    }

    // Called stays false when the callback never ran, which tells a lost call from one that
    // answered with an error.
    struct Answer {
        bool Called = false;
        bool Succeeded = false;
        std::string Text;
    };
    Answer Call(const std::string& name, const std::string& text) {
        // Shared with the callback, so a callback that outlives this function still writes to live
        // memory.
        auto answer = std::make_shared<Answer>();
        CloudBackend::CallFunction(name, text, [answer](bool ok, const std::string& data) {
            answer->Called = true;
            answer->Succeeded = ok;
            answer->Text = data;
        });
        CloudBackend::Join();
        return *answer;
    }
    void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the next call.
        std::ofstream(path) << text;
    }
    std::string Read(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::filesystem::path m_Folder;
};

TEST_F(CloudFunctionsTest, PlatformDataIsServedAndEachStoreReplacedInPlace) {
    EXPECT_FALSE(Call("onGetServerData", "").Succeeded) << "nothing stored yet";

    Write(m_Folder / "platform.json", R"({"BUNDLE_VERSION": 3, "PLATFORM": {"AOS": {"URL": "a"}, "IOS": {"URL": "i"}}})");
    JSONNode args = JSONNode::NewObject();
    args.Set("PLATFORM", JSONNode("IOS"));
    // DATA is JSON text inside a JSON string, not a nested object; the object form is among the
    // refused uploads below.
    args.Set("DATA", JSONNode(R"({"ESSENTIAL_VERSION": 7})"));
    const Answer upload = Call("uploadServerPlatformData", args.ToString());
    ASSERT_TRUE(upload.Succeeded) << upload.Text;

    const Answer load = Call("onGetServerData", "");
    ASSERT_TRUE(load.Succeeded) << load.Text;
    const JSONNode stored = JSONNode::Parse(load.Text);
    EXPECT_EQ(stored["BUNDLE_VERSION"].AsInt(), 3);
    EXPECT_EQ(stored["PLATFORM"]["AOS"]["URL"].Value(), "a");
    // The IOS entry is replaced whole, not merged: ESSENTIAL_VERSION arrives and the old URL goes,
    // while AOS and BUNDLE_VERSION stay.
    EXPECT_EQ(stored["PLATFORM"]["IOS"]["ESSENTIAL_VERSION"].AsInt(), 7);
    EXPECT_FALSE(stored["PLATFORM"]["IOS"].HasKey("URL"));

    const std::string before = Read(m_Folder / "platform.json");
    for (const std::string bad : {"", "not json", R"({"PLATFORM": "AOS", "DATA": "{broken"})",
                                  R"({"PLATFORM": "AOS", "DATA": {"ESSENTIAL_VERSION": 1}})", R"({"DATA": "{}"})"}) {
        const Answer refused = Call("uploadServerPlatformData", bad);
        EXPECT_FALSE(refused.Succeeded) << bad;
        EXPECT_FALSE(refused.Text.empty()) << bad;
    }
    EXPECT_EQ(Read(m_Folder / "platform.json"), before) << "a refused upload changes nothing";
}

TEST_F(CloudFunctionsTest, TablesAreWrittenPerVersionAndListed) {
    const Answer none = Call("checkServerData", R"({"SERVER_VERSION": 4})");
    ASSERT_TRUE(none.Succeeded) << none.Text;
    EXPECT_EQ(JSONNode::Parse(none.Text).Count(), 0);

    const Answer upload = Call("uploadServerData", R"({"SERVER_VERSION": 4, "TABLE": {"StageTable": "[1]", "ItemTable": "[2]"}})");
    ASSERT_TRUE(upload.Succeeded) << upload.Text;
    EXPECT_EQ(Read(m_Folder / "tables/4/StageTable.json"), "[1]");

    const Answer check = Call("checkServerData", R"({"SERVER_VERSION": 4})");
    ASSERT_TRUE(check.Succeeded) << check.Text;
    // Names come back sorted and without the .json ending, though StageTable was sent first.
    EXPECT_EQ(JSONNode::Parse(check.Text).ToString(), R"(["ItemTable","StageTable"])");
    EXPECT_EQ(JSONNode::Parse(Call("checkServerData", R"({"SERVER_VERSION": 5})").Text).Count(), 0);
}

TEST_F(CloudFunctionsTest, TableNamesThatAreNotPlainFileNamesAreRefusedWholly) {
    for (const std::string name : {"../escape", "sub/Table", ".hidden", "..", "", "a\\\\b"}) {
        JSONNode tables = JSONNode::NewObject();
        // A valid table travels with each bad name, so the missing folder checked at the end
        // proves names are vetted before anything is written.
        tables.Set("GoodTable", JSONNode("[]"));
        tables.Set(name, JSONNode("[]"));
        JSONNode args = JSONNode::NewObject();
        args.Set("SERVER_VERSION", JSONNode(1));
        args.Set("TABLE", tables);
        EXPECT_FALSE(Call("uploadServerData", args.ToString()).Succeeded) << name;
    }
    // In turn: version as text, negative version, table content that is not text, no TABLE at all.
    for (const std::string args : {R"({"SERVER_VERSION": "1", "TABLE": {"A": "[]"}})", R"({"SERVER_VERSION": -1, "TABLE": {"A": "[]"}})",
                                   R"({"SERVER_VERSION": 1, "TABLE": {"A": 3}})", R"({"SERVER_VERSION": 1})"})
        EXPECT_FALSE(Call("uploadServerData", args).Succeeded) << args;
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "tables")) << "nothing was written";
    EXPECT_FALSE(std::filesystem::exists(m_Folder.parent_path() / "escape.json"));
}

TEST_F(CloudFunctionsTest, FailingUnknownAndLostCallsReportNoSuccess) {
    // With this file present onGetServerData would succeed, so its failures below come from the
    // settings alone.
    Write(m_Folder / "platform.json", "{}");
    EXPECT_FALSE(Call("noSuchFunction", "{}").Succeeded);

    CloudBackend::Settings settings = CloudBackend::GetSettings();
    settings.Functions.Succeeds = false;
    settings.Functions.Error = "quota";
    CloudBackend::SetSettings(settings);
    const Answer failed = Call("onGetServerData", "");
    EXPECT_TRUE(failed.Called);
    EXPECT_FALSE(failed.Succeeded);
    EXPECT_EQ(failed.Text, "quota");

    settings.Functions = {};
    settings.Functions.Completes = false;
    CloudBackend::SetSettings(settings);
    EXPECT_FALSE(Call("onGetServerData", "").Called);
    // Calls are recorded whatever their outcome: the unknown one, the failed one and the lost one.
    ASSERT_EQ(CloudBackend::Recorded().Functions.size(), 3u);
    EXPECT_EQ(CloudBackend::Recorded().Functions.back().first, "onGetServerData");
}

} // namespace
