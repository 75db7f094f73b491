/*
 * Checks the server's achievement rules through its request interface. Tests set a player's stored
 * members, send the calls a client would send, and then compare the answer with the records stored
 * afterwards. Counters rise as a side effect of draws, logins, stage clears, sweeps and level-ups,
 * and claims turn them into rewards or pass experience. Dates come from the fixture's clock, which
 * the tests move forward to cross a daily reset.
 */
#include "RuleFixture.h"

#include <algorithm>

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGOLD = 1001001;
constexpr int64_t kGEM = 1002001;
// In milliseconds, 60 * 60 * 1000, the unit in which the fixture's clock is advanced.
constexpr int64_t kHOUR = 3600000;

class AchievementRulesTest : public RuleFixture {
protected:
    // Looks the record up again at each call, so a value read after a request shows that request's
    // effect. The result can be none when the player has no such record.
    JSONNode Line(int64_t listGroup) { return Find("achievementList", "listGroup", listGroup); }
    Answer Claim(int64_t listGroup) { return Call("achievement/getReward", R"({"listGroup":)" + std::to_string(listGroup) + "}"); }
};

// Covers single claims, their refusals, and a line of two steps taken through claim-all.
TEST_F(AchievementRulesTest, AnAchievementIsClaimedOnceAndALineStepByStep) {
    // Both start at zero, so the amounts held later are exactly the sums of the rewards.
    Give({{kGOLD, 0}, {kGEM, 0}});
    // Three states side by side: 33001 is ready to claim, 30001 stands at 25, which is enough for
    // both of its steps, and 31001 has 3 of the 20 it needs.
    SetMember("achievementList", R"([
        {"listGroup": 33001, "resetType": 0, "step": 1, "value": 5, "isReward": false, "updateDate": 1, "createDate": 1},
        {"listGroup": 30001, "resetType": 0, "step": 1, "value": 25, "isReward": false, "updateDate": 1, "createDate": 1},
        {"listGroup": 31001, "resetType": 0, "step": 1, "value": 3, "isReward": false, "updateDate": 1, "createDate": 1}])");
    Answer first = Claim(33001);
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Rewarded(first, kGOLD), 10000);
    EXPECT_EQ(Claim(33001).Code(), server::kERROR_ALREADY_RECEIVED);
    // The refused second claim must not have paid again.
    EXPECT_EQ(Held(kGOLD), 10000);
    EXPECT_EQ(Claim(31001).Code(), server::kERROR_NOT_AVAILABLE) << "3 of 20";
    EXPECT_EQ(Claim(32001).Code(), server::kERROR_NOT_AVAILABLE) << "no record";

    // A claim-all takes what is claimable when it comes: the two-step line's
    // first step; the second, reached already, waits for the next claim-all.
    Answer all = Call("achievement/getRewardAll", R"({"contentsType":10})");
    ASSERT_TRUE(all.Success()) << all.Response.Body;
    EXPECT_EQ(Rewarded(all, kGEM), 50);
    // Claiming a step that is not the last moves the line on and leaves isReward false; the flag
    // turns true only with the final step.
    EXPECT_EQ(Line(30001)["step"].AsLong(), 2);
    EXPECT_FALSE(Line(30001)["isReward"].AsBool());
    Answer next = Call("achievement/getRewardAll", R"({"contentsType":10})");
    ASSERT_TRUE(next.Success()) << next.Response.Body;
    EXPECT_EQ(Rewarded(next, kGEM), 100);
    EXPECT_TRUE(Line(30001)["isReward"].AsBool());
    // With nothing left to claim, claim-all still succeeds. The gems stay at 50 + 100 = 150, which
    // shows that it paid nothing.
    ASSERT_TRUE(Call("achievement/getRewardAll", R"({"contentsType":10})").Success());
    EXPECT_EQ(Held(kGEM), 150);
}

