/*
 * Runs the decomposition screen and the item lock against an in-process server and compares what
 * the client shows with what the server then holds. SetUp starts the server before it signs in,
 * and both tests then work on that account's records through the screen and its popups. Each
 * request is followed by Settled(), which runs until the client is idle, so the checks after it
 * see the answer applied. A grant is checked twice, in the server's holdings and in the client's
 * merged data.
 */
#include <map>

#include "InventoryFixture.h"
#include "client/features/inventory/DecompositionAlertPopup.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/services/net/LocalServerFixture.h"
#include "support/InProcessServer.h"

namespace {

// Decomposition and locks against the local server over HTTP, signed in as the
// sample account (a new player: free guides G0002 to G0006, chipsets C0001 to C0005).
class DecompositionLoopbackTest : public InventoryTest {
protected:
    // Goes straight to PopupTest::SetUp, because InventoryTest::SetUp would put empty lists and
    // its own espers in the player's data, while these tests need the account's records.
    void SetUp() override {
        PopupTest::SetUp();
        Inventory::RegisterTemplate();
        ASSERT_TRUE(m_Server.Start(testsupport::WallServerOptions())) << m_Server.LastError();
        ASSERT_TRUE(localserver::SignInAs(m_Server, m_UserId));
    }
    void TearDown() override {
        // The screens go first, with a frame to finish their removal, while the server they talk
        // to is still running.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        m_Server.Stop();
        platform::VantrelSDK::Reset();
        PopupTest::TearDown();
    }
    static bool Settled() { return localserver::RunUntil(localserver::Idle); }
    // What the server holds of each item.
    std::map<int, int64_t> ServerItems() const { return localserver::HeldItems(m_Server, m_UserId); }
    // The alert follows the alarm only for valuable records, and a frame later, so each popup is
    // looked up on its own and a missing one is skipped.
    static void ConfirmAll() {
        if (DecompositionAlarmPopup* alarm = Get<DecompositionAlarmPopup>()) alarm->OnTouchConfirm();
        Frame();
        if (DecompositionAlertPopup* alert = Get<DecompositionAlertPopup>()) alert->OnTouchConfirm();
        Frame();
    }

    server::GameServer m_Server;
    std::string m_UserId;
};

TEST_F(DecompositionLoopbackTest, TheServerGrantsWhatThePreviewShowed) {
    for (Inventory::kTAB_TYPE tab : {Inventory::kTAB_TYPE::Guide, Inventory::kTAB_TYPE::Chipset}) {
        SCOPED_TRACE(static_cast<int>(tab));
        InventoryDecomposition* screen = OpenDecomposition(tab);
        ASSERT_NE(screen, nullptr);
        screen->OnSelectAllEvent(true);
        ASSERT_GE(screen->Selection().size(), 2u);
        const InventoryDecomposition::Result preview = InventoryDecomposition::GetResult(screen->Selection());
        const std::map<int, int64_t> before = ServerItems();
        std::vector<std::string> ids;
        // The ids are copied now because a successful request empties the selection they come
        // from.
        for (const auto& record : screen->Selection()) ids.push_back(record->UNIQUE_ID());

        screen->OnTouchDecomposition();
        Frame();
        ConfirmAll();
        ASSERT_TRUE(Settled());
        const std::map<int, int64_t> after = ServerItems();
        int granted = 0;
        for (const auto& [id, count] : preview) {
            // An item absent from either map counts as 0, so a material the player gets for the
            // first time is compared like the others.
            EXPECT_EQ(after.count(id) ? after.at(id) : 0, (before.count(id) ? before.at(id) : 0) + count) << id;
            EXPECT_EQ(DataManager::Instance()->GetUserItemQty(id), (before.count(id) ? before.at(id) : 0) + count) << "merged " << id;
            granted += count;
        }
        // The preview also lists materials with a count of 0, so the loop above would pass on a
        // preview of zeros; the sum rules that out.
        EXPECT_GT(granted, 0);
        for (const std::string& id : ids) {
            const bool stored = tab == Inventory::kTAB_TYPE::Guide ? DataManager::Instance()->GetGuideData(id) != nullptr
                                                                   : DataManager::Instance()->GetChipsetData(id) != nullptr;
            EXPECT_FALSE(stored) << id << " is gone";
        }
        EXPECT_TRUE(screen->Selection().empty());
        ASSERT_NE(Get<CommonRewardPopup>(), nullptr);
        // Both are closed so that the next tab opens a new screen and finds its own reward popup.
        UIInstanceManager::Instance()->Destroy<CommonRewardPopup>();
        UIInstanceManager::Instance()->Destroy<InventoryDecomposition>();
        Frame();
    }
}

TEST_F(DecompositionLoopbackTest, RefusedRequestsKeepTheSelectionAndRaiseNoLockCallback) {
    InventoryDecomposition* screen = OpenDecomposition(Inventory::kTAB_TYPE::Guide);
    ASSERT_NE(screen, nullptr);
    screen->OnSlotTouchEvent(InventoryTest::Listed(screen, "G0003"));
    ASSERT_EQ(screen->Selection().size(), 1u);
    m_Server.SetErrorCode("item/resolve", 10002);
    screen->OnTouchDecomposition();
    Frame();
    ConfirmAll();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->Selection().size(), 1u) << "a refused resolve changes nothing";
    EXPECT_NE(DataManager::Instance()->GetGuideData("G0003"), nullptr);
    EXPECT_EQ(Get<CommonRewardPopup>(), nullptr);

    m_Server.SetErrorCode("guide/updateLock", 10002);
    std::shared_ptr<UserGuideData> guide = DataManager::Instance()->GetGuideData("G0004");
    ASSERT_NE(guide, nullptr);
    int called = 0;
    InventoryItemLock lock;
    lock.m_Callback = [&called](const std::shared_ptr<UserElementData>&) { ++called; };
    lock.OnTouch(guide.get());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(called, 0);
    // The same lock and guide are touched again, so the step from 0 to 1 shows that the callback
    // depends on the server accepting the change.
    m_Server.ClearFaults();
    lock.OnTouch(guide.get());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(called, 1);
}

} // namespace
