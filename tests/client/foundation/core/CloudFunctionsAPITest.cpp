/*
 * Checks the table of server functions and the addresses built from it. An address is the base of
 * an environment and server kind, followed by the entry's path with "{0}" replaced by the version;
 * without a base there is no address. Bases come from the loaded settings, and an override can
 * replace one until ClearOverrides. That state is shared by the entries, so loading or overriding
 * changes what later URL calls return.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/foundation/core/CloudFunctionsAPI.h"
#include "engine/core/Log.h"
#include "client/services/net/NetFixture.h"

namespace {

using CF = CloudFunctionsAPI;
using ENV = kBUILD_ENVIRONMENT;

class CloudFunctionsAPITest : public NetTest {};

TEST_F(CloudFunctionsAPITest, TheTableHoldsTheEntriesInOrderWithOneGet) {
    const auto& all = CF::AllFunctions();
    // The size and the fixed positions pin the order: an entry inserted before index 16, for
    // example, would move kCONNECT and fail here.
    ASSERT_EQ(all.size(), 110u);
    EXPECT_EQ(all.front(), &CF::kCHEAT_ITEM_ADD);
    EXPECT_EQ(all[16], &CF::kCONNECT);
    EXPECT_EQ(all[22], &CF::kLOGIN_WAITING);
    EXPECT_EQ(all[96], &CF::kCOUPONE);
    EXPECT_EQ(all.back(), &CF::kAICHAT_GETREWARD);
    EXPECT_EQ(CF::kCOUPONE.API(), "/api/v{0}/coupon/use");
    EXPECT_EQ(CF::kITEM_AUTO_CHARGE_STATE.API(), "/api/v{0}/item/autoChargeState");

    // A set of pointers drops repeats, so an entry listed twice would make it smaller than the
    // table.
    std::set<const CF::FunctionData*> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size());
    int gets = 0, login = 0;
    for (const CF::FunctionData* entry : all) {
        if (entry->MethodType() == CF::HttpMethods::Get) {
            ++gets;
            // Together with the count after the loop, this says that there is one GET entry and
            // which one it is.
            EXPECT_EQ(entry, &CF::kAICHAT_GROUP_LIST);
        }
        login += entry->GetServerType() == CF::ServerType::Login;
        if (entry == &CF::kLOGIN_WAITING) {
            // This entry has no path, so its address is the bare base.
            EXPECT_TRUE(entry->API().empty());
            EXPECT_EQ(entry->GetServerType(), CF::ServerType::LoginWaiting);
        } else {
            EXPECT_TRUE(entry->API().starts_with("/api/v{0}/")) << entry->API();
        }
    }
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(login, 6);
}

TEST_F(CloudFunctionsAPITest, LiveAddressesJoinTheBaseAndTheVersionedPath) {
    // The literal pins the full address, and the next check shows how it is composed: the base
    // plus "/api/v{0}/gacha/draw" with 1 put in for "{0}".
    EXPECT_EQ(CF::kGACHA_DRAW.URL(), "https://game.brackwen.example/api/v1/gacha/draw");
    EXPECT_EQ(CF::kGACHA_DRAW.URL(), CF::BaseURL(ENV::LIVE, CF::ServerType::Game) + "/api/v1/gacha/draw");
    EXPECT_EQ(CF::kCONNECT.URL(), CF::BaseURL(ENV::LIVE, CF::ServerType::Login) + "/api/v1/connect");
    EXPECT_EQ(CF::kLOGIN_WAITING.URL(), CF::BaseURL(ENV::LIVE, CF::ServerType::LoginWaiting));
    EXPECT_EQ(CF::kLOGIN_WAITING.URL(), "https://queue.brackwen.example");
    // Asking twice must give the same text, so building an address may not alter the entry.
    EXPECT_EQ(CF::kGACHA_DRAW.URL(), CF::kGACHA_DRAW.URL());
}

TEST_F(CloudFunctionsAPITest, EachEnvironmentHasItsServersAndTheSamePaths) {
    std::set<std::string> gameBases;
    // The values 1 to 6 are the environments; 0 and 7, used further down, lie just outside.
    for (int value = 1; value <= 6; ++value) {
        const ENV environment = static_cast<ENV>(value);
        SCOPED_TRACE(EnumToString(environment));
        const std::string game = CF::BaseURL(environment, CF::ServerType::Game);
        const std::string login = CF::BaseURL(environment, CF::ServerType::Login);
        ASSERT_TRUE(game.starts_with("https://"));
        gameBases.insert(game);
        EXPECT_EQ(CF::kGACHA_DRAW.URLFor(environment), game + "/api/v1/gacha/draw");
        EXPECT_EQ(CF::kCONNECT.URLFor(environment), login + "/api/v1/connect");
        EXPECT_EQ(CF::kLOGIN_WAITING.URLFor(environment), CF::BaseURL(environment, CF::ServerType::LoginWaiting));
    }
    // Six distinct bases mean that no two environments share a game server.
    EXPECT_EQ(gameBases.size(), 6u);
    // An unknown environment gives the empty text and not a path without a host, such as
    // "/api/v1/gacha/draw".
    for (int outside : {0, 7}) {
        EXPECT_EQ(CF::kGACHA_DRAW.URLFor(static_cast<ENV>(outside)), "");
        EXPECT_EQ(CF::kLOGIN_WAITING.URLFor(static_cast<ENV>(outside)), "");
    }
}

TEST_F(CloudFunctionsAPITest, OnlyHttpsOriginsOrLoopbackHttpAreTaken) {
    struct Case {
        const char* Origin;
        bool Accepted;
    };
    // Plain http passes only when the whole host is a loopback name: "127.0.0.1.example.com"
    // merely begins like one. A trailing slash is refused as well; since the paths start with
    // their own slash, joining would give "//api".
    for (const Case& c : {Case{"https://game.brackwen.example", true}, Case{"https://game.brackwen.example:8443", true},
                          Case{"http://127.0.0.1:18080", true}, Case{"http://localhost:80", true}, Case{"http://[::1]:9000", true},
                          Case{"http://game.brackwen.example", false}, Case{"http://127.0.0.1.example.com", false},
                          Case{"https://game.brackwen.example/", false}, Case{"https://game.brackwen.example/api", false},
                          Case{"https://user@game.brackwen.example", false}, Case{"ftp://game.brackwen.example", false},
                          Case{"game.brackwen.example", false}, Case{"", false}}) {
        EXPECT_EQ(CF::IsAcceptedOrigin(c.Origin), c.Accepted) << c.Origin;
    }

    engine::LogCapture log;
    // A refused override logs one error and leaves the base that was there before.
    EXPECT_FALSE(CF::OverrideBaseURL(ENV::LIVE, CF::ServerType::Game, "http://game.brackwen.example"));
    EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Error), 1);
    EXPECT_EQ(CF::kGACHA_DRAW.URL(), "https://game.brackwen.example/api/v1/gacha/draw");
    ASSERT_TRUE(CF::OverrideBaseURL(ENV::LIVE, CF::ServerType::Game, "http://127.0.0.1:18080"));
    EXPECT_EQ(CF::kGACHA_DRAW.URL(), "http://127.0.0.1:18080/api/v1/gacha/draw");
    EXPECT_EQ(CF::kCONNECT.URL(), "https://login.brackwen.example/api/v1/connect") << "only that server kind moves";
    // Overrides lie on top of the settings, so clearing them brings the loaded base back without
    // another load.
    CF::ClearOverrides();
    EXPECT_EQ(CF::kGACHA_DRAW.URL(), "https://game.brackwen.example/api/v1/gacha/draw");
}

TEST_F(CloudFunctionsAPITest, ASettingOnPlainHttpIsRefusedAndLeftEmpty) {
    WriteResource("Settings/ServerURL.json", R"({"LIVE": {"Game": "http://game.brackwen.example",
        "Login": "https://login.brackwen.example", "LoginWaiting": "https://queue.brackwen.example"}})");
    engine::LogCapture log;
    // One refused entry makes the whole load report false, but the acceptable entries of the same
    // file still take effect.
    EXPECT_FALSE(CF::LoadSettings());
    EXPECT_GE(log.CountContaining("LIVE.Game"), 1);
    EXPECT_EQ(CF::kGACHA_DRAW.URL(), "") << "a refused base gives no address at all";
    EXPECT_EQ(CF::kCONNECT.URL(), "https://login.brackwen.example/api/v1/connect");
    EXPECT_EQ(CF::kGACHA_DRAW.URLFor(ENV::DEV), "") << "environments the file leaves out have no servers";

    // This is valid JSON of the wrong shape. The failed load also drops the bases of the load
    // before it, so kCONNECT, which had an address above, now has none.
    WriteResource("Settings/ServerURL.json", "[1, 2]");
    EXPECT_FALSE(CF::LoadSettings());
    EXPECT_EQ(CF::kCONNECT.URL(), "");
}

} // namespace