// One action can set off a chain: a draw raises a daily mission, and that mission counts towards
// another line.
TEST_F(AchievementRulesTest, TheRulesRaiseTheCountersTheyMeet) {
    Give({{kGEM, 0}});
    ASSERT_TRUE(Call("gacha/draw", R"({"gachaId":1,"isPity":false,"gachaCount":1})").Success());
    EXPECT_EQ(Line(10003)["value"].AsLong(), 1) << "one draw of any banner";
    EXPECT_EQ(Line(10003)["resetType"].AsLong(), 1) << "a daily mission";
    Answer claimed = Claim(10003);
    ASSERT_TRUE(claimed.Success()) << claimed.Response.Body;
    EXPECT_EQ(Rewarded(claimed, kGEM), 20);
    // 10004 counts daily missions, so it stands at one once 10003 is done and claimed.
    EXPECT_EQ(Line(10004)["value"].AsLong(), 1) << "one daily mission done";
}

// A daily line goes back to zero, claim flag included, when a request comes in after the reset.
TEST_F(AchievementRulesTest, DailyMissionsStartAgainAtTheDailyReset) {
    const int64_t now = m_Now.load();
    // Dated now, so the record belongs to the current game day and the first getList must leave
    // its 3 untouched.
    SetMember("achievementList", R"([{"listGroup": 10002, "resetType": 1, "step": 1, "value": 3, "isReward": true, "updateDate": )" +
                                     std::to_string(now) + R"(, "createDate": 1}])");
    ASSERT_TRUE(Call("achievement/getList").Success());
    EXPECT_EQ(Line(10002)["value"].AsLong(), 3);
    // Twenty hours are enough to cross the daily reset from the fixture's starting time.
    Advance(20 * kHOUR);
    Answer next = Call("achievement/getList");
    ASSERT_TRUE(next.Success());
    EXPECT_EQ(Line(10002)["value"].AsLong(), 0);
    EXPECT_FALSE(Line(10002)["isReward"].AsBool());
    // The reset reuses the existing record; a second one for the same line would make this two.
    EXPECT_EQ(next.Data()["achievementList"].Count(), 1) << "the list is answered whole";
}

// The login line rises with the first start of a game day and stays put for later starts on that
// day.
TEST_F(AchievementRulesTest, StartingTheGameCountsTheLogInOnceAGameDay) {
    Answer first = Call("users/startGameInit");
    ASSERT_TRUE(first.Success()) << first.Response.Body;
    EXPECT_EQ(Line(10001)["value"].AsLong(), 1);
    bool answered = false;
    // Looks in the answer and not in the stored list, because the client has to learn of the
    // counter that its own request raised.
    for (const JSONNode& record : first.Data()["achievementList"].Children())
        answered = answered || (record["listGroup"].AsLong() == 10001 && record["value"].AsLong() == 1);
    EXPECT_TRUE(answered) << "the start answers the raised counter";
    // The day of the last login is the server's own bookkeeping and must not be sent out.
    EXPECT_FALSE(first.Data().HasKey("_loginDay"));
    ASSERT_TRUE(Call("users/startGameInit").Success());
    EXPECT_EQ(Line(10001)["value"].AsLong(), 1) << "a second start the same day";
    Advance(24 * kHOUR);
    ASSERT_TRUE(Call("users/startGameInit").Success());
    // The value is 1 again and not 2: the reset brings it to 0 and the new start adds one.
    EXPECT_EQ(Line(10001)["value"].AsLong(), 1) << "the next day's start counts after the reset";
    // A value of 1 alone could also be yesterday's record left as it was; the fresh date rules
    // that out.
    EXPECT_EQ(Line(10001)["updateDate"].AsLong(), m_Now.load());
}

