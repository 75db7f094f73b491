/*
 * The purchase popup sends real requests to a game server in the same process, and the result is
 * read from both ends. A confirm goes over HTTP, changes the player's items on the server, and the
 * answer is merged into the client's data before the popup closes. Sign-in has to come first,
 * since its user id is what the tests use to look up server items.
 */
#include <map>

#include "client/ui/common/PopupFixture.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/services/net/LocalServerFixture.h"
#include "support/InProcessServer.h"

namespace {

// The property purchase popup against the local server over HTTP, signed in
// as the sample account (a new player: 300 gems, 10 regular tickets).
class GachaPropertyBuyLoopbackTest : public PopupTest {
protected:
    static constexpr int kGEM_ITEM = 1002001;
    static constexpr int kCRYSTAL_ITEM = 1003001;
    static constexpr int kREGULAR_TICKET_ITEM = 1006001;

    void SetUp() override {
        PopupTest::SetUp();
        GachaPropertyBuyPopup::RegisterTemplate();
        // Without a running server and a signed-in user the checks mean nothing, so a failure here
        // ends the test before its body.
        ASSERT_TRUE(m_Server.Start(testsupport::WallServerOptions())) << m_Server.LastError();
        ASSERT_TRUE(localserver::SignInAs(m_Server, m_UserId));
    }
    void TearDown() override {
        // The popups go while the server is still up; the server stops after them.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        m_Server.Stop();
        platform::VantrelSDK::Reset();
        PopupTest::TearDown();
    }
    static bool Settled() { return localserver::RunUntil(localserver::Idle); }
    std::map<int, int64_t> ServerItems() const { return localserver::HeldItems(m_Server, m_UserId); }
    // Crystals on both sides, as a merged answer would have left them.
    void GiveCrystals(int64_t count) {
        // Appends a row to a copy of the list and stores the whole list again. It does not look
        // for an existing crystal row, so call it once per test. The client is set by hand, as no
        // answer brings it this change.
        platform::JSONNode list = m_Server.PlayerState(m_UserId)["itemList"].Clone();
        platform::JSONNode entry = platform::JSONNode::NewObject();
        entry.Set("tid", kCRYSTAL_ITEM);
        entry.Set("count", count);
        entry.Set("updateDate", 0);
        list.Add(entry);
        ASSERT_TRUE(m_Server.SetPlayerMember(m_UserId, "itemList", list));
        SetItem(kCRYSTAL_ITEM, static_cast<int>(count));
    }
    static GachaPropertyBuyPopup* Open() {
        PrefabCreator::CreateOrGetBundleSUI<GachaPropertyBuyPopup>([](GachaPropertyBuyPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->Show();
        });
        return Get<GachaPropertyBuyPopup>();
    }

    server::GameServer m_Server;
    std::string m_UserId;
};

// One crystal buys one gem: 3 of 5 crystals are paid, leaving 2, and the 300 gems become 303.
TEST_F(GachaPropertyBuyLoopbackTest, AnExchangePaysAndGrantsByUnits) {
    GiveCrystals(5);
    GachaPropertyBuyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->UpdateExchangeUI("CurrencyExchange", 3);
    ASSERT_EQ(popup->MaxExchange(), 5);
    popup->OnConfirm();
    ASSERT_TRUE(Settled());
    // Time for the hide clip that starts with the answer.
    Run(0.5f);
    EXPECT_EQ(Get<GachaPropertyBuyPopup>(), nullptr) << "closed on the answer";
    const std::map<int, int64_t> held = ServerItems();
    EXPECT_EQ(held.at(kCRYSTAL_ITEM), 2);
    EXPECT_EQ(held.at(kGEM_ITEM), 303);
    EXPECT_EQ(DataManager::Instance()->GetUserItemQty(kGEM_ITEM), 303) << "merged";
    EXPECT_EQ(DataManager::Instance()->GetUserItemQty(kCRYSTAL_ITEM), 2);
}

// Five are asked for, but at 150 gems each 300 pay for two. That leaves 0 gems and 10 + 2 = 12
// tickets.
TEST_F(GachaPropertyBuyLoopbackTest, TicketsAreBoughtFromTheShopProduct) {
    GachaPropertyBuyPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->UpdatePurchaseUI("RegularGachaTicketExchange", 5);
    ASSERT_EQ(popup->ExchangeCount(), 2) << "300 gems buy two";
    popup->OnConfirm();
    ASSERT_TRUE(Settled());
    Run(0.5f);
    EXPECT_EQ(Get<GachaPropertyBuyPopup>(), nullptr);
    // at() also demands that the server still lists the gems when none are left.
    EXPECT_EQ(ServerItems().at(kGEM_ITEM), 0);
    EXPECT_EQ(ServerItems().at(kREGULAR_TICKET_ITEM), 12);
    EXPECT_EQ(DataManager::Instance()->GetUserItemQty(kREGULAR_TICKET_ITEM), 12);
}

} // namespace
