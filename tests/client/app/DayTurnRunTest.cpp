#include "BattleRunFixture.h"

#include <vector>

#include "client/data/player/DataManager.h"
#include "client/lobby/LobbyEventQueue.h"
#include "engine/core/GameClock.h"

namespace {

using battlerun::kRESULT;
using battlerun::Scenario;

// Where the game's day turns: 05:00 Korean time.
int64_t Turn() { return *platform::ParseIsoInstant("2026-12-16T05:00:00+09:00"); }

constexpr const char* kNOTICE = "ReconnectScheduler(Clone)/CommonPopup(Clone)/Window";

// From the title into the lobby, with the arrival popups of the start closed by the back key.
std::string IntoTheLobby() {
    std::string lines = "wait-scene Title 30\nwait-for UICanvas/Title(Clone)/Start 30\ntap UICanvas/Title(Clone)/Start\nwait-scene Lobby 20\n";
    for (int i = 0; i < 10; ++i) lines += "wait 1\nback\n";
    return lines + "wait 1\n";
}

// The day's free gold from the shop, bought, its cell then sold out; back to the lobby.
constexpr const char* kBUY_THE_DAILY_GOLD = R"(tap UICanvas/LobbyUI(Clone)/ViewModeRoot/Shop
wait-for UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0 5
wait 0.5
expect-text UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0/ProductName "Daily Gold Gift"
expect-text UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0/PurchasePeriod/PeriodLabel/Available "1/1 left"
tap UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0
wait-for PopupCanvas/ShopBuyPopup(Clone)/Board/BuyButton 5
wait 0.5
tap PopupCanvas/ShopBuyPopup(Clone)/Board/BuyButton
wait-for PopupCanvas/ShopBuySuccessPopup(Clone)/Board/OkButton 5
wait 0.5
tap PopupCanvas/ShopBuySuccessPopup(Clone)/Board/OkButton
wait 1
expect UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0/SoldOut
expect-text UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0/PurchasePeriod/PeriodLabel/Available "0/1 left"
back
wait 1
)";

// The day's log-in mission, claimable, claimed; back to the lobby.
constexpr const char* kCLAIM_THE_LOG_IN = R"(tap UICanvas/LobbyUI(Clone)/ViewModeRoot/Mission
wait-for UICanvas/MissionMain(Clone)/ReceiveAll 5
wait 0.5
expect-text UICanvas/MissionMain(Clone)/ListPanel/MissionList/Content/Mission_0/Desc "Log in to the game"
expect-text UICanvas/MissionMain(Clone)/ListPanel/MissionList/Content/Mission_0/GaugeText "1/1"
expect UICanvas/MissionMain(Clone)/ListPanel/MissionList/Content/Mission_0/Receive
tap UICanvas/MissionMain(Clone)/ListPanel/MissionList/Content/Mission_0/Receive
wait 1.5
back
wait 1
back
wait 1
)";

// The game's day turns while the player plays: the set-up's main road signs in at
// 04:58:42 Korean time, the test's own start at 04:59:00.
class DayTurnRunTest : public BattleRunTest {
protected:
    DayTurnRunTest() : BattleRunTest("day turn", "2026-12-16T04:58:40+09:00") {}

    // The requests of `path` the server received, with the times it received them.
    std::vector<int64_t> Received(const std::string& path) const {
        std::vector<int64_t> at;
        for (const server::LoggedRequest& request : m_Server.RequestLog(path)) at.push_back(request.ReceivedAt);
        return at;
    }
    platform::JSONNode Board(int group) const {
        for (const platform::JSONNode& board : m_Server.PlayerState(m_User)["attendanceList"].Children())
            if (board["groupId"].AsInt() == group) return board;
        return {};
    }
};