// Each clear, entered with a formation, against the filtered lines: 34001 counts
// chapter 1 normal stages with one team 1 element 1 esper, 34002 clears with
// two team 1 espers, 34004 daily dungeon main group 1; 10002 counts every clear.
TEST_F(AchievementRulesTest, FilteredMissionsRiseOnlyForTheChapterTeamElementAndDungeonTheyName) {
    // Chapter 1 cleared opens its hard stages and chapter 2; level 5 the daily dungeons.
    SetMember("stageList", R"([{"tid":101005,"star":"111","starCount":3,"firstClearDate":1000,"purposeAllClearDate":1000},
                               {"tid":101006,"star":"111","starCount":3,"firstClearDate":1000,"purposeAllClearDate":1000}])");
    // Reads the member, changes the level and writes the whole back, so the player's other fields
    // stay as they were.
    JSONNode user = Member("userInfo");
    user.Set("level", 5);
    SetMember("userInfo", user.ToString());
    Give({{1011001, 900}, {1012001, 50}});
    // The same battle report serves every clear, so differences between cases come from the stage
    // and the formation alone.
    const std::string clearData =
        R"({"deathFriendly":0,"clearTurn":5,"killMonster":3,"maxHeal":0,"maxDamage":120,"maxDebuffTurn":0,"maxBuffTurn":0,)"
        R"("guiding":{"total":0,"pair":0,"esper":[]},"ultimateSkill":{"total":0,"esper":[]},)"
        R"("attackWeakness":{"total":0,"esper":[],"elemental":[]},"isTeamBuff":false,"totalDamage":120,"totalHP":900})";
    auto value = [&](int64_t listGroup) { return Line(listGroup)["value"].AsLong(); };
    struct Case {
        int64_t Stage;
        const char* Form;
        // How much each line must rise through this one clear, not its total.
        int64_t Campaign, TwoCommandos, Dungeon;
    };
    // In the first row 10101 (team 1, element 1) satisfies 34001 by itself, and with 10102, also
    // of team 1, it makes the two that 34002 asks for. The later rows change the stage or the
    // formation so that one condition or another fails.
    const Case cases[] = {
        {101002, "[10101,10102,0,0]", 1, 1, 0},
        {101002, "[10102,0,0,0]", 0, 0, 0},   // team 1, but element 3 and alone
        {101003, "[0,10101,0,0]", 1, 0, 0},   // one team 1 element 1 esper is enough for 34001
        {102002, "[10101,10102,0,0]", 0, 1, 0}, // a hard stage is not a normal one
        {201001, "[10101,10102,0,0]", 0, 1, 0}, // chapter 2
        {301001, "[10101,0,0,0]", 0, 0, 1},   // dungeon main group 1
        {302001, "[10101,10103,0,0]", 0, 0, 0}, // main group 11; 10103 is of team 2
    };
    for (const Case& c : cases) {
        SetMember("formationList", std::string(R"([{"num": 0, "name": "", "form": )") + c.Form + "}]");
        // The lines keep adding up from case to case, so each one is judged by its difference from
        // the values taken here.
        const int64_t campaign = value(34001), commandos = value(34002), dungeon = value(34004), clears = value(10002);
        Answer enter = Call("stage/enter", R"({"stageId":)" + std::to_string(c.Stage) + R"(,"formationNum":0,"isNPC":false})");
        ASSERT_TRUE(enter.Success()) << c.Stage << " " << enter.Response.Body;
        Answer end = Call("stage/end", R"({"stageId":)" + std::to_string(c.Stage) + R"(,"isClear":true,"clearData":)" + clearData + "}");
        ASSERT_TRUE(end.Success()) << c.Stage << " " << end.Response.Body;
        EXPECT_EQ(value(34001) - campaign, c.Campaign) << c.Stage << " " << c.Form;
        EXPECT_EQ(value(34002) - commandos, c.TwoCommandos) << c.Stage << " " << c.Form;
        EXPECT_EQ(value(34004) - dungeon, c.Dungeon) << c.Stage << " " << c.Form;
        EXPECT_EQ(value(10002) - clears, 1) << "every clear counts for the unfiltered daily mission";
    }

    // The formation counted is the one the stage was entered with.
    SetMember("formationList", R"([{"num": 0, "name": "", "form": [10101,10102,0,0]}])");
    ASSERT_TRUE(Call("stage/enter", R"({"stageId":101002,"formationNum":0,"isNPC":false})").Success());
    // Swapped between entering and ending. 10103 is of team 2, so if the end looked at the current
    // formation, 34001 would not rise.
    SetMember("formationList", R"([{"num": 0, "name": "", "form": [10103,0,0,0]}])");
    const int64_t campaign = value(34001);
    ASSERT_TRUE(Call("stage/end", R"({"stageId":101002,"isClear":true,"clearData":)" + clearData + "}").Success());
    EXPECT_EQ(value(34001) - campaign, 1);
}

