/*
 * Sends teams on timed explorations and checks when they may be collected, what they pay and which
 * areas and espers are free afterwards. The tests post JSON to the server, move its clock by hand
 * and then read the player's stored state, so exact times can be compared without waiting. Later
 * tests set parts of that state directly to check the red dots and the saving of tutorial groups.
 */
#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kSKILL_MATERIAL = 120102;
constexpr int64_t kMINUTE = 60000;
// Times are in milliseconds, so this is 3,600,000.
constexpr int64_t kHOUR = 60 * kMINUTE;
// server/exploration.json's "giveUpBlockSeconds".
constexpr int64_t kGIVE_UP_BLOCK = 1800 * 1000;

// The helpers take the JSON array as text and wrap it in the request body, which lets a test send
// malformed or empty lists as well.
class ExplorationRulesTest : public RuleFixture {
protected:
    Answer Start(const std::string& list) { return Call("exploration/start", R"({"explorationStepInfoList":)" + list + "}"); }
    Answer Collect(const std::string& steps) { return Call("exploration/getReward", R"({"stepList":)" + steps + "}"); }
    // Finds the area by its "step" and not by its position in the list. Read it again after a
    // request; an area with no entry gives an empty node.
    JSONNode Slot(int64_t step) {
        for (const JSONNode& slot : Member("explorationList").Children())
            if (slot["step"].AsLong() == step) return slot;
        return {};
    }
};

TEST_F(ExplorationRulesTest, RewardsComeOnlyAfterTheEnd) {
    // Starting from zero, the amount held later is exactly what was granted.
    Give({{kSKILL_MATERIAL, 0}});
    ASSERT_TRUE(Start(R"([{"step":3,"explorationTimeStep":1,"form":[10101,10102]}])").Success());
    // The duration is an index from 0: index 1 is 8 hours, index 2 is 12 and index 3 is 24.
    EXPECT_EQ(Slot(3)["endDate"].AsLong(), m_Now.load() + 8 * kHOUR) << "\"ExploreTime\" is in hours";
    EXPECT_EQ(Collect("[3]").Code(), server::kERROR_NOT_AVAILABLE);
    Advance(8 * kHOUR - kMINUTE);
    EXPECT_EQ(Collect("[3]").Code(), server::kERROR_NOT_AVAILABLE) << "a minute before the end";
    EXPECT_EQ(Held(kSKILL_MATERIAL), 0);
    EXPECT_EQ(Call("reddot/getList", R"({"reddotMails":[],"reddotAchievements":[],"reddotPass":[]})").Data()["reddotInfo"]["newExploration"].Count(), 0);

    // Reaches the end to the millisecond, 7 h 59 min and one minute more, so a reward is due at
    // the end itself and not only after it.
    Advance(kMINUTE);
    EXPECT_EQ(Call("reddot/getList", R"({"reddotMails":[],"reddotAchievements":[],"reddotPass":[]})").Data()["reddotInfo"]["newExploration"][0]["index"].AsLong(), 3);
    Answer reward = Collect("[3]");
    ASSERT_TRUE(reward.Success()) << reward.Response.Body;
    EXPECT_EQ(Rewarded(reward, kSKILL_MATERIAL), 2) << "one material, twice for the second duration";
    EXPECT_EQ(reward.Data()["viewRewardList"][0]["step"].AsLong(), 3);
    EXPECT_EQ(Held(kSKILL_MATERIAL), 2);
    // An end of 0 marks an area with nothing under way, which is why the second collection is
    // refused.
    EXPECT_EQ(Slot(3)["endDate"].AsLong(), 0);
    EXPECT_EQ(Collect("[3]").Code(), server::kERROR_NOT_AVAILABLE) << "collected once";
}

TEST_F(ExplorationRulesTest, MatchingMembersRaiseTheRewardAsThePreviewShowsIt) {
    Give({{kGOLD, 0}});
    // Area 1 favours the 710th (team 1), which both sample espers belong to: +6%, and three times for 12 hours.
    // The screens promise floor(1.06f x 3 x 500) in single precision, 1589.9999: the grant is that, not 1590.
    ASSERT_TRUE(Start(R"([{"step":1,"explorationTimeStep":2,"form":[10101,10102]}])").Success());
    Advance(12 * kHOUR);
    Answer reward = Collect("[1]");
    ASSERT_TRUE(reward.Success()) << reward.Response.Body;
    // In exact arithmetic 1.06 x 3 x 500 is 1590. Computing the grant in double precision could
    // pay one more than the screen promised.
    EXPECT_EQ(Held(kGOLD), 1589);
}

