/*
 * Plays scripted taps and waits through the real client against the test's own server to check the
 * stage information popup: sweeping a cleared stage, and being turned away before a battle. A test
 * first writes the player's state into the server, then hands one scenario text to Run. It judges
 * the outcome by the requests the server logged, the state it stored and the client's own output.
 * The state has to be written before Run, because the scenario logs in and plays on whatever the
 * server holds then.
 */
#include "BattleRunFixture.h"

namespace {

using battlerun::Scenario;

// Cleared with every goal, long ago.
std::string Cleared(std::initializer_list<int> stages) {
    // The comma goes in front of an entry, and an empty list means this is the first one. {101001,
    // 101002} gives "[{...101001...},{...101002...}]", and no stages give "[]", which still
    // parses.
    std::string list;
    for (int stage : stages)
        list += (list.empty() ? "" : ",") + std::string(R"({"tid": )") + std::to_string(stage) +
                R"(, "star": "111", "starCount": 3, "firstClearDate": 1, "purposeAllClearDate": 1})";
    return "[" + list + "]";
}

class StageInfoRunTest : public BattleRunTest {
protected:
    StageInfoRunTest() : BattleRunTest("stage info") {}
};

TEST_F(StageInfoRunTest, AClearedStageIsSweptThroughTheProgressScreenToItsRewards) {
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(Cleared({101001, 101002}))));
    // Emptied just before the run, so that the sweep count below covers this run and nothing from
    // the set-up.
    m_Server.ClearRequestLog();
    ASSERT_EQ(Run(Scenario("second_run.scn") + Scenario("sweep.scn")), 0) << m_Out.str();
    const auto sweeps = m_Server.RequestLog("stage/sweep");
    // Fatal rather than EXPECT, since front() on an empty log would be undefined. Exactly one
    // request also shows that three sweeps travel as one call with a count, not as three calls.
    ASSERT_EQ(sweeps.size(), 1u);
    const platform::JSONNode body = platform::JSONNode::Parse(sweeps.front().Body);
    EXPECT_EQ(body["stageId"].AsInt(), 101002);
    EXPECT_EQ(body["sweepCount"].AsInt(), 3);
    EXPECT_TRUE(Logged("OnSweeped : [false]"));
    EXPECT_FALSE(Logged("viewRewardList")) << "the answer itself is not logged";
}

// "UserLevelUpReward" is 50 gems a level: the popup's amount is what the lobby's counter gains.
TEST_F(StageInfoRunTest, ASweepThatRaisesTheLevelPaysTheRewardItsPopupShows) {
    constexpr int64_t kGEM = 1002001;
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(Cleared({101001, 101002}))));
    // The whole userInfo is read, two fields are changed and it is written back, so the player's
    // other fields keep their values.
    platform::JSONNode user = m_Server.PlayerState(m_User)["userInfo"].Clone();
    // The start must lie within one sweep of level 3 and no further: a second level gained would
    // pay 100 gems and break the sums below.
    user.Set("level", 2);
    user.Set("exp", 390);
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "userInfo", user));
    // Reads the server's state afresh on each call, so the same lambda serves before and after the
    // run. A player without an entry for the item counts as having 0.
    auto gems = [&] {
        for (const platform::JSONNode& item : m_Server.PlayerState(m_User)["itemList"].Children())
            if (item["tid"].AsLong() == kGEM) return item["count"].AsLong();
        return int64_t{0};
    };
    const int64_t before = gems();
    ASSERT_EQ(Run(Scenario("second_run.scn") + Scenario("sweep_level_up.scn")), 0) << m_Out.str();
    EXPECT_EQ(m_Server.PlayerState(m_User)["userInfo"]["level"].AsLong(), 3);
    EXPECT_EQ(gems(), before + 50);
    // The lobby's gem counter after the sweep, as the last dump shows it.
    const std::string out = m_Out.str();
    // The output holds many dumps, so rfind picks the last one and the search for the gem slot
    // runs forward from there. If no dump was printed, rfind gives npos, the search from npos also
    // fails and the assertion below reports it.
    const size_t gem = out.find("[image Item_1002001]", out.rfind("AssetSlots"));
    ASSERT_NE(gem, std::string::npos) << out;
    const size_t count = out.find("Count [text \"", gem);
    ASSERT_NE(count, std::string::npos);
    // The 13 is the length of the searched text, Count [text ", with its opening quote. For Count
    // [text "150"] the value starts at offset 13, the closing quote is at 16, and 16 - 13 leaves
    // the three characters 150.
    EXPECT_EQ(out.substr(count + 13, out.find('"', count + 13) - count - 13), std::to_string(before + 50));
}

