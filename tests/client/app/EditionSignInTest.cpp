// The cloud and desktop editions' sign-in roads against the local server: the
// edition's platform object is installed at run time, its cloud backend
// stand-in signs the player in, and the connect proves the player with the
// backend's identity token.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "client/app/AuthenticationManager.h"
#include "client/app/FirebaseManager.h"
#include "client/app/FirebasePlatform.h"
#include "client/app/PlatformManager.h"
#include "client/app/SteamPlatform.h"
#include "client/data/player/DataManager.h"
#include "client/services/net/LocalServerFixture.h"
#include "client/services/net/NetFixture.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/MainThreadDispatcher.h"
#include "platform/LoopbackServer.h"
#include "platform/cloud/CloudBackend.h"
#include "platform/device/DeviceBridge.h"
#include "server/GameServer.h"
#include "support/InProcessServer.h"

namespace {

using CF = CloudFunctionsAPI;
using Cloud = platform::CloudBackend;
using kAUTH = FirebaseManager::kAUTH_STATE;

class EditionSignInTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        std::ifstream in(std::string(BRACKWEN_SAMPLE_RESOURCES_DIR) + "/Settings/Platform.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        WriteResource("Settings/Platform.json", text.str());
        Cloud::Reset();
        platform::DeviceBridge::Reset();
        DataManager::Instance()->ResetLoginType();
        NetworkManager::SetTransport(localserver::Curl());
        m_Server = std::make_unique<server::GameServer>();
        ASSERT_TRUE(m_Server->Start(testsupport::WallServerOptions())) << m_Server->LastError();
        for (auto kind : {CF::ServerType::Game, CF::ServerType::Login})
            ASSERT_TRUE(CF::OverrideBaseURL(Constants::kBUILD_TYPE, kind, m_Server->Origin()));
    }
    void TearDown() override {
        if (AuthenticationManager::HasInstance()) AuthenticationManager::Instance()->DisposeObject();
        if (FirebaseManager::HasInstance()) FirebaseManager::Instance()->DisposeObject();
        m_Server->Stop();
        PlatformManager::Instance()->SetPlatform(nullptr);
        PlatformManager::Instance()->SetTicketId("");
        Cloud::Reset();
        platform::DeviceBridge::Reset();
        engine::MainThreadDispatcher::Clear();
        NetTest::TearDown();
    }
    // The edition's platform, its cloud SDK checked, with a login-queue ticket in hand.
    template <class Platform>
    static PlatformBase* Install(server::GameServer& server) {
        // A fresh SDK check: the backend stand-in may have been reset since the last one.
        if (FirebaseManager::HasInstance()) FirebaseManager::Instance()->DisposeObject();
        PlatformManager::Instance()->SetPlatform(std::make_unique<Platform>());
        PlatformBase* platform = PlatformManager::Instance()->Platform();
        platform->Initialization();
        bool checked = false;
        platform->InitializationAdditional([&] { checked = true; });
        EXPECT_TRUE(RunUntil([&] { return checked; }));
        PlatformManager::Instance()->SetTicketId(server.IssueTicket());
        return platform;
    }
    // The sign-in's outcome once the platform reported it and the queue is idle.
    static std::optional<bool> Outcome(PlatformBase* platform, const std::function<void()>& start) {
        std::optional<bool> result;
        platform->AddSignInCallbackOnce([&](bool ok) { result = ok; });
        start();
        EXPECT_TRUE(RunUntil([&] { return result.has_value() && Idle(); }));
        return result;
    }
    std::vector<server::LoggedRequest> Connects() { return m_Server->RequestLog("connect"); }

    // The desktop edition with a cloud user whose Apple sign-in goes through the browser.
    PlatformBase* InstallDesktopWithAppleBrowser() {
        Cloud::Settings settings;
        settings.CredentialUser = Cloud::User{"cloud-user-0001", false, {Cloud::kAPPLE_PROVIDER}, "cloud-id-token-user-0001"};
        Cloud::SetSettings(settings);
        PlatformBase* platform = Install<SteamPlatform>(*m_Server);
        AuthenticationManager::Settings browser;
        browser.AppleServiceId = "com.brackwen.signin";
        browser.AppleAuthorizationEndpoint = "https://127.0.0.1:1/auth/authorize";
        browser.GoogleAuthorizationEndpoint = "https://127.0.0.1:1/authorize";
        browser.ApplePort = loopback::FreeLoopbackPort();
        browser.GooglePort = loopback::FreeLoopbackPort();
        AuthenticationManager::Instance()->SetSettings(browser);
        return platform;
    }
    // What the browser hands the listener after Apple's page: the state sent and an ID token.
    static void AnswerApple() {
        const std::vector<std::string>& opened = platform::DeviceBridge::Recorded().OpenedURLs;
        ASSERT_FALSE(opened.empty());
        const std::string url = opened.back();
        const size_t at = url.find("state=");
        ASSERT_NE(at, std::string::npos);
        const std::string state = url.substr(at + 6, 36);
        httplib::Client client("127.0.0.1", AuthenticationManager::Instance()->GetSettings().ApplePort);
        const std::string data = R"({"state":")" + state + R"(","code":"c","id_token":"apple-id-token"})";
        ASSERT_TRUE(client.Get("/?data=" + httplib::detail::encode_query_param(data)));
    }
    // An Apple sign-in through the browser, to its outcome.
    static std::optional<bool> SignInWithApple(PlatformBase* platform) {
        return Outcome(platform, [&] {
            platform->SignIn(kLOGIN_TYPE::Apple);
            AnswerApple();
        });
    }