// Signed in at 04:59, the player is in the lobby when the day turns: the daily reconnect tells
// of the new day, stops the requests and takes every touch until its confirm restarts the
// client; signed in again, the new day's board is stamped, and the day's counters (the free
// gold, the log-in mission, the charges, the stage clears) read as new. The next start of the
// app shows again what was hidden for the day before: the notices and the pick-up advert.
TEST_F(DayTurnRunTest, TheDayTurnsInTheLobbyAndTheNewDaysCountersReadAsNew) {
    const int64_t turn = Turn();
    // The day before the turn: two stamina charges, one ticket charge and hard 1-2's three clears spent.
    platform::JSONNode userState = m_Server.PlayerState(m_User)["userState"];
    userState.Set("chargeCountStamina", 2);
    userState.Set("chargeCountDungeonTicket", 1);
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "userState", userState));
    ASSERT_TRUE(m_Server.SetPlayerMember(
        m_User, "todayStageClearList",
        platform::JSONNode::Parse(R"([{"stageId": 102002, "clearCount": 3, "lastClearAt": )" + std::to_string(engine::GameClock::NowMilliseconds()) + "}]")));
    const platform::JSONNode boardBefore = Board(1);
    ASSERT_LT(boardBefore["lastAttendanceDate"].AsLong(), turn) << "the main road stamped the day before the turn";
    m_Server.ClearRequestLog();

    const std::string notice = kNOTICE;
    std::string scenario = IntoTheLobby() +
                           // Stamped, hidden for the day: nothing opened by itself.
                           "expect-no-dump \"DailyRewardFullPopup(Clone)\"\nexpect-no-dump \"GameNoticePopup(Clone)\"\n"
                           "expect-no-dump \"GachaPickupPopup(Clone)\"\n" +
                           kBUY_THE_DAILY_GOLD + kCLAIM_THE_LOG_IN +
                           // 05:00: the notice, over the lobby.
                           "wait-for " + notice + "/OneButton/Confirm 90\n"
                           "expect-text " + notice + "/Message \"A new day has begun. The game will restart.\"\n"
                           "shot day-turn-notice\n"
                           // Only the notice takes a touch: the missions do not open, nothing is asked.
                           "tap UICanvas/LobbyUI(Clone)/ViewModeRoot/Mission\nwait 2\nexpect " + notice + "/OneButton/Confirm\n"
                           "expect-dump \"MissionMain(Clone) (inactive)\"\n"
                           "tap " + notice + "/OneButton/Confirm\n" +
                           // The title again, then the new day's lobby: its board stamped and shown.
                           "wait-scene Title 30\nwait-for UICanvas/Title(Clone)/Start 30\ntap UICanvas/Title(Clone)/Start\nwait-scene Lobby 20\n"
                           "wait-for PopupCanvas/DailyRewardFullPopup(Clone) 10\nwait 1\nshot day-turn-attendance\n";
    for (int i = 0; i < 10; ++i) scenario += "wait 1\nback\n";
    scenario += std::string("wait 1\nexpect-no-dump \"DailyRewardFullPopup(Clone)\"\n") + kBUY_THE_DAILY_GOLD + kCLAIM_THE_LOG_IN +
                "shot day-turn-lobby\nexpect-clean-layout\n";
    ASSERT_EQ(Run(scenario), 0) << m_Out.str();

    EXPECT_EQ(m_Log->CountContaining("daily reset passed", engine::kLOG_LEVEL::Info), 1);
    // The day's counters read as new in the client, from its new day's sign-in.
    EXPECT_EQ(DataManager::Instance()->GetStaminaChargeCount(), 0);
    EXPECT_EQ(DataManager::Instance()->GetDungeonTicketChargeCount(), 0);
    std::shared_ptr<UserStageDataNew::todayStageClear> clears;
    EXPECT_FALSE(DataManager::Instance()->TryGetStageClearDataToDay(102002, clears)) << "hard 1-2's clears of the day before";
    // Each day's gold bought and each day's log-in claimed, once before the turn and once after.
    for (const char* path : {"shop/purchase", "achievement/getReward"}) {
        const std::vector<int64_t> at = Received(path);
        ASSERT_EQ(at.size(), 2u) << path;
        EXPECT_LT(at[0], turn) << path;
        EXPECT_GE(at[1], turn) << path;
    }
    // Between the turn and the new sign-in nothing reached the server but the restart's road.
    const std::vector<int64_t> connects = Received("connect");
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_GE(connects[1], turn);
    for (const server::LoggedRequest& request : m_Server.RequestLog()) {
        if (request.ReceivedAt < turn || request.ReceivedAt >= connects[1]) continue;
        EXPECT_TRUE(request.Path == "/api/v1/getPlatformData" || request.Path.starts_with("/content/")) << request.Path;
    }
    const platform::JSONNode boardAfter = Board(1);
    EXPECT_EQ(boardAfter["nowCount"].AsInt(), boardBefore["nowCount"].AsInt() + 1);
    EXPECT_GE(boardAfter["lastAttendanceDate"].AsLong(), turn);
    const platform::JSONNode state = m_Server.PlayerState(m_User);
    EXPECT_EQ(state["userState"]["chargeCountStamina"].AsInt(), 0);
    EXPECT_EQ(state["todayStageClearList"].Count(), 0u);

    // The next start of the app, in the new day: the notices hidden and the advert blocked the
    // day before open by themselves again (an account's advert shows once in a process).
    LobbyEvent_GachaPickup::OnShown().clear();
    ASSERT_EQ(Run("wait-scene Title 30\nwait-for UICanvas/Title(Clone)/Start 30\ntap UICanvas/Title(Clone)/Start\nwait-scene Lobby 20\n"
                  "wait-for PopupCanvas/GachaPickupPopup(Clone)/Board/Close 20\nshot day-turn-advert\n"
                  "tap PopupCanvas/GachaPickupPopup(Clone)/Board/Close\n"
                  "wait-for PopupCanvas/GameNoticePopup(Clone)/Board/Close 20\nwait 1\nshot day-turn-notices\n"
                  "tap PopupCanvas/GameNoticePopup(Clone)/Board/Close\nwait 1\n"),
              0)
        << m_Out.str();
    EXPECT_EQ(m_Server.RequestLog("notification/getList").size(), 1u);
}

