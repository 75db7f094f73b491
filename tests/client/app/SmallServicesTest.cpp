/*
 * Checks the small client services against a device bridge that records native calls as text. The
 * bridge's settings decide which methods, packages and plug-ins exist, so a test sets them before
 * the calls that depend on them. For answers coming back, the tests play the native side and call
 * the managers' Receive methods themselves. The bridge and the offerwall settings outlive a test,
 * so the fixture resets both before and after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/AndroidManager.h"
#include "client/app/IOSManager.h"
#include "client/app/LocalPushManager.h"
#include "client/app/OfferwallManager.h"
#include "client/app/SteamManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/app/DeepCopyClone.h"
#include "client/app/VibrationManager.h"
#include "client/data/tables/TableFixture.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "platform/device/DeviceBridge.h"

namespace {

using Bridge = platform::DeviceBridge;
using kFLAG = OfferwallSettingData::kFLAG_OFFERWALL;

// Reads in binary so that the bytes stay as they are on disk. A file that cannot be opened gives
// an empty string and no error.
std::string SampleResource(const std::string& path) {
    std::ifstream in(std::string(BRACKWEN_SAMPLE_RESOURCES_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SmallServicesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        Bridge::Reset();
        // Reload drops what an earlier test loaded. The asset is read later, at first use, which
        // is why tests can write or remove it after SetUp and still see the effect.
        OfferwallSetting::Reload();
    }
    void TearDown() override {
        Bridge::Reset();
        OfferwallSetting::Reload();
        TablesTest::TearDown();
    }
};

TEST_F(SmallServicesTest, OfferwallsFollowTheLanguageInListOrder) {
    WriteResource("OfferwallSetting.json", SampleResource("OfferwallSetting.json"));
    struct Case {
        const char* Language;
        std::vector<kFLAG> Expected;
    };
    for (const Case& c : {Case{"Korean", {kFLAG::TAPJOY, kFLAG::CARROT, kFLAG::TNK}}, Case{"English", {kFLAG::TAPJOY, kFLAG::DT}},
                          Case{"Japanese", {kFLAG::TAPJOY, kFLAG::DT}}}) {
        // Only the language changes between cases, with no reload, so the list is worked out on
        // each call. Comparing vectors checks the order as well as the members.
        LocalizationSettings::SetLanguage(c.Language);
        EXPECT_EQ(OfferwallManager::Instance()->GetOfferwallList(), c.Expected) << c.Language;
    }
}

TEST_F(SmallServicesTest, AMissingOfferwallAssetOffersNothing) {
    std::filesystem::remove(Root() / "OfferwallSetting.json");
    // The capture has to exist before the call, since the message is logged while the list is
    // being fetched.
    engine::LogCapture capture;
    EXPECT_TRUE(OfferwallManager::Instance()->GetOfferwallList().empty());
    EXPECT_EQ(capture.CountContaining("offerwall settings: cannot read"), 1);
}

TEST_F(SmallServicesTest, ShowOfferwallAnswersOnlyUnknownValues) {
    std::vector<kFLAG> touched;
    // Only the address matters: it is the key under which the handler is added and later removed.
    const int owner = 0;
    OfferwallManager::OnTouchOfferwallEvent.Add(&owner, [&](kFLAG type) { touched.push_back(type); });
    std::vector<int> answers;
    // The event fires for all three values, but only the cast 3 gets an answer, which is 0. The
    // two named offerwalls leave the callback uncalled here.
    for (kFLAG type : {kFLAG::TAPJOY, kFLAG::DT, static_cast<kFLAG>(3)})
        OfferwallManager::Instance()->ShowOfferwall(type, [&](int value) { answers.push_back(value); });
    // The event is static and its handler refers to a local vector, so it must be removed before
    // the test returns.
    OfferwallManager::OnTouchOfferwallEvent.Remove(&owner);
    EXPECT_EQ(touched, (std::vector<kFLAG>{kFLAG::TAPJOY, kFLAG::DT, static_cast<kFLAG>(3)}));
    EXPECT_EQ(answers, (std::vector<int>{0}));
}

TEST(ShopInfoSteamTest, WritesItsFieldsInOrder) {
    const ShopInfoSteam info{101, 3, "Starter \"pack\""};
    // In the raw string the backslashes are part of the JSON itself: quotes inside the description
    // are escaped, while the two numbers stand unquoted.
    EXPECT_EQ(info.ToJSONNode().ToString(), R"({"itemId":101,"qty":3,"description":"Starter \"pack\""})");
    EXPECT_FALSE(SteamManager::Initialized());
}

TEST(DeepCopyCloneTest, CopiesRecordsByValue) {
    const std::vector<StringData> list = {{1, "one", 10}, {2, "two", 0}};
    const std::vector<StringData> copy = DeepCopyClone::DeepCopy(list);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[1].String, "two");
    EXPECT_EQ(copy[0].SoundID, 10);
}

TEST_F(SmallServicesTest, IOSBridgeAnswersItsStoredCallbacksOnce) {
    IOSManager* ios = IOSManager::Instance();
    std::vector<IOSManager::ATTrackingStatus> statuses;
    ios->AppTrackingSetting([&](IOSManager::ATTrackingStatus s) { statuses.push_back(s); });
    // An unrecognised status gives no answer and leaves the callback waiting. "Authorized" then
    // uses it up, so "Restricted" finds nobody to tell.
    ios->ReceiveAppTracking("Unknown");
    ios->ReceiveAppTracking("Authorized");
    ios->ReceiveAppTracking("Restricted");
    EXPECT_EQ(statuses, (std::vector<IOSManager::ATTrackingStatus>{IOSManager::ATTrackingStatus::Authorized}));

    std::vector<bool> results;
    ios->SetResultCallback([&](bool ok) { results.push_back(ok); });
    ios->ReceiveResult("");
    ios->ReceiveResult("");
    // The first callback was spent by the first of the two results above, so a new one is needed
    // before "denied" can be reported as false.
    ios->SetResultCallback([&](bool ok) { results.push_back(ok); });
    ios->ReceiveResult("denied");
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    std::optional<std::pair<std::string, std::string>> tokens;
    ios->ReqSignInWithApple([&](const std::string& id, const std::string& access) { tokens.emplace(id, access); });
    // No frame is stepped in between, so the tokens must arrive within the request itself. The
    // check is fatal because the next lines read through the optional.
    ASSERT_TRUE(tokens);
    EXPECT_EQ(tokens->first, "");
    EXPECT_EQ(tokens->second, "");
    EXPECT_EQ(ios->GetNonce(), "");
    EXPECT_FALSE(ios->IsNotificationPermissionGranted());
}

TEST_F(SmallServicesTest, AndroidCallsAnswerAtOnceWhenTheNativeSideFails) {
    Bridge::Settings settings;
    // Only these two methods can be reached, so "Missing" fails in each of the three call forms
    // below.
    settings.ActivityMethods = {"ShareText", "GetAdId"};
    settings.InstalledPackages = {"com.example.partner"};
    Bridge::SetSettings(settings);
    AndroidManager* android = AndroidManager::Instance();
    android->Initialization();

    std::vector<std::string> answers;
    auto onBool = [&](bool value) { answers.push_back(value ? "true" : "false"); };
    auto onText = [&](const std::string& value) { answers.push_back("text:" + value); };
    engine::LogCapture capture;
    android->CallMethod("Missing", AndroidManager::BoolCallback(onBool));
    android->CallMethod("Missing", std::string("x"), AndroidManager::StringCallback(onText));
    android->CallMethod("Missing", std::vector<std::string>{"a", "b"}, AndroidManager::BoolCallback(onBool));
    // Failed calls answer before CallMethod returns: false for a bool callback, empty text for a
    // string one. Callers are thus not left waiting for a native answer that cannot come.
    EXPECT_EQ(answers, (std::vector<std::string>{"false", "text:", "false"}));
    // Three failures give one warning, so a missing method is reported once per name and not once
    // per call.
    EXPECT_EQ(capture.CountContaining("\"Missing\"", engine::kLOG_LEVEL::Warning), 1);

    // A call that reaches the native side waits for its answer, which goes to the callback once.
    answers.clear();
    android->CallMethod("ShareText", std::string("hello"), AndroidManager::BoolCallback(onBool));
    android->CallMethod("GetAdId", AndroidManager::StringCallback(onText));
    EXPECT_TRUE(answers.empty());
    android->ReceiveBooleanCallback("true");
    // The first answer used up the callback, so this repeat is dropped. The same holds for "ad-2"
    // below.
    android->ReceiveBooleanCallback("true");
    android->ReceiveStringCallback("ad-1");
    android->ReceiveStringCallback("ad-2");
    EXPECT_EQ(answers, (std::vector<std::string>{"true", "text:ad-1"}));
    EXPECT_EQ(Bridge::Recorded().NativeCalls.back(), "Activity.GetAdId()");

    EXPECT_TRUE(android->IsInstalled("com.example.partner"));
    EXPECT_FALSE(android->IsInstalled("com.example.other"));
    android->RegistLocalPush(7, "Title", "Body", 60);
    // The bridge writes a call as its target, a dot, the method, and the arguments joined by
    // commas without spaces.
    EXPECT_EQ(Bridge::Recorded().NativeCalls.back(), "Activity.RegistLocalPush(7,Title,Body,60)");
}

TEST_F(SmallServicesTest, PlugInsAreReachedOnlyWhenPresent) {
    // With no plug-ins set, both calls must return quietly and leave no push setting on record.
    LocalPushManager::Instance()->LocalPushSetting("Name", "Text", 1, 30);
    VibrationManager::Instance()->Vibrate(200, 65);
    for (const std::string& call : Bridge::Recorded().NativeCalls) EXPECT_EQ(call.find("LocalPushSetting"), std::string::npos);

    Bridge::Settings settings;
    settings.PlugIns = {LocalPushManager::kPLUGIN_CLASS, VibrationManager::kPLUGIN_CLASS};
    Bridge::SetSettings(settings);
    LocalPushManager::Instance()->Initialization("com.brackwen.game");
    LocalPushManager::Instance()->LocalPushSetting("Name", "Text", 1, 30);
    VibrationManager::Instance()->Vibrate(200, 65);
    const auto& calls = Bridge::Recorded().NativeCalls;
    // Only the last three calls are compared, which leaves out anything that Initialization
    // recorded. The order shows that the vibration plug-in is instantiated just before its first
    // use.
    const std::vector<std::string> tail(calls.end() - 3, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{std::string(LocalPushManager::kPLUGIN_CLASS) + ".LocalPushSetting(Activity,Name,Text,1,30)",
                                              std::string(VibrationManager::kPLUGIN_CLASS) + ".instantiate",
                                              std::string(VibrationManager::kPLUGIN_CLASS) + ".vibrate(200,65)"}));
}

} // namespace
