#include "BattleRunFixture.h"

#include "engine/core/GameClock.h"

namespace {

using battlerun::Scenario;

class DayTurnRunTest : public BattleRunTest {
protected:
    DayTurnRunTest() : BattleRunTest("day turn", "2026-12-16T04:58:40+09:00") {}
};

TEST_F(DayTurnRunTest, Explore) {
    const std::string s = R"(wait-scene Title 10
wait-for UICanvas/Title(Clone)/Start 30
tap UICanvas/Title(Clone)/Start
wait-scene Lobby 20
wait 1
tap UICanvas/LobbyUI(Clone)/ViewModeRoot/Shop
wait-for UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0 5
wait 0.5
tap UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0
wait-for PopupCanvas/ShopBuyPopup(Clone)/Board/BuyButton 5
wait 0.5
tap PopupCanvas/ShopBuyPopup(Clone)/Board/BuyButton
wait-for PopupCanvas/ShopBuySuccessPopup(Clone)/Board/OkButton 5
wait 0.5
tap PopupCanvas/ShopBuySuccessPopup(Clone)/Board/OkButton
wait 1
expect UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0/SoldOut
dump
back
wait 1
tap UICanvas/LobbyUI(Clone)/ViewModeRoot/Mission
wait-for UICanvas/MissionMain(Clone)/ReceiveAll 5
wait 0.5
tap UICanvas/MissionMain(Clone)/ListPanel/MissionList/Content/Mission_0/Receive
wait 1.5
back
wait 1
dump
back
wait 1
dump
wait-for ReconnectScheduler(Clone)/CommonPopup(Clone)/Window/OneButton/Confirm 90
tap UICanvas/LobbyUI(Clone)/ViewModeRoot/Mission
wait 1
dump
tap ReconnectScheduler(Clone)/CommonPopup(Clone)/Window/OneButton/Confirm
wait-scene Title 30
wait-for UICanvas/Title(Clone)/Start 30
tap UICanvas/Title(Clone)/Start
wait-scene Lobby 20
wait-for PopupCanvas/DailyRewardFullPopup(Clone) 10
wait 1
dump
back
wait 1
dump
back
wait 1
dump
back
wait 1
dump
back
wait 1
dump
back
wait 1
dump
back
wait 1
back
wait 1
back
wait 1
back
wait 1
back
wait 1
dump
tap UICanvas/LobbyUI(Clone)/ViewModeRoot/Shop
wait-for UICanvas/Shop(Clone)/ProductScroll/Content/ShopItemSlot_0 5
wait 0.5
dump
back
wait 1
tap UICanvas/LobbyUI(Clone)/ViewModeRoot/Mission
wait-for UICanvas/MissionMain(Clone)/ReceiveAll 5
wait 0.5
dump
)";
    const int code = Run(s);
    std::ofstream("/tmp/dayturn/out.txt") << m_Out.str();
    std::ofstream log("/tmp/dayturn/log.txt");
    for (const auto& e : m_Log->Entries()) log << e.Message << "\n";
    EXPECT_EQ(code, 0);
    std::ofstream req("/tmp/dayturn/req.txt");
    for (const auto& r : m_Server.RequestLog()) req << r.ReceivedAt << " " << platform::DateTime::FromEpochMilliseconds(platform::UtcToKoreanTime(r.ReceivedAt)).ToString("HH:mm:ss.fff") << " " << r.Path << " " << r.Body.substr(0, 200) << "\n";
}

} // namespace
