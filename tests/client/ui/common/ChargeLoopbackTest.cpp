/*
 * Runs stamina charges from the popup's confirm button through HTTP to a local server and back,
 * then compares the client's data, the server's stored state and the texts on screen. The fixture
 * starts the server and signs in before a test creates the slot and the popup. A confirm sends the
 * request, and the answer is merged into the player's data, from which the slot and an open popup
 * redraw. Since answers arrive asynchronously, tests pump with RunUntil before checking results.
 */
#include <memory>
#include <string>

#include "PopupFixture.h"
#include "client/foundation/core/Constants.h"
#include "client/services/net/LocalServerFixture.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "support/InProcessServer.h"

namespace {

using ChargeType = StaminaChargePopup::ChargeType;

// The stamina slot and the charge popup against the local server over HTTP,
// signed in as the sample account (a new player).
class ChargeLoopbackTest : public PopupTest {
protected:
    // The TopBar canvas must exist before StaminaSlot looks it up by tag. A failed assertion here
    // makes the framework skip the test body, so no test runs without a server and a signed-in
    // account.
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        StaminaChargePopup::RegisterTemplate();
        MakeCanvas("TopBar", 5);
        ASSERT_TRUE(m_Server.Start(testsupport::WallServerOptions())) << m_Server.LastError();
        ASSERT_TRUE(localserver::SignInAs(m_Server, m_UserId));
    }
    // OnRefreshStamina is static and its subscribers count into test locals, so it is released
    // here even when a test stops early.
    void TearDown() override {
        StaminaChargePopup::OnRefreshStamina.Remove(this);
        m_Server.Stop();
        platform::VantrelSDK::Reset();
        PopupTest::TearDown();
    }
    // The asset type is set before Initialize, so the slot is set up as a stamina slot from the
    // start.
    static CommonAssetSlot* StaminaSlot() {
        engine::SceneObject* canvas = engine::SceneObject::FindWithTag("TopBar");
        engine::SceneObject* obj = engine::Instantiate(PrefabPaths::GetPath<CommonAssetSlot>(), canvas->GetTransform());
        auto* slot = obj->GetComponent<CommonAssetSlot>();
        slot->SetAssetType(CommonAssetSlot::kASSETS::Stamina);
        slot->Initialize();
        return slot;
    }
    static StaminaChargePopup* OpenCharge() {
        PrefabCreator::CreateBundleSUI<StaminaChargePopup>([](StaminaChargePopup* popup) {
            popup->ChargingPopup(ChargeType::Stamina);
            popup->Show();
        });
        Frame();
        return Get<StaminaChargePopup>();
    }
    static void TapIn(SUI* screen, const char* path) {
        engine::Transform* t = screen->CacheTransform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(t->GetSceneObject())));
    }
    static int Held(int itemId) { return DataManager::Instance()->GetUserItemQty(itemId); }
    // The text the slot should show, held amount over maximum. The maximum is read from the config
    // table, so a change there does not break the tests.
    static std::string SlotText(int stamina) {
        return std::to_string(stamina) + "/" +
               std::to_string(TableManager::Instance()->GetConfigData("MaxStamina")->ConfigValue[2].ToInt());
    }
    // What the server stored for the account.
    int64_t ServerCounter() const { return m_Server.PlayerState(m_UserId)["userState"]["chargeCountStamina"].AsLong(); }
    // Gives -1 when the account has no stamina item, which can't be mistaken for a stored count of
    // 0.
    int64_t ServerStamina() const {
        for (const platform::JSONNode& item : m_Server.PlayerState(m_UserId)["itemList"].Children())
            if (item["tid"].AsLong() == Constants::StaminaItemCode) return item["count"].AsLong();
        return -1;
    }

    server::GameServer m_Server;
    std::string m_UserId;
};

