#include <gtest/gtest.h>

#include <string>

#include "platform/JSONNode.h"
#include "platform/device/DeviceBridge.h"
#include "platform/publisher/VantrelSDK.h"

namespace {

TEST(StandInSettingsTest, ThePublisherSectionSetsTheSDKsAnswersAndRefusesUnknownOutcomes) {
    using SDK = platform::VantrelSDK;
    SDK::Reset();
    std::string error;
    ASSERT_TRUE(SDK::ApplySettings(platform::JSONNode::Parse(R"({"Initialize": false, "Frames": 3, "Login": "Cancelled",
        "Profile": {"user_id": "vt-1", "account": "", "coins": "120", "free_coins": "30"}, "Token": "t", "Logout": false,
        "Bind": true, "BoundProfile": {"user_id": "vt-2", "account": "a"}, "BoundToken": "b"})"),
                                   &error))
        << error;
    const SDK::Settings& settings = SDK::GetSettings();
    EXPECT_FALSE(settings.InitializeSucceeds);
    EXPECT_EQ(settings.Frames, 3);
    EXPECT_EQ(settings.Login, SDK::kLOGIN::Cancelled);
    EXPECT_EQ(settings.Profile.user_id, "vt-1");
    EXPECT_EQ(settings.Profile.coins, "120");
    EXPECT_EQ(settings.Profile.free_coins, "30");
    EXPECT_EQ(settings.Token, "t");
    EXPECT_FALSE(settings.LogoutSucceeds);
    EXPECT_TRUE(settings.BindSucceeds);
    EXPECT_EQ(settings.BoundProfile.account, "a");
    EXPECT_EQ(settings.BoundToken, "b");

    EXPECT_TRUE(SDK::ApplySettings(platform::JSONNode::Parse(R"({"Token": "u"})"), &error));
    EXPECT_EQ(SDK::GetSettings().Profile.user_id, "vt-1") << "a section changes only what it names";
    EXPECT_FALSE(SDK::ApplySettings(platform::JSONNode::Parse(R"({"Login": "Maybe"})"), &error));
    EXPECT_NE(error.find("Maybe"), std::string::npos);
    EXPECT_EQ(SDK::GetSettings().Login, SDK::kLOGIN::Cancelled) << "a refused section changes nothing";
    EXPECT_FALSE(SDK::ApplySettings(platform::JSONNode::Parse("[]"), &error));
    SDK::Reset();
}

TEST(StandInSettingsTest, TheDeviceSectionNamesThePlugInsTheCountryAndThePermissionAnswers) {
    using Bridge = platform::DeviceBridge;
    Bridge::Reset();
    std::string error;
    ASSERT_TRUE(Bridge::ApplySettings(platform::JSONNode::Parse(R"({"PlugIns": ["com.brackwen.countrycodeplugin.CountryCode"],
        "Country": null, "ApiLevel": 33, "Permissions": {"android.permission.POST_NOTIFICATIONS": true}})"),
                                      &error))
        << error;
    EXPECT_TRUE(Bridge::HasClass(Bridge::kCOUNTRY_CODE_PLUGIN));
    EXPECT_FALSE(Bridge::GetSettings().Country.has_value()) << "null: the plug-in answers nothing";
    EXPECT_EQ(Bridge::ApiLevel(), 33);
    EXPECT_TRUE(Bridge::RequestPermission("android.permission.POST_NOTIFICATIONS"));
    EXPECT_FALSE(Bridge::RequestPermission("android.permission.READ_EXTERNAL_STORAGE")) << "unlisted: denied";
    Bridge::OpenURL("https://example.com/help");
    EXPECT_EQ(Bridge::Recorded().PermissionRequests.size(), 2u);
    EXPECT_EQ(Bridge::Recorded().OpenedURLs, std::vector<std::string>{"https://example.com/help"});

    // The plug-in answers only once it was given the activity.
    ASSERT_TRUE(Bridge::ApplySettings(platform::JSONNode::Parse(R"({"Country": "kr"})"), &error));
    const Bridge::JavaObject plugIn = Bridge::CallStatic(Bridge::kCOUNTRY_CODE_PLUGIN, "Instance");
    ASSERT_TRUE(plugIn);
    EXPECT_EQ(Bridge::CallString(plugIn, "GetCountryCode"), std::nullopt);
    EXPECT_TRUE(Bridge::Call(plugIn, "SetContext", Bridge::CurrentActivity()));
    EXPECT_EQ(Bridge::CallString(plugIn, "GetCountryCode"), "kr");
    EXPECT_FALSE(Bridge::CallStatic("com.example.Missing", "Instance"));
    ASSERT_TRUE(Bridge::ApplySettings(platform::JSONNode::Parse(R"({"Held": ["android.permission.CAMERA"],
        "DontAskAgain": ["android.permission.POST_NOTIFICATIONS"]})"), &error));
    EXPECT_TRUE(Bridge::HasPermission("android.permission.CAMERA"));
    EXPECT_FALSE(Bridge::HasPermission("android.permission.POST_NOTIFICATIONS"));
    EXPECT_EQ(Bridge::GetSettings().DontAskAgain, std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
    EXPECT_FALSE(Bridge::ApplySettings(platform::JSONNode::Parse("3"), &error));
    Bridge::Reset();
}

} // namespace