// 30001 keeps the account level reached; 34005 counts sweeps of daily dungeon
// stages (battle type 101) and 34004 clears of daily dungeon main group 1, a
// sweep's included; 10002 counts won battles, which a sweep is not.
TEST_F(AchievementRulesTest, LevelUpsAndSweepsRaiseTheirOwnLinesAndTheStageClearsTheyMake) {
    SetMember("stageList", R"([{"tid":101005,"star":"111","starCount":3,"firstClearDate":1000,"purposeAllClearDate":1000},
                               {"tid":201001,"star":"111","starCount":3,"firstClearDate":1000,"purposeAllClearDate":1000},
                               {"tid":301001,"star":"111","starCount":3,"firstClearDate":1000,"purposeAllClearDate":1000}])");
    Give({{1011001, 500}, {1012001, 5}});
    // Reads the stored counter afresh each time, so the checks below follow the sweeps one by one.
    auto value = [&](int64_t listGroup) { return Line(listGroup)["value"].AsLong(); };
    // 201001 gives 700 account experience: level 1 to 3, then on to 5.
    ASSERT_TRUE(Call("stage/sweep", R"({"stageId":201001,"sweepCount":1})").Success());
    EXPECT_EQ(Member("userInfo")["level"].AsLong(), 3);
    EXPECT_EQ(value(30001), 3);
    Answer two = Call("stage/sweep", R"({"stageId":201001,"sweepCount":2})");
    ASSERT_TRUE(two.Success()) << two.Response.Body;
    EXPECT_EQ(two.Data()["userInfo"]["level"].AsLong(), 5);
    // Levels 3 and then 5 leave the line at 5; adding them up would give 8.
    EXPECT_EQ(value(30001), 5) << "the best level, not the levels added up";
    EXPECT_EQ(value(34005), 0) << "a main stage is no daily dungeon";
    EXPECT_EQ(value(10002), 0) << "no battle was fought";

    Answer dungeon = Call("stage/sweep", R"({"stageId":301001,"sweepCount":2})");
    ASSERT_TRUE(dungeon.Success()) << dungeon.Response.Body;
    // One request with a count of 2 raises both dungeon lines by 2: each sweep counts, not each
    // request.
    EXPECT_EQ(value(34005), 2);
    EXPECT_EQ(value(34004), 2);
    EXPECT_EQ(value(10002), 0);
    bool answered = false;
    for (const JSONNode& record : dungeon.Data()["achievementList"].Children()) answered = answered || record["listGroup"].AsLong() == 34005;
    EXPECT_TRUE(answered) << "the raised lines reach the client";
}

