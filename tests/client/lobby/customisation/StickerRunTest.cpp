/*
 * Plays the sticker feature through whole program runs: one scenario places and saves stickers,
 * and a second start must show them again from the device alone.
 */
#include <filesystem>
#include <string>

#include "client/app/BattleRunFixture.h"

namespace {

using battlerun::Scenario;

class StickerRunTest : public BattleRunTest {
protected:
    StickerRunTest() : BattleRunTest("sticker") {}
};

TEST_F(StickerRunTest, TwoPlacedStickersAreSavedOnTheDeviceAndTheNextStartShowsThem) {
    // Emptied first, so the request check below speaks for this scenario only.
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("sticker.scn")), 0) << m_Out.str();
    for (const char* shot : {"stickers", "sticker-reset", "lobby-stickers"})
        EXPECT_TRUE(std::filesystem::exists(m_Save / "shots" / (std::string(shot) + ".png"))) << shot;
    EXPECT_TRUE(m_Server.RequestLog("game/updateLobby").empty()) << "stickers live on the device only";

    // A new start: the lobby lays the saved stickers out, a frame after it opens, without their handles.
    const std::string lobby = R"scn(wait-for UICanvas/LobbyUI(Clone)/StickerArea/LobbySticker(Clone) 5
expect-dump "Picture [image Item_1501001]"
expect-dump "Picture [image Item_1502001]"
expect-no-dump "Buttons (active)"
)scn";
    // The checks are appended to the start script, so they run in that same session.
    ASSERT_EQ(Run(Scenario("second_run.scn") + lobby), 0) << m_Out.str();
}

} // namespace