TEST_F(StageInfoRunTest, AUsedUpHardLimitIsRefusedBeforeAnyRequest) {
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(Cleared({101001, 101002, 101006}))));
    // Three clears today against a limit of three leave the popup showing "0/3". The record is for
    // 102002, the stage behind the hard toggle of Stage_102.
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "todayStageClearList",
                                         platform::JSONNode::Parse(R"([{"stageId": 102002, "clearCount": 3, "lastClearAt": 4102444800000}])")));
    m_Server.ClearRequestLog();
    // The entry button is tapped although its disable cover is showing: the tap must bring up the
    // message and must not open the battle popup. The waits before the taps let each screen arrive
    // first.
    const std::string hard =
        "wait-for UICanvas/LobbyUI(Clone)/ViewModeRoot/Stage 10\ntap UICanvas/LobbyUI(Clone)/ViewModeRoot/Stage\n"
        "wait-for UICanvas/StageChapterListFullPopup(Clone)/MainChapterList/Content/Chapter_01 5\nwait 1\n"
        "tap UICanvas/StageChapterListFullPopup(Clone)/MainChapterList/Content/Chapter_01\n"
        "wait-for UICanvas/StageFullPopup(Clone)/StageScroll/Content/Stage_102 5\nwait 2\n"
        "tap UICanvas/StageFullPopup(Clone)/StageScroll/Content/Stage_102\n"
        "wait-for PopupCanvas/StageInformationPopup(Clone)/Panel/HardToggle 5\n"
        "tap PopupCanvas/StageInformationPopup(Clone)/Panel/HardToggle\nwait 0.2\n"
        "expect-text PopupCanvas/StageInformationPopup(Clone)/Panel/ClearLimit/Text \"0/3\"\n"
        "expect PopupCanvas/StageInformationPopup(Clone)/Panel/EntryButton/DisableCover\n"
        "tap PopupCanvas/StageInformationPopup(Clone)/Panel/EntryButton\nwait 0.2\n"
        "expect-dump \"You have used all of today's clears.\"\nexpect-no-dump \"BattleReadyPopup(Clone)\"\n"
        "shot stage-info-limit\n";
    ASSERT_EQ(Run(Scenario("second_run.scn") + hard), 0) << m_Out.str();
    // An empty log proves that the client refused by itself, without asking the server.
    EXPECT_TRUE(m_Server.RequestLog("stage/enter").empty());
}

// Entering would bring the item to 8 + 5 = 13, three over the ten that can be kept, so the excess
// popup takes the place of the battle popup.
TEST_F(StageInfoRunTest, AFirstClearThatWouldOverfillAnItemShowsTheExcessListInsteadOfEntering) {
    // The new player holds 8 of the Sealed Core (kept ten at a time); 101003's first clear gives 5.
    ASSERT_TRUE(m_Server.SetPlayerMember(m_User, "stageList", platform::JSONNode::Parse(Cleared({101001, 101002}))));
    m_Server.ClearRequestLog();
    // After the excess popup is closed, the stage information popup must still be there, so the
    // player is back where the button was tapped.
    const std::string excess =
        "wait-for UICanvas/LobbyUI(Clone)/ViewModeRoot/Stage 10\ntap UICanvas/LobbyUI(Clone)/ViewModeRoot/Stage\n"
        "wait-for UICanvas/StageChapterListFullPopup(Clone)/MainChapterList/Content/Chapter_01 5\nwait 1\n"
        "tap UICanvas/StageChapterListFullPopup(Clone)/MainChapterList/Content/Chapter_01\n"
        "wait-for UICanvas/StageFullPopup(Clone)/StageScroll/Content/Stage_103 5\nwait 2\n"
        "tap UICanvas/StageFullPopup(Clone)/StageScroll/Content/Stage_103\n"
        "wait-for PopupCanvas/StageInformationPopup(Clone)/Panel/EntryButton 5\nwait 0.5\n"
        "tap PopupCanvas/StageInformationPopup(Clone)/Panel/EntryButton\n"
        "wait-for PopupCanvas/AutoModeItemExcessPopup(Clone)/Panel/Close 5\nwait 0.5\nexpect-dump \"ExcessItemSlot\"\n"
        "expect-no-dump \"BattleReadyPopup(Clone)\"\nshot stage-info-excess\n"
        "tap PopupCanvas/AutoModeItemExcessPopup(Clone)/Panel/Close\nwait 0.5\n"
        "expect-no-dump \"AutoModeItemExcessPopup(Clone)\"\nexpect PopupCanvas/StageInformationPopup(Clone)/Panel/EntryButton\n";
    ASSERT_EQ(Run(Scenario("second_run.scn") + excess), 0) << m_Out.str();
    EXPECT_TRUE(m_Server.RequestLog("stage/enter").empty());
}

} // namespace
