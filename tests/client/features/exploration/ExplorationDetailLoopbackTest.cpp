/*
 * Plays one exploration from reward to give-up through the real popups, with requests going over
 * HTTP to a game server running in the same process. After an action that sends a request, the
 * test waits for the traffic to go idle. It then compares two views: the server's own player
 * state, read by ServerArea, and what the open popups show. The steps share one signed-in player
 * and build on each other: receive, repeat, a refused start, then giving up. Their order therefore
 * matters.
 */
#include <gtest/gtest.h>

#include "client/data/player/DataManager.h"
#include "client/data/tables/ExploreTables.h"
#include "client/features/exploration/ExplorationDetailPopup.h"
#include "client/features/exploration/ExplorationDetailSlots.h"
#include "client/features/exploration/ExplorationRewardPopup.h"
#include "client/features/exploration/ExplorationSettingListSlot.h"
#include "client/features/exploration/ExplorationSettingPopup.h"
#include "client/features/exploration/ExplorationTemplates.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/net/LocalServerFixture.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/PopupFixture.h"
#include "engine/core/BuildPaths.h"
#include "support/InProcessServer.h"

namespace {

// The detail popup against the local server over HTTP, signed in as the
// explorer (level 5; area 1 ended with 10101 and 10102, area 2 out with 10103
// and 10104, 10105 free; a team of two).
class ExplorationDetailLoopbackTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterExplorationTemplates();
        CharacterGridListPopup::RegisterTemplate();
        server::GameServerOptions options = testsupport::WallServerOptions();
        options.NewPlayerFile = std::string(BRACKWEN_SOURCE_DIR) + "/content/sample/server/new-player-explorer.json";
        // A failed ASSERT here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(m_Server.Start(options)) << m_Server.LastError();
        ASSERT_TRUE(localserver::SignInAs(m_Server, m_UserId));
    }
    void TearDown() override {
        // Popups are destroyed, and a frame run, while the server is still up. The base teardown
        // comes last, mirroring SetUp.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        m_Server.Stop();
        platform::VantrelSDK::Reset();
        PopupTest::TearDown();
    }
    static bool Settled() { return localserver::RunUntil(localserver::Idle); }
    // Reads the server's copy, not the client's. An area without a record gives an empty node, so
    // callers that expect no start must accept that as well as an endDate of 0.
    platform::JSONNode ServerArea(int step) const {
        for (const platform::JSONNode& slot : m_Server.PlayerState(m_UserId)["explorationList"].Children())
            if (slot["step"].AsInt() == step) return slot;
        return {};
    }
    static ExplorationDetailPopup* Open(int area) {
        PrefabCreator::CreateOrGetBundleSUI<ExplorationDetailPopup>([area](ExplorationDetailPopup* popup) {
            popup->Show();
            popup->UpdateUI(*TableManager::Instance()->GetExploreData(area));
        });
        return UIInstanceManager::Instance()->GetObject<ExplorationDetailPopup>();
    }
    // Looks only among the cells that are live now. The function returns void because FAIL() needs
    // that, and OnTouch's call is returned just to leave the loop.
    static void Select(ExplorationDetailPopup& popup, int area) {
        for (engine::SceneObject* cell : popup.m_ExplorationScroll->LiveCells())
            if (auto* slot = cell->GetComponent<ExplorationListSlot>(); slot && slot->Data->Index == area) return slot->OnTouch(true);
        FAIL() << "no cell of area " << area;
    }
    // Lists the espers in slot order, with 0 for an empty slot.
    static std::vector<int> Slots(const ExplorationDetailPopup& popup) {
        std::vector<int> espers;
        for (const auto& slot : popup.Formation()) espers.push_back(slot->EsperIndex());
        return espers;
    }

    server::GameServer m_Server;
    std::string m_UserId;
};

TEST_F(ExplorationDetailLoopbackTest, ReceiveRepeatAndGiveUpAsTheServerKeepsThem) {
    ExplorationDetailPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_ButtonReceive->ActiveSelf());
    popup->OnTouchReceive();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ServerArea(1)["endDate"].AsLong(), 0) << "paid";
    EXPECT_TRUE(popup->m_ButtonExplore->ActiveSelf() && !popup->m_ButtonReceive->ActiveSelf()) << "re-read on the answer";
    ExplorationRewardPopup* rewards = Get<ExplorationRewardPopup>();
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->m_ExplorationList.size(), 1u);
    ASSERT_EQ(rewards->m_ExplorationList[0]->m_CharacterSlots.size(), 2u) << "the team that went";

    rewards->OnTouchRepeat();
    Frame();
    ExplorationSettingPopup* batch = Get<ExplorationSettingPopup>();
    ASSERT_NE(batch, nullptr);
    ASSERT_EQ(batch->Proposals().size(), 1u);
    // Vector equality also checks the order, so the repeat must propose the team in its former
    // slots.
    EXPECT_EQ(batch->Proposals()[0].Form, (std::vector<int>{10101, 10102}));
    batch->OnTouchExplore();
    ASSERT_TRUE(Settled());
    Frame();
    EXPECT_EQ(Get<ExplorationSettingPopup>(), nullptr) << "closed on the start's answer";
    EXPECT_GT(ServerArea(1)["endDate"].AsLong(), ServerClock::GetUniversalTime());
    EXPECT_TRUE(popup->m_ButtonGiveup->ActiveSelf()) << "the start's refresh reached the open detail popup";
    // Area 1 has just restarted and area 2 was already out, which makes two of the three listed
    // areas.
    EXPECT_EQ(popup->m_ExplorationScrollTitle->GetText(), "Exploring 2/3");

    // Only 10105 is free now: area 3's automatic team leaves a slot empty and explore refuses.
    Select(*popup, 3);
    popup->OnTouchAutoFormation();
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10105, 0}));
    popup->OnTouchExplore();
    // No waiting here: being idle straight after the touch shows that explore sent no request.
    EXPECT_TRUE(localserver::Idle());
    EXPECT_TRUE(ServerArea(3).IsNone() || ServerArea(3)["endDate"].AsLong() == 0);

    Select(*popup, 1);
    popup->OnTouchGiveup();
    ASSERT_NE(Get<CommonPopup>(), nullptr);
    // Giving up goes through a confirmation box, so the request follows from this call.
    Get<CommonPopup>()->OnTouchConfirm();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ServerArea(1)["endDate"].AsLong(), 0);
    EXPECT_GT(ServerArea(1)["restartDate"].AsLong(), ServerClock::GetUniversalTime());
    EXPECT_TRUE(popup->IsBlocking());
    // The server's rest of 1800 seconds, counted down in whole seconds.
    const std::string countdown = popup->m_ButtonExploreBlockText->GetText();
    ASSERT_EQ(countdown.rfind("Restart in ", 0), 0u) << countdown;
    // "Restart in " has 11 characters, so the rest begins with the number. Commas must go because
    // stoi stops at the first character that is not a digit: "1,799 sec" would read as 1, while
    // "1799 sec" reads as 1799.
    std::string digits = countdown.substr(11);
    std::erase(digits, ',');
    const int seconds = std::stoi(digits);
    // Up to ten seconds may pass between the server setting the rest and the text being read.
    EXPECT_GE(seconds, 1790) << countdown;
    EXPECT_LE(seconds, 1800) << countdown;
    EXPECT_EQ(Slots(*popup), (std::vector<int>{10101, 10102})) << "the team stays on the resting area";
}

} // namespace