    std::unique_ptr<server::GameServer> m_Server;
};

TEST_F(EditionSignInTest, TheCloudEditionConnectsWithTheBackendsIdentityToken) {
    struct Case {
        const char* Name;
        std::string IdToken;
        bool FetchSucceeds;
        bool Expected;
        size_t Sent;
    };
    // The refusals first: the accepted sign-in makes the account.
    const Case cases[] = {
        {"a token the server does not know", "forged-token", true, false, 1},
        {"no token to be had", "cloud-id-token-guest-0001", false, false, 0},
        {"the token the server knows", "cloud-id-token-guest-0001", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Cloud::Reset();
        Cloud::Settings settings;
        settings.AnonymousUser.IdToken = c.IdToken;
        settings.IdToken.Succeeds = c.FetchSucceeds;
        Cloud::SetSettings(settings);
        const size_t before = Connects().size();
        PlatformBase* platform = Install<FirebasePlatform>(*m_Server);
        const std::optional<bool> result = Outcome(platform, [&] { platform->SignIn(kLOGIN_TYPE::Guest); });
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.Expected);
        const std::vector<server::LoggedRequest> connects = Connects();
        ASSERT_EQ(connects.size() - before, c.Sent);
        if (c.Sent) {
            const server::LoggedRequest& connect = connects.back();
            EXPECT_TRUE(connect.HeaderIs("platform-type", "firebase"));
            EXPECT_TRUE(connect.HeaderIs("access-type", "guest"));
            EXPECT_TRUE(connect.HeaderIs("user-uid", "cloud-guest-0001"));
            EXPECT_TRUE(connect.HasHeader("fb-access-token"));
            EXPECT_FALSE(connect.HasHeader("vt-access-token")) << "no publisher token in this edition";
        }
        EXPECT_EQ(m_Server->UserIdOfPublisher("cloud:cloud-guest-0001").has_value(), c.Expected);
        if (c.Expected) {
            EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, kLOGIN_TYPE::Guest);
            ASSERT_NE(DataManager::Instance()->UserData(), nullptr);
            EXPECT_EQ(DataManager::Instance()->UserData()->userInfo->userId, m_Server->UserIdOfPublisher("cloud:cloud-guest-0001"));
            EXPECT_TRUE(PlatformManager::Instance()->Ticket().empty()) << "a ticket serves one connect";
        }
    }
}

// Apple's answer reaches the listener as the browser would bring it; the cloud
// user it signs in connects to the login server, the game starts on it, and a
// second browser sign-in while playing links the account instead.
TEST_F(EditionSignInTest, TheDesktopEditionSignsInThroughTheBrowserAndLinksWithoutThePublisher) {
    PlatformBase* platform = InstallDesktopWithAppleBrowser();
    std::optional<bool> first = SignInWithApple(platform);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(*first);
    ASSERT_EQ(Connects().size(), 1u);
    EXPECT_TRUE(Connects()[0].HeaderIs("platform-type", "steam"));
    EXPECT_TRUE(Connects()[0].HeaderIs("access-type", "apple"));
    EXPECT_TRUE(Connects()[0].HeaderIs("user-uid", "cloud-user-0001"));
    EXPECT_FALSE(Connects()[0].HasHeader("vt-access-token"));
    const std::optional<std::string> userId = m_Server->UserIdOfPublisher("cloud:cloud-user-0001");
    ASSERT_TRUE(userId.has_value());
    ASSERT_NE(DataManager::Instance()->UserData(), nullptr);
    EXPECT_EQ(DataManager::Instance()->UserData()->userInfo->userId, *userId);
    EXPECT_TRUE(m_Server->RequestLog("connectUser").empty()) << "no session to link to yet";

    // Signed in, the same browser sign-in links the cloud account to the player.
    std::optional<bool> second = SignInWithApple(platform);
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(*second);
    const std::vector<server::LoggedRequest> links = m_Server->RequestLog("connectUser");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].Status, 200);
    EXPECT_TRUE(links[0].HasHeader("fb-access-token"));
    EXPECT_TRUE(links[0].HasHeader("access-token"));
    EXPECT_FALSE(links[0].HasHeader("vt-access-token"));
    EXPECT_EQ(Connects().size(), 1u);
    EXPECT_EQ(m_Server->UserIdOfPublisher("cloud:cloud-user-0001"), userId);
}

// A refused connect leaves the stored login kind as it was; the kind is stored
// once the connect of that kind answers.
TEST_F(EditionSignInTest, TheDesktopSignInStoresItsKindOnlyOnceTheConnectAnswers) {
    PlatformBase* platform = InstallDesktopWithAppleBrowser();
    DataManager::Instance()->SetLoginType(kLOGIN_TYPE::Guest);
    m_Server->SetHttpStatus("connect", 500);
    std::optional<bool> refused = SignInWithApple(platform);
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(*refused);
    ASSERT_FALSE(Connects().empty());
    EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, kLOGIN_TYPE::Guest) << "the refused connect changed nothing";

    m_Server->SetFault("connect", server::Fault{});
    PlatformManager::Instance()->SetTicketId(m_Server->IssueTicket());
    std::optional<bool> accepted = SignInWithApple(platform);
    ASSERT_TRUE(accepted.has_value());
    EXPECT_TRUE(*accepted);
    EXPECT_EQ(DataManager::Instance()->SettingData().LOGIN_TYPE, kLOGIN_TYPE::Apple);
}

} // namespace