TEST_F(ExplorationRulesTest, TheLastDurationSlotReadsTheStringValues) {
    Give({{kSKILL_MATERIAL, 0}});
    // "ExploreTime" holds three values and "24"; "ExploreTimeBuff" three and "4".
    ASSERT_TRUE(Start(R"([{"step":3,"explorationTimeStep":3,"form":[10101,10102]}])").Success());
    EXPECT_EQ(Slot(3)["endDate"].AsLong(), m_Now.load() + 24 * kHOUR);
    Advance(24 * kHOUR);
    Answer reward = Collect("[3]");
    ASSERT_TRUE(reward.Success()) << reward.Response.Body;
    // One material times the fourth multiplier, 4. The fourth entry is text while the first three
    // are numbers, and both have to be read.
    EXPECT_EQ(Rewarded(reward, kSKILL_MATERIAL), 4);
}

TEST_F(ExplorationRulesTest, AnEndedAreaKeepsItsTeamAndAGiveUpRestsTheArea) {
    ASSERT_TRUE(Start(R"([{"step":1,"explorationTimeStep":0,"form":[10101,10102]}])").Success());
    // This second team is never collected, so it stays out for the rest of the test.
    ASSERT_TRUE(Start(R"([{"step":2,"explorationTimeStep":0,"form":[10103,10104]}])").Success());
    Advance(4 * kHOUR);
    ASSERT_TRUE(Collect("[1]").Success());
    EXPECT_EQ(Slot(1)["form"].ToString(), "[10101,10102]") << "kept for the next start";
    EXPECT_EQ(Slot(1)["restartDate"].AsLong(), m_Now.load()) << "a collected area may start again at once";
    ASSERT_TRUE(Start(R"([{"step":1,"explorationTimeStep":0,"form":[10101,10102]}])").Success()) << "the kept team is free";

    // Set to zero after the collection above has paid, so that a payment for the give-up would
    // show.
    Give({{kGOLD, 0}});
    ASSERT_TRUE(Call("exploration/giveUp", R"({"step":1})").Success());
    EXPECT_EQ(Slot(1)["form"].ToString(), "[10101,10102]");
    EXPECT_EQ(Slot(1)["restartDate"].AsLong(), m_Now.load() + kGIVE_UP_BLOCK);
    EXPECT_EQ(Held(kGOLD), 0) << "nothing is paid for a give-up";
    EXPECT_EQ(Start(R"([{"step":1,"explorationTimeStep":0,"form":[10101,10102]}])").Code(), server::kERROR_NOT_AVAILABLE);
    // Only the area rests. Its two espers can leave for another area at once.
    ASSERT_TRUE(Start(R"([{"step":3,"explorationTimeStep":0,"form":[10101,10102]}])").Success()) << "the espers are free elsewhere";
    Advance(kGIVE_UP_BLOCK - 1);
    EXPECT_EQ(Start(R"([{"step":1,"explorationTimeStep":0,"form":[10105,10103]}])").Code(), server::kERROR_NOT_AVAILABLE) << "a moment before";
    Advance(1);
    // The area may start again at the restart time itself, 1,800,000 ms after the give-up. These
    // espers are not owned, so the refusal turning from the area to the team shows that the block
    // no longer decides.
    EXPECT_EQ(Start(R"([{"step":1,"explorationTimeStep":0,"form":[10105,10106]}])").Code(), server::kERROR_NOT_OWNED) << "the block is over";
}

TEST_F(ExplorationRulesTest, StartsNeedFreeOwnedEspersAndGiveUpFreesThem) {
    ASSERT_TRUE(Start(R"([{"step":2,"explorationTimeStep":0,"form":[10101,10102]}])").Success());
    // The whole state as text, so one comparison after the loop finds a change made by any of the
    // refused starts.
    const std::string before = m_Server->PlayerState(m_UserId).ToString();
    struct Case {
        const char* Name;
        std::string List;
        int Code;
    };
    // The cases run on one state without a reset, which works because a refusal changes nothing.
    // Durations 0 to 3 exist, so 4 and -1 lie just outside.
    const Case cases[] = {
        {"espers already out", R"([{"step":3,"explorationTimeStep":0,"form":[10101,10102]}])", server::kERROR_NOT_AVAILABLE},
        {"an area under way", R"([{"step":2,"explorationTimeStep":0,"form":[10101,10102]}])", server::kERROR_NOT_AVAILABLE},
        {"an esper not owned", R"([{"step":3,"explorationTimeStep":0,"form":[10105,10106]}])", server::kERROR_NOT_OWNED},
        {"too few espers", R"([{"step":3,"explorationTimeStep":0,"form":[10101]}])", server::kERROR_VALIDATION},
        {"no such duration", R"([{"step":3,"explorationTimeStep":4,"form":[10101,10102]}])", server::kERROR_VALIDATION},
        {"a negative duration", R"([{"step":3,"explorationTimeStep":-1,"form":[10101,10102]}])", server::kERROR_VALIDATION},
        {"no such area", R"([{"step":9,"explorationTimeStep":0,"form":[10101,10102]}])", server::kERROR_NOT_AVAILABLE},
        {"nothing to start", "[]", server::kERROR_VALIDATION},
    };
    for (const Case& c : cases) EXPECT_EQ(Start(c.List).Code(), c.Code) << c.Name;
    EXPECT_EQ(m_Server->PlayerState(m_UserId).ToString(), before);

    ASSERT_TRUE(Call("exploration/giveUp", R"({"step":2})").Success());
    EXPECT_EQ(Slot(2)["endDate"].AsLong(), 0);
    EXPECT_EQ(Call("exploration/giveUp", R"({"step":2})").Code(), server::kERROR_NOT_AVAILABLE);
    // Started in area 3, because area 2 is now resting after the give-up.
    ASSERT_TRUE(Start(R"([{"step":3,"explorationTimeStep":0,"form":[10101,10102]}])").Success()) << "free again";
}