// A battle entered before the turn and won after it ends as any other: its end is reported
// and its result shown, the waiting screen put away; the daily reconnect waits for the player
// to leave the battle, then tells of the new day.
TEST_F(DayTurnRunTest, ABattleEnteredBeforeTheTurnAndWonAfterItIsReportedAndShowsItsResult) {
    const int64_t turn = Turn();
    Team();
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(R"([{"tid": 101001, "star": "", "firstClearDate": 1}])")));
    m_Server.ClearRequestLog();
    const std::string notice = kNOTICE;
    const std::string scenario = Scenario("second_run.scn") + "wait-for UICanvas/LobbyUI(Clone) 10\nbattle 101002 1\nwait-scene InGame 20\n" +
                                 "wait-for UICanvas/BattleHud_Design(Clone)/PlayerCharacterSlot/CharacterSlot_0 10\n" + "wait-for " +
                                 kRESULT + "/Leave 600\n" + "expect " + kRESULT + "/Win\nwait 1\n"
                                 "expect-dump \"NetworkProgress (inactive)\"\nexpect-dump \"CommonPopup(Clone) (inactive)\"\n"
                                 "shot day-turn-battle-result\n"
                                 "tap " + kRESULT + "/Leave\nwait-scene Lobby 20\n"
                                 "wait-for " + notice + "/OneButton/Confirm 10\nshot day-turn-after-battle\n";
    ASSERT_EQ(Run(scenario), 0) << m_Out.str();

    const std::vector<server::LoggedRequest> enters = m_Server.RequestLog("stage/enter");
    const std::vector<server::LoggedRequest> ends = m_Server.RequestLog("stage/end");
    ASSERT_EQ(enters.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_LT(enters.front().ReceivedAt, turn) << "entered the day before";
    EXPECT_GE(ends.front().ReceivedAt, turn) << "won in the new day";
    EXPECT_TRUE(platform::JSONNode::Parse(ends.front().Body)["isClear"].AsBool());
    EXPECT_FALSE(StageRecord(101002).IsNone()) << "the server stored the clear";
    const long result = LogLine("screen created: BattleResult_Design_Design(Clone)");
    ASSERT_GE(result, 0);
    EXPECT_GT(LogLine("daily reset passed", result), LogLine("scene load: Lobby begins", result)) << "the new day is told once the battle is left";
    EXPECT_FALSE(Logged("request dropped while requests are blocked: " + m_Server.Origin() + "/api/v1/stage/end"));
}

} // namespace
