/*
 * Crafts through the client's own panel against an in-process server, then compares the two sides:
 * what the server's record holds and what the client's DataManager believes. SetUp starts the
 * server and signs in, a test opens the crafting screen and touches its buttons, and Settled runs
 * the exchange until it is idle before results are read. One test follows a make that succeeds,
 * the other a make that the server refuses because its gold was lowered without the client
 * knowing.
 */
#include <map>

#include "InventoryFixture.h"
#include "client/features/inventory/Combination.h"
#include "client/features/inventory/CombinationSelect.h"
#include "client/services/net/LocalServerFixture.h"
#include "support/InProcessServer.h"

namespace {

// Crafting against the local server over HTTP, signed in as the sample account
// (a new player: 20 x 120105, 2 x 120201 and 200000 gold, enough for two 120114).
class CombinationLoopbackTest : public InventoryTest {
protected:
    static constexpr int kMADE = 120114;
    static constexpr int kGOLD_ITEM = 1001001;

    // Goes straight to PopupTest's SetUp, past InventoryTest's, so the screen templates are
    // registered here. The server has to run before the sign-in, and a failed assertion here keeps
    // the test body from running.
    void SetUp() override {
        PopupTest::SetUp();
        Inventory::RegisterTemplate();
        CombinationSelect::RegisterTemplate();
        ASSERT_TRUE(m_Server.Start(testsupport::WallServerOptions())) << m_Server.LastError();
        ASSERT_TRUE(localserver::SignInAs(m_Server, m_UserId));
    }
    // Screens go first, with a frame for their destruction, while the server is still up; the base
    // fixture is torn down last.
    void TearDown() override {
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        m_Server.Stop();
        platform::VantrelSDK::Reset();
        PopupTest::TearDown();
    }
    static bool Settled() { return localserver::RunUntil(localserver::Idle); }
    std::map<int, int64_t> ServerItems() const { return localserver::HeldItems(m_Server, m_UserId); }
    int64_t Held(int tid) const {
        const std::map<int, int64_t> held = ServerItems();
        return held.count(tid) ? held.at(tid) : 0;
    }
    // The server's gold only: the client still believes it holds its own.
    void SetServerGold(int64_t gold) {
        // The whole itemList is replaced, so the other entries are copied over and the old gold
        // entry is left out to avoid holding tid 1001001 twice.
        platform::JSONNode list = platform::JSONNode::NewArray();
        for (const platform::JSONNode& item : m_Server.PlayerState(m_UserId)["itemList"].Children())
            if (item["tid"].AsInt() != kGOLD_ITEM) list.Add(item);
        platform::JSONNode entry = platform::JSONNode::NewObject();
        entry.Set("tid", kGOLD_ITEM);
        entry.Set("count", gold);
        entry.Set("updateDate", 0);
        list.Add(entry);
        ASSERT_TRUE(m_Server.SetPlayerMember(m_UserId, "itemList", list));
    }
    static Combination* OpenChipsetMaterials() {
        PrefabCreator::CreateOrGetBundleSUI<Combination>([](Combination* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->UpdateUI(3, 1);
        });
        Frame();
        return Get<Combination>();
    }

    server::GameServer m_Server;
    std::string m_UserId;
};

TEST_F(CombinationLoopbackTest, TheServerMakesWhatThePanelAskedFor) {
    const int64_t start = Held(kMADE);
    Combination* screen = OpenChipsetMaterials();
    ASSERT_NE(screen, nullptr);
    CombinationRightTab* tab = screen->m_RightTab.Get();
    // 20 / 3 gives 6 and 2 / 1 gives 2, so the 120201 stock sets the limit.
    ASSERT_EQ(tab->GetMaxMakeQty(), 2);
    tab->OnTouchMaximum();
    tab->OnTouchMake();
    ASSERT_TRUE(Settled());
    Frame();
    const std::map<int, int64_t> held = ServerItems();
    EXPECT_EQ(held.at(kMADE), start + 2);
    EXPECT_EQ(held.at(kGOLD_ITEM), 200000 - 2 * 800);
    EXPECT_EQ(DataManager::Instance()->GetUserItemQty(kMADE), start + 2) << "merged";
    EXPECT_NE(Get<CommonRewardPopup>(), nullptr);
    ASSERT_NE(screen->CurrentSelectData(), nullptr);
    EXPECT_EQ(screen->CurrentSelectData()->count, start + 2);
    // Both 120201 went into the two makes, so the refilled panel allows none.
    EXPECT_EQ(tab->GetMaxMakeQty(), 0);
}

TEST_F(CombinationLoopbackTest, AMakeTheServerFindsShortOfGoldIsRefusedAndThePanelStays) {
    const int64_t start = Held(kMADE);
    // 1000 covers one make at 800 but not two at 1600. The client still counts 200000, so its own
    // gold check lets the request through.
    SetServerGold(1000);
    Combination* screen = OpenChipsetMaterials();
    ASSERT_NE(screen, nullptr);
    CombinationRightTab* tab = screen->m_RightTab.Get();
    tab->OnTouchMaximum();
    ASSERT_EQ(tab->MakeQty(), 2);
    tab->OnTouchMake();
    ASSERT_TRUE(Settled());
    // Half a second gives a reward popup time to appear, so that its absence below means
    // something.
    Run(0.5f);
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr);
    EXPECT_EQ(tab->MakeQty(), 2) << "the panel stays as it was";
    EXPECT_EQ(Held(kMADE), start);
    EXPECT_EQ(ServerItems().at(kGOLD_ITEM), 1000) << "nothing paid";
    EXPECT_EQ(DataManager::Instance()->GetUserItemQty(kMADE), start);
    UIInstanceManager::Instance()->DestroyAll();
    Frame();
}

} // namespace