// Sets a line that adds up levels gained, with an element filter, against one that keeps a maximum
// for any esper.
TEST_F(AchievementRulesTest, AnElementFilteredLevelUpCountsLevelsGainedOfThatElementOnly) {
    // E0001 is esper 10101 (element 1), E0002 esper 10102 (element 3); 34003
    // adds up level-ups of element 3, 31001 keeps the best level of any esper.
    Give({{120103, 50}, {1001001, 1000000}});
    auto levelUp = [&](const char* esperId, int count) {
        Answer answer = Call("esper/levelUp", std::string(R"({"esperId":")") + esperId + R"(","useItemList":[{"tid":120103,"count":)" +
                                                  std::to_string(count) + "}]}");
        EXPECT_TRUE(answer.Success()) << answer.Response.Body;
    };
    levelUp("E0001", 6);
    // A line that never rose may have no record at all, which is as good as zero here.
    EXPECT_TRUE(Line(34003).IsNone() || Line(34003)["value"].AsLong() == 0) << "element 1";
    const int64_t bestAfterFirst = Line(31001)["value"].AsLong();
    EXPECT_EQ(bestAfterFirst, Esper("E0001")["level"].AsLong());
    levelUp("E0002", 1);
    // E0002 starts at level 1, so its level less one is what it has gained.
    const int64_t gained = Esper("E0002")["level"].AsLong() - 1;
    // Without a real gain the comparison below would hold with zero on both sides and prove
    // nothing.
    ASSERT_GT(gained, 0);
    EXPECT_EQ(Line(34003)["value"].AsLong(), gained);
    // The second esper may end below the first, and the line must then keep the first one's level;
    // hence the larger of the two.
    EXPECT_EQ(Line(31001)["value"].AsLong(), std::max(bestAfterFirst, Esper("E0002")["level"].AsLong())) << "the best level is kept";
    levelUp("E0002", 3);
    // Gains from separate level-ups add up to the total. Going from 1 to 3 and then to 6, for
    // example, gives 2 + 3 = 5, which is 6 - 1, while adding the levels reached would give 9.
    EXPECT_EQ(Line(34003)["value"].AsLong(), Esper("E0002")["level"].AsLong() - 1) << "levels add up, the level is not added again";
}

// Pass missions 40001 (150) and 40002 (100) give pass 1 experience, within its weekly limit of 1000.
TEST_F(AchievementRulesTest, PassMissionsGivePassExperienceWithinTheWeeksLimit) {
    Give({{kGOLD, 0}, {kGEM, 0}});
    // The stored pass record with id 1, read again at each call. The server keeps it under
    // "_passInfo" and answers it as "passInfo".
    auto pass = [&] { return Member("_passInfo")["1"]; };
    SetMember("achievementList", R"([
        {"listGroup": 40001, "resetType": 0, "step": 1, "value": 5, "isReward": false, "updateDate": 1, "createDate": 1},
        {"listGroup": 40002, "resetType": 0, "step": 1, "value": 7, "isReward": false, "updateDate": 1, "createDate": 1}])");
    Answer one = Claim(40001);
    ASSERT_TRUE(one.Success()) << one.Response.Body;
    EXPECT_EQ(one.Data()["passInfo"]["exp"].AsLong(), 150);
    EXPECT_EQ(pass()["exp"].AsLong(), 150);
    // The weekly share is counted beside the total, and it is what the limit applies to.
    EXPECT_EQ(pass()["expWeekly"].AsLong(), 150);
    EXPECT_EQ(Held(kGOLD), 1000);
    EXPECT_EQ(Held(9002001), 0) << "experience is not an item the player holds";

    // 950 of 1000 this week: 50 of the next 100 count; the gems are granted whole.
    SetMember("_passInfo", R"({"1": {"tid": 1, "exp": 2000, "expWeekly": 950, "weekStart": )" + std::to_string(m_Now.load()) +
                               R"(, "paidDate": 0, "rewardList": []}})");
    // 40001 has been claimed above, so this pays for 40002 alone.
    Answer all = Call("achievement/getRewardAll", R"({"contentsType":201})");
    ASSERT_TRUE(all.Success()) << all.Response.Body;
    // The limit leaves 1000 - 950 = 50 of the mission's 100, so the total goes from 2000 to 2050
    // and the rest is dropped.
    EXPECT_EQ(pass()["exp"].AsLong(), 2050);
    EXPECT_EQ(pass()["expWeekly"].AsLong(), 1000);
    EXPECT_EQ(Held(kGEM), 30);

    // A mission of another list gives no pass experience.
    SetMember("achievementList", R"([{"listGroup": 10001, "resetType": 1, "step": 1, "value": 1, "isReward": false, "updateDate": )" +
                                     std::to_string(m_Now.load()) + R"(, "createDate": 1}])");
    Answer daily = Claim(10001);
    ASSERT_TRUE(daily.Success()) << daily.Response.Body;
    // With no pass experience gained the answer carries no pass record, and the stored total stays
    // as it was.
    EXPECT_TRUE(daily.Data()["passInfo"].IsNone());
    EXPECT_EQ(pass()["exp"].AsLong(), 2050);
}

} // namespace