TEST_F(ExplorationRulesTest, RedDotsComeFromThePlayersState) {
    const std::string body = R"({"reddotMails":[],"reddotAchievements":[],"reddotPass":[]})";
    SetMember("mailList", "[]"); // the new player's own mail waits too
    const JSONNode none = Call("reddot/getList", body).Data()["reddotInfo"];
    // First with nothing waiting, so that the dots found below come from the state set next.
    for (const char* key : {"newMail", "newAchievement", "newPass", "newExploration", "newRoulette"}) EXPECT_EQ(none[key].Count(), 0) << key;

    // Each list gets something to report. Mail "a" is unread; mail "b" is read and its reward
    // claimed, so it must add no dot.
    SetMember("mailList", R"([{"mailId": "a", "type": 3, "isRead": false, "rewardData": []},
                              {"mailId": "b", "type": 1, "isRead": true, "isReward": true, "rewardData": [{"RewardType": 3, "ItemID": 1001001, "Qty": 1}]}])");
    SetMember("achievementList", R"([{"listGroup": 33001, "resetType": 0, "step": 1, "value": 5, "isReward": false, "updateDate": 1}])");
    SetMember("_passInfo", R"({"1": {"tid": 1, "exp": 100, "expWeekly": 0, "weekStart": 0, "paidDate": 0, "rewardList": []}})");
    SetMember("rouletteList", R"([{"tid": 1, "spinCount": 10, "pityCount": 0, "createDate": 1, "updateDate": 1}])");
    const JSONNode dots = Call("reddot/getList", body).Data()["reddotInfo"];
    EXPECT_EQ(dots["newMail"].ToString(), R"([{"type":3}])") << "the unread character mail; the claimed one is done";
    EXPECT_EQ(dots["newAchievement"].ToString(), R"([{"type":13}])");
    EXPECT_EQ(dots["newPass"].ToString(), R"([{"type":2}])") << "pass group 1 is the sample's pass event 2";
    EXPECT_EQ(dots["newRoulette"].ToString(), R"([{"index":1}])");
    // An object where an array is expected is refused.
    EXPECT_EQ(Call("reddot/getList", R"({"reddotMails":{}})").Code(), server::kERROR_VALIDATION);
}

TEST_F(ExplorationRulesTest, ATutorialGroupIsSavedOnce) {
    // A player who has cleared the game-start tutorial only.
    SetMember("tutorialList", R"([{"groupId":1},{"groupId":2},{"groupId":3},{"groupId":4},{"groupId":5},{"groupId":6},{"groupId":7},{"groupId":8},{"groupId":9}])");
    ASSERT_TRUE(Call("tutorial/save", R"({"groupId":1400})").Success());
    Answer again = Call("tutorial/save", R"({"groupId":1400})");
    // Saving a held group again succeeds without adding it, so a client may repeat the request.
    ASSERT_TRUE(again.Success());
    EXPECT_EQ(again.Data()["tutorialList"].ToString(), R"([{"groupId":1},{"groupId":2},{"groupId":3},{"groupId":4},{"groupId":5},{"groupId":6},{"groupId":7},{"groupId":8},{"groupId":9},{"groupId":1400}])")
        << "the group once, after the ones held";
    // The id must be a number; the same digits as text are refused.
    EXPECT_EQ(Call("tutorial/save", R"({"groupId":"1400"})").Code(), server::kERROR_VALIDATION);
}

} // namespace