TEST_F(ChargeLoopbackTest, AChargeRaisesTheCounterAndStaminaAndTheSlotRedraws) {
    const int before = Held(Constants::StaminaItemCode);
    const int gems = Held(Constants::LeptoniumItemCode);
    // The row for the first charge, matching the counter of 0 asserted below. AmountValue is the
    // stamina gained and Qty the gems paid.
    const StaminaChargeData* row = TableManager::Instance()->GetStaminaChargeData(StaminaChargeData::kGROUP::Stamina, 1);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(DataManager::Instance()->GetStaminaChargeCount(), 0);
    CommonAssetSlot* slot = StaminaSlot();
    EXPECT_EQ(slot->m_AssetText->GetText(), SlotText(before));
    int refreshed = 0;
    StaminaChargePopup::OnRefreshStamina.Add(this, [&refreshed] { ++refreshed; });

    StaminaChargePopup* popup = OpenCharge();
    ASSERT_NE(popup, nullptr);
    TapIn(popup, "Window/ConfirmButton");
    // Waits for the popup to leave its waiting state and for the network to go idle, so both the
    // merge and the redraw are done before the checks.
    ASSERT_TRUE(localserver::RunUntil([popup] { return !popup->IsWaitForResponse() && localserver::Idle(); }));

    EXPECT_EQ(DataManager::Instance()->GetStaminaChargeCount(), 1);
    EXPECT_EQ(Held(Constants::StaminaItemCode), before + row->AmountValue);
    EXPECT_EQ(Held(Constants::LeptoniumItemCode), gems - row->Qty);
    EXPECT_EQ(ServerCounter(), 1);
    EXPECT_EQ(ServerStamina(), before + row->AmountValue);
    EXPECT_EQ(slot->m_AssetText->GetText(), SlotText(before + row->AmountValue));
    EXPECT_EQ(popup->m_TextStaminaBefore->GetText(), std::to_string(before + row->AmountValue));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(m_Server.RequestLog("item/charge").size(), 1u);
}

// The merge must not depend on the popup that sent the request. The slot redraws although
// OnRefreshStamina is never raised, so it learns of the change by another way.
TEST_F(ChargeLoopbackTest, AnAnswerAfterThePopupClosedStillMergesAndRedrawsTheSlotOnly) {
    const int before = Held(Constants::StaminaItemCode);
    const StaminaChargeData* row = TableManager::Instance()->GetStaminaChargeData(StaminaChargeData::kGROUP::Stamina, 1);
    ASSERT_NE(row, nullptr);
    CommonAssetSlot* slot = StaminaSlot();
    int refreshed = 0;
    StaminaChargePopup::OnRefreshStamina.Add(this, [&refreshed] { ++refreshed; });
    // Holds the answer back long enough for the popup to be closed while the request is still
    // open.
    m_Server.SetDelay("item/charge", 300);

    StaminaChargePopup* popup = OpenCharge();
    ASSERT_NE(popup, nullptr);
    TapIn(popup, "Window/ConfirmButton");
    ASSERT_TRUE(popup->IsWaitForResponse());
    TapIn(popup, "Window/CancelButton");
    Frame();
    ASSERT_EQ(Get<StaminaChargePopup>(), nullptr);
    // Waits on the network alone, because the popup pointer is no longer valid here.
    ASSERT_TRUE(localserver::RunUntil(localserver::Idle));

    EXPECT_EQ(DataManager::Instance()->GetStaminaChargeCount(), 1);
    EXPECT_EQ(ServerCounter(), 1);
    EXPECT_EQ(slot->m_AssetText->GetText(), SlotText(before + row->AmountValue));
    EXPECT_EQ(refreshed, 0) << "no popup is left to redraw";
    EXPECT_EQ(Get<StaminaChargePopup>(), nullptr);

    // The next charge is priced as the second of the day.
    popup = OpenCharge();
    ASSERT_NE(popup, nullptr);
    // One charge has been used, so the rest is the daily maximum less one, even though the popup
    // that made it never saw the answer.
    EXPECT_EQ(popup->RestChargeCount(), TableManager::Instance()->GetStaminaChargeMaxCount(StaminaChargeData::kGROUP::Stamina) - 1);
}

} // namespace
